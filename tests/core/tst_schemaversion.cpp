// Schema versions: a new database records the program's version, an older
// one is upgraded in one transaction to exactly the tables a new one has,
// the start-up refuses a database of another version, and the upgrade
// command backs the database up first.
#include "core/einrichtung.h"
#include "core/pfade.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Tests schema-version handling by building a version-1 database from fixture scripts beside the
// one TestUmgebung provides, then running SchemaAktualisieren, the start-up check and the upgrade
// command against it. fixturLaden runs the engine's schema script and erststart.sql in one
// transaction, and a missing fixture stops the whole run through qFatal. schemabild reduces either
// database to text lines, so an upgraded and a fresh schema compare line by line in both
// directions. AlteDatenbank owns the old connection and, on Postgres, removes its server database
// when destroyed. Each test declares TestUmgebung before AlteDatenbank, so the old database goes
// away before the environment does.
QString fixtur(const QString& name) {
    QFile f(QStringLiteral(ZELVANO_TESTQUELLEN "/core/schemaversion1/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return QString::fromUtf8(f.readAll());
}

// Statements come from Anweisungen, which splits each script; commit is reached only after every
// statement of both scripts has run.
void fixturLaden(Connection& c) {
    const QString schema = c.engine() == Engine::Postgres ? QStringLiteral("schema_postgres.sql") : QStringLiteral("schema_sqlite.sql");
    Transaction t(c);
    // The engine's schema script runs first, then erststart.sql, so the second script's statements
    // run against the tables the first created.
    for (const QString& name : {schema, QStringLiteral("erststart.sql")})
        for (const QString& a : Anweisungen(fixtur(name)))
            c.execute(a);
    t.commit();
}

// Tables, columns (name, type, null, default, key) and indexes, in a form
// that compares between two databases of one engine.
QStringList schemabild(Connection& c) {
    QStringList out;
    // Postgres lists columns sorted by name, and ordinal_position is fetched but not printed, so a
    // column that an upgrade appends at the end matches one a fresh table declares elsewhere.
    if (c.engine() == Engine::Postgres) {
        QSqlQuery q = c.query(QStringLiteral(
            "select table_name, column_name, data_type, is_nullable, coalesce(column_default, ''), is_identity, "
            "ordinal_position from information_schema.columns where table_schema = current_schema() "
            "order by table_name, column_name"));
        while (q.next())
            out << QStringLiteral("spalte %1.%2 %3 %4 [%5] %6").arg(q.value(0).toString(), q.value(1).toString(),
                                                                     q.value(2).toString(), q.value(3).toString(),
                                                                     q.value(4).toString(), q.value(5).toString());
        // Whole index definitions are compared, so an index with another name, column list or
        // uniqueness shows up as a differing line.
        QSqlQuery i = c.query(QStringLiteral("select indexdef from pg_indexes where schemaname = current_schema() order by indexname"));
        while (i.next())
            out << QStringLiteral("index ") + i.value(0).toString();
        return out;
    }
    // On SQLite, tables are gathered first, skipping the engine's own sqlite_ tables; columns are
    // then listed in cid order, so here column position does count.
    QStringList tabellen;
    QSqlQuery t = c.query(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name"));
    while (t.next())
        tabellen << t.value(0).toString();
    for (const QString& tab : tabellen) {
        QSqlQuery q = c.query(QStringLiteral("select name, type, \"notnull\", coalesce(dflt_value, ''), pk from pragma_table_info(:t) "
                                             "order by cid"),
                              {{QStringLiteral("t"), tab}});
        while (q.next())
            out << QStringLiteral("spalte %1.%2 %3 %4 [%5] %6").arg(tab, q.value(0).toString(), q.value(1).toString(),
                                                                     q.value(2).toString(), q.value(3).toString(),
                                                                     q.value(4).toString());
        // Yields one line per index, such as "index T I 1(a,b)": table, index name, the unique
        // flag and its columns joined by commas.
        QSqlQuery i = c.query(QStringLiteral("select il.name, il.\"unique\", group_concat(ii.name, ',') from pragma_index_list(:t) il "
                                             "join pragma_index_info(il.name) ii group by il.name order by il.name"),
                              {{QStringLiteral("t"), tab}});
        while (i.next())
            out << QStringLiteral("index %1 %2 %3(%4)").arg(tab, i.value(0).toString(), i.value(1).toString(), i.value(2).toString());
    }
    return out;
}

// A database of version 1 beside the one the test environment made.
class AlteDatenbank {
public:
    // On Postgres the database name carries the process id, so concurrent test runs on one server
    // use separate databases; DROP ... WITH (FORCE) first clears a leftover from an aborted run.
    explicit AlteDatenbank(const QString& ordner) {
        if (TestUmgebung::postgres()) {
            m_name = QStringLiteral("zt_v1_%1").arg(QCoreApplication::applicationPid());
            Connection admin(QStringLiteral("tst_admin"));
            admin.openPostgres(MitDatenbank(TestUmgebung::serverBeschreibung(), QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
            admin.execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(m_name));
            c.openPostgres(MitDatenbank(TestUmgebung::serverBeschreibung(), m_name));
        } else {
            // Opening alt.db WriteOnly truncates any earlier file, so the fixture always goes into
            // an empty database.
            m_pfad = QDir(ordner).filePath(QStringLiteral("alt.db"));
            QFile f(m_pfad);
            f.open(QIODevice::WriteOnly);
            f.close();
            c.openSqlite(m_pfad);
        }
        fixturLaden(c);
    }
    // The connection is closed before the server database is removed, so this test holds no
    // session on the database being dropped.
    ~AlteDatenbank() {
        c.close();
        if (!m_name.isEmpty())
            ServerDatenbankEntfernen(TestUmgebung::serverBeschreibung(), m_name);
    }
    QString name() const { return m_name; }
    QString pfad() const { return m_pfad; }
    // A member initialiser, so the connection exists before the constructor body opens it; tests
    // use it directly for their statements.
    Connection c{QStringLiteral("tst_alt")};

private:
    QString m_name;
    QString m_pfad;
};

// Counts the rows of any query by wrapping it as a subquery; for example "select * from
// Schemaversion" gives 1 when one version row exists.
int anzahl(Connection& c, const QString& sql) { return c.scalar(QStringLiteral("select count(*) from (%1) x").arg(sql)).toInt(); }

} // namespace

class tst_schemaversion : public QObject {
    Q_OBJECT

private slots:
    // Sitzung is global and upgradeCommand sets its Katalogname, so each test starts from a fresh
    // session.
    void init() { Sitzung = TSitzung(); }

    void newDatabaseHasTheProgramsVersion() {
        TestUmgebung u;
        // At least version 2 is needed so that an upgrade step exists at all.
        QVERIFY(ProgrammSchemaversion() >= 2);
        QCOMPARE(Schemaversion(u.db()), ProgrammSchemaversion());
        // every step exists for both engines, without gaps
        for (int n = 2; n <= ProgrammSchemaversion(); ++n)
            for (const char* e : {"sqlite", "postgres"})
                QVERIFY2(!Skriptanweisungen(QStringLiteral("upgrade/%1/%2.sql").arg(QString::fromLatin1(e)).arg(n)).isEmpty(),
                         qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(e)).arg(n)));
        // With version N, the loop above requires 2.sql through N.sql for both engines, and these
        // two checks require that N+1.sql is absent, so the program's version matches the newest
        // script; with N = 3, upgrade/sqlite/4.sql must not exist.
        QVERIFY(!QFile::exists(QStringLiteral(":/db/upgrade/sqlite/%1.sql").arg(ProgrammSchemaversion() + 1)));
        QVERIFY(!QFile::exists(QStringLiteral(":/db/upgrade/postgres/%1.sql").arg(ProgrammSchemaversion() + 1)));
    }

    void upgradeFromFirstSchemaEqualsNewDatabase() {
        TestUmgebung u;
        AlteDatenbank alt(u.ordner());
        // The fixture produces a database of version 1.
        QCOMPARE(Schemaversion(alt.c), 1);
        // history entries, two of them alike, keep their values and order
        for (const char* text : {"erster", "gleich", "gleich"})
            alt.c.execute(QStringLiteral("insert into Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz) "
                                         "values (1, 1, '2026-11-05 10:12:00', :ptext)"),
                          {{QStringLiteral("ptext"), QString::fromLatin1(text)}});

        // SchemaAktualisieren returns the version it found, 1 here; the later call on the upgraded
        // database returns the program's version.
        QCOMPARE(SchemaAktualisieren(alt.c), 1);
        QCOMPARE(Schemaversion(alt.c), ProgrammSchemaversion());
        // The upgrade updates the single version row rather than adding one per step.
        QCOMPARE(anzahl(alt.c, QStringLiteral("select * from Schemaversion")), 1);
        const QStringList neu = schemabild(u.db());
        const QStringList aktualisiert = schemabild(alt.c);
        // Containment is checked both ways, so a line missing after the upgrade and a line found
        // only after it both fail, each with its own message.
        for (const QString& z : neu)
            QVERIFY2(aktualisiert.contains(z), qPrintable(QStringLiteral("missing after upgrade: ") + z));
        for (const QString& z : aktualisiert)
            QVERIFY2(neu.contains(z), qPrintable(QStringLiteral("only after upgrade: ") + z));

        QSqlQuery q = alt.c.query(QStringLiteral("select Text_kurz, ID_Kundenhistorie from Kundenhistorie order by ID_Kundenhistorie"));
        QStringList texte;
        QList<int> ids;
        while (q.next()) {
            texte << q.value(0).toString();
            ids << q.value(1).toInt();
        }
        QCOMPARE(texte, QStringList({"erster", "gleich", "gleich"}));
        QCOMPARE(ids.size(), 3);
        // Strictly rising keys show that the upgrade kept the rows' order, including the two
        // identical "gleich" entries.
        QVERIFY(ids.at(0) < ids.at(1) && ids.at(1) < ids.at(2));
        // new entries draw keys after the old ones
        alt.c.execute(QStringLiteral("insert into Kundenhistorie (Firma, Kunde, Text_kurz) values (1, 1, 'neu')"));
        // Keys of rows inserted after the upgrade must lie above the copied ones, so new rows
        // don't collide with old keys.
        QVERIFY(alt.c.scalar(QStringLiteral("select ID_Kundenhistorie from Kundenhistorie where Text_kurz = 'neu'")).toInt() > ids.at(2));

        // an upgraded database is left alone
        QCOMPARE(SchemaAktualisieren(alt.c), ProgrammSchemaversion());
        QCOMPARE(Schemaversion(alt.c), ProgrammSchemaversion());
    }

    // Cash-book entries keep their values through the upgrade; an amount
    // left empty by older programs becomes 0, so that the entry counts in
    // its invoice's paid sum; amounts take cents from then on.
    void upgradeKeepsCashBookEntries() {
        TestUmgebung u;
        AlteDatenbank alt(u.ordner());
        alt.c.execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Datum, Typ, Einnahme, Ausgabe, "
                                     "MwSt, Buchungstext, Periode, Rechnungsnummer) values (1, 1, 2024, "
                                     "'2024-03-01 00:00:00', 1, 200, null, 19, 'Anzahlung', 2024, 17)"));
        // Entry 1 has no Ausgabe and entry 2 has no Einnahme, so in the old schema each row's
        // difference is null.
        alt.c.execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Typ, Einnahme, Ausgabe, Periode, "
                                     "Rechnungsnummer) values (1, 2, 2024, 0, null, 30, 2024, 17)"));
        // the sum of the old schema loses the entries with an empty amount
        QVERIFY(alt.c.scalar(QStringLiteral("select Sum(Einnahme-Ausgabe) from Kassenbuch")).isNull());
        SchemaAktualisieren(alt.c);
        // After the upgrade the empty amounts are 0: (200 − 0) + (0 − 30) = 170.
        QCOMPARE(alt.c.scalar(QStringLiteral("select Sum(Einnahme-Ausgabe) from Kassenbuch where Periode = 2024 and "
                                             "Rechnungsnummer = 17")).toDouble(), 170.0);
        QCOMPARE(alt.c.scalar(QStringLiteral("select Buchungstext from Kassenbuch where ID = 1")).toString(),
                 QStringLiteral("Anzahlung"));
        QCOMPARE(alt.c.scalar(QStringLiteral("select MwSt from Kassenbuch where ID = 1")).toDouble(), 19.0);
        alt.c.execute(QStringLiteral("insert into Kassenbuch (Firma, ID, WirtschaftsJahr, Typ, Einnahme) "
                                     "values (1, 3, 2024, 1, 119.95)"));
        // 119.95 reads back unchanged, so amounts keep cents; the Ausgabe left out of the insert
        // reads back as 0.
        QCOMPARE(alt.c.scalar(QStringLiteral("select Einnahme from Kassenbuch where ID = 3")).toDouble(), 119.95);
        QCOMPARE(alt.c.scalar(QStringLiteral("select Ausgabe from Kassenbuch where ID = 3")).toDouble(), 0.0);
    }

    // The e-invoice columns arrive empty: existing customers are no
    // e-invoice customers until marked, and the rows keep their values.
    void upgradeAddsTheEInvoiceColumns() {
        TestUmgebung u;
        AlteDatenbank alt(u.ordner());
        alt.c.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, UIDNummer) values (1, 7, 'Huber GmbH', "
                                     "'ATU56781234')"));
        SchemaAktualisieren(alt.c);
        // Existing customers come out with ERechnung 0 and no LeitwegID.
        QCOMPARE(alt.c.scalar(QStringLiteral("select ERechnung from Kundenstamm where Kunde = 7")).toInt(), 0);
        QVERIFY(alt.c.scalar(QStringLiteral("select LeitwegID from Kundenstamm where Kunde = 7")).isNull());
        QCOMPARE(alt.c.scalar(QStringLiteral("select UIDNummer from Kundenstamm where Kunde = 7")).toString(),
                 QStringLiteral("ATU56781234"));
        // The new company and customer columns accept values right after the upgrade.
        alt.c.execute(QStringLiteral("update Firmenstamm set UIDNummer_FI = 'ATU71234567' where Firma = 1"));
        alt.c.execute(QStringLiteral("update Kundenstamm set ERechnung = 1, LeitwegID = '991-01234-44' where Kunde = 7"));
        QCOMPARE(alt.c.scalar(QStringLiteral("select LeitwegID from Kundenstamm where Kunde = 7")).toString(),
                 QStringLiteral("991-01234-44"));
    }

    void failedStepLeavesTheDatabaseAsItWas() {
        TestUmgebung u;
        AlteDatenbank alt(u.ordner());
        // This row must survive the failed upgrade.
        alt.c.execute(QStringLiteral("insert into Kundenhistorie (Firma, Kunde, Text_kurz) values (1, 1, 'bleibt')"));
        // something in the way of step 2
        if (alt.c.engine() == Engine::Postgres)
            alt.c.execute(QStringLiteral("alter table Kundenhistorie add column ID_Kundenhistorie integer"));
        else
            alt.c.execute(QStringLiteral("create table Kundenhistorie_neu (x integer)"));
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaAktualisieren(alt.c));
        // After the DbError no transaction is left open, the version is still 1 and the row
        // inserted before is still there.
        QVERIFY(!alt.c.inTransaction());
        QCOMPARE(Schemaversion(alt.c), 1);
        QCOMPARE(anzahl(alt.c, QStringLiteral("select * from Kundenhistorie where Text_kurz = 'bleibt'")), 1);
    }

    // The start-up opens no database of another version; the user learns
    // what to do, and nothing stays open.
    void startRefusesOtherVersions_data() {
        QTest::addColumn<int>("abstand");
        QTest::addColumn<QString>("meldung");
        // Messages are built from the program's version, so the rows stay right when that version
        // rises.
        const int p = ProgrammSchemaversion();
        const bool server = TestUmgebung::postgres();
        QTest::newRow("newer") << 1
                               << QStringLiteral("Die Datenbank hat die Version %1, dieses Programm kennt nur die Version %2.\r\r"
                                                 "Bitte verwenden Sie eine neuere Programmversion.")
                                      .arg(p + 1)
                                      .arg(p);
        QTest::newRow("older") << -1
                               << QStringLiteral("Die Datenbank hat die Version %1, dieses Programm benötigt die Version %2.\r\r"
                                                 "Bitte aktualisieren Sie die Datenbank mit\r\r%3\r\r"
                                                 "(vorher wird eine Sicherung angelegt).")
                                      .arg(p - 1)
                                      .arg(p)
                                      .arg(server ? QStringLiteral("zelvano --upgrade-db --server <Verbindung>")
                                                  : QStringLiteral("zelvano --upgrade-db"));
    }
    void startRefusesOtherVersions() {
        QFETCH(int, abstand);
        QFETCH(QString, meldung);
        TestUmgebung u;
        // Shifts the stored version by abstand: +1 gives a newer database, −1 an older one.
        u.db().execute(QStringLiteral("update Schemaversion set Version = Version + :p"), {{QStringLiteral("p"), abstand}});
        ScriptedSeams s;
        QVERIFY(!dm_datenbank->VerbindungenOeffnen());
        QCOMPARE(s.messageTexts(), QStringList{meldung});
        // The refused start-up leaves both the main and the local connection closed.
        QVERIFY(!u.db().isOpen());
        QVERIFY(!u.lokal().isOpen());
        // back at the program's version it opens again
        Connection c(QStringLiteral("tst_zurueck"));
        if (TestUmgebung::postgres())
            c.openPostgres(Tdm_datenbank::Verbindungsbeschreibung());
        else
            c.openSqlite(Tdm_datenbank::HauptdateiPfad());
        c.execute(QStringLiteral("update Schemaversion set Version = :p"), {{QStringLiteral("p"), ProgrammSchemaversion()}});
        c.close();
        // With the version restored, the same call succeeds.
        QVERIFY(dm_datenbank->VerbindungenOeffnen());
    }

    // The command: backup first, then the upgrade; a database at the
    // program's version is left alone.
    void upgradeCommand() {
        TestUmgebung u;
        AlteDatenbank alt(u.ordner());
        ScriptedSeams s;
        // The fixed clock makes the time stamp in the backup name predictable: day, month, year,
        // hour and minute, as checked below.
        s.clock = QDateTime(QDate(2026, 11, 20), QTime(14, 3));
        QString server;
        if (TestUmgebung::postgres()) {
            server = TestUmgebung::serverBeschreibung();
            // On Postgres the old database is chosen through the session's catalogue name rather
            // than by moving files.
            Sitzung.Katalogname = alt.name();
        } else {
            // the installation's main file is the old one
            u.db().close();
            u.lokal().close();
            const QString haupt = u.ordner() + QStringLiteral("ZELVANOBASE.db");
            QVERIFY(QFile::remove(haupt));
            alt.c.close();
            QVERIFY(QFile::rename(alt.pfad(), haupt));
        }
        // Removing the backup folder leaves only this run's backup to count.
        QDir(u.ordner() + QStringLiteral("Sicherungen")).removeRecursively();
        QStringList ausgabe;
        // On failure the command's output is shown as the test's message.
        QVERIFY2(DatenbankAktualisieren(server, ausgabe), qPrintable(ausgabe.join(u'\n')));
        QCOMPARE(ausgabe.last(), QStringLiteral("Die Datenbank wurde von Version 1 auf Version %1 aktualisiert.").arg(ProgrammSchemaversion()));

        Connection c(QStringLiteral("tst_befehl"));
        if (TestUmgebung::postgres()) {
            c.openPostgres(MitDatenbank(server, alt.name()));
            // a dump when pg_dump is there, a note when not
            const QStringList dumps = QDir(u.ordner() + QStringLiteral("Sicherungen")).entryList({QStringLiteral("*.bak")});
            // A dump is expected only when pg_dump ran; otherwise the first output line must be
            // the note about pg_dump.
            QVERIFY2(dumps.size() == 1 || ausgabe.first().startsWith(QStringLiteral("Hinweis: pg_dump")), qPrintable(ausgabe.join(u'\n')));
        } else {
            c.openSqlite(u.ordner() + QStringLiteral("ZELVANOBASE.db"));
            const QString sicherung = u.ordner() + QStringLiteral("Sicherungen/ZELVANOBASE201120261403.db");
            QCOMPARE(ausgabe.first(), QStringLiteral("Sicherung angelegt: ") + sicherung);
            Connection b(QStringLiteral("tst_sicherung"));
            b.openSqlite(sicherung);
            // The backup still reports version 1, so it was taken before the upgrade.
            QCOMPARE(Schemaversion(b), 1);
        }
        QCOMPARE(Schemaversion(c), ProgrammSchemaversion());
        c.close();

        ausgabe.clear();
        QVERIFY(DatenbankAktualisieren(server, ausgabe));
        // A second run on the upgraded database writes only this one line and reports success.
        QCOMPARE(ausgabe, QStringList{QStringLiteral("Die Datenbank hat bereits die Version %1.").arg(ProgrammSchemaversion())});
    }
};

// Runs the private slots in declaration order, calling init before each.
QTEST_MAIN(tst_schemaversion)
#include "tst_schemaversion.moc"
