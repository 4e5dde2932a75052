// Start-up speed: how long until the login window is ready (login list
// filled, focus in the PIN field), against a bare Qt Widgets window with a
// few buttons started by the same harness.
//
// Two views of it:
//  - warm, in one process: building and showing the windows again and again
//    (what the program itself adds to a Qt window: the data module, the
//    database connections, the protocol purge, the login list, the styled
//    menu);
//  - cold, as a person starts it: the harness starts a fresh process of this
//    program per iteration ("--kaltstart=leer" or "--kaltstart=hauptfenster")
//    and stops the clock when the child reports its window ready.
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/pfade.h"
#include "core/u_main.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <algorithm>
#include <vector>

using namespace zelvano;

namespace {

// A box would wait for a person; in a benchmark that is a failure.
class KeineDialoge : public DesktopBackend {
public:
    void message(const QString& text, const QString&, MessageKind, QWidget*) override {
        std::fprintf(stderr, "Unerwartete Meldung: %s\n", qPrintable(text));
        std::abort();
    }
    bool question(const QString& text, const QString&, QWidget*) override {
        std::fprintf(stderr, "Unerwartete Frage: %s\n", qPrintable(text));
        std::abort();
    }
};

// Shown means: the platform window is exposed and the first paint is done.
void warteBisGezeigt(QWidget& w) {
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> leeresFenster() {
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(QStringLiteral("Fenster"));
    auto* layout = new QVBoxLayout(w.get());
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("Knopf %1").arg(i), w.get()));
    auto* feld = new QLineEdit(w.get());
    layout->addWidget(feld);
    feld->setFocus();
    return w;
}

bool anmeldungBereit(Tfrm_main& w) { return w.ed_benutzer->count() > 0 && w.focusWidget() == w.ed_passwort; }

// The demo installation, made once outside the timed loops.
struct Installation {
    QTemporaryDir dir;
    Installation() {
        setProgrammordner(dir.path());
        setSettingsFile(dir.filePath(QStringLiteral("zelvano.ini")));
        DatenbankEinrichten(dir.path(), true);
        TEinstellungen::instanz().zuruecksetzen();
        TEinstellungen::instanz().speichern();
    }
    static Installation& instanz() {
        static Installation i;
        return i;
    }
};

// ------------------------------------------------------------ warm

void BM_StartWarmLeeresFenster(benchmark::State& state) {
    for (auto _ : state) {
        auto w = leeresFenster();
        warteBisGezeigt(*w);
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartWarmLeeresFenster)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_StartWarmHauptfenster(benchmark::State& state) {
    Installation::instanz();
    KeineDialoge seams;
    SeamBackend* vorher = seam::install(&seams);
    for (auto _ : state) {
        auto anwendung = std::make_unique<TAnwendung>();
        warteBisGezeigt(*anwendung->hauptfenster());
        if (!anmeldungBereit(*anwendung->hauptfenster())) {
            state.SkipWithError("Anmeldefenster nicht bereit");
            break;
        }
        state.PauseTiming();
        // Freed without closing: closing would run the weekday backup.
        anwendung.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    seam::install(vorher);
}
BENCHMARK(BM_StartWarmHauptfenster)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// ------------------------------------------------------------ cold

QProcessEnvironment kindUmgebung() {
    const Installation& inst = Installation::instanz();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELVANO_HOME"), inst.dir.path());
    env.insert(QStringLiteral("ZELVANO_SETTINGS"), inst.dir.filePath(QStringLiteral("zelvano.ini")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// One cold start: milliseconds from starting the process until it reports
// its window ready; negative when it never does.
double einKaltstart(const QProcessEnvironment& env, const QString& art) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer uhr;
    uhr.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kaltstart=") + art});
    QByteArray ausgabe;
    while (!ausgabe.contains("bereit") && p.waitForReadyRead(30000))
        ausgabe += p.readAllStandardOutput();
    const double ms = uhr.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    return ausgabe.contains("bereit") && p.exitCode() == 0 ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void kaltstart(benchmark::State& state, const QString& art) {
    const QProcessEnvironment env = kindUmgebung();
    for (auto _ : state) {
        const double ms = einKaltstart(env, art);
        if (ms < 0) {
            state.SkipWithError("Kindprozess nicht bereit");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void BM_StartKaltLeeresFenster(benchmark::State& state) { kaltstart(state, QStringLiteral("leer")); }
BENCHMARK(BM_StartKaltLeeresFenster)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

void BM_StartKaltHauptfenster(benchmark::State& state) { kaltstart(state, QStringLiteral("hauptfenster")); }
BENCHMARK(BM_StartKaltHauptfenster)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

// Both kinds in turn, so that a busy machine slows both alike; the medians
// and their ratio are reported as counters.
void BM_StartKaltVerhaeltnis(benchmark::State& state) {
    const QProcessEnvironment env = kindUmgebung();
    std::vector<double> leer, haupt;
    for (auto _ : state) {
        const double l = einKaltstart(env, QStringLiteral("leer"));
        const double h = einKaltstart(env, QStringLiteral("hauptfenster"));
        if (l < 0 || h < 0) {
            state.SkipWithError("Kindprozess nicht bereit");
            break;
        }
        leer.push_back(l);
        haupt.push_back(h);
        state.SetIterationTime((l + h) / 1000);
    }
    state.counters["leer_ms"] = median(leer);
    state.counters["haupt_ms"] = median(haupt);
    state.counters["verhaeltnis"] = median(leer) > 0 ? median(haupt) / median(leer) : 0;
}
BENCHMARK(BM_StartKaltVerhaeltnis)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

// The child of a cold start: starts like the program (same style, help
// installed), shows its window and reports once it is ready.
int kindprozess(int argc, char** argv, const QString& art) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (art == QLatin1String("leer")) {
        auto w = leeresFenster();
        warteBisGezeigt(*w);
    } else {
        KeineDialoge seams;
        seam::install(&seams);
        HilfeEinrichten();
        TAnwendung anwendung;
        warteBisGezeigt(*anwendung.hauptfenster());
        if (!anmeldungBereit(*anwendung.hauptfenster()))
            return 1;
    }
    std::fputs("bereit\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--kaltstart=")))
            return kindprozess(argc, argv, a.mid(12));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
