/*
 * Creates the SQLite files or the PostgreSQL database from SQL scripts compiled into the program's
 * resources under ":/db/", and brings existing databases up to the program's schema version.
 * Scripts are read by Skriptanweisungen, split by Anweisungen and run inside one Transaction on a
 * Connection. A creation that fails removes what it made before rethrowing: the new files, or the
 * new server database. The program's version is the highest numbered upgrade script, and the
 * database's version is read from its Schemaversion table. DatenbankAktualisieren combines these
 * for the command line: it fills the Sitzung connection values, makes a backup, then calls
 * SchemaAktualisieren.
 */
#include "core/einrichtung.h"

#include "core/einstellungen.h"
#include "core/pfade.h"
#include "core/sicherung.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "core/udm_main.h"
#include "platform/database.h"
#include "platform/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in this helper. Every function
// below that reads ":/db/" calls it first.
static void initDbResources() { Q_INIT_RESOURCE(db); }

namespace zelvano {

QStringList Skriptanweisungen(const QString& name) {
    initDbResources();
    QFile f(QStringLiteral(":/db/") + name);
    // A script missing from the resources ends provisioning with a DbError that names the script.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Einrichtungsskript %1 fehlt.").arg(name));
    return Anweisungen(QString::fromUtf8(f.readAll()));
}

// Works line by line. Blank lines and lines starting with "--" are dropped whole, and other lines
// are kept with their newline. A statement ends at a line whose trimmed text ends in ';'. For
// example "CREATE TABLE a (\n x INT);\n-- c\nINSERT INTO a VALUES (1);" gives two statements. A
// ';' inside a line does not split. A line such as "x; -- c" does not end a statement either,
// because its trimmed text ends in "c".
QStringList Anweisungen(const QString& text) {
    QStringList out;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        if (t.endsWith(u';')) {
            // Trimming first removes the trailing newline, so chop takes off exactly the final
            // ';'.
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    // Text after the last ';' becomes a final statement, so the last statement of a script needs
    // no semicolon.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

namespace {

void OrdnerAnlegen(const QString& ordner) {
    QDir d(ordner);
    // Each subfolder is made relative to `ordner`. mkpath also creates missing parents and
    // succeeds when the folder already exists.
    for (const QString& sub : Unterordner())
        if (!d.mkpath(sub))
            throw DbError(QStringLiteral("Ordner %1 konnte nicht angelegt werden.").arg(d.filePath(sub)));
}

// Runs the scripts and then `danach` in one transaction.
void SkripteAusfuehren(Connection& c, const QStringList& skripte,
                       const std::function<void(Connection&)>& danach = {}) {
    // commit is reached only after every script and `danach` have succeeded. An exception from any
    // statement leaves the transaction uncommitted.
    Transaction t(c);
    for (const QString& s : skripte)
        for (const QString& anweisung : Skriptanweisungen(s))
            c.execute(anweisung);
    if (danach)
        danach(c);
    t.commit();
}

// Creates a new SQLite file from scripts; removes it again on failure.
void SqliteDateiAnlegen(const QString& pfad, const QStringList& skripte,
                        const std::function<void(Connection&)>& danach = {}) {
    QFile f(pfad);
    // NewOnly makes the open fail when the file already exists, so an existing database is never
    // opened and filled. The empty file is closed before SQLite opens it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbError(QStringLiteral("Datei %1 konnte nicht angelegt werden.").arg(pfad));
    f.close();
    try {
        Connection c(QStringLiteral("zelvano_einrichtung"));
        c.openSqlite(pfad);
        // A new file sits on this machine; moving it into a network folder
        // switches it to the rollback journal (JournalmodusSetzen).
        c.scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        SkripteAusfuehren(c, skripte, danach);
        // The TRUNCATE checkpoint writes the WAL into the main file and empties the -wal file, so
        // the finished database lies in the one file.
        c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (...) {
        // Removes the file together with its WAL and shared-memory side files, then rethrows the
        // original exception.
        QFile::remove(pfad);
        QFile::remove(pfad + QStringLiteral("-wal"));
        QFile::remove(pfad + QStringLiteral("-shm"));
        throw;
    }
}

void LokaleDateiAnlegen(const QString& ordner) {
    const QString lokal = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE_Lokal.db"));
    // Creates the file only when it is missing, so server provisioning into a folder that already
    // has a local file keeps that file.
    if (!QFileInfo::exists(lokal))
        SqliteDateiAnlegen(lokal, {QStringLiteral("schema_lokal.sql")});
}

QStringList HauptSkripte(const QString& schema, bool demo) {
    // The scripts run in this order in one transaction: the engine's schema, then erststart.sql,
    // then demo.sql only when demo data is wanted.
    QStringList s{schema, QStringLiteral("erststart.sql")};
    if (demo)
        s << QStringLiteral("demo.sql");
    return s;
}

// The pictures of the demo plans (db/bilder) go into BilderArchiv of the
// program's folder `ordner`. The demo rows name each picture by its file
// name in GastroObjektTypen.Bildpfad and Vorgaenge.GrafikPfadLasche1..3;
// those names become the full path of the copy. A file of the same name
// already in BilderArchiv is kept, never overwritten. Without a folder, or
// where the full path is longer than its column, the name is cleared: the
// plan then shows no picture rather than one it cannot find.
void DemoBilderEinrichten(Connection& c, const QString& ordner) {
    initDbResources();
    const QDir quelle(QStringLiteral(":/db/bilder"));
    QString archiv;
    if (!ordner.isEmpty()) {
        archiv = QDir(QFileInfo(ordner).absoluteFilePath()).filePath(QStringLiteral("BilderArchiv"));
        if (!QDir().mkpath(archiv))
            throw DbError(QStringLiteral("Ordner %1 konnte nicht angelegt werden.").arg(archiv));
    }
    // Goes through the resource pictures sorted by name. When there is no archive folder, `pfad`
    // stays empty and no file is copied.
    for (const QString& name : quelle.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        QString pfad = QStringLiteral("");
        if (!archiv.isEmpty()) {
            pfad = QDir(archiv).filePath(name);
            if (!QFileInfo::exists(pfad)) {
                if (!QFile::copy(quelle.filePath(name), pfad))
                    throw DbError(QStringLiteral("Das Bild %1 konnte nicht nach %2 kopiert werden.").arg(name, archiv));
                // The copy of a resource is read-only; the user may replace it.
                QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            }
        }
        // The column's text, never NULL: '' where the path does not fit.
        const auto wert = [&](qsizetype breite) { return pfad.size() <= breite ? pfad : QStringLiteral(""); };
        // Only rows whose value is still the bare file name are changed. Example: a path of 230
        // characters fits Bildpfad (255), but GrafikPfadLasche (200) gets ''.
        c.execute(QStringLiteral("UPDATE GastroObjektTypen SET Bildpfad = :ppfad WHERE Bildpfad = :pname"),
                  {{QStringLiteral("ppfad"), wert(255)}, {QStringLiteral("pname"), name}});
        for (int n = 1; n <= 3; ++n)
            c.execute(QStringLiteral("UPDATE Vorgaenge SET GrafikPfadLasche%1 = :ppfad WHERE GrafikPfadLasche%1 = :pname").arg(n),
                      {{QStringLiteral("ppfad"), wert(200)}, {QStringLiteral("pname"), name}});
    }
}

// Returns an empty function without demo data; SkripteAusfuehren skips it through its `if
// (danach)`.
std::function<void(Connection&)> DemoBilder(bool demo, const QString& ordner) {
    if (!demo)
        return {};
    // The lambda captures `ordner` by value because it runs later, inside SkripteAusfuehren.
    return [ordner](Connection& c) { DemoBilderEinrichten(c, ordner); };
}

} // namespace

void DatenbankEinrichten(const QString& ordner, bool demo) {
    const QString haupt = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE.db"));
    const QString lokal = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE_Lokal.db"));
    // Both paths are checked before anything is created, so an installation where only one of the
    // two files exists is refused whole.
    for (const QString& p : {haupt, lokal})
        if (QFileInfo::exists(p))
            throw DbError(QStringLiteral("Die Datenbank %1 existiert bereits und wird nicht überschrieben.").arg(p));
    if (!QDir().mkpath(ordner))
        throw DbError(QStringLiteral("Ordner %1 konnte nicht angelegt werden.").arg(ordner));
    OrdnerAnlegen(ordner);
    // SqliteDateiAnlegen already removes its own files on failure. When the second file fails, the
    // catch below also removes the finished main file.
    SqliteDateiAnlegen(haupt, HauptSkripte(QStringLiteral("schema_sqlite.sql"), demo), DemoBilder(demo, ordner));
    try {
        SqliteDateiAnlegen(lokal, {QStringLiteral("schema_lokal.sql")});
    } catch (...) {
        QFile::remove(haupt);
        throw;
    }
}

// Removes every dbname entry, whether bare or single-quoted with backslash escapes, then appends
// the new one. Example: "host=srv dbname='x y' user=a" with "postgres" gives "host=srv user=a
// dbname=postgres". An empty `verbindung` gives "dbname=postgres".
QString MitDatenbank(const QString& verbindung, const QString& datenbank) {
    QString v = verbindung;
    v.remove(QRegularExpression(QStringLiteral("\\bdbname\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)")));
    v = v.simplified();
    if (!v.isEmpty())
        v += u' ';
    return v + QStringLiteral("dbname=") + datenbank;
}

void ServerDatenbankEinrichten(const QString& verbindung, const QString& ordner, bool demo, const QString& datenbank) {
    // The name may only hold letters, digits and '_', not starting with a digit. So it contains no
    // double quote and can be put between the quotes of CREATE and DROP DATABASE.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(datenbank).hasMatch())
        throw DbError(QStringLiteral("Ungültiger Datenbankname: %1").arg(datenbank));
    {
        Connection admin(QStringLiteral("zelvano_einrichtung_admin"));
        // A description that names a database connects the admin there; otherwise it connects to
        // "postgres".
        admin.openPostgres(verbindung.contains(QLatin1String("dbname")) ? verbindung
                                                                         : MitDatenbank(verbindung, QStringLiteral("postgres")));
        const QVariant vorhanden = admin.scalar(QStringLiteral("select 1 from pg_database where datname = :pname"),
                                                {{QStringLiteral("pname"), datenbank}});
        // The check treats an invalid result from scalar as "no row", that is, no database of that
        // name.
        if (vorhanden.isValid())
            throw DbError(QStringLiteral("Die Datenbank %1 existiert bereits und wird nicht überschrieben.").arg(datenbank));
        // The name is quoted so that it keeps its case: clients connect with
        // dbname=ZELVANOBASE.
        admin.execute(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(datenbank));
    }
    // The admin Connection's block has ended. Any failure while filling the new database drops it
    // again. Errors from that drop are swallowed so that the original exception is the one
    // rethrown.
    try {
        Connection c(QStringLiteral("zelvano_einrichtung_server"));
        c.openPostgres(MitDatenbank(verbindung, datenbank));
        SkripteAusfuehren(c, HauptSkripte(QStringLiteral("schema_postgres.sql"), demo), DemoBilder(demo, ordner));
    } catch (...) {
        try {
            ServerDatenbankEntfernen(verbindung, datenbank);
        } catch (...) {
        }
        throw;
    }
    // Without `ordner` only the server database is made. The result of mkpath is not checked here,
    // but OrdnerAnlegen throws when a subfolder cannot be made.
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        OrdnerAnlegen(ordner);
        LokaleDateiAnlegen(ordner);
    }
}

void ServerDatenbankEntfernen(const QString& verbindung, const QString& datenbank) {
    Connection admin(QStringLiteral("zelvano_einrichtung_admin"));
    admin.openPostgres(MitDatenbank(verbindung, QStringLiteral("postgres")));
    // IF EXISTS makes dropping an absent database no error, and FORCE ends other sessions
    // connected to it.
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(datenbank));
}

// ---------------------------------------------------------------- schema versions

namespace {

QString Stufenordner(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral("upgrade/postgres") : QStringLiteral("upgrade/sqlite");
}

// The numbers of the upgrade steps an engine's folder holds, ascending.
QList<int> Stufen(Engine engine) {
    initDbResources();
    QList<int> out;
    const QDir d(QStringLiteral(":/db/") + Stufenordner(engine));
    for (const QString& name : d.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        bool ok = false;
        const int n = QFileInfo(name).completeBaseName().toInt(&ok);
        if (ok && n >= 2)
            out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool VersionstabelleVorhanden(Connection& c) {
    // PostgreSQL folds the unquoted name Schemaversion to lowercase in its catalog, and the SQLite
    // query compares lower(name), so both match however the table was spelled.
    const QString sql = c.engine() == Engine::Postgres
                            ? QStringLiteral("select count(*) from information_schema.tables "
                                             "where table_schema = current_schema() and table_name = 'schemaversion'")
                            : QStringLiteral("select count(*) from sqlite_master "
                                             "where type = 'table' and lower(name) = 'schemaversion'");
    return c.scalar(sql).toInt() > 0;
}

} // namespace

int ProgrammSchemaversion() {
    // Only the SQLite folder is read, and its highest step stands for both engines. Example: steps
    // 2, 3 and 5 give 5; no steps give 1.
    const QList<int> stufen = Stufen(Engine::Sqlite);
    return stufen.isEmpty() ? 1 : stufen.last();
}

int Schemaversion(Connection& c) {
    if (!VersionstabelleVorhanden(c))
        return 1;
    const QVariant v = c.scalar(QStringLiteral("select max(Version) from Schemaversion"));
    // An empty Schemaversion table gives a NULL max, which also counts as version 1.
    return v.isNull() ? 1 : v.toInt();
}

QString SchemaversionMeldung(int datenbank, int programm, bool server) {
    // Newer database: ask for a newer program. Older database: name the upgrade command, with the
    // --server form for PostgreSQL. Equal versions return an empty string. "\r\r" separates the
    // paragraphs.
    if (datenbank > programm)
        return QStringLiteral("Die Datenbank hat die Version %1, dieses Programm kennt nur die Version %2.\r\r"
                              "Bitte verwenden Sie eine neuere Programmversion.")
            .arg(datenbank)
            .arg(programm);
    if (datenbank < programm)
        return QStringLiteral("Die Datenbank hat die Version %1, dieses Programm benötigt die Version %2.\r\r"
                              "Bitte aktualisieren Sie die Datenbank mit\r\r%3\r\r"
                              "(vorher wird eine Sicherung angelegt).")
            .arg(datenbank)
            .arg(programm)
            .arg(server ? QStringLiteral("zelvano --upgrade-db --server <Verbindung>") : QStringLiteral("zelvano --upgrade-db"));
    return {};
}

int SchemaAktualisieren(Connection& c) {
    const int programm = ProgrammSchemaversion();
    // The version is read inside the writing transaction, so that two
    // upgrades at once cannot both apply the same step.
    Transaction t(c);
    const int vorher = Schemaversion(c);
    if (vorher > programm)
        throw DbError(SchemaversionMeldung(vorher, programm, c.engine() == Engine::Postgres));
    // With nothing to do, the return leaves the transaction uncommitted; nothing has been written.
    if (vorher == programm)
        return vorher;
    // A missing table is created with the row 1, so the UPDATE below has a row to change.
    if (!VersionstabelleVorhanden(c)) {
        c.execute(QStringLiteral("CREATE TABLE Schemaversion (Version INTEGER NOT NULL)"));
        c.execute(QStringLiteral("INSERT INTO Schemaversion (Version) VALUES (1)"));
    }
    const QString ordner = Stufenordner(c.engine());
    // Example: vorher 2 and programm 4 run 3.sql and then 4.sql, set Version to 4 and return 2.
    for (int n = vorher + 1; n <= programm; ++n)
        for (const QString& anweisung : Skriptanweisungen(QStringLiteral("%1/%2.sql").arg(ordner).arg(n)))
            c.execute(anweisung);
    c.execute(QStringLiteral("UPDATE Schemaversion SET Version = :pversion"), {{QStringLiteral("pversion"), programm}});
    t.commit();
    return vorher;
}

bool DatenbankAktualisieren(const QString& server, QStringList& ausgabe) {
    const bool aufServer = !server.trimmed().isEmpty();
    // For a server, the Sitzung fields are set directly and the database is Sitzung.Katalogname.
    // Otherwise, the saved settings and connection settings are read so that the file's location
    // from the settings is used.
    if (aufServer) {
        Sitzung.SqlServerModus = true;
        Sitzung.Authentifizierung = 2;
        Sitzung.Verbindungszeichenfolge = MitDatenbank(server.trimmed(), Sitzung.Katalogname);
    } else {
        // The file where the workstation finds it: beside the program or in
        // the network folder of the settings.
        TEinstellungen::instanz().wiederherstellen();
        Tdm_datenbank::VerbindungseinstellungenLesen();
        Sitzung.SqlServerModus = false;
    }
    try {
        Connection c(QStringLiteral("zelvano_aktualisierung"));
        if (aufServer)
            c.openPostgres(Tdm_datenbank::Verbindungsbeschreibung());
        else
            c.openSqlite(Tdm_datenbank::HauptdateiPfad(), Sitzung.DatenbankImNetz);
        // The versions are compared before any backup, so an up-to-date or newer database gets no
        // backup.
        const int vorher = Schemaversion(c);
        const int programm = ProgrammSchemaversion();
        if (vorher == programm) {
            ausgabe << QStringLiteral("Die Datenbank hat bereits die Version %1.").arg(vorher);
            return true;
        }
        if (vorher > programm) {
            ausgabe << SchemaversionMeldung(vorher, programm, aufServer);
            return false;
        }
        const QString ordner = Programmordner() + QStringLiteral("Sicherungen");
        if (!QDir().mkpath(ordner)) {
            ausgabe << QStringLiteral("Der Ordner %1 konnte nicht angelegt werden; die Datenbank wurde nicht aktualisiert.")
                           .arg(ordner);
            return false;
        }
        if (aufServer) {
            const TSicherungsergebnis r = ManuelleSicherung(ordner);
            if (!r.fehler) {
                ausgabe << QStringLiteral("Sicherung angelegt in %1.").arg(ordner);
            } else if (r.text == QLatin1String("Das Programm pg_dump wurde nicht gefunden.")) {
                ausgabe << QStringLiteral("Hinweis: pg_dump wurde nicht gefunden, es wurde keine Sicherung angelegt. "
                                          "Sichern Sie die Datenbank vor dem nächsten Aktualisieren selbst.");
            } else {
                ausgabe << r.text << QStringLiteral("Die Sicherung ist fehlgeschlagen; die Datenbank wurde nicht aktualisiert.");
                return false;
            }
        } else {
            // The same moment goes to DatenbankSichern and to Sicherungsdateiname, so the reported
            // name is built from the moment the backup used.
            const QDateTime jetzt = seam::now();
            if (!DatenbankSichern(ordner, jetzt)) {
                ausgabe << QStringLiteral("Die Sicherungskopie konnte nicht erstellt werden; die Datenbank wurde nicht aktualisiert.");
                return false;
            }
            ausgabe << QStringLiteral("Sicherung angelegt: %1").arg(QDir(ordner).filePath(Sicherungsdateiname(jetzt)));
        }
        // SchemaAktualisieren checks the version again inside its transaction. The message reports
        // `vorher` from the earlier read.
        SchemaAktualisieren(c);
        ausgabe << QStringLiteral("Die Datenbank wurde von Version %1 auf Version %2 aktualisiert.").arg(vorher).arg(programm);
        return true;
    } catch (const DbError& e) {
        ausgabe << e.message() << QStringLiteral("Die Datenbank wurde nicht aktualisiert.");
        return false;
    }
}

void JournalmodusSetzen(const QString& pfad, bool netzwerkordner) {
    Connection c(QStringLiteral("zelvano_journalmodus"));
    c.openSqlite(pfad, netzwerkordner);
    // "delete" is the rollback journal for a network folder, and "wal" is used on this machine.
    const QString gewollt = netzwerkordner ? QStringLiteral("delete") : QStringLiteral("wal");
    // A file in use elsewhere is reported at once instead of waited for.
    c.scalar(QStringLiteral("PRAGMA busy_timeout=0"));
    QString ist;
    try {
        ist = c.scalar(QStringLiteral("PRAGMA journal_mode=") + gewollt).toString().toLower();
    } catch (const DbError&) {
    }
    if (ist != gewollt)
        throw DbError(QStringLiteral("Der Journalmodus der Datenbank %1 konnte nicht geändert werden, "
                                     "solange sie in Gebrauch ist.")
                          .arg(pfad));
}

} // namespace zelvano
