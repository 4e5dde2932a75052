// Data sets over 1,000,000 customers: jumping to an old customer number (as
// the customer picker does), a search prefix that matches nothing, and title
// clicks that sort by a column, each next to the same statement run through
// the SQLite C API. Grossbestand_Springen_Speicher reports the resident
// memory before and after one jump (VmRSS, in kB).
//
//   bash scripts/bench.sh --benchmark_filter=Grossbestand
#include "bench_gemeinsam.h"
#include "platform/dataset.h"

#include <QFile>

#include <string>

using namespace zelvano;

namespace {

constexpr int kKunden = 1000000;
// The customer list as the screen opens it: one company, newest first.
const char* kListe = "select * from Kundenstamm";
const char* kFirma = "Firma=1";
const char* kSort = "Kunde DESC";
// An old customer: near the end of the list.
constexpr int kAlterKunde = 17;
const char* kSpringenRoh = "select * from Kundenstamm where Firma = 1 and Kunde = 17";
const char* kNichtsFilter = "(Suchbegriff like 'Xyq%') and (Firma=1)";
const char* kNichtsRoh =
    "select * from (select * from Kundenstamm) zq where (Suchbegriff like 'Xyq%') and (Firma=1) order by Kunde DESC";

struct Umgebung {
    QTemporaryDir dir;
    Connection conn{QStringLiteral("bench")};
    sqlite3* roh = nullptr;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        const QString datei = dir.filePath(QStringLiteral("ZELVANOBASE.db"));
        static const char* namen[] = {"Meier", "Huber", "Bauer", "Wagner", "Müller", "Pichler", "Steiner", "Moser",
                                      "Mayer", "Hofer", "Leitner", "Berger", "Fuchs", "Eder", "Fischer", "Schmid",
                                      "Winkler", "Weber", "Schwarz", "Maier", "Schneider", "Reiter", "Mayr", "Schmidt",
                                      "Wimmer", "Egger", "Brunner", "Lang", "Baumgartner", "Auer", "Binder", "Lechner",
                                      "Wolf", "Wallner", "Aigner", "Ebner", "Koller", "Lehner", "Haas", "Schuster",
                                      "Öhlinger", "Gruber", "Weiß", "Kaiser", "Holzer", "Strasser", "Graf", "Koch",
                                      "Wieser", "Mair"};
        static const char* orte[] = {"Wien", "Salzburg", "Innsbruck", "Graz", "Linz", "Gmunden", "Hallstatt",
                                     "Bad Ischl", "Zell am See", "Kitzbühel"};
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
            const std::string name = std::string(namen[i % 50]) + " " + std::to_string(i);
            const std::string plz = std::to_string(1000 + (i * 7919) % 9000);
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, name.substr(0, 20).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, plz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, orte[(i / 7) % 10], -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(roh, "PRAGMA journal_mode=WAL; PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
        conn.openSqlite(datei);
    }
    ~Umgebung() { sqlite3_close(roh); }

    // The customer list as the screen has it open.
    void kundenliste(DataSet& ds) {
        ds.setSql(QString::fromLatin1(kListe));
        ds.setCaseFoldedSearchFields({QStringLiteral("Suchbegriff")});
        ds.setFilter(QString::fromLatin1(kFirma));
        ds.setSort(QString::fromLatin1(kSort));
        ds.open();
    }
};

Umgebung& umgebung() {
    static Umgebung u;
    return u;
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

void Grossbestand_Springen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kSpringenRoh, 1);
}
BENCHMARK(Grossbestand_Springen_SqliteC)->Unit(benchmark::kMillisecond);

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

void Grossbestand_SucheOhneTreffer_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kNichtsRoh, 100);
}
BENCHMARK(Grossbestand_SucheOhneTreffer_SqliteC)->Unit(benchmark::kMillisecond);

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

void Grossbestand_Titelklick_SqliteC(benchmark::State& state, const char* spalte) {
    Umgebung& u = umgebung();
    const std::string sql =
        std::string("select * from (select * from Kundenstamm) zq where Firma=1 order by ") + spalte;
    bench::rohMessen(state, u.roh, sql.c_str(), 100);
}
BENCHMARK_CAPTURE(Grossbestand_Titelklick_SqliteC, Name_KU, "Name_KU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grossbestand_Titelklick_SqliteC, Ort, "Ort")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv);
}
