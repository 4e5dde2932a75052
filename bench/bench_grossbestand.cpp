// Data sets over 1,000,000 customers: jumping to an old customer number (as
// the customer picker does), a search prefix that matches nothing, and title
// clicks that sort by a column, each next to the same statement run through
// the engine's C API (SQLite's, or libpq's). Grossbestand_Springen_Speicher
// reports the resident memory before and after one jump (VmRSS, in kB).
//
//   bash scripts/bench.sh --benchmark_filter=Grossbestand
//   # on the server (a PostgreSQL whose libpq description is in ZELVANO_TEST_PG):
//   ZELVANO_BENCH_ENGINE=postgres build/bench/bench_grossbestand
#include "bench_gemeinsam.h"
#include "platform/dataset.h"

#include <QFile>

#include <libpq-fe.h>

#include <string>

using namespace zelvano;

namespace {

const int kKunden = qEnvironmentVariableIntValue("ZELVANO_BENCH_KUNDEN") > 0
                        ? qEnvironmentVariableIntValue("ZELVANO_BENCH_KUNDEN")
                        : 1000000;
// The customer list as the screen opens it: one company, newest first.
const char* kListe = "select * from Kundenstamm";
const char* kFirma = "Firma=1";
const char* kSort = "Kunde DESC";
// An old customer: near the end of the list.
constexpr int kAlterKunde = 17;
const char* kSpringenRoh = "select * from Kundenstamm where Firma = 1 and Kunde = 17";
const char* kNichtsFilter = "(Suchbegriff like 'Xyq%') and (Firma=1)";

bool postgres() { return qEnvironmentVariable("ZELVANO_BENCH_ENGINE") == QLatin1String("postgres"); }

const char* const kNamen[] = {"Meier", "Huber", "Bauer", "Wagner", "Müller", "Pichler", "Steiner", "Moser",
                              "Mayer", "Hofer", "Leitner", "Berger", "Fuchs", "Eder", "Fischer", "Schmid",
                              "Winkler", "Weber", "Schwarz", "Maier", "Schneider", "Reiter", "Mayr", "Schmidt",
                              "Wimmer", "Egger", "Brunner", "Lang", "Baumgartner", "Auer", "Binder", "Lechner",
                              "Wolf", "Wallner", "Aigner", "Ebner", "Koller", "Lehner", "Haas", "Schuster",
                              "Öhlinger", "Gruber", "Weiß", "Kaiser", "Holzer", "Strasser", "Graf", "Koch",
                              "Wieser", "Mair"};
const char* const kOrte[] = {"Wien", "Salzburg", "Innsbruck", "Graz", "Linz", "Gmunden", "Hallstatt",
                             "Bad Ischl", "Zell am See", "Kitzbühel"};

struct Umgebung {
    QTemporaryDir dir;
    Connection conn{QStringLiteral("bench")};
    sqlite3* roh = nullptr;
    PGconn* pg = nullptr;
    QString server, serverDatenbank;

    Umgebung() {
        if (postgres())
            serverFuellen();
        else
            sqliteFuellen();
    }
    ~Umgebung() {
        if (roh)
            sqlite3_close(roh);
        if (pg)
            PQfinish(pg);
        if (!serverDatenbank.isEmpty()) {
            conn.close();
            ServerDatenbankEntfernen(server, serverDatenbank);
        }
    }

