#pragma once
// The program's command line: which command a start runs and with what.

#include <QString>
#include <QStringList>

namespace zelvano {

struct TBefehlszeile {
    enum class Befehl {
        Starten,         // the program with its windows
        Einrichten,      // --init-db: create the databases, then end
        Aktualisieren,   // --upgrade-db: bring the database to the program's version
        Hilfe,           // --help: show the usage, then end
        Fehler,          // not understood: show `fehler` and the usage, then end
    };
    Befehl befehl = Befehl::Starten;
    QString home;        // --home DIR, empty: the default program folder
    QString server;      // --server CONNINFO
    bool demo = false;
    bool beendenNachAnzeige = false; // --quit-after-show
    QString fehler;
    // The unknown option (without dashes), when that was the failure.
    QString unbekannteOption;
};

// True for the options the toolkit takes itself (-platform, -style ...): a
// start with them is read again once the toolkit has taken them out.
bool Oberflaechenoption(const QString& name);

// Reads the arguments (the program name first, as in argv). Options the
// toolkit took out before are not seen here.
TBefehlszeile BefehlszeileLesen(const QStringList& argumente);

// The usage text, in German, one command a line.
QString Aufruf();

} // namespace zelvano
