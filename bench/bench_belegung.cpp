// The tab "Belegung" of a trip with 1,000 objects (500 seats on the bus,
// 500 rooms in the hotel) and 3,000 customer assignments:
//  - opening the occupancy list until its first rows are shown, next to
//    reading the same statement through the SQLite C API;
//  - a drop of a customer onto an object (look-up, insert, count, red
//    rule, list read again), next to the same statements through the C API;
//  - the customer list of all tabs written as PDF (with the time per page
//    as a counter) and as Excel file, next to reading its rows through the
//    C API.
//
//   bash scripts/bench.sh --benchmark_filter=Belegung
#include "bench_gemeinsam.h"
#include "plan/belegung_logik.h"
#include "plan/belegungsliste_logik.h"
#include "plan/belegungsseite.h"
#include "platform/dataset.h"
#include "platform/reportoutput.h"
#include "platform/seams.h"

#include <QAbstractItemView>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace zelvano;

namespace {

constexpr int kVorgang = 1;
// Rows 0–499 become Ort 1 (seats 1–500) and rows 500–999 become Ort 2 (rooms 1–500). Each object
// gets three assignments, which gives the 3,000 the counters report.
constexpr int kObjekte = 1000;
// Assignments take customer (i*3+k) % 1500 + 1, so the customers are used twice over: object 0
// gets customers 1, 2, 3, and object 500 gets 1, 2, 3 again.
constexpr int kKunden = 1500;

// The boxes of a drop are answered by nobody.
class StilleNaht : public DesktopBackend {
public:
    // Messages are swallowed and every question returns true, so any confirmation a drop asks for
    // is answered yes without a dialog blocking the timed loop.
    void message(const QString&, const QString&, MessageKind, QWidget*) override {}
    bool question(const QString&, const QString&, QWidget*) override { return true; }
    bool openUrl(const QUrl&) override { return true; }
    bool sendMail(const MailMessage&) override { return true; }
};

// One database file, filled once per process and shared by every benchmark through umgebung(). The
// raw handle roh stays open beside the program's own connection in dm.
struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;
    StilleNaht naht;
    // The backend that was installed before naht; the destructor puts it back while naht still
    // exists.
    SeamBackend* vorher = nullptr;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        // All fill inserts run in this one transaction; gefuelltOeffnen commits it.
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(roh,
                     "insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, BeiXKundenAufRot, "
                     "AnzahlRotKunden) values (1, 'Busplatz', 2, 0, 1, 2), (2, 'Doppelzimmer', 1, 0, 0, 0)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(roh,
                     "insert into Vorgaenge (ID_VG, Text_kurz, Buchungsnummer, BezeichnungLasche1, BezeichnungLasche2, "
                     "BezeichnungLasche3) values (1, 'Großer Plan', 'B-1', 'Bus', 'Hotel', 'Saal')",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* kunde = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, PLZ, Ort, Land, "
                           "TelefonPrivat, EMail1) values (1, ?, ?, 'und Familie', 'Hauptstraße 12', '80331', 'München', "
                           "'Deutschland', '089-123456', ?)",
                           -1, &kunde, nullptr);
        // Binding with SQLITE_TRANSIENT copies the texts, so the loop-local strings may go out of
        // scope before the next step.
        for (int k = 1; k <= kKunden; ++k) {
            const std::string name = "Kunde " + std::to_string(k);
            const std::string mail = "kunde" + std::to_string(k) + "@example.de";
            sqlite3_bind_int(kunde, 1, k);
            sqlite3_bind_text(kunde, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(kunde, 3, mail.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(kunde);
            sqlite3_reset(kunde);
        }
        sqlite3_finalize(kunde);
        sqlite3_stmt* obj = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                           "Status, IstAktiv) values (1, ?, ?, ?, 'Objekt', ?, ?, 0, 0)",
                           -1, &obj, nullptr);
        sqlite3_stmt* kz = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                           "Vermittler) values (1, 1, ?, ?, ?, -1, -1)",
                           -1, &kz, nullptr);
        for (int i = 0; i < kObjekte; ++i) {
            // Worked example: i=0 gives Ort 1 Nr 1, i=499 gives Ort 1 Nr 500, and i=500 gives Ort
            // 2 Nr 1.
            const int ort = i < kObjekte / 2 ? 1 : 2;
            const int nr = i % (kObjekte / 2) + 1;
            sqlite3_bind_int(obj, 1, ort);
            sqlite3_bind_int(obj, 2, nr);
            // The Ort is bound as ID_TypNr as well, so seats in Ort 1 get type 1 and rooms in Ort
            // 2 get type 2.
            sqlite3_bind_int(obj, 3, ort);
            // Objects are laid out 30 to a row and 40 apart: nr 31 sits at (60, 60) and nr 500 at
            // (820, 660).
            sqlite3_bind_int(obj, 4, 20 + (nr % 30) * 40);
            sqlite3_bind_int(obj, 5, 20 + (nr / 30) * 40);
            sqlite3_step(obj);
            sqlite3_reset(obj);
            // three customers on each object
            for (int k = 0; k < 3; ++k) {
                sqlite3_bind_int(kz, 1, ort);
                sqlite3_bind_int(kz, 2, nr);
                sqlite3_bind_int(kz, 3, 1 + (i * 3 + k) % kKunden);
                sqlite3_step(kz);
                sqlite3_reset(kz);
            }
        }
        sqlite3_finalize(obj);
        sqlite3_finalize(kz);
        // Commits the fill, runs ANALYZE so the planner has statistics for the 3,000 assignments,
        // and opens the program's connections as admin.
        dm = bench::gefuelltOeffnen(roh, true);
        // The silent seam is installed only after the database is open; the previous backend is
        // kept for the destructor.
        vorher = seam::install(&naht);
    }
    // The seam is restored first and the program connection dropped before the raw handle closes.
    ~Umgebung() {
        seam::install(vorher);
        dm.reset();
        sqlite3_close(roh);
    }
};

