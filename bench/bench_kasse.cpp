// The cash book over 100,000 entries of ten business years: opening it on
// this year until the list shows its first rows (with its footer sums and
// its chart), "Anzeigen" for another range, "Summen kalkulieren", and the
// chart of one year, each next to the same statements run through the
// SQLite C API (prepare, bind, step reading every column).
//
//   ZELVANO_BUILD_DIR=... bash scripts/bench.sh --benchmark_filter=Kasse
#include "bench_gemeinsam.h"
#include "finance/kassenbuch_logik.h"
#include "finance/u_kassenbuch.h"
#include "platform/datagrid.h"
#include "platform/seams.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kJahre = 10;
constexpr int kJeJahr = 10000;
constexpr int kErsteZeilen = 64;

// The statements the screen runs, as the data set and the grid word them.
QString listeRoh() {
    // The list statement wrapped as a subquery and ordered the way the screen sorts it: company,
    // then ID descending, then date descending. The date range comes from the :pvondatum and
    // :pbisdatum parameters inside kassenbuchsql::liste.
    return QStringLiteral("select * from (") + kassenbuchsql::liste +
           QStringLiteral(") zq order by Firma, ID DESC, Datum DESC");
}
QString summenRoh() {
    // Sums the same date-filtered rows into a single result row of three totals.
    return QStringLiteral("select sum(Einnahme), sum(Ausgabe), sum(Umsatzsteuer) from (") + kassenbuchsql::liste +
           QStringLiteral(") zs");
}
// The monthly totals for one Buchungsart, worded for SQLite. Callers step at most 12 rows of it,
// one per month.
QString monateRoh(Buchungsart art) { return MonatssummenSql(Engine::Sqlite, art); }

// Midnight of the day as text. For example, 5 March 2026 gives "2026-03-05 00:00:00", the same
// form the inserted Datum values use.
QByteArray datumText(const QDate& d) { return d.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(); }

// Steps up to `n` rows of `sql` with company 1 and the dates :pvondatum and
// :pbisdatum (the day after `bis`) bound.
int rohLesen(sqlite3* db, const QString& sql, const QDate& von, const QDate& bis, int n) {
    // The upper bound is bound as the following midnight. For example, bis = 30 June binds
    // "…-07-01 00:00:00".
    return bench::rohLesen(db, sql, n, {{":pvondatum", datumText(von)}, {":pbisdatum", datumText(bis.addDays(1))}});
}

