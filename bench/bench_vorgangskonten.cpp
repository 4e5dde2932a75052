// The invoice list of the plan window for a trip of 2,000 invoices (two
// positions each) and 5,000 cash-book payments on them, among 20 trips:
// opening the tab until its first rows show, next to its statement run
// through the SQLite C API, and next to what reading each invoice's
// payments on its own (one sum per row) would cost.
//
//   ZELVANO_BUILD_DIR=... bash scripts/bench.sh --benchmark_filter=Vorgangskonten
#include "bench_gemeinsam.h"
#include "finance/kassenbuch_logik.h"
#include "plan/vorgangskonten_logik.h"
#include "plan/vorgangsrechnungenseite.h"
#include "platform/datagrid.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <array>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kReisen = 20;
constexpr int kRechnungen = 2000; // of the measured trip
constexpr int kZahlungen = 5000;  // on its invoices
constexpr int kReise = 7;
constexpr int kErsteZeilen = 64;

// Steps up to `n` rows of `sql` with :ID_VG bound, reading every column.
int rohLesen(sqlite3* db, const QString& sql, int n) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        sqlite3_bind_int(st, i, kReise); // every parameter is :ID_VG
    int rows = 0;
    const int cols = sqlite3_column_count(st);
    while (rows < n && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        for (int v = 1; v <= kReisen; ++v) {
            const std::string sql = "insert into Vorgaenge (ID_VG, Text_kurz, Sichtbar, BezeichnungLasche1, "
                                    "BezeichnungLasche2, BezeichnungLasche3) values (" +
                                    std::to_string(v) + ", 'Reise " + std::to_string(v) + "', 1, 'Bus', 'Hotel', 'Schiff')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        for (int k = 1; k <= 500; ++k) {
            const std::string sql = "insert into Kundenstamm (Firma, Kunde, Name_KU) values (1, " + std::to_string(k) +
                                    ", 'Kunde " + std::to_string(k) + "')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* pos = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                           "Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rechnungsdatum, Status, Rechnungsbetrag, "
                           "Farbmarkierung, OrtObjekt, Objektnummer, Hinweis) values (?, 1, 2026, ?, ?, ?, ?, 'BUS01', 1, "
                           "?, '2026-10-12 00:00:00', 50, ?, ?, ?, ?, '')",
                           -1, &pos, nullptr);
        // The measured trip's invoices are numbers 1 to 2,000; the other
        // trips hold as many again between them.
        int id = 0;
        for (int nr = 1; nr <= 2 * kRechnungen; ++nr) {
            const int vorgang = nr <= kRechnungen ? kReise : (nr % kReisen) + 1;
            for (int p = 1; p <= 2; ++p) {
                sqlite3_bind_int(pos, 1, ++id);
                sqlite3_bind_int(pos, 2, nr);
                sqlite3_bind_int(pos, 3, p);
                sqlite3_bind_int(pos, 4, nr % 500 + 1);
                sqlite3_bind_int(pos, 5, vorgang == kReise && nr > kRechnungen ? 1 : vorgang);
                sqlite3_bind_double(pos, 6, 50 + nr % 200);
                sqlite3_bind_double(pos, 7, 100 + nr % 400);
                sqlite3_bind_int(pos, 8, nr % 8);
                sqlite3_bind_int(pos, 9, nr % 3 + 1);
                sqlite3_bind_int(pos, 10, nr % 100 + 1);
                sqlite3_step(pos);
                sqlite3_reset(pos);
            }
        }
        sqlite3_finalize(pos);
        sqlite3_stmt* kb = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, MwSt, "
                           "ID_VG, Periode, Rechnungsnummer) values (1, 2026, ?, '2026-11-01 00:00:00', 1, ?, 0, 19, ?, "
                           "2026, ?)",
                           -1, &kb, nullptr);
        // 5,000 payments on the trip's invoices and as many on the others'.
        for (int i = 1; i <= 2 * kZahlungen; ++i) {
            const int rechnung = i <= kZahlungen ? (i * 7) % kRechnungen + 1 : kRechnungen + (i * 7) % kRechnungen + 1;
            sqlite3_bind_int(kb, 1, i);
            sqlite3_bind_double(kb, 2, 20 + i % 50);
            sqlite3_bind_int(kb, 3, i <= kZahlungen ? kReise : 1);
            sqlite3_bind_int(kb, 4, rechnung);
            sqlite3_step(kb);
            sqlite3_reset(kb);
        }
        sqlite3_finalize(kb);
        dm = bench::gefuelltOeffnen(roh, true);
    }
    ~Umgebung() {
        dm.reset();
        sqlite3_close(roh);
    }
};

std::unique_ptr<Umgebung> g_umgebung;
Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// Opening the tab: the page made (it opens its list) and its first rows read.
void Vorgangskonten_RechnungenOeffnen(benchmark::State& state) {
    umgebung();
    for (auto _ : state) {
        TVorgangsbelegSeite seite(Belegart::Rechnung, kReise);
        seite.resize(1100, 260);
        bench::ersteZeilenLesen(seite.findChild<DataGrid*>(QStringLiteral("gr_rechnungen"))->model(), 10,
                                "the invoice list shows no rows");
        state.PauseTiming();
        bench::ereignisseAbarbeiten();
        state.ResumeTiming();
    }
}
BENCHMARK(Vorgangskonten_RechnungenOeffnen)->Unit(benchmark::kMillisecond);

// The list's statement (payments read grouped) through the C API.
void Vorgangskonten_RechnungenOeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString sql = VorgangsbelegeSql(Belegart::Rechnung);
    for (auto _ : state)
        benchmark::DoNotOptimize(rohLesen(u.roh, sql, kErsteZeilen));
}
BENCHMARK(Vorgangskonten_RechnungenOeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// The same rows with each invoice's payments read by a statement of its
// own, as a list that sums per row would (every row, for the whole list).
void Vorgangskonten_ZahlungenJeRechnung(benchmark::State& state) {
    Umgebung& u = umgebung();
    QSqlQuery q = u.dm->Datenbank_Verbindung.query(
        QStringLiteral("select distinct Firma, Periode_re, Rechnung_nr from Artikelpositionen where ID_VG =:ID_VG and "
                       "Rechnung_nr <> 0 and Status >= 50"),
        {{QStringLiteral("ID_VG"), kReise}}, false);
    QList<std::array<int, 3>> belege;
    while (q.next())
        belege.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    for (auto _ : state) {
        double summe = 0;
        for (const auto& b : belege)
            summe += SummeZahlungenErmitteln(u.dm->Datenbank_Verbindung, b[0], b[1], b[2]);
        benchmark::DoNotOptimize(summe);
    }
    state.counters["Rechnungen"] = static_cast<double>(belege.size());
}
BENCHMARK(Vorgangskonten_ZahlungenJeRechnung)->Unit(benchmark::kMillisecond);

// All of the trip's payments in the one grouped read the list joins.
void Vorgangskonten_ZahlungenGruppiert_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString sql = VorgangszahlungenSql();
    for (auto _ : state)
        benchmark::DoNotOptimize(rohLesen(u.roh, sql, kRechnungen + 1));
}
BENCHMARK(Vorgangskonten_ZahlungenGruppiert_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
