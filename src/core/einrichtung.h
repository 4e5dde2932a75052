#pragma once
// Provisioning: the installation, not the program, creates the databases.
// These functions make the SQLite files (or the PostgreSQL database) with
// every table and the rows a first start needs, optionally with demo data,
// and the fixed folders beneath the program's folder.

#include <QString>
#include <QStringList>

namespace zelvano {

class Connection;

// The statements of a provisioning script (":/db/<name>"), split at the
// semicolons that end lines.
QStringList Skriptanweisungen(const QString& name);
// The same for a script's text.
QStringList Anweisungen(const QString& text);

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

// ---- Schema versions
// The main database records the version of its tables in the one-row table
// Schemaversion. A database without that table has version 1, the tables as
// first provisioned. The upgrade step ":/db/upgrade/<engine>/<N>.sql" brings
// version N-1 to N; the provisioning scripts create the newest version.

// The version this program works with: its highest upgrade step.
int ProgrammSchemaversion();
// The version the database records.
int Schemaversion(Connection& c);

// What the start-up tells the user when the database does not have the
// program's version; empty when it has.
QString SchemaversionMeldung(int datenbank, int programm, bool server);

// Applies the missing upgrade steps in one transaction: all of them or none.
// Returns the version the database had. Throws DbError, also when the
// database is newer than the program.
int SchemaAktualisieren(Connection& c);

// The command "--upgrade-db": the main database of the installation in the
// program's folder (the network folder of the settings is honoured), or with
// `server` not empty the database ZELVANOBASE on that PostgreSQL server.
// Makes a backup first (SQLite: into Sicherungen/; PostgreSQL: a dump there
// when pg_dump is installed, otherwise a note), then upgrades. The lines for
// the user go to `ausgabe`; returns false on failure.
bool DatenbankAktualisieren(const QString& server, QStringList& ausgabe);

// Sets the journal mode of an SQLite file for where it lives: WAL on this
// machine, the rollback journal in a network folder. Changing it needs the
// file to itself, so this belongs to provisioning and to moving the file,
// never to connecting. Throws DbError.
void JournalmodusSetzen(const QString& pfad, bool netzwerkordner);

} // namespace zelvano
