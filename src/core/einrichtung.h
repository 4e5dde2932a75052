#pragma once
// Provisioning: the installation, not the program, creates the databases.
// These functions make the SQLite files (or the PostgreSQL database) with
// every table and the rows a first start needs, optionally with demo data,
// and the fixed folders beneath the program's folder.

#include <QString>
#include <QStringList>

namespace zelvano {

// The statements of a provisioning script (":/db/<name>"), split at the
// semicolons that end lines.
QStringList Skriptanweisungen(const QString& name);

// Creates ZELVANOBASE.db and ZELVANOBASE_Lokal.db in `ordner` and the
// folders. Refuses (DbError) when either database already exists.
void DatenbankEinrichten(const QString& ordner, bool demo);

// Creates the database `datenbank` on the PostgreSQL server reached with
// `verbindung` (a libpq description naming any existing database, or none
// for "postgres"), plus the local file and folders in `ordner`. Refuses when
// the database already exists.
void ServerDatenbankEinrichten(const QString& verbindung, const QString& ordner, bool demo,
                               const QString& datenbank = QStringLiteral("ZELVANOBASE"));

// Removes a database made by ServerDatenbankEinrichten (tests).
void ServerDatenbankEntfernen(const QString& verbindung, const QString& datenbank);

// The libpq description with its dbname replaced.
QString MitDatenbank(const QString& verbindung, const QString& datenbank);

} // namespace zelvano
