// The invoice overview over 50,000 invoices (200,000 positions in two VAT
// groups each, so 100,000 lines) and 100,000 cash-book entries: opening
// "Alle Rechnungen" up to the first screenful and up to the whole list,
// each next to the same grouped statement read through the engine's C API
// (SQLite's, or libpq's). Then the cancellation of an invoice of 100
// positions next to copying those rows with one raw insert.
//
//   bash scripts/bench.sh --benchmark_filter=Uebersicht
//   # on the server (a PostgreSQL whose libpq description is in ZELVANO_TEST_PG):
//   ZELVANO_BENCH_ENGINE=postgres build/bench/bench_uebersicht
#include "bench_gemeinsam.h"
#include "documents/uebersicht_logik.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"

#include <libpq-fe.h>

#include <string>

using namespace zelvano;

namespace {

constexpr int kRechnungen = 50000;
constexpr int kPositionen = 4 * kRechnungen;
constexpr int kKassenbuchungen = 100000;
constexpr int kSichtbar = 30; // lines of a screenful
// The invoice the cancellations copy: 100 positions, period 2028.
constexpr int kGrossePeriode = 2028;

struct Umgebung {
    QTemporaryDir dir;
    bench::ServerDatenbank server;
    std::unique_ptr<Tdm_datenbank> dm;
    sqlite3* roh = nullptr;
    PGconn* pg = nullptr;

    Umgebung() {
        server = bench::programmordnerAufMaschineEinrichten(dir.path() + u'/', true, QStringLiteral("zb_uebersicht"));
        // the session of "admin" (the settings stay as the set-up left them:
        // on the server they name it)
        Sitzung = TSitzung();
        Sitzung.BenutzerName = QStringLiteral("admin");
        Sitzung.AktuelleFirma = 1;
        dm = bench::datenbankOeffnen();
        fuellen();
        if (bench::aufServer()) {
            pg = PQconnectdb(server.verbindung.toUtf8().constData());
            if (PQstatus(pg) != CONNECTION_OK)
                qFatal("%s", PQerrorMessage(pg));
        } else {
            sqlite3_open(dir.filePath(QStringLiteral("ZELVANOBASE.db")).toUtf8().constData(), &roh);
        }
    }
    ~Umgebung() {
        if (roh)
            sqlite3_close(roh);
        if (pg)
            PQfinish(pg);
        dm.reset();
        bench::serverDatenbankEntfernen(server);
    }
    Connection& db() { return dm->Datenbank_Verbindung; }

