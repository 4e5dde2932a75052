// The article screen over 100,000 articles: opening it until the list shows
// its first rows, and one keystroke in the search field updating the list,
// each next to the same statement run through the SQLite C API (prepare,
// then step the first screenful of rows reading every column).
//
//   ZELVANO_BUILD_DIR=... bash scripts/bench.sh --benchmark_filter=Artikel
#include "bench_gemeinsam.h"
#include "masterdata/u_artikelstammdaten.h"
#include "platform/datagrid.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

// One hundred thousand articles, inserted once and shared by every benchmark below; each of the 50
// words in the name list recurs on exactly 2,000 of them.
constexpr int kArtikel = 100000;
// What the screen's first fetch reads.
constexpr int kErsteZeilen = 64;
// The statements the article list runs, as the data set words them.
const char* kListeRoh = "select * from (select * from Artikelstamm) zq order by Name_AR";
// Three of the 50 words begin with "Ski" (Skipass, Skiverleih, Skikurs), so this prefix matches
// 6,000 of the 100,000 articles.
const char* kSucheRoh = "select * from (select * from Artikelstamm) zq where Suchbegriff like 'Ski%' order by Name_AR";
// Five words begin with "G" (Gondelfahrt, Gebühr, Galaabend, Getränke, Grillabend), so this wider
// search matches 10,000 articles.
const char* kBuchstabeRoh = "select * from (select * from Artikelstamm) zq where Suchbegriff like 'G%' order by Name_AR";

// The temporary folder is declared first so that it is destroyed last, after the destructor has
// freed the window, the data module and the raw handle.
struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    std::unique_ptr<Tfrm_artikelstammdaten> fenster;
    // The screen's list, looked up once.
    DataGrid* liste = nullptr;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        static const char* worte[] = {
            "Busreise",   "Skipass",     "Hotel",      "Gondelfahrt", "Halbpension", "Vollpension", "Eintritt",
            "Transfer",   "Flug",        "Kabine",     "Schifffahrt", "Stadtführung", "Weinprobe",  "Konzert",
            "Musical",    "Oper",        "Museum",     "Therme",      "Wellness",    "Frühstück",   "Abendessen",
            "Mittagessen", "Reiseleitung", "Versicherung", "Kurtaxe",  "Gebühr",      "Zuschlag",    "Doppelzimmer",
            "Einzelzimmer", "Suite",     "Skiverleih", "Skikurs",     "Rodeln",      "Wanderung",   "Radtour",
            "Segeltörn",  "Bergbahn",    "Seilbahn",   "Zugfahrt",    "Mietwagen",   "Parkplatz",   "Galaabend",
            "Getränke",   "Picknick",    "Grillabend", "Kutschenfahrt", "Bootsfahrt", "Rundflug",   "Tagesfahrt",
            "Ausflug"};
        static const char* orte[] = {"Wien", "Salzburg", "Innsbruck", "Graz", "Linz", "Gmunden", "Hallstatt",
                                     "Bad Ischl", "Zell am See", "Kitzbühel"};
        // One transaction around all inserts, so the 100,000 rows do not each commit on their own.
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        // Groups 2 to 10 are added here; articles take group i % 10 + 1, which runs from 1 to 10.
        for (int g = 2; g <= 10; ++g) {
            const std::string sql = "insert into Artikelgruppen (Artikelgruppe, Name_AG) values (" + std::to_string(g) +
                                    ", 'Gruppe " + std::to_string(g) + "')";
            sqlite3_exec(roh, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* ins = nullptr;
        // One statement prepared once and reused for every row: bind, step, then reset for the
        // next row.
        sqlite3_prepare_v2(roh,
                           "insert into Artikelstamm (Artikel, Name_AR, Suchbegriff, Artikelgruppe, Preis1, Preis2, "
                           "Einkaufspreis, MWST, Einheit, Markierung, Anlagedatum) values (?, ?, ?, ?, ?, ?, ?, ?, "
                           "'stk', ?, '2026-01-01 10:00:00')",
                           -1, &ins, nullptr);
        for (int i = 1; i <= kArtikel; ++i) {
            // i = 1 gives "A1000001" and i = 100000 gives "A1100000": always seven digits, so text
            // order matches numeric order.
            const std::string nummer = "A" + std::to_string(1000000 + i);
            // i = 1 gives "Skipass Wien 1"; i = 50 gives "Busreise Salzburg 50", because the place
            // moves on every 50 articles.
            const std::string name =
                std::string(worte[i % 50]) + " " + orte[(i / 50) % 10] + " " + std::to_string(i);
            // Search keys are the first 20 characters of the name.
            const QString such = QString::fromUtf8(name.c_str()).left(20);
            const QByteArray such8 = such.toUtf8();
            sqlite3_bind_text(ins, 1, nummer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, such8.constData(), -1, SQLITE_TRANSIENT);
            // The cycles give groups 1 to 10, prices from 10 to 509, 8 to 407 and 5 to 304, MWST 1
            // to 4 and Markierung 0 to 8.
            sqlite3_bind_int(ins, 4, i % 10 + 1);
            sqlite3_bind_double(ins, 5, 10.0 + i % 500);
            sqlite3_bind_double(ins, 6, 8.0 + i % 400);
            sqlite3_bind_double(ins, 7, 5.0 + i % 300);
            sqlite3_bind_int(ins, 8, i % 4 + 1);
            sqlite3_bind_int(ins, 9, i % 9);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr);

        bench::sitzungAlsAdmin();
        dm = bench::datenbankOeffnen();
        fenster = std::make_unique<Tfrm_artikelstammdaten>();
        liste = control<DataGrid>("gr_artikel");
    }
    ~Umgebung() {
        // Freed in the reverse of construction: the window before the data module, and the raw
        // handle closed last.
        fenster.reset();
        dm.reset();
        sqlite3_close(roh);
    }

    // A control of the screen, found by its name.
    template <typename T>
    T* control(const char* name) const {
        return fenster->findChild<T*>(QString::fromLatin1(name));
    }

    // Because the timed part ends only after rows have been read from the list's model, the
    // measurement covers the fetch and not just the call that shows the window.
    void ersteZeilenLesen() { bench::ersteZeilenLesen(liste->model(), 30, "the article list shows no rows"); }
};