// The filled cash book that every benchmark in this file shares, together with the data module and
// one screen window.
struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Tfrm_kassenbuch> fenster;
    DataGrid* liste = nullptr;
    // The current year as seam::today reports it, which is the last of the ten years filled.
    int jahr = 0;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        jahr = seam::today().year();
        // All Vorgaenge and Kassenbuch inserts run inside the transaction begun here.
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        // Twenty Vorgaenge with IDs 1 to 20, so every ID_VG bound below (i % 20 + 1) names one of
        // them.
        for (int v = 1; v <= 20; ++v) {
            const std::string sql = "insert into Vorgaenge (ID_VG, Text_kurz, Sichtbar, DatumZeit) values (" +
                                    std::to_string(v) + ", 'Reise " + std::to_string(v) + "', 1, '2026-01-01 00:00:00')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kassenbuch (Firma, WirtschaftsJahr, ID, Datum, Typ, Einnahme, Ausgabe, MwSt, "
                           "Konto, Zahlungsart, Buchungstext, ID_VG, Periode, Rechnungsnummer) values (1, ?, ?, ?, ?, "
                           "?, ?, ?, 'Hausbank 12345678', 'Bar', ?, ?, ?, ?)",
                           -1, &ins, nullptr);
        // The MwSt rate cycles through these four values with i % 4.
        static const double saetze[] = {19, 7, 5, 0};
        for (int j = 0; j < kJahre; ++j) {
            // With jahr = 2026, j runs from 0 to 9 and gives the years 2017 to 2026.
            const int y = jahr - kJahre + 1 + j;
            for (int i = 1; i <= kJeJahr; ++i) {
                // Spreads the entries over the year by (i * 7) mod the days in the year. For
                // example, i = 1 gives 8 January, and i = 52 gives offset 364, which is 31
                // December in a non-leap year.
                const QDate d = QDate(y, 1, 1).addDays((i * 7) % QDate(y, 1, 1).daysInYear());
                const QByteArray datum = datumText(d);
                // Two of every three entries are income (Typ 1); each third one is an expense.
                const bool ein = i % 3 != 0;
                // For example, i = 1234 gives 10 + 237 + 0.34 = 247.34.
                const double betrag = 10 + (i % 997) + (i % 100) / 100.0;
                const std::string text = "Buchung " + std::to_string(i) + " des Jahres " + std::to_string(y);
                sqlite3_bind_int(ins, 1, y);
                sqlite3_bind_int(ins, 2, i);
                sqlite3_bind_text(ins, 3, datum.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(ins, 4, ein ? 1 : 0);
                // Only one of Einnahme and Ausgabe carries the amount; the other is 0.
                sqlite3_bind_double(ins, 5, ein ? betrag : 0);
                sqlite3_bind_double(ins, 6, ein ? 0 : betrag);
                sqlite3_bind_double(ins, 7, saetze[i % 4]);
                sqlite3_bind_text(ins, 8, text.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(ins, 9, i % 20 + 1);
                sqlite3_bind_int(ins, 10, y);
                // ID and Rechnungsnummer restart at 1 in each year, so (WirtschaftsJahr, ID) is
                // what tells the rows apart.
                sqlite3_bind_int(ins, 11, i);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        }
        sqlite3_finalize(ins);
        dm = bench::gefuelltOeffnen(roh, true);
        fenster = std::make_unique<Tfrm_kassenbuch>();
        liste = fenster->findChild<DataGrid*>(QStringLiteral("gr_kassenbuch"));
    }
    ~Umgebung() {
        // Torn down in reverse of construction: the window first, then the data module, and the
        // raw handle last.
        fenster.reset();
        dm.reset();
        sqlite3_close(roh);
    }
    template <typename T>
    T* control(const char* name) const {
        return fenster->findChild<T*>(QString::fromLatin1(name));
    }
    // Expects the grid's model to yield 20 rows and fails with this message otherwise.
    void ersteZeilenLesen() { bench::ersteZeilenLesen(liste->model(), 20, "the cash book lists no rows"); }
    // A fresh window each time, as every opening makes one.
    void neuesFenster() {
        // The old window is destroyed here, and its grid with it, so liste must be looked up again
        // in the new window.
        fenster = std::make_unique<Tfrm_kassenbuch>();
        liste = fenster->findChild<DataGrid*>(QStringLiteral("gr_kassenbuch"));
    }
};

std::unique_ptr<Umgebung> g_umgebung;
Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// Opening: the year's list, its footer sums and the chart of the year.
void Kasse_Oeffnen(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.fenster->show();
        u.ersteZeilenLesen();
        // Closing the window, building the next one and draining events stay out of the measured
        // time.
        state.PauseTiming();
        u.fenster->close();
        u.neuesFenster();
        bench::ereignisseAbarbeiten();
        state.ResumeTiming();
    }
}
BENCHMARK(Kasse_Oeffnen)->Unit(benchmark::kMillisecond);