// Reset by the cleanup handed to benchMain, so the page's database goes before the QApplication
// does.
std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// Binds company 1, trip 1 and the Ort range 0–99, so both places are read. rohLesen binds these as
// text and ignores any name the statement lacks.
const bench::RohParameter kListenParameter{{":pFirma", "1"}, {":pID_VG", "1"}, {":pVonOrt", "0"}, {":pBisOrt", "99"}};

// Tab 1 is always current. laschenName gives Bus, Hotel or Saal for 1–3 and an empty string for
// any other number through QStringList::value. rotPruefen runs the red rule for company 1 and this
// trip.
TBelegungAnbindung anbindung() {
    TBelegungAnbindung a;
    a.aktuelleLasche = [] { return 1; };
    a.laschenName = [](int l) { return QStringList{QStringLiteral("Bus"), QStringLiteral("Hotel"), QStringLiteral("Saal")}.value(l - 1); };
    a.rotPruefen = [](int l, int n) { ObjektRotPruefenDaten(1, kVorgang, l, n); };
    return a;
}

void Belegung_ListeOeffnen(benchmark::State& state) {
    umgebung();
    for (auto _ : state) {
        // A fresh page each round, so the timing covers building, binding and showing it as well
        // as the query.
        auto seite = std::make_unique<TBelegungSeite>(kVorgang);
        seite->resize(900, 260);
        seite->anbinden(anbindung());
        seite->show();
        bench::ereignisseAbarbeiten();
        // Reads the display texts of the first 12 rows, or of fewer if the list is shorter; aborts
        // if the list is empty.
        bench::ersteZeilenLesen(seite->findChild<QAbstractItemView*>()->model(), 12, "the occupancy list is empty");
        // Tearing the page down and flushing its events is left out of the timing, so the next
        // round starts from a quiet event queue.
        state.PauseTiming();
        seite.reset();
        bench::ereignisseAbarbeiten();
        state.ResumeTiming();
    }
    state.counters["Zuordnungen"] = 3 * kObjekte;
}
BENCHMARK(Belegung_ListeOeffnen)->Unit(benchmark::kMillisecond);

