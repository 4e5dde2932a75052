// The plan window of a trip with 3 x 1,000 objects (large and small mixed,
// the large ones with a type picture, a third of them with customers):
//  - opening it until every object is drawn and the first tab is painted,
//    next to reading the same object rows with one statement through the
//    SQLite C API;
//  - one drag step of a large object (the mouse-move event processed and
//    the plan repainted), with the median and the 99th percentile of the
//    steps as counters (the aim is one frame, 16 ms);
//  - closing after all 3,000 objects were moved: their positions written
//    in one transaction.
//
//   bash scripts/bench.sh --benchmark_filter=Plan
#include "bench_gemeinsam.h"
#include "plan/planleinwand.h"
#include "plan/u_tischeverwaltung.h"

#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace zelvano;

namespace {

constexpr int kVorgang = 1;
constexpr int kJeLasche = 1000;

struct Umgebung {
    QTemporaryDir dir;
    sqlite3* roh = nullptr;
    std::unique_ptr<Tdm_datenbank> dm;

    Umgebung() {
        roh = bench::programmordnerEinrichten(dir);
        const QString bild = dir.filePath(QStringLiteral("zimmer.png"));
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(QColor(0xC0, 0x90, 0x60));
        img.save(bild);
        sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr);
        const std::string typen =
            "insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe) values "
            "(1, 'Doppelzimmer', '" + bild.toStdString() + "', 1, 10083581), (2, 'Sitz', '', 2, -2147483633)";
        sqlite3_exec(roh, typen.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(roh,
                     "insert into Vorgaenge (ID_VG, Text_kurz, Vorgangstyp, BezeichnungLasche1, BezeichnungLasche2, "
                     "BezeichnungLasche3, Status1Bezeichnung, Status2Bezeichnung, Status3Bezeichnung) values "
                     "(1, 'Großer Plan', 1, 'Bus', 'Hotel', 'Saal', 'bezahlt', 'reserviert', 'gesperrt')",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* obj = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                           "Status, IstAktiv) values (1, ?, ?, ?, 'Objekt', ?, ?, ?, 0)",
                           -1, &obj, nullptr);
        sqlite3_stmt* kz = nullptr;
        sqlite3_prepare_v2(roh,
                           "insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                           "Vermittler) values (1, 1, ?, ?, ?, -1, -1)",
                           -1, &kz, nullptr);
        for (int ort = 1; ort <= 3; ++ort)
            for (int nr = 1; nr <= kJeLasche; ++nr) {
                const bool gross = nr % 2 == 1;
                sqlite3_bind_int(obj, 1, ort);
                sqlite3_bind_int(obj, 2, nr);
                sqlite3_bind_int(obj, 3, gross ? 1 : 2);
                sqlite3_bind_int(obj, 4, 20 + (nr % 40) * 30);
                sqlite3_bind_int(obj, 5, 20 + (nr / 40) * 14);
                sqlite3_bind_int(obj, 6, nr % 5);
                sqlite3_step(obj);
                sqlite3_reset(obj);
                if (nr % 3 == 0)
                    for (int k = 0; k < 2; ++k) {
                        sqlite3_bind_int(kz, 1, ort);
                        sqlite3_bind_int(kz, 2, nr);
                        sqlite3_bind_int(kz, 3, 1 + (nr * 2 + k) % 500);
                        sqlite3_step(kz);
                        sqlite3_reset(kz);
                    }
            }
        sqlite3_finalize(obj);
        sqlite3_finalize(kz);
        dm = bench::gefuelltOeffnen(roh, true); // the session's company is 1
    }
    ~Umgebung() {
        dm.reset();
        sqlite3_close(roh);
    }
};

std::unique_ptr<Umgebung> g_umgebung;

Umgebung& umgebung() { return bench::einmalig(g_umgebung); }

// The window shown with every object drawn and its first tab painted.
std::unique_ptr<Tfrm_tischeverwaltung> oeffnen() {
    auto f = std::make_unique<Tfrm_tischeverwaltung>(kVorgang);
    f->resize(1300, 720);
    f->show();
    bench::ereignisseAbarbeiten();
    f->leinwand().ansicht(1)->viewport()->repaint();
    if (f->leinwand().anzahlGezeichnet() != 3 * kJeLasche)
        qFatal("the plan shows %d objects", f->leinwand().anzahlGezeichnet());
    return f;
}

