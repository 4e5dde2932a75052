// The customer screen over 100,000 customers: opening it until the list
// shows its first rows, one keystroke in the search field and one click on
// the letter bar, each next to the same statement run through the SQLite C
// API (prepare, then step the first screenful of rows reading every column).
// Kunden_Speicher reports the resident memory before and after the screen
// is first shown (VmRSS of /proc/self/status, in kB).
//
//   bash scripts/bench.sh --benchmark_filter=Kunden
#include "bench_gemeinsam.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/datagrid.h"
#include "platform/letterbar.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kKunden = 100000;
// What the screen's list reads when it opens (the data set's first page).
constexpr int kErsteZeilen = 100;
// The statements the customer list runs, as the data set words them.
const char* kListeRoh = "select * from (select * from Kundenstamm) zq where Firma=1 order by Kunde DESC";
const char* kSucheRoh =
    "select * from (select * from Kundenstamm) zq where (Suchbegriff like 'Hub%') and (Firma=1) order by Kunde DESC";
const char* kBuchstabeRoh =
    "select * from (select * from Kundenstamm) zq where (Suchbegriff like 'M%') and (Firma=1) order by Kunde DESC";

struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Tfrm_kundenstammdaten> fenster;
    // The screen's list, looked up once.
    DataGrid* liste = nullptr;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        static const char* namen[] = {
            "Huber",   "Müller",    "Gruber",   "Wagner",  "Pichler", "Moser",    "Steiner", "Bauer",   "Hofer",
            "Leitner", "Berger",    "Fuchs",    "Eder",    "Fischer", "Schmid",   "Winkler", "Weber",   "Schwarz",
            "Maier",   "Schneider", "Reiter",   "Mayer",   "Brunner", "Lang",     "Baumgartner", "Auer", "Binder",
            "Lechner", "Wolf",      "Wallner",  "Aigner",  "Ebner",   "Koller",   "Lehner",  "Haas",    "Schuster",
            "Öhlinger", "Wimmer",   "Kaiser",   "Stadler", "Graf",    "Holzer",   "Hofbauer", "Mayr",   "Strasser",
            "Kogler",  "Riegler",   "Seidl",    "Wieser",  "Zach"};
        static const char* vornamen[] = {"Maria", "Johann", "Anna",  "Josef",  "Elisabeth", "Franz",  "Theresia",
                                         "Karl",  "Rosa",   "Georg", "Monika", "Stefan",    "Andrea", "Peter"};
        static const char* orte[] = {"Wien", "Salzburg", "Innsbruck", "Graz", "Linz", "Gmunden", "Hallstatt",
                                     "Bad Ischl", "Zell am See", "Kitzbühel"};
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        for (int g = 2; g <= 10; ++g) {
            const std::string sql = "insert into Kundengruppen (Kundengruppe, Name_KG) values (" + std::to_string(g) +
                                    ", 'Gruppe " + std::to_string(g) + "')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, "
                           "Kundengruppe, Suchbegriff, TelefonPrivat, EMail1, Markierung, Anlagedatum) values (1, ?, ?, "
                           "'', ?, 'Österreich', ?, ?, ?, ?, ?, ?, ?, '2026-01-01 10:00:00')",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kKunden; ++i) {
            const std::string name = std::string(namen[i % 50]) + " " + vornamen[(i / 50) % 14];
            // Search keys are the first 20 characters of the name.
            const QByteArray such = QString::fromUtf8(name.c_str()).left(20).toUtf8();
            const std::string strasse = "Hauptstraße " + std::to_string(i % 200 + 1);
            const std::string plz = std::to_string(1000 + i % 9000);
            const std::string telefon = "+43 660 " + std::to_string(1000000 + i);
            const std::string mail = "kunde" + std::to_string(i) + "@example.com";
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, strasse.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, plz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, orte[(i / 7) % 10], -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 6, i % 10 + 1);
            sqlite3_bind_text(ins, 7, such.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 8, telefon.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 9, mail.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 10, i % 9);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        // A history entry for every tenth customer.
        sqlite3_exec(roh,
                     "insert into Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang) select Firma, Kunde, "
                     "'2026-05-04 09:30:00', 'Anruf', 'Rückruf wegen der Herbstreise' from Kundenstamm where Kunde % 10 = 0",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);

        bench::sitzungAlsAdmin();
        dm = bench::datenbankOeffnen();
        fenster = std::make_unique<Tfrm_kundenstammdaten>();
        liste = control<DataGrid>("gr_kunden");
    }
    ~Umgebung() {
        fenster.reset();
        dm.reset();
        sqlite3_close(roh);
    }

    // What the event loop would do between two user actions; without it
    // the posted events of every show pile up and slow the next one down.
    void ereignisseAbarbeiten() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A control of the screen, found by its name.
    template <typename T>
    T* control(const char* name) const {
        return fenster->findChild<T*>(QString::fromLatin1(name));
    }

    void ersteZeilenLesen() { bench::ersteZeilenLesen(liste->model(), 30, "the customer list shows no rows"); }
};

