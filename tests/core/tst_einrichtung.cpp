// Provisioning: every table and column the program works with exists on the
// engine, with the specified types; first-start and demo rows; folders; an
// existing database is never overwritten.
#include "core/einrichtung.h"
#include "core/pfade.h"
#include "erwartete_spalten.h"
#include "support/testumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_einrichtung : public QObject {
    Q_OBJECT

    // The engine's declared type of a column, lower case.
    static QString spaltentyp(Connection& c, const QString& tabelle, const QString& spalte) {
        // Postgres reports types in information_schema under long names and folds unquoted
        // identifiers to lower case, hence the lowered names. "character varying" is rebuilt as
        // varchar(n) from its maximum length, and "timestamp without time zone" becomes timestamp.
        if (c.engine() == Engine::Postgres) {
            QSqlQuery q = c.query(QStringLiteral("select data_type, character_maximum_length from information_schema.columns "
                                                 "where table_name = :t and column_name = :c"),
                                  {{QStringLiteral("t"), tabelle.toLower()}, {QStringLiteral("c"), spalte.toLower()}});
            // An unknown table or column gives an empty string, which fails the type comparison.
            if (!q.next())
                return {};
            const QString t = q.value(0).toString();
            if (t == QLatin1String("character varying"))
                return QStringLiteral("varchar(%1)").arg(q.value(1).toInt());
            if (t == QLatin1String("timestamp without time zone"))
                return QStringLiteral("timestamp");
            return t;
        }
        QSqlQuery q = c.query(QStringLiteral("select type from pragma_table_info(:t) where lower(name) = lower(:c)"),
                              {{QStringLiteral("t"), tabelle}, {QStringLiteral("c"), spalte}});
        return q.next() ? q.value(0).toString().toLower().remove(u' ') : QString();
    }

private slots:
    // Each expected table is looked up on the local or the main connection according to its lokal
    // flag. An empty column list means the table is missing, and column names are compared without
    // case.
    void everyTableAndColumnExists() {
        TestUmgebung u;
        for (const ErwarteteTabelle& t : erwarteteTabellen) {
            Connection& c = t.lokal ? u.lokal() : u.db();
            const QString name = QString::fromLatin1(t.name);
            QStringList vorhanden;
            for (const QString& s : c.tableColumns(name))
                vorhanden << s.toLower();
            QVERIFY2(!vorhanden.isEmpty(), t.name);
            for (const char* s : t.spalten)
                QVERIFY2(vorhanden.contains(QString::fromLatin1(s).toLower()),
                         qPrintable(name + u'.' + QString::fromLatin1(s)));
        }
    }

    // There is one row per kind of declared type, so each type mapping in spaltentyp is exercised.
    void specifiedTypes_data() {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("typ");
        QTest::newRow("16-bit") << "Kundenstamm" << "Firma" << "smallint";
        QTest::newRow("32-bit") << "Kundenstamm" << "Kunde" << "integer";
        QTest::newRow("text(60)") << "Kundenstamm" << "Name_KU" << "varchar(60)";
        QTest::newRow("memo") << "Kundenstamm" << "Anmerkung" << "text";
        QTest::newRow("date-time") << "Protokoll" << "DatumZeit" << "timestamp";
        QTest::newRow("text(15) key") << "Artikelstamm" << "Artikel" << "varchar(15)";
        QTest::newRow("double") << "Artikelpositionen" << "Preis" << "double precision";
        QTest::newRow("protocol user") << "Protokoll" << "Benutzer" << "varchar(50)";
    }
    void specifiedTypes() {
        QFETCH(QString, tabelle);
        QFETCH(QString, spalte);
        QFETCH(QString, typ);
        TestUmgebung u;
        QString ist = spaltentyp(u.db(), tabelle, spalte);
        // Only the SQLite spelling lacks the blank, so it alone is mapped back to "double
        // precision".
        if (ist == QLatin1String("doubleprecision"))
            ist = QStringLiteral("double precision");
        QCOMPARE(ist, typ);
    }

    // These are the rows a first start creates: company 1, one employee with RechteStatus 0, group
    // 1 "Allgemein" for customers and for articles, and a single process type.
    void firstStartRowsAndFolders() {
        TestUmgebung u;
        QCOMPARE(u.anzahl(QStringLiteral("select * from Firmenstamm where Firma = 1")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where RechteStatus = 0")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_KG from Kundengruppen where Kundengruppe = 1")).toString(),
                 QStringLiteral("Allgemein"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AG from Artikelgruppen where Artikelgruppe = 1")).toString(),
                 QStringLiteral("Allgemein"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);
        // ordner() has names appended directly, so it ends in a separator. The backup weekday
        // folder and the local database file are checked beyond the listed subfolders.
        for (const QString& sub : Unterordner())
            QVERIFY2(QFileInfo(u.ordner() + sub).isDir(), qPrintable(sub));
        QVERIFY(QFileInfo(u.ordner() + QStringLiteral("Sicherungen/Mittwoch")).isDir());
        QVERIFY(QFileInfo(u.ordner() + QStringLiteral("ZELVANOBASE_Lokal.db")).isFile());
    }

    // The demo rows are checked with lower bounds where the exact count does not matter, and
    // exactly where it does (three processes, one non-zero-rights login).
    void demoData() {
        TestUmgebung u(Daten::Demo);
        QVERIFY(u.anzahl(QStringLiteral("select * from Kundenstamm")) >= 30);
        QVERIFY(u.anzahl(QStringLiteral("select * from Artikelstamm")) >= 20);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge")), 3);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Angestellte where BenutzerLogin = 'sabine' and RechteStatus <> 0")), 1);
        QVERIFY(u.anzahl(QStringLiteral("select * from GastroObjektTypen")) >= 3);
    }

    void existingDatabaseIsNeverOverwritten() {
        TestUmgebung u;
        // On Postgres the server database of the same name must be refused, and on SQLite the
        // existing folder must be. Either call throws before any row is written.
        if (TestUmgebung::postgres()) {
            QVERIFY_THROWS_EXCEPTION(DbError, ServerDatenbankEinrichten(TestUmgebung::serverBeschreibung(), QString(),
                                                                        false, u.datenbankName()));
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, DatenbankEinrichten(u.ordner(), true));
        }
        // still the first-start data, no demo rows
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm")), 0);
    }

    // A schema script is split into statements at semicolons that end a line, and the semicolon is
    // dropped. The file yields more than 24 statements.
    void scriptsSplitAtLineEndSemicolons() {
        const QStringList s = Skriptanweisungen(QStringLiteral("schema_sqlite.sql"));
        QVERIFY(s.size() > 24);
        for (const QString& a : s)
            QVERIFY2(!a.trimmed().endsWith(u';'), qPrintable(a.left(40)));
    }
};

QTEST_MAIN(tst_einrichtung)
#include "tst_einrichtung.moc"