    // The rows made by the engine itself, a few statements in one transaction.
    void fuellen() {
        const bool pgsql = bench::aufServer();
        // k = 0 .. n-1
        auto reihe = [&](int n) {
            return pgsql ? QStringLiteral("(select k from generate_series(0, %1) k) n").arg(n - 1)
                         : QStringLiteral("(with recursive r(k) as (select 0 union all select k + 1 from r where k < %1) "
                                          "select k from r) n")
                               .arg(n - 1);
        };
        const QString datum = pgsql ? QStringLiteral("timestamp '2026-01-01' + ((k / 4) % 700) * interval '1 day'")
                                    : QStringLiteral("datetime('2026-01-01', '+' || ((k / 4) % 700) || ' days')");
        Transaction t(db());
        // invoice i = k / 4 in period 2026 or 2027, its fourth position in VAT group A
        db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                    "Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, ArtikelName, Menge, Preis, Rabatt, "
                                    "MWST, Rechnungsdatum, Status, Identifikation, ZahlungsStatus, Rechnungsbetrag, "
                                    "Farbmarkierung, Hinweis) select k + 1, 1, 2026 + (k / 4) / %1, ((k / 4) % %1) + 1, "
                                    "(k % 4) + 1, ((k / 4) % 30) + 1, ((k / 4) % 3) + 1, 'GS-2027-01', 'BUS01', "
                                    "'Busplatz Standard', 2, 89, 0, case when k % 4 = 3 then 1 else 2 end, ")
                         .arg(kRechnungen / 2) +
                     datum + QStringLiteral(", 50, 'RECHNUNG', 'Keine Zahlung', 712, (k / 4) % 8, '' from ") +
                     reihe(kPositionen));
        // two payments for each invoice
        db().execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Datum, Typ, Einnahme, Ausgabe, "
                                    "ID_VG, Periode, Rechnungsnummer) select 1, k + 1, 2027, ") +
                     (pgsql ? QStringLiteral("timestamp '2027-01-01'") : QStringLiteral("'2027-01-01 00:00:00'")) +
                     QStringLiteral(", 1, 100, 0, 1, 2026 + (k % %1) / %2, ((k % %1) % %2) + 1 from ")
                         .arg(kRechnungen)
                         .arg(kRechnungen / 2) +
                     reihe(kKassenbuchungen));
        // the large invoice
        db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                                    "Position_X, Kunde, ID_VG, Buchungsnummer, Artikel, ArtikelName, Menge, Menge1, Preis, "
                                    "Rabatt, MWST, Rechnungsdatum, Status, Identifikation, ZahlungsStatus, "
                                    "Rechnungsbetrag, MWSTBBetrag, Hinweis) select %1 + k + 1, 1, %2, 1, k + 1, 3, 1, "
                                    "'GS-2027-01', 'BUS01', 'Busplatz Standard', 2, 2, 89, 0, 2, ")
                         .arg(kPositionen)
                         .arg(kGrossePeriode) +
                     (pgsql ? QStringLiteral("timestamp '2028-01-10'") : QStringLiteral("'2028-01-10 00:00:00'")) +
                     QStringLiteral(", 50, 'RECHNUNG', 'Keine Zahlung', 17800, 2842.02, '' from ") + reihe(100));
        t.commit();
        db().execute(QStringLiteral("analyze"));
    }

    // The overview as the tab opens it with "Alle Rechnungen".
    void liste(DataSet& ds) {
        ds.setSql(UebersichtSql(Belegart::Rechnung));
        ds.setParam(QStringLiteral("pfirma"), 1);
        ds.setParam(QStringLiteral("pdatum"), BelegUebersichtAbDatum(true, QDate(2028, 1, 1)));
        ds.open();
    }

    // The same statement for the C API, the parameters written in.
    std::string rohSql() const {
        QString sql = UebersichtSql(Belegart::Rechnung);
        sql.replace(QStringLiteral(":pfirma"), QStringLiteral("1"));
        sql.replace(QStringLiteral(":pdatum"), QStringLiteral("'1899-12-30 00:00:00'"));
        return sql.toStdString();
    }

    // Reads up to `n` rows through the engine's C API, every column as text.
    int rohLesen(const std::string& sql, int n) {
        if (roh)
            return bench::rohLesen(roh, sql.c_str(), n);
        // A cursor, so that the first rows need not wait for the whole result
        // to cross the wire, as the data set pages.
        auto exec = [&](const std::string& s, ExecStatusType erwartet) {
            PGresult* r = PQexec(pg, s.c_str());
            if (PQresultStatus(r) != erwartet)
                qFatal("%s", PQerrorMessage(pg));
            return r;
        };
        PQclear(exec("begin", PGRES_COMMAND_OK));
        PQclear(exec("declare roh no scroll cursor for " + sql, PGRES_COMMAND_OK));
        PGresult* r = exec("fetch " + std::to_string(n) + " from roh", PGRES_TUPLES_OK);
        const int zeilen = PQntuples(r);
        for (int z = 0; z < zeilen; ++z)
            for (int c = 0; c < PQnfields(r); ++c)
                benchmark::DoNotOptimize(PQgetvalue(r, z, c));
        PQclear(r);
        PQclear(exec("commit", PGRES_COMMAND_OK));
        return zeilen;
    }

    void rohAusfuehren(const std::string& sql) {
        if (roh) {
            char* fehler = nullptr;
            if (sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, &fehler) != SQLITE_OK)
                qFatal("%s", fehler);
            return;
        }
        PGresult* r = PQexec(pg, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            qFatal("%s", PQerrorMessage(pg));
        PQclear(r);
    }
};

