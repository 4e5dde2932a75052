// Start-up speed: how long until the login window is ready (login list
// filled, focus in the PIN field), against a bare Qt Widgets window with a
// few buttons.
//
// Two views of it:
//  - warm, in one process: building and showing the windows again and again
//    (what the program itself adds to a Qt window: the data module, the
//    database connections, the protocol purge, the login list, the styled
//    menu);
//  - cold, as a person starts it: the real program (zelvano --home DIR
//    --quit-after-show) against this benchmark started as a bare window
//    ("--leeres-fenster"), alternately, each process timed from its start
//    until it has shown its window and ended.
#include "app/anwendung.h"
#include "core/einrichtung.h"
#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/u_main.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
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

bool anmeldungBereit(Tfrm_main& w) {
    const auto* benutzer = w.findChild<QComboBox*>(QStringLiteral("ed_benutzer"));
    const auto* pin = w.findChild<QLineEdit*>(QStringLiteral("ed_passwort"));
    return benutzer && pin && benutzer->count() > 0 && w.focusWidget() == pin;
}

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

// One cold start: milliseconds from starting the process until it has shown
// its window and ended; negative when it fails or does not end in time.
double einKaltstart(const QProcessEnvironment& env, const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer uhr;
    uhr.start();
    p.start(programm, argumente);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const double ms = uhr.nsecsElapsed() / 1e6;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ms : -1;
}

double leeresFensterStarten(const QProcessEnvironment& env) {
    return einKaltstart(env, QCoreApplication::applicationFilePath(), {QStringLiteral("--leeres-fenster")});
}

double programmStarten(const QProcessEnvironment& env) {
    return einKaltstart(env, QStringLiteral(ZELVANO_PROGRAMM),
                        {QStringLiteral("--home"), Installation::instanz().dir.path(), QStringLiteral("--quit-after-show")});
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both in turn, so that a busy machine slows both alike; the medians and
// their ratio are reported as counters. One start of each beforehand fills
// the file caches.
void BM_StartKaltVerhaeltnis(benchmark::State& state) {
    const QProcessEnvironment env = kindUmgebung();
    if (leeresFensterStarten(env) < 0 || programmStarten(env) < 0) {
        state.SkipWithError("Kindprozess nicht bereit");
        return;
    }
    std::vector<double> leer, programm;
    for (auto _ : state) {
        const double l = leeresFensterStarten(env);
        const double z = programmStarten(env);
        if (l < 0 || z < 0) {
            state.SkipWithError("Kindprozess nicht bereit");
            break;
        }
        leer.push_back(l);
        programm.push_back(z);
        state.SetIterationTime((l + z) / 1000);
    }
    state.counters["leer_ms"] = median(leer);
    state.counters["zelvano_ms"] = median(programm);
    state.counters["verhaeltnis"] = median(leer) > 0 ? median(programm) / median(leer) : 0;
}
BENCHMARK(BM_StartKaltVerhaeltnis)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();

// The bare window of a cold start, started like the program (same style),
// ends as the program does with --quit-after-show: in the turn of the event
// loop after its first paint.
class BeendenNachErstemBild : public QObject {
public:
    explicit BeendenNachErstemBild(QWidget& fenster) : QObject(&fenster) { fenster.installEventFilter(this); }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            objekt->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

int leeresFensterKind(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    auto w = leeresFenster();
    new BeendenNachErstemBild(*w);
    w->show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--leeres-fenster") == 0)
            return leeresFensterKind(argc, argv);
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
