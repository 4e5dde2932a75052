#include "core/einrichtung.h"

#include "core/pfade.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

static void initDbResources() { Q_INIT_RESOURCE(db); }

namespace zelvano {

QStringList Skriptanweisungen(const QString& name) {
    initDbResources();
    QFile f(QStringLiteral(":/db/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Einrichtungsskript %1 fehlt.").arg(name));
    const QString text = QString::fromUtf8(f.readAll());
    QStringList out;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        if (t.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

namespace {

void OrdnerAnlegen(const QString& ordner) {
    QDir d(ordner);
    for (const QString& sub : Unterordner())
        if (!d.mkpath(sub))
            throw DbError(QStringLiteral("Ordner %1 konnte nicht angelegt werden.").arg(d.filePath(sub)));
}

void SkripteAusfuehren(Connection& c, const QStringList& skripte) {
    Transaction t(c);
    for (const QString& s : skripte)
        for (const QString& anweisung : Skriptanweisungen(s))
            c.execute(anweisung);
    t.commit();
}

// Creates a new SQLite file from scripts; removes it again on failure.
void SqliteDateiAnlegen(const QString& pfad, const QStringList& skripte) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbError(QStringLiteral("Datei %1 konnte nicht angelegt werden.").arg(pfad));
    f.close();
    try {
        Connection c(QStringLiteral("zelvano_einrichtung"));
        c.openSqlite(pfad);
        SkripteAusfuehren(c, skripte);
        c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (...) {
        QFile::remove(pfad);
        QFile::remove(pfad + QStringLiteral("-wal"));
        QFile::remove(pfad + QStringLiteral("-shm"));
        throw;
    }
}

void LokaleDateiAnlegen(const QString& ordner) {
    const QString lokal = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE_Lokal.db"));
    if (!QFileInfo::exists(lokal))
        SqliteDateiAnlegen(lokal, {QStringLiteral("schema_lokal.sql")});
}

QStringList HauptSkripte(const QString& schema, bool demo) {
    QStringList s{schema, QStringLiteral("erststart.sql")};
    if (demo)
        s << QStringLiteral("demo.sql");
    return s;
}

} // namespace

void DatenbankEinrichten(const QString& ordner, bool demo) {
    const QString haupt = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE.db"));
    const QString lokal = QDir(ordner).filePath(QStringLiteral("ZELVANOBASE_Lokal.db"));
    for (const QString& p : {haupt, lokal})
        if (QFileInfo::exists(p))
            throw DbError(QStringLiteral("Die Datenbank %1 existiert bereits und wird nicht überschrieben.").arg(p));
    if (!QDir().mkpath(ordner))
        throw DbError(QStringLiteral("Ordner %1 konnte nicht angelegt werden.").arg(ordner));
    OrdnerAnlegen(ordner);
    SqliteDateiAnlegen(haupt, HauptSkripte(QStringLiteral("schema_sqlite.sql"), demo));
    try {
        SqliteDateiAnlegen(lokal, {QStringLiteral("schema_lokal.sql")});
    } catch (...) {
        QFile::remove(haupt);
        throw;
    }
}

QString MitDatenbank(const QString& verbindung, const QString& datenbank) {
    QString v = verbindung;
    v.remove(QRegularExpression(QStringLiteral("\\bdbname\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)")));
    v = v.simplified();
    if (!v.isEmpty())
        v += u' ';
    return v + QStringLiteral("dbname=") + datenbank;
}

void ServerDatenbankEinrichten(const QString& verbindung, const QString& ordner, bool demo, const QString& datenbank) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(datenbank).hasMatch())
        throw DbError(QStringLiteral("Ungültiger Datenbankname: %1").arg(datenbank));
    {
        Connection admin(QStringLiteral("zelvano_einrichtung_admin"));
        admin.openPostgres(verbindung.contains(QLatin1String("dbname")) ? verbindung
                                                                         : MitDatenbank(verbindung, QStringLiteral("postgres")));
        const QVariant vorhanden = admin.scalar(QStringLiteral("select 1 from pg_database where datname = :pname"),
                                                {{QStringLiteral("pname"), datenbank}});
        if (vorhanden.isValid())
            throw DbError(QStringLiteral("Die Datenbank %1 existiert bereits und wird nicht überschrieben.").arg(datenbank));
        // The name is quoted so that it keeps its case: clients connect with
        // dbname=ZELVANOBASE.
        admin.execute(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(datenbank));
    }
    try {
        Connection c(QStringLiteral("zelvano_einrichtung_server"));
        c.openPostgres(MitDatenbank(verbindung, datenbank));
        SkripteAusfuehren(c, HauptSkripte(QStringLiteral("schema_postgres.sql"), demo));
    } catch (...) {
        try {
            ServerDatenbankEntfernen(verbindung, datenbank);
        } catch (...) {
        }
        throw;
    }
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        OrdnerAnlegen(ordner);
        LokaleDateiAnlegen(ordner);
    }
}

void ServerDatenbankEntfernen(const QString& verbindung, const QString& datenbank) {
    Connection admin(QStringLiteral("zelvano_einrichtung_admin"));
    admin.openPostgres(MitDatenbank(verbindung, QStringLiteral("postgres")));
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(datenbank));
}

} // namespace zelvano