void Belegung_ListeOeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QByteArray sql = BelegungslisteSql().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rohLesen(u.roh, sql.constData(), 1 << 30, kListenParameter));
}
BENCHMARK(Belegung_ListeOeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// A customer dropped on a seat he is not on, taken off again (not timed).
void Belegung_Ablegen(benchmark::State& state) {
    Umgebung& u = umgebung();
    // The page is never shown; only its list and its drop handling are used.
    TBelegungSeite seite(kVorgang);
    seite.anbinden(anbindung());
    seite.liste()->first();
    // The customer on the list's first row is the one dragged in every round.
    const int kunde = seite.liste()->asInt(QStringLiteral("Kunde"));
    std::unique_ptr<QMimeData> daten = seite.zeileAlsZiehdaten();
    int nr = 0;
    for (auto _ : state) {
        // Targets cycle through seats 400–449 in Ort 1: round 0 uses 400, round 49 uses 449, round
        // 50 uses 400 again.
        const int ziel = 400 + nr++ % 50;
        seite.ablegen(*daten, 1, ziel);
        state.PauseTiming();
        // Untimed: the assignment is removed and every Ort 1 object is set back to Status 0, so
        // the next drop starts from the state the fill left.
        ZuordnungLoeschen(1, kVorgang, 1, kunde, ziel);
        // through the program's connection: a write of another connection
        // would leave the list's open cursor behind (a stale snapshot)
        u.dm->Datenbank_Verbindung.execute(QStringLiteral("update GastroObjekte set Status = 0 where ID_VG = 1 and Ort = 1"));
        state.ResumeTiming();
    }
}
BENCHMARK(Belegung_Ablegen)->Unit(benchmark::kMillisecond);

void Belegung_Ablegen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    const QByteArray liste = BelegungslisteSql().toUtf8();
    int nr = 0;
    for (auto _ : state) {
        const std::string ziel = std::to_string(400 + nr++ % 50);
        const bench::RohParameter p{{":n", QByteArray::fromStdString(ziel)}};
        // Fixed customer 1. Each lookup reads at most one row, as the look-up step of a drop
        // needs.
        bench::rohLesen(u.roh, "select Kunde from KundenZuVorgangsObjekt where Firma = 1 and ID_VG = 1 and Ort = 1 "
                               "and Tischnummer = :n and Kunde = 1", 1, p);
        // IMMEDIATE takes the write lock at BEGIN, so the insert cannot fail later for want of it.
        sqlite3_exec(u.roh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(u.roh, ("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (1, 1, 1, "
                             + ziel + ", 1)").c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(u.roh, "COMMIT", nullptr, nullptr, nullptr);
        bench::rohLesen(u.roh, "select count(Kunde) from KundenZuVorgangsObjekt where Firma = 1 and ID_VG = 1 and Ort = 1 "
                               "and Tischnummer = :n", 1, p);
        // The object joined with its type, from which the red rule would be judged.
        bench::rohLesen(u.roh, "select * from GastroObjekte, GastroObjektTypen where GastroObjekte.ID_VG = 1 and "
                               "GastroObjekte.Ort = 1 and GastroObjekte.Tischnummer = :n and "
                               "GastroObjektTypen.ID_TypNr = GastroObjekte.ID_TypNr", 1, p);
        // Only the first 64 rows of the list are read again, not all of them.
        bench::rohLesen(u.roh, liste.constData(), 64, kListenParameter);
        state.PauseTiming();
        // Untimed clean-up of the inserted row. Only customer 1 is matched, so the fill's
        // assignments on the seat stay.
        sqlite3_exec(u.roh, ("delete from KundenZuVorgangsObjekt where Ort = 1 and Kunde = 1 and Tischnummer = " + ziel).c_str(),
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(Belegung_Ablegen_SqliteC)->Unit(benchmark::kMillisecond);

void Belegung_PdfAlleOrte(benchmark::State& state) {
    Umgebung& u = umgebung();
    int seiten = 0;
    for (auto _ : state) {
        const QList<QVariantMap> zeilen = KundenlisteLesen(1, kVorgang, 1, 10);
        const TKundenlisteKopf kopf = KundenlisteKopfLesen(1, kVorgang, QStringLiteral("admin"), QDate(2025, 3, 3));
        const report::RenderedReport r = KundenlisteRendern(kopf, false, zeilen);
        report::writePdf(r, u.dir.filePath(QStringLiteral("Liste_Alle Orte.pdf")));
        // Holds the page count of the last round; every round renders the same rows.
        seiten = r.pageCount();
    }
    // With kIsIterationInvariantRate the page count is multiplied by the iterations and divided by
    // the elapsed time; kInvert turns that rate into time per page. For example, 20 pages in 100
    // ms per round gives 200 pages/s, which is 0.005 s per page.
    state.counters["Seiten"] = seiten;
    // seconds per page (wall clock)
    state.counters["s_je_Seite"] =
        benchmark::Counter(double(seiten), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Belegung_PdfAlleOrte)->Unit(benchmark::kMillisecond);

void Belegung_XlsxAlleOrte(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        const QList<QVariantMap> zeilen = KundenlisteLesen(1, kVorgang, 1, 10);
        const TKundenlisteKopf kopf = KundenlisteKopfLesen(1, kVorgang, QStringLiteral("admin"), QDate(2025, 3, 3));
        ExcellisteSchreiben(u.dir.filePath(QStringLiteral("Liste_Alle Orte.xlsx")), kopf, zeilen);
    }
    // Reports the 3,000 assignments, the rows the Excel file is written from.
    state.counters["Zeilen"] = 3 * kObjekte;
}
BENCHMARK(Belegung_XlsxAlleOrte)->Unit(benchmark::kMillisecond);

// The rows of the customer list through the C API: what both files read.
void Belegung_Kundenliste_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    // the list statement of the files equals that of the occupancy list in its rows
    const QByteArray sql = BelegungslisteSql().toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::rohLesen(u.roh, sql.constData(), 1 << 30, kListenParameter));
}
BENCHMARK(Belegung_Kundenliste_SqliteC)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The lambda destroys the shared environment after the runs, while the application object
    // still exists.
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