std::unique_ptr<Umgebung> g_umgebung;
Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// Opening the tab: the list read and its first screenful shown.
void Uebersicht_ErsteSeite(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        DataSet ds(u.db());
        DataSetModel m(&ds);
        u.liste(ds);
        bench::ersteZeilenLesen(&m, kSichtbar, "the overview shows no invoice");
    }
}
BENCHMARK(Uebersicht_ErsteSeite)->Unit(benchmark::kMillisecond);

void Uebersicht_ErsteSeite_Roh(benchmark::State& state) {
    Umgebung& u = umgebung();
    const std::string sql = u.rohSql();
    for (auto _ : state)
        benchmark::DoNotOptimize(u.rohLesen(sql, kSichtbar));
}
BENCHMARK(Uebersicht_ErsteSeite_Roh)->Unit(benchmark::kMillisecond);

// Every line read (scrolled to the end).
void Uebersicht_GanzeListe(benchmark::State& state) {
    Umgebung& u = umgebung();
    int zeilen = 0;
    for (auto _ : state) {
        DataSet ds(u.db());
        u.liste(ds);
        zeilen = ds.recordCount();
    }
    if (zeilen != kRechnungen * 2 + 1)
        qFatal("the overview has %d lines", zeilen);
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(Uebersicht_GanzeListe)->Unit(benchmark::kMillisecond);

void Uebersicht_GanzeListe_Roh(benchmark::State& state) {
    Umgebung& u = umgebung();
    const std::string sql = u.rohSql();
    for (auto _ : state)
        benchmark::DoNotOptimize(u.rohLesen(sql, 1000000));
}
BENCHMARK(Uebersicht_GanzeListe_Roh)->Unit(benchmark::kMillisecond);

// Cancelling the invoice of 100 positions (each run adds a cancellation).
void Uebersicht_Storno100(benchmark::State& state) {
    umgebung(); // the database the cancellation works on
    for (auto _ : state)
        benchmark::DoNotOptimize(StornoErzeugen({1, Belegart::Rechnung, kGrossePeriode, 1}, QDate(2028, 2, 1)));
}
BENCHMARK(Uebersicht_Storno100)->Unit(benchmark::kMillisecond);

// The bar: the same rows copied, negated and renumbered by one raw insert
// in a transaction.
void Uebersicht_Storno100_Roh(benchmark::State& state) {
    Umgebung& u = umgebung();
    const std::string kopieren =
        "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, Position_X, Kunde, ID_VG, "
        "Buchungsnummer, Artikel, ArtikelName, Menge, Menge1, Preis, Rabatt, MWST, Rechnungsdatum, Valutadatum, Status, "
        "Identifikation, ZahlungsStatus, Rechnungsbetrag, MWSTBBetrag, Hinweis) select "
        "(select max(ID_Artikelpositionen) from Artikelpositionen) + Position_X, Firma, Periode_re, "
        "(select max(Rechnung_nr) from Artikelpositionen where Firma = 1 and Periode_re = 2028) + 1, Position_X, Kunde, "
        "ID_VG, Buchungsnummer, Artikel, ArtikelName, -Menge, -Menge1, Preis, Rabatt, MWST, Rechnungsdatum, "
        "Rechnungsdatum, 52, Identifikation, ZahlungsStatus, -Rechnungsbetrag, -MWSTBBetrag, 'Storno von Rechnung Nr. 1' "
        "from Artikelpositionen where Firma = 1 and Periode_re = 2028 and Rechnung_nr = 1";
    for (auto _ : state) {
        u.rohAusfuehren("begin");
        u.rohAusfuehren(kopieren);
        u.rohAusfuehren("commit");
    }
}
BENCHMARK(Uebersicht_Storno100_Roh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
