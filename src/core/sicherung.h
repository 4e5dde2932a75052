#pragma once
// The manual backup ("Datenbank sichern" on the settings screen).

#include <QDateTime>
#include <QString>

namespace zelvano {

// What the screen shows afterwards.
struct TSicherungsergebnis {
    QString text;
    QString titel;      // empty: the application's title
    bool fehler = false;
};

// Embedded mode: a consistent copy into the folder (quotes around the path
// are ignored). Server mode: a dump of the database (pg_dump, custom format)
// named "ZELVANOBASE_ddmmyyyyhhmm.bak" in the folder.
TSicherungsergebnis ManuelleSicherung(const QString& ablageort);

// The dump file name of a server backup.
QString ServerSicherungsdateiname(const QDateTime& zeit);

} // namespace zelvano