void Plan_Oeffnen(benchmark::State& state) {
    umgebung();
    for (auto _ : state) {
        auto f = oeffnen();
        state.PauseTiming();
        f->close();
        f.reset();
        bench::ereignisseAbarbeiten();
        state.ResumeTiming();
    }
    state.counters["Objekte"] = 3 * kJeLasche;
}
BENCHMARK(Plan_Oeffnen)->Unit(benchmark::kMillisecond);

// The objects with their types, as the plan reads them, and the customer
// counts: what opening reads.
void Plan_Oeffnen_SqliteC(benchmark::State& state) {
    Umgebung& u = umgebung();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::rohLesen(
            u.roh,
            "select GastroObjekte.*, GastroObjektTypen.* from GastroObjekte, GastroObjektTypen "
            "where GastroObjekte.ID_TypNr = GastroObjektTypen.ID_TypNr and GastroObjekte.ID_VG = 1",
            1 << 30));
        benchmark::DoNotOptimize(bench::rohLesen(u.roh,
                                                 "select Ort, Tischnummer, count(Kunde) from KundenZuVorgangsObjekt "
                                                 "where Firma = 1 and ID_VG = 1 group by Ort, Tischnummer",
                                                 1 << 30));
    }
}
BENCHMARK(Plan_Oeffnen_SqliteC)->Unit(benchmark::kMillisecond);

// Counts the paint events of the plan area.
struct Malzaehler : QObject {
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        return false;
    }
};

void mausBewegen(QWidget* ziel, const QPoint& p) {
    QMouseEvent e(QEvent::MouseMove, p, ziel->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
}

// One step: the pointer moves a pixel with the left button held, the
// object follows and the plan is painted again where it changed.
void Plan_ZiehenSchritt(benchmark::State& state) {
    umgebung();
    auto f = oeffnen();
    f->setFixiert(false);
    TPlanAnsicht* a = f->leinwand().ansicht(1);
    QWidget* vp = a->viewport();
    TObjektItem* item = f->leinwand().grossesObjekt(1, 501);
    QPoint p = a->mapFromScene(item->pos() + QPointF(30, 40));
    QMouseEvent druck(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &druck);
    Malzaehler gemalt;
    vp->installEventFilter(&gemalt);
    std::vector<double> ms;
    int schritt = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        p += QPoint((schritt / 100) % 2 == 0 ? 1 : -1, 0);
        ++schritt;
        mausBewegen(vp, p);
        // the scene's pending repaint, as the event loop would run it
        QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    QMouseEvent los(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &los);
    std::sort(ms.begin(), ms.end());
    state.counters["Median_ms"] = ms[ms.size() / 2];
    state.counters["P99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["Objekte"] = 3 * kJeLasche;
    // every step painted the plan
    state.counters["Gemalt"] = double(gemalt.anzahl) / double(ms.size());
    vp->removeEventFilter(&gemalt);
    f->close();
}
BENCHMARK(Plan_ZiehenSchritt)->Unit(benchmark::kMillisecond)->Iterations(2000);

// Closing after every object was moved: 3,000 positions in one transaction.
void Plan_Schliessen3000Verschoben(benchmark::State& state) {
    umgebung();
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = oeffnen();
        QList<TObjektVerschiebung> ziele;
        ++runde;
        for (const TObjektSchluessel& k : f->dokument().schluessel())
            ziele.append({k, f->dokument().objekt(k)->Position + QPoint(runde % 2 ? 3 : -3, 1)});
        f->dokument().verschieben(ziele);
        state.ResumeTiming();
        f->close();
        state.PauseTiming();
        f.reset();
        bench::ereignisseAbarbeiten();
        state.ResumeTiming();
    }
}
BENCHMARK(Plan_Schliessen3000Verschoben)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, [] { g_umgebung.reset(); });
}