void Kasse_Oeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QDate von(u.jahr, 1, 1), bis(u.jahr + 1, 1, 1);
    // The statements are built once, before the loop, so only preparing and stepping them is
    // measured.
    const QString liste = listeRoh(), summen = summenRoh(), ein = monateRoh(Buchungsart::Einnahme), aus = monateRoh(Buchungsart::Ausgabe);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rohLesen(u.roh, liste, von, bis, kErsteZeilen));
        benchmark::DoNotOptimize(rohLesen(u.roh, summen, von, bis, 1));
        // bis.addDays(-1) is 31 December, so the month statements bind 1 January of the next year.
        benchmark::DoNotOptimize(rohLesen(u.roh, ein, von, bis.addDays(-1), 12));
        benchmark::DoNotOptimize(rohLesen(u.roh, aus, von, bis.addDays(-1), 12));
        // The income months of the previous year, from 1 January to 31 December of that year.
        benchmark::DoNotOptimize(rohLesen(u.roh, ein, von.addYears(-1), von.addDays(-1), 12));
    }
}
BENCHMARK(Kasse_Oeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// "Anzeigen" for the first half of three years ago, with its footer sums.
void Kasse_Anzeigen(benchmark::State& state) {
    Umgebung& u = umgebung();
    // The window is shown once and the controls are looked up before the loop, so each iteration
    // measures only the click and the first rows.
    u.fenster->show();
    auto* von = u.control<QDateEdit>("ed_vondatum");
    auto* bis = u.control<QDateEdit>("ed_bisdatum");
    auto* anzeigen = u.control<QPushButton>("btn_anzeigen");
    for (auto _ : state) {
        state.PauseTiming();
        von->setDate(QDate(u.jahr - 3, 1, 1));
        bis->setDate(QDate(u.jahr - 3, 6, 30));
        state.ResumeTiming();
        anzeigen->click();
        u.ersteZeilenLesen();
    }
    // Leaves a window that has never been shown for the next benchmark.
    u.fenster->close();
    u.neuesFenster();
}
BENCHMARK(Kasse_Anzeigen)->Unit(benchmark::kMillisecond);

void Kasse_Anzeigen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QDate von(u.jahr - 3, 1, 1), bis(u.jahr - 3, 6, 30);
    const QString liste = listeRoh(), summen = summenRoh();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rohLesen(u.roh, liste, von, bis, kErsteZeilen));
        benchmark::DoNotOptimize(rohLesen(u.roh, summen, von, bis, 1));
    }
}
BENCHMARK(Kasse_Anzeigen_SqliteC)->Unit(benchmark::kMillisecond);

// "Summen kalkulieren" over this year's entries.
void Kasse_Summen(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.fenster->show();
    auto* summen = u.control<QPushButton>("btn_summen");
    for (auto _ : state) {
        summen->click();
        // Reads footer column 7 so that the result of the sums is used.
        benchmark::DoNotOptimize(u.liste->footerText(7));
    }
    u.fenster->close();
    u.neuesFenster();
}
BENCHMARK(Kasse_Summen)->Unit(benchmark::kMillisecond);

void Kasse_Summen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString summen = summenRoh();
    for (auto _ : state)
        benchmark::DoNotOptimize(rohLesen(u.roh, summen, QDate(u.jahr, 1, 1), QDate(u.jahr + 1, 1, 1), 1));
}
BENCHMARK(Kasse_Summen_SqliteC)->Unit(benchmark::kMillisecond);

// The chart of another year chosen in "Jahr auswählen".
void Kasse_Statistik(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.fenster->show();
    auto* jahre = u.control<QComboBox>("cb_jahr");
    int i = 0;
    for (auto _ : state) {
        // The index alternates 1, 0, 1, 0, … so every iteration changes the selection; setting the
        // same index again would report no change.
        jahre->setCurrentIndex(++i % 2);
        // The chart view is looked up afresh in every iteration.
        benchmark::DoNotOptimize(u.control<QChartView>("ch_statistik")->chart()->series().size());
    }
    u.fenster->close();
    u.neuesFenster();
}
BENCHMARK(Kasse_Statistik)->Unit(benchmark::kMillisecond);

void Kasse_Statistik_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QString ein = monateRoh(Buchungsart::Einnahme), aus = monateRoh(Buchungsart::Ausgabe);
    const QDate von(u.jahr - 1, 1, 1), bis(u.jahr - 1, 12, 31);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rohLesen(u.roh, ein, von, bis, 12));
        benchmark::DoNotOptimize(rohLesen(u.roh, aus, von, bis, 12));
        // The same income months a year earlier again.
        benchmark::DoNotOptimize(rohLesen(u.roh, ein, von.addYears(-1), bis.addYears(-1), 12));
    }
}
BENCHMARK(Kasse_Statistik_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The callback drops the shared environment, so the window and data module are destroyed
    // before the application object goes.
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