    void sqliteFuellen() {
        roh = bench::programmordnerEinrichten(dir);
        const QString datei = dir.filePath(QStringLiteral("ZELVANOBASE.db"));
        // One transaction, one prepared statement and a page cache that holds
        // every index while they fill (a small cache spills gigabytes into the
        // journal): a few seconds.
        sqlite3_exec(roh, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; PRAGMA cache_size=-1500000", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff, Strasse_Hnr, PLZ, Ort, Land, "
                           "Kundengruppe, EMail1, Anlagedatum) values (1, ?, ?, ?, 'Hauptstraße 1', ?, ?, "
                           "'Österreich', 1, 'kunde@example.org', '2026-01-01 10:00:00')",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kKunden; ++i) {
            const std::string name = std::string(kNamen[i % 50]) + " " + std::to_string(i);
            const std::string plz = std::to_string(1000 + (i * 7919) % 9000);
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, name.substr(0, 20).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, plz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, kOrte[(i / 7) % 10], -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(roh, "PRAGMA journal_mode=WAL; PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
        conn.openSqlite(datei);
    }

    // The same rows made by the server itself in one statement.
    void serverFuellen() {
        server = qEnvironmentVariable("ZELVANO_TEST_PG");
        if (server.isEmpty())
            qFatal("ZELVANO_TEST_PG is not set");
        setProgrammordner(dir.path());
        setSettingsFile(dir.filePath(QStringLiteral("zelvano.ini")));
        serverDatenbank = QStringLiteral("zb_gross_%1").arg(QCoreApplication::applicationPid());
        ServerDatenbankEinrichten(server, dir.path(), false, serverDatenbank);
        const QByteArray beschreibung = MitDatenbank(server, serverDatenbank).toUtf8();
        pg = PQconnectdb(beschreibung.constData());
        if (PQstatus(pg) != CONNECTION_OK)
            qFatal("%s", PQerrorMessage(pg));
        std::string namen = "array[";
        for (int i = 0; i < 50; ++i)
            namen += std::string(i ? "," : "") + "'" + kNamen[i] + "'";
        namen += "]";
        std::string orte = "array[";
        for (int i = 0; i < 10; ++i)
            orte += std::string(i ? "," : "") + "'" + kOrte[i] + "'";
        orte += "]";
        const std::string fuellen =
            "insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff, Strasse_Hnr, PLZ, Ort, Land, Kundengruppe, "
            "EMail1, Anlagedatum) select 1, i, n, left(n, 20), 'Hauptstraße 1', (1000 + (i::bigint * 7919) % 9000)::text, "
            "(" + orte + ")[(i / 7) % 10 + 1], 'Österreich', 1, 'kunde@example.org', timestamp '2026-01-01 10:00:00' "
            "from (select i, (" + namen + ")[i % 50 + 1] || ' ' || i as n from generate_series(1, " +
            std::to_string(kKunden) + ") i) g";
        // vacuum as the server's autovacuum would soon after: the visibility
        // map lets counts read the index alone
        for (const std::string& sql : {fuellen, std::string("vacuum analyze Kundenstamm")}) {
            PGresult* r = PQexec(pg, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                qFatal("%s", PQerrorMessage(pg));
            PQclear(r);
        }
        conn.openPostgres(QString::fromUtf8(beschreibung));
    }

    // The customer list as the screen has it open.
    void kundenliste(DataSet& ds) {
        ds.setSql(QString::fromLatin1(kListe));
        ds.setCaseFoldedSearchFields({QStringLiteral("Suchbegriff")});
        ds.setFilter(QString::fromLatin1(kFirma));
        ds.setSort(QString::fromLatin1(kSort));
        ds.open();
    }
};

// Reads up to `n` rows of `sql` through the engine's C API, every column as
// text. On the server the statement is limited to `n` rows, the least a
// reader of the first rows must cost there.
int rohLesen(Umgebung& u, const std::string& sql, int n) {
    if (!u.pg)
        return bench::rohLesen(u.roh, sql.c_str(), n);
    const std::string begrenzt = sql + " limit " + std::to_string(n);
    PGresult* r = PQexec(u.pg, begrenzt.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        qFatal("%s", PQerrorMessage(u.pg));
    const int zeilen = PQntuples(r);
    for (int z = 0; z < zeilen; ++z)
        for (int c = 0; c < PQnfields(r); ++c)
            benchmark::DoNotOptimize(PQgetvalue(r, z, c));
    PQclear(r);
    return zeilen;
}

void rohMessen(benchmark::State& state, Umgebung& u, const std::string& sql, int n) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rohLesen(u, sql, n));
}

std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() {
    return bench::einmalig(g_umgebung);
}

// Runs first, so that no earlier benchmark's memory hides what the jump keeps.
void Grossbestand_Springen_Speicher(benchmark::State& state) {
    Umgebung& u = umgebung();
    long vorher = 0, nachher = 0;
    for (auto _ : state) {
        DataSet ds(u.conn);
        u.kundenliste(ds);
        vorher = bench::rssKb();
        if (!ds.locate(QStringLiteral("Kunde"), {kAlterKunde}))
            qFatal("customer %d not found", kAlterKunde);
        nachher = bench::rssKb();
    }
    state.counters["RSS_vorher_kB"] = static_cast<double>(vorher);
    state.counters["Zuwachs_kB"] = static_cast<double>(nachher - vorher);
}
BENCHMARK(Grossbestand_Springen_Speicher)->Iterations(1)->Unit(benchmark::kMillisecond);

// The list open at its start, then a jump to an old customer number.
void Grossbestand_Springen(benchmark::State& state) {
    Umgebung& u = umgebung();
    DataSet ds(u.conn);
    for (auto _ : state) {
        state.PauseTiming();
        u.kundenliste(ds);
        state.ResumeTiming();
        if (!ds.locate(QStringLiteral("Kunde"), {kAlterKunde}))
            qFatal("customer %d not found", kAlterKunde);
        benchmark::DoNotOptimize(ds.value(QStringLiteral("Name_KU")));
    }
}
BENCHMARK(Grossbestand_Springen)->Unit(benchmark::kMillisecond);

void Grossbestand_Springen_Roh(benchmark::State& state) {
    Umgebung& u = umgebung();
    rohMessen(state, u, kSpringenRoh, 1);
}
BENCHMARK(Grossbestand_Springen_Roh)->Unit(benchmark::kMillisecond);

// What a list must at least do to show an old customer in its place: find
// it, count the rows before it and read the page from it on.
void Grossbestand_Springen_RohPlatziert(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        rohLesen(u, kSpringenRoh, 1);
        rohLesen(u, "select count(*) from Kundenstamm where Firma = 1 and Kunde > 17", 1);
        benchmark::DoNotOptimize(
            rohLesen(u, "select * from Kundenstamm where Firma = 1 and Kunde <= 17 order by Kunde desc", 100));
    }
}
BENCHMARK(Grossbestand_Springen_RohPlatziert)->Unit(benchmark::kMillisecond);

// A search prefix no customer has: the list empties.
void Grossbestand_SucheOhneTreffer(benchmark::State& state) {
    Umgebung& u = umgebung();
    DataSet ds(u.conn);
    u.kundenliste(ds);
    for (auto _ : state) {
        ds.setFilter(QString::fromLatin1(kNichtsFilter));
        if (!ds.isEmpty())
            qFatal("the search found customers");
        state.PauseTiming();
        ds.setFilter(QString::fromLatin1(kFirma));
        state.ResumeTiming();
    }
}
BENCHMARK(Grossbestand_SucheOhneTreffer)->Unit(benchmark::kMillisecond);

void Grossbestand_SucheOhneTreffer_Roh(benchmark::State& state) {
    Umgebung& u = umgebung();
    // the search as the data set words it for the engine, so that both read
    // the same index
    const QString wo = DataSet::indexedPrefixSearch(QString::fromLatin1(kNichtsFilter), u.conn.engine(),
                                                    {QStringLiteral("Suchbegriff")});
    const std::string sql = "select * from (select * from Kundenstamm) zq where " + wo.toStdString() + " order by Kunde DESC";
    rohMessen(state, u, sql, 100);
}
BENCHMARK(Grossbestand_SucheOhneTreffer_Roh)->Unit(benchmark::kMillisecond);

// A title click: the list reopens sorted by the column (first 100 rows).
void Grossbestand_Titelklick(benchmark::State& state, const char* spalte) {
    Umgebung& u = umgebung();
    DataSet ds(u.conn);
    u.kundenliste(ds);
    for (auto _ : state) {
        ds.setSort(QString::fromLatin1(spalte));
        ds.moveTo(99);
        benchmark::DoNotOptimize(ds.value(QStringLiteral("Name_KU")));
        state.PauseTiming();
        ds.setSort(QString::fromLatin1(kSort));
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Grossbestand_Titelklick, Name_KU, "Name_KU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grossbestand_Titelklick, Suchbegriff, "Suchbegriff")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grossbestand_Titelklick, Ort, "Ort")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grossbestand_Titelklick, PLZ, "PLZ")->Unit(benchmark::kMillisecond);

void Grossbestand_Titelklick_Roh(benchmark::State& state, const char* spalte) {
    Umgebung& u = umgebung();
    const std::string sql =
        std::string("select * from (select * from Kundenstamm) zq where Firma=1 order by ") + spalte;
    rohMessen(state, u, sql, 100);
}
BENCHMARK_CAPTURE(Grossbestand_Titelklick_Roh, Name_KU, "Name_KU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grossbestand_Titelklick_Roh, Ort, "Ort")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
