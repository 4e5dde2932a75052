// Data sets over 100,000 customers: opening and fetching the first 100 rows,
// and a search-key prefix filter, each next to the same statement run
// through the SQLite C API.
//
//   bash scripts/bench.sh --benchmark_filter=Datenmenge
#include "bench_gemeinsam.h"
#include "platform/dataset.h"


using namespace zelvano;

namespace {

// The number of customers inserted into company 1.
constexpr int kKunden = 100000;
// kListe names :pfirma for the DataSet. kListeRoh writes 1 in directly, though rohLesen would bind
// :pfirma to 1 as well.
const char* kListe = "select * from Kundenstamm where Firma =:pfirma order by Kunde desc";
const char* kListeRoh = "select * from Kundenstamm where Firma = 1 order by Kunde desc";
// The same text is set as the DataSet's filter and used as the WHERE over the list as a subquery
// on the C API side.
const char* kFilter = "(Suchbegriff like 'mei%') and (Firma=1)";

struct Umgebung {
    QTemporaryDir dir;
    QString datei;
    Connection conn{QStringLiteral("bench")};
    sqlite3* roh = nullptr;

    Umgebung() {
        DatenbankEinrichten(dir.path(), false);
        datei = dir.filePath(QStringLiteral("ZELVANOBASE.db"));
        sqlite3_open(datei.toUtf8().constData(), &roh);
        // Name i is namen[i % 50]: customer 1 is "Huber 1" and customer 50 is "Meier 50". Only
        // "Meier" starts with "mei", so under SQLite's case-insensitive ASCII LIKE the C API
        // filter matches 2,000 customers.
        static const char* namen[] = {"Meier", "Huber", "Bauer", "Wagner", "Müller", "Pichler", "Steiner", "Moser",
                                      "Mayer", "Hofer", "Leitner", "Berger", "Fuchs", "Eder", "Fischer", "Schmid",
                                      "Winkler", "Weber", "Schwarz", "Maier", "Schneider", "Reiter", "Mayr", "Schmidt",
                                      "Wimmer", "Egger", "Brunner", "Lang", "Baumgartner", "Auer", "Binder", "Lechner",
                                      "Wolf", "Wallner", "Aigner", "Ebner", "Koller", "Lehner", "Haas", "Schuster",
                                      "Öhlinger", "Gruber", "Weiß", "Kaiser", "Holzer", "Strasser", "Graf", "Koch",
                                      "Wieser", "Mair"};
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff, Strasse_Hnr, PLZ, Ort, Land, "
                           "Kundengruppe, EMail1, Anlagedatum) values (1, ?, ?, ?, 'Hauptstraße 1', '4020', 'Linz', "
                           "'Österreich', 1, 'kunde@example.org', '2026-01-01 10:00:00')",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kKunden; ++i) {
            const std::string name = std::string(namen[i % 50]) + " " + std::to_string(i);
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            // The longest name, "Baumgartner 100000", is 18 bytes, so the 20-byte cut never
            // shortens a search key.
            sqlite3_bind_text(ins, 3, name.substr(0, 20).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);
        // Opened after COMMIT, so the program connection sees all 100,000 rows.
        conn.openSqlite(datei);
    }
    ~Umgebung() { sqlite3_close(roh); }
};

// A function-local static, destroyed at process exit after benchMain has returned; no cleanup is
// handed to benchMain.
Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

void Datenmenge_Oeffnen100(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        DataSet ds(u.conn);
        ds.setSql(QString::fromLatin1(kListe));
        ds.setParam(QStringLiteral("pfirma"), 1);
        ds.open();
        // Moving to position 99 makes the data set fetch the first hundred rows, matching the 100
        // rows read on the C API side.
        ds.moveTo(99);
        benchmark::DoNotOptimize(ds.value(QStringLiteral("Name_KU")));
    }
}
BENCHMARK(Datenmenge_Oeffnen100)->Unit(benchmark::kMillisecond);

void Datenmenge_Oeffnen100_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kListeRoh, 100);
}
BENCHMARK(Datenmenge_Oeffnen100_SqliteC)->Unit(benchmark::kMillisecond);

void Datenmenge_Praefixfilter(benchmark::State& state) {
    Umgebung& u = umgebung();
    // Opened once outside the loop, so only applying the filter and reaching row 99 are timed.
    DataSet ds(u.conn);
    ds.setSql(QString::fromLatin1(kListe));
    ds.setParam(QStringLiteral("pfirma"), 1);
    ds.open();
    for (auto _ : state) {
        ds.setFilter(QString::fromLatin1(kFilter));
        ds.moveTo(99);
        benchmark::DoNotOptimize(ds.value(QStringLiteral("Name_KU")));
        state.PauseTiming();
        // Clearing the filter is untimed, so each round filters the full list again.
        ds.setFilter(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(Datenmenge_Praefixfilter)->Unit(benchmark::kMillisecond);

void Datenmenge_Praefixfilter_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    // Wraps the list as a subquery named zq, so the filter applies to its result.
    const std::string sql = std::string("select * from (") + kListeRoh + ") zq where " + kFilter;
    bench::rohMessen(state, u.roh, sql.c_str(), 100);
}
BENCHMARK(Datenmenge_Praefixfilter_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv);
}