// Made at first use and removed before the application object goes.
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// Runs first: the screen has never been shown in this process.
void Kunden_Speicher(benchmark::State& state) {
    Umgebung& u = umgebung();
    long vorher = 0, offen = 0;
    for (auto _ : state) {
        vorher = bench::rssKb();
        u.fenster->show();
        u.ersteZeilenLesen();
        offen = bench::rssKb();
        state.PauseTiming();
        u.fenster->close();
        state.ResumeTiming();
    }
    state.counters["RSS_vorher_kB"] = static_cast<double>(vorher);
    state.counters["RSS_offen_kB"] = static_cast<double>(offen);
    state.counters["Zuwachs_kB"] = static_cast<double>(offen - vorher);
}
BENCHMARK(Kunden_Speicher)->Iterations(1)->Unit(benchmark::kMillisecond);

void Kunden_Oeffnen(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.fenster->show();
        u.ersteZeilenLesen();
        state.PauseTiming();
        u.fenster->close();
        u.ereignisseAbarbeiten();
        state.ResumeTiming();
    }
}
BENCHMARK(Kunden_Oeffnen)->Unit(benchmark::kMillisecond);

void Kunden_Oeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kListeRoh, kErsteZeilen);
}
BENCHMARK(Kunden_Oeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// A keystroke that turns "Hu" into "Hub".
void Kunden_Suchtaste(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.fenster->show();
    QLineEdit* such = u.control<QLineEdit>("ed_suchen");
    for (auto _ : state) {
        state.PauseTiming();
        such->setText(QStringLiteral("Hu"));
        u.ereignisseAbarbeiten();
        state.ResumeTiming();
        such->insert(QStringLiteral("b"));
        u.ersteZeilenLesen();
    }
    u.fenster->close();
}
BENCHMARK(Kunden_Suchtaste)->Unit(benchmark::kMillisecond);

void Kunden_Suchtaste_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kSucheRoh, kErsteZeilen);
}
BENCHMARK(Kunden_Suchtaste_SqliteC)->Unit(benchmark::kMillisecond);

// A click on "M" in the letter bar, the search field empty before.
void Kunden_Buchstabe(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.fenster->show();
    QAbstractButton* m = u.control<LetterBar>("pn_buchstaben")->letterButton(u'M');
    for (auto _ : state) {
        state.PauseTiming();
        u.control<QLineEdit>("ed_suchen")->clear();
        u.ereignisseAbarbeiten();
        state.ResumeTiming();
        m->click();
        u.ersteZeilenLesen();
    }
    u.fenster->close();
}
BENCHMARK(Kunden_Buchstabe)->Unit(benchmark::kMillisecond);

void Kunden_Buchstabe_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kBuchstabeRoh, kErsteZeilen);
}
BENCHMARK(Kunden_Buchstabe_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