// Made at first use and removed before the application object goes.
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

void Artikel_Oeffnen(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        u.fenster->show();
        u.ersteZeilenLesen();
        // Closing runs outside the timed part, and it makes the next show() a fresh opening of the
        // screen.
        state.PauseTiming();
        u.fenster->close();
        state.ResumeTiming();
    }
}
BENCHMARK(Artikel_Oeffnen)->Unit(benchmark::kMillisecond);

void Artikel_Oeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    // The comparison baseline: the same ordered statement, with its first 64 rows stepped through
    // the C API.
    bench::rohMessen(state, u.roh, kListeRoh, kErsteZeilen);
}
BENCHMARK(Artikel_Oeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// A keystroke that turns "Sk" into "Ski".
void Artikel_Suchtaste(benchmark::State& state) {
    Umgebung& u = umgebung();
    // Shown once, so that each timed keystroke goes to a screen that is already open.
    u.fenster->show();
    QLineEdit* such = u.control<QLineEdit>("ed_suchen");
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed reset to "Sk" makes every timed step "Sk" to "Ski" rather than "Ski" to
        // "Skii".
        such->setText(QStringLiteral("Sk"));
        state.ResumeTiming();
        // setText leaves the cursor at the end, so this insert appends the character.
        such->insert(QStringLiteral("i"));
        u.ersteZeilenLesen();
    }
    u.fenster->close();
}
BENCHMARK(Artikel_Suchtaste)->Unit(benchmark::kMillisecond);

void Artikel_Suchtaste_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kSucheRoh, kErsteZeilen);
}
BENCHMARK(Artikel_Suchtaste_SqliteC)->Unit(benchmark::kMillisecond);

// The first letter typed into an empty search field.
void Artikel_ErsterBuchstabe(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.fenster->show();
    QLineEdit* such = u.control<QLineEdit>("ed_suchen");
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the timing, so that each timed "G" is typed into a blank field.
        such->clear();
        state.ResumeTiming();
        such->insert(QStringLiteral("G"));
        u.ersteZeilenLesen();
    }
    u.fenster->close();
}
BENCHMARK(Artikel_ErsterBuchstabe)->Unit(benchmark::kMillisecond);

void Artikel_ErsterBuchstabe_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    bench::rohMessen(state, u.roh, kBuchstabeRoh, kErsteZeilen);
}
BENCHMARK(Artikel_ErsterBuchstabe_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The cleanup callback frees the shared environment while the application object still exists.
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
