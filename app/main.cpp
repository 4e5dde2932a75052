// Zelvano: back-office for tour operators.
//
//   zelvano [--home DIR]                         start the program
//   zelvano [--home DIR] --init-db [--demo]      create the embedded databases
//   zelvano [--home DIR] --init-db --server CONNINFO [--demo]
//                                                create the database on a PostgreSQL server

#include "core/einrichtung.h"
#include "core/pfade.h"
#include "platform/database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

using namespace zelvano;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvano"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zelvano – Reiseveranstalter - Manager"));
    parser.addHelpOption();
    QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Programmordner (Datenbanken, Sicherungen, Bilder)."),
                            QStringLiteral("DIR"));
    QCommandLineOption initDb(QStringLiteral("init-db"), QStringLiteral("Datenbanken einrichten und beenden."));
    QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Beim Einrichten Demodaten laden."));
    QCommandLineOption server(QStringLiteral("server"),
                              QStringLiteral("Datenbank ZELVANOBASE auf diesem PostgreSQL-Server einrichten."),
                              QStringLiteral("CONNINFO"));
    parser.addOptions({home, initDb, demo, server});
    parser.process(app);

    if (parser.isSet(home))
        setProgrammordner(parser.value(home));

    QTextStream err(stderr);
    if (parser.isSet(initDb)) {
        try {
            if (parser.isSet(server))
                ServerDatenbankEinrichten(parser.value(server), Programmordner(), parser.isSet(demo));
            else
                DatenbankEinrichten(Programmordner(), parser.isSet(demo));
        } catch (const DbError& e) {
            err << "Einrichtung fehlgeschlagen: " << e.message() << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "Datenbank eingerichtet in " << Programmordner() << Qt::endl;
        return 0;
    }
    err << "Hauptfenster noch nicht vorhanden." << Qt::endl;
    return 2;
}
