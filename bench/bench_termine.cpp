// The appointment calendar over 10,000 appointments in five years: the next
// week shown (its appointments and the month's marks read), and a jump to
// another month in the month calendar, each next to the same statements
// through the SQLite C API; and the planner painting a week with 200
// appointments (the time of one frame).
//
//   ZELVANO_BUILD_DIR=... bash scripts/bench.sh --benchmark_filter=Termine
#include "bench_gemeinsam.h"
#include "calendar/u_termine.h"
#include "platform/planerwidget.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kTermine = 10000;
const QDate kAnfang(2022, 1, 3);
// The day the benchmarks start from, in the middle of the five years.
const QDate kMitte(2024, 6, 3);

std::string zeitText(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); }

// The statements the screen runs for a week starting at `tag` and the month
// page around it, as the C API runs them.
std::string wochenSql(const QDate& tag) {
    const std::string von = zeitText(QDateTime(tag, QTime(0, 0))), bis = zeitText(QDateTime(tag.addDays(7), QTime(0, 0)));
    return "select KEYFIELD, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, SHAPE from Schedules where STARTTIME < '" +
           bis + "' and (STARTTIME >= '" + von + "' or ENDTIME > '" + von + "') order by STARTTIME";
}
std::string monatsSql(const QDate& tag) {
    const QDate erster(tag.year(), tag.month(), 1);
    const QDate seite = erster.addDays(-(erster.dayOfWeek() - 1));
    const std::string von = zeitText(QDateTime(seite, QTime(0, 0))), bis = zeitText(QDateTime(seite.addDays(42), QTime(0, 0)));
    return "select STARTTIME, ENDTIME from Schedules where STARTTIME < '" + bis + "' and (STARTTIME >= '" + von +
           "' or ENDTIME > '" + von + "')";
}

struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Tfrm_termine> fenster;
    QCalendarWidget* kalender = nullptr;
    QAbstractButton* vor = nullptr;
    QAbstractButton* zurueck = nullptr;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Schedules (KEYFIELD, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION, "
                           "SHAPE) values (?, ?, ?, ?, 'Notiz', ?, ?, 1, 1)",
                           -1, &ins, nullptr);
        // five or six a day, two hours apart, over five years
        QDate tag = kAnfang;
        int stunde = 8;
        for (int i = 0; i < kTermine; ++i) {
            const QDateTime start(tag, QTime(stunde, 0));
            const std::string key = "T" + std::to_string(100000 + i);
            const std::string von = zeitText(start), bis = zeitText(start.addSecs(5400));
            const std::string betreff = "Termin " + std::to_string(i);
            sqlite3_bind_text(ins, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, von.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, bis.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, betreff.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 5, 0x00FFE1C8 - (i % 7) * 0x101010);
            sqlite3_bind_int(ins, 6, i % 6);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            stunde += 2;
            if (stunde > (tag.day() % 2 ? 18 : 16)) {
                stunde = 8;
                tag = tag.addDays(1);
            }
        }
        sqlite3_finalize(ins);
        dm = bench::gefuelltOeffnen(roh);
        fenster = std::make_unique<Tfrm_termine>();
        fenster->resize(1240, 680);
        kalender = fenster->findChild<QCalendarWidget*>(QStringLiteral("mc_kalender"));
        vor = fenster->findChild<QAbstractButton*>(QStringLiteral("btn_vor"));
        zurueck = fenster->findChild<QAbstractButton*>(QStringLiteral("btn_zurueck"));
        fenster->show();
        bench::ereignisseAbarbeiten();
        emit kalender->clicked(kMitte);
    }
    ~Umgebung() {
        fenster.reset();
        dm.reset();
        sqlite3_close(roh);
    }
    Planer* planer() const { return fenster->findChild<Planer*>(QStringLiteral("planer")); }
};

std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// The planner's arrow: the next seven days read (and back again).
void Termine_Woche(benchmark::State& state) {
    Umgebung& u = umgebung();
    bool vorwaerts = true;
    for (auto _ : state) {
        (vorwaerts ? u.vor : u.zurueck)->click();
        vorwaerts = !vorwaerts;
        if (u.planer()->termine().isEmpty())
            qFatal("the week shows no appointments");
    }
}
BENCHMARK(Termine_Woche)->Unit(benchmark::kMillisecond);

void Termine_Woche_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    // the week after kMitte lies on the same month page: no marks read
    const std::string woche = wochenSql(kMitte.addDays(7));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rohLesen(u.roh, woche.c_str(), 1000));
}
BENCHMARK(Termine_Woche_SqliteC)->Unit(benchmark::kMillisecond);

// Another month paged to in the month calendar and a day of it clicked.
void Termine_Monatssprung(benchmark::State& state) {
    Umgebung& u = umgebung();
    int i = 0;
    for (auto _ : state) {
        const QDate tag = kMitte.addMonths(i % 2 ? 7 : -5);
        ++i;
        u.kalender->setCurrentPage(tag.year(), tag.month());
        emit u.kalender->clicked(tag);
    }
}
BENCHMARK(Termine_Monatssprung)->Unit(benchmark::kMillisecond);

void Termine_Monatssprung_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QDate tag = kMitte.addMonths(7);
    const std::string woche = wochenSql(tag), monat = monatsSql(tag);
    for (auto _ : state) {
        // the new page's marks, then the week of the clicked day
        benchmark::DoNotOptimize(bench::rohLesen(u.roh, monat.c_str(), 1000));
        benchmark::DoNotOptimize(bench::rohLesen(u.roh, woche.c_str(), 1000));
    }
}
BENCHMARK(Termine_Monatssprung_SqliteC)->Unit(benchmark::kMillisecond);

// One frame of a planner with 200 appointments in its week, all of the day
// in view.
void Termine_Zeichnen200(benchmark::State& state) {
    Planer p;
    p.resize(1000, 640);
    p.setErsterTag(kMitte);
    p.setTageszeit(0, 24, true);
    QList<PlanerTermin> liste;
    for (int i = 0; i < 200; ++i) {
        PlanerTermin t;
        t.schluessel = QString::number(i);
        const QDate tag = kMitte.addDays(i % 7);
        t.start = QDateTime(tag, QTime(0, 0)).addSecs((i / 7) * 1800 + (i % 3) * 600);
        t.ende = t.start.addSecs(1800 + (i % 4) * 900); // some overlap, drawn side by side
        t.betreff = QStringLiteral("Termin %1").arg(i);
        t.symbol = i % 6;
        t.farbe = 0x00FFE1C8 - (i % 7) * 0x101010;
        t.form = i % 2;
        liste << t;
    }
    p.setTermine(liste);
    QImage bild(p.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter maler(&bild);
        p.render(&maler);
    }
    state.counters["Termine"] = 200;
}
BENCHMARK(Termine_Zeichnen200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
