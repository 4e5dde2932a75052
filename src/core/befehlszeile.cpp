/*
 * Reads the program's command line into a TBefehlszeile and supplies the German usage text.
 * BefehlszeileLesen parses with QCommandLineParser and checks, in order: parse errors, extra
 * arguments, help, and the clash of the two database commands. Only then does it copy the values
 * and choose the command. Any failure returns Befehl::Fehler with a German message.
 * Oberflaechenoption tells the caller whether an unknown option name belongs to the toolkit.
 */
#include "core/befehlszeile.h"

#include <QCommandLineParser>

namespace zelvano {

QString Aufruf() {
    return QStringLiteral(
        "Aufruf:\n"
        "  zelvano [--home DIR]                                  Programm starten\n"
        "  zelvano [--home DIR] --init-db [--demo]               Datenbanken im Programmordner einrichten\n"
        "  zelvano [--home DIR] --init-db --server CONNINFO [--demo]\n"
        "                                                        Datenbank ZELVANOBASE auf einem PostgreSQL-Server einrichten\n"
        "  zelvano [--home DIR] --upgrade-db                     Datenbank auf die Version des Programms bringen\n"
        "                                                        (vorher wird eine Sicherung in Sicherungen/ angelegt)\n"
        "  zelvano [--home DIR] --upgrade-db --server CONNINFO   dasselbe für ZELVANOBASE auf einem PostgreSQL-Server\n"
        "  zelvano [--home DIR] --quit-after-show                starten und beenden, sobald das Anmeldefenster bereit ist\n"
        "  zelvano --help                                        diese Hilfe\n"
        "\n"
        "  --home DIR   Programmordner (Datenbanken, Sicherungen, Bilder)\n");
}

bool Oberflaechenoption(const QString& name) {
    static const QStringList namen{
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),   QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"),        QStringLiteral("session"),
        QStringLiteral("display"),  QStringLiteral("geometry"),           QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("widgetcount"),      QStringLiteral("title"),
        QStringLiteral("visual"),   QStringLiteral("ncols"),              QStringLiteral("cmap"),
        QStringLiteral("nograb"),   QStringLiteral("dograb"),             QStringLiteral("qmljsdebugger"),
        QStringLiteral("testability")};
    // Only the part before '=' is compared, so "style=fusion" matches "style".
    return namen.contains(name.section(u'=', 0, 0));
}

TBefehlszeile BefehlszeileLesen(const QStringList& argumente) {
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption initDb(QStringLiteral("init-db"));
    const QCommandLineOption upgradeDb(QStringLiteral("upgrade-db"));
    const QCommandLineOption demo(QStringLiteral("demo"));
    const QCommandLineOption server(QStringLiteral("server"), QString(), QStringLiteral("CONNINFO"));
    const QCommandLineOption quitAfterShow(QStringLiteral("quit-after-show"));
    const QCommandLineOption hilfe(QStringList{QStringLiteral("h"), QStringLiteral("help")});

    QCommandLineParser parser;
    // A single dash reads a word as one long option, so "-home" equals "--home" and "-platform"
    // arrives as the unknown name "platform", which Oberflaechenoption recognises.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({home, initDb, upgradeDb, demo, server, quitAfterShow, hilfe});

    TBefehlszeile b;
    // Sets the error on b and returns a copy, so every failing branch can end with one return.
    auto fehler = [&b](const QString& text) {
        b.befehl = TBefehlszeile::Befehl::Fehler;
        b.fehler = text;
        return b;
    };
    if (!parser.parse(argumente)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty()) {
            // Only the first unknown name is kept, so the caller can test it with
            // Oberflaechenoption.
            b.unbekannteOption = unbekannt.first();
            return fehler(QStringLiteral("Unbekannte Option: %1").arg(unbekannt.first()));
        }
        // a value missing after --home or --server
        for (const QCommandLineOption* o : {&home, &server})
            if (parser.errorText().contains(o->names().first()))
                return fehler(QStringLiteral("Nach --%1 fehlt der Wert %2.").arg(o->names().first(), o->valueName()));
        return fehler(QStringLiteral("Ungültige Befehlszeile: %1").arg(parser.errorText()));
    }
    // parse treats the first argument as the program name, so anything positional here is a
    // surplus word such as "zelvano foo".
    if (!parser.positionalArguments().isEmpty())
        return fehler(QStringLiteral("Unbekanntes Argument: %1").arg(parser.positionalArguments().first()));
    // Help is checked before the clash test, so "--help --init-db --upgrade-db" still shows help.
    if (parser.isSet(hilfe)) {
        b.befehl = TBefehlszeile::Befehl::Hilfe;
        return b;
    }
    if (parser.isSet(initDb) && parser.isSet(upgradeDb))
        return fehler(QStringLiteral("--init-db und --upgrade-db schließen einander aus."));
    // An option that is not given yields an empty string, and for --home that means the default
    // folder.
    b.home = parser.value(home);
    b.server = parser.value(server);
    b.demo = parser.isSet(demo);
    b.beendenNachAnzeige = parser.isSet(quitAfterShow);
    // With neither command the default Starten stays; --demo and --server are then only stored.
    if (parser.isSet(initDb))
        b.befehl = TBefehlszeile::Befehl::Einrichten;
    else if (parser.isSet(upgradeDb))
        b.befehl = TBefehlszeile::Befehl::Aktualisieren;
    return b;
}

} // namespace zelvano
