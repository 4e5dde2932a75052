// Zelvano: back-office for tour operators.
//
//   zelvano [--home DIR]                         start the program
//   zelvano [--home DIR] --init-db [--demo]      create the embedded databases
//   zelvano [--home DIR] --init-db --server CONNINFO [--demo]
//                                                create the database on a PostgreSQL server
//   zelvano [--home DIR] --upgrade-db [--server CONNINFO]
//                                                back up the database, then bring it to
//                                                the program's schema version
//   zelvano [--home DIR] --quit-after-show       start, and end as soon as the login
//                                                window is ready (start-up measurements)
//   zelvano --help                               the usage
// Anything else gets the usage instead of a start.

#include "app/anwendung.h"
#include "core/befehlszeile.h"
#include "core/einrichtung.h"
#include "core/hilfe.h"
#include "core/pfade.h"
#include "core/programm.h"
#include "core/u_main.h"
#include "platform/database.h"

#include <QApplication>
#include <QTextStream>
#include <QEvent>
#include <QTimer>

using namespace zelvano;

namespace {

QStringList argumente(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

// The commands that end without a window. Returns the exit code, or -1 when
// the program is to start.
int ohneFenster(const TBefehlszeile& b) {
    switch (b.befehl) {
    case TBefehlszeile::Befehl::Hilfe:
        QTextStream(stdout) << Aufruf();
        return 0;
    case TBefehlszeile::Befehl::Fehler:
        QTextStream(stderr) << b.fehler << "\n\n" << Aufruf();
        return 2;
    default:
        return -1;
    }
}

// Provisioning and upgrading need no screen: they also run on a machine
// without a display.
int einrichten(int argc, char** argv, const TBefehlszeile& b) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvano"));
    if (!b.home.isEmpty())
        setProgrammordner(b.home);
    if (b.befehl == TBefehlszeile::Befehl::Aktualisieren) {
        QStringList ausgabe;
        const bool ok = DatenbankAktualisieren(b.server, ausgabe);
        QTextStream aus(ok ? stdout : stderr);
        for (QString zeile : ausgabe)
            aus << zeile.replace(QStringLiteral("\r\r"), QStringLiteral("\n")).replace(u'\r', u'\n') << Qt::endl;
        return ok ? 0 : 1;
    }
    try {
        if (!b.server.isEmpty())
            ServerDatenbankEinrichten(b.server, Programmordner(), b.demo);
        else
            DatenbankEinrichten(Programmordner(), b.demo);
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
    {
        // Commands that need no window are told apart before the toolkit
        // starts (it would need a display).
        const TBefehlszeile b = BefehlszeileLesen(argumente(argc, argv));
        if (b.befehl == TBefehlszeile::Befehl::Einrichten || b.befehl == TBefehlszeile::Befehl::Aktualisieren)
            return einrichten(argc, argv, b);
        // A command line not understood ends here, without a display;
        // only the toolkit's own options wait until it has taken them.
        if (b.befehl == TBefehlszeile::Befehl::Hilfe ||
            (b.befehl == TBefehlszeile::Befehl::Fehler && !Oberflaechenoption(b.unbekannteOption)))
            return ohneFenster(b);
    }

    TProgramm app(argc, argv);
    // The application title; message boxes carry it. No display name is set,
    // so that the main window's caption stays exactly as it is.
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    // Read again without the toolkit's own options (-platform, -style ...).
    const TBefehlszeile b = BefehlszeileLesen(QCoreApplication::arguments());
    if (const int ende = ohneFenster(b); ende >= 0)
        return ende;
    if (!b.home.isEmpty())
        setProgrammordner(b.home);

    // The same look on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    HilfeEinrichten();
    // The long-lived screens and data modules; showing the main window runs
    // the start-up, closing it ends the program. The screens behind the menu
    // are made when the menu is first used, so the login window comes first.
    TAnwendung anwendung(TAnwendung::Aufbau::BeiBedarf);
    if (b.beendenNachAnzeige)
        new BeendenNachErstemBild(*anwendung.hauptfenster());
    anwendung.hauptfenster()->show();
    return app.exec();
}
