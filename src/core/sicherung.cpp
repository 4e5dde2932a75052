/*
 * Runs the manual backup. ManuelleSicherung strips the quotes from the folder. In server mode it
 * dumps the database with pg_dump; in embedded mode it copies it with DatenbankSichern. Each
 * outcome becomes the text, title and error flag that the settings screen shows.
 */
#include "core/sicherung.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/seams.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zelvano {

QString ServerSicherungsdateiname(const QDateTime& zeit) {
    // The time is written as day, month, four-digit year, hour and minute with no separators. Two
    // backups in the same minute therefore share a name, and the second is refused.
    return Sitzung.Katalogname + u'_' + zeit.toString(QStringLiteral("ddMMyyyyHHmm")) + QStringLiteral(".bak");
}

namespace {

QString pgDumpProgramm() {
    // The executable found on the search path comes first; the versioned folders are then tried
    // newest first.
    const QString p = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!p.isEmpty())
        return p;
    // Debian keeps the versioned tools here; the wrapper may be missing.
    for (const char* v : {"17", "16", "15"}) {
        const QString q = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_dump").arg(QString::fromLatin1(v));
        if (QFileInfo(q).isExecutable())
            return q;
    }
    return {};
}

TSicherungsergebnis ServerSichern(const QString& ordner) {
    const QString ziel = QDir(ordner).filePath(ServerSicherungsdateiname(seam::now()));
    if (QFileInfo::exists(ziel))
        return {QStringLiteral("Die Datei %1 existiert bereits.").arg(ziel), QString(), true};
    const QString programm = pgDumpProgramm();
    if (programm.isEmpty())
        return {QStringLiteral("Das Programm pg_dump wurde nicht gefunden."), QString(), true};
    QProcess p;
    p.start(programm, {QStringLiteral("--format=custom"), QStringLiteral("--file=") + ziel,
                       QStringLiteral("--dbname=") + Tdm_datenbank::Verbindungsbeschreibung()});
    // Starting may take up to ten seconds; the dump itself is waited for without a limit.
    if (!p.waitForStarted(10000))
        return {QStringLiteral("pg_dump konnte nicht gestartet werden."), QString(), true};
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A failed dump's partial file is removed. pg_dump's error output becomes the message, or
        // its exit code when it wrote none.
        QFile::remove(ziel);
        QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (err.isEmpty())
            err = QStringLiteral("pg_dump ist mit Fehler %1 beendet worden.").arg(p.exitCode());
        return {err, QString(), true};
    }
    // Only a successful dump carries its own title; failures use the application's title.
    return {QStringLiteral("Sicherung wurde erstellt."), QStringLiteral("Sicherung"), false};
}

} // namespace

TSicherungsergebnis ManuelleSicherung(const QString& ablageort) {
    const QString ordner = AnfuehrungszeichenEntfernen(ablageort);
    // In server mode the folder is not checked here before the dump.
    if (Sitzung.SqlServerModus)
        return ServerSichern(ordner);
    if (ordner.trimmed().isEmpty() || !QDir(ordner).exists())
        return {QStringLiteral("Ablageort existiert nicht!"), QString(), true};
    if (DatenbankSichern(ordner, seam::now()))
        return {QStringLiteral("Sicherungskopie wurde erstellt."), QString(), false};
    return {QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"), QString(), true};
}

} // namespace zelvano
