// Zelvano: back-office for tour operators.
//
//   zelvano [--home DIR]                         start the program
//   zelvano [--home DIR] --init-db [--demo]      create the embedded databases
//   zelvano [--home DIR] --init-db --server CONNINFO [--demo]
//                                                create the database on a PostgreSQL server
//   zelvano [--home DIR] --quit-after-show       start, and end as soon as the login
//                                                window is ready (start-up measurements)

#include "app/anwendung.h"
#include "core/einrichtung.h"
#include "core/hilfe.h"
#include "core/pfade.h"
#include "core/programm.h"
#include "core/u_main.h"
#include "platform/database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QEvent>
#include <QTimer>

using namespace zelvano;

namespace {

struct Optionen {
    QCommandLineOption home{QStringLiteral("home"), QStringLiteral("Programmordner (Datenbanken, Sicherungen, Bilder)."),
                            QStringLiteral("DIR")};
    QCommandLineOption initDb{QStringLiteral("init-db"), QStringLiteral("Datenbanken einrichten und beenden.")};
    QCommandLineOption demo{QStringLiteral("demo"), QStringLiteral("Beim Einrichten Demodaten laden.")};
    QCommandLineOption server{QStringLiteral("server"),
                              QStringLiteral("Datenbank ZELVANOBASE auf diesem PostgreSQL-Server einrichten."),
                              QStringLiteral("CONNINFO")};
    QCommandLineOption quitAfterShow{QStringLiteral("quit-after-show"),
                                     QStringLiteral("Beenden, sobald das Anmeldefenster bereit ist (Startzeitmessung).")};

    void lesen(QCommandLineParser& parser, const QCoreApplication& app) {
        parser.setApplicationDescription(QStringLiteral("Zelvano – Reiseveranstalter - Manager"));
        parser.addHelpOption();
        parser.addOptions({home, initDb, demo, server, quitAfterShow});
        parser.process(app);
        if (parser.isSet(home))
            setProgrammordner(parser.value(home));
    }
};

// Provisioning needs no screen: it also runs on a machine without a display.
int einrichten(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvano"));
    Optionen o;
    QCommandLineParser parser;
    o.lesen(parser, app);
    try {
        if (parser.isSet(o.server))
            ServerDatenbankEinrichten(parser.value(o.server), Programmordner(), parser.isSet(o.demo));
        else
            DatenbankEinrichten(Programmordner(), parser.isSet(o.demo));
    } catch (const DbError& e) {
        QTextStream(stderr) << "Einrichtung fehlgeschlagen: " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Datenbank eingerichtet in " << Programmordner() << Qt::endl;
    return 0;
}

// For start-up measurements: ends the run in the turn of the event loop
// after the login window's first paint. Exit code 0 when the login list is
// filled, 1 when start-up could not connect. The window is not closed, so
// nothing of closing (settings, weekday backup) runs.
class BeendenNachErstemBild : public QObject {
public:
    explicit BeendenNachErstemBild(Tfrm_main& fenster) : QObject(&fenster), m_fenster(fenster) {
        fenster.installEventFilter(this);
    }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            objekt->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { QCoreApplication::exit(m_fenster.verbunden() ? 0 : 1); });
        }
        return false;
    }

private:
    Tfrm_main& m_fenster;
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--init-db") == 0)
            return einrichten(argc, argv);

    TProgramm app(argc, argv);
    // The application title; message boxes carry it. No display name is set,
    // so that the main window's caption stays exactly as it is.
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    Optionen o;
    QCommandLineParser parser;
    o.lesen(parser, app);

    // The same look on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    HilfeEinrichten();
    // The long-lived screens and data modules; showing the main window runs
    // the start-up, closing it ends the program. The screens behind the menu
    // are made when the menu is first used, so the login window comes first.
    TAnwendung anwendung(TAnwendung::Aufbau::BeiBedarf);
    if (parser.isSet(o.quitAfterShow))
        new BeendenNachErstemBild(*anwendung.hauptfenster());
    anwendung.hauptfenster()->show();
    return app.exec();
}
