// The SQL monitor and the clearing of table groups.
#include "core/datenwartung.h"
#include "core/sitzung.h"
#include "platform/dataset.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

class tst_datenwartung : public QObject {
    Q_OBJECT
private slots:
    // The protocol text is a fixed prefix plus the command's first line, cut at CR LF and limited
    // to 100 characters.
    void protocolText_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "select * from Kundenstamm" << "SQL abgesetzt: select * from Kundenstamm";
        QTest::newRow("first line only") << "select *\r\nfrom Kundenstamm" << "SQL abgesetzt: select *";
        QTest::newRow("cut to 100") << QString(130, u'x') << QStringLiteral("SQL abgesetzt: ") + QString(100, u'x');
    }
    void protocolText() {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        QCOMPARE(SqlMonitorProtokolltext(befehl), text);
    }

    void monitorRunsAndProtocolsWithEmployeeName() {
        TestUmgebung u(Daten::Demo);
        // Two different names are set so that the query below can show which one the protocol
        // stores: 'admin' is the current employee's name, not BenutzerName.
        Sitzung.AktuellerBenutzer.Name = QStringLiteral("admin");
        Sitzung.BenutzerName = QStringLiteral("jemand anderes");
        DataSet ergebnis(u.db());
        // The result is a DataSet on the main connection, so a row changed and posted through it
        // is written to Artikelstamm.
        SqlSelectAusfuehren(QStringLiteral("select Artikel, Name_AR from Artikelstamm order by Artikel"), ergebnis);
        QVERIFY(ergebnis.recordCount() >= 20);
        // editing the result writes back
        ergebnis.first();
        const QString artikel = ergebnis.asString(QStringLiteral("Artikel"));
        ergebnis.setValue(QStringLiteral("Name_AR"), QStringLiteral("geändert"));
        ergebnis.post();
        // The change is read back with a separate query, which confirms that post reached the
        // table and was not just held in the result set.
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_AR from Artikelstamm where Artikel = :a"), {{QStringLiteral("a"), artikel}}).toString(),
                 QStringLiteral("geändert"));

        SqlBefehlAusfuehren(QStringLiteral("update Vorgangstypen set Text_kurz = 'X' where Vorgangstyp = 1"));
        QCOMPARE(u.db().scalar(QStringLiteral("select Text_kurz from Vorgangstypen where Vorgangstyp = 1")).toString(), QStringLiteral("X"));
        // a select through "Update/Insert" just runs
        SqlBefehlAusfuehren(QStringLiteral("select * from Kundenstamm"));
        // There are three protocol rows: the select, the update, and the select sent through
        // SqlBefehlAusfuehren. Editing the result added none.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll where Benutzer = 'admin' and Aufzeichnung like 'SQL abgesetzt: %'")), 3);
        // an error reaches the caller with the engine's text; the protocol row is written before
        QVERIFY_THROWS_EXCEPTION(DbError, SqlBefehlAusfuehren(QStringLiteral("delete from GibtsNicht")));
        // Four rows in all means the failed delete still left its row before the exception
        // propagated.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll")), 4);
    }

    // ScriptedSeams records any message box, which allows the final check that clearing shows
    // none.
    void clearingGroups() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Sitzung.BenutzerName = QStringLiteral("admin");
        // A row written beforehand proves the protocol is emptied and does not merely gain a row.
        u.db().execute(QStringLiteral("insert into Protokoll (DatumZeit, Benutzer, Aufzeichnung) values (:t, 'x', 'alt')"),
                       {{QStringLiteral("t"), QDateTime::currentDateTime()}});
        // The number of process types is saved so that clearing the processes can be shown to
        // leave the types alone.
        const int typen = u.anzahl(QStringLiteral("select * from Vorgangstypen"));

        // Each Leerung group is cleared in turn, which is the order the settings screen demands
        // ("nur in dieser Reihenfolge").
        DatenLeeren(Leerung::Rechnungen);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Textbausteine")), 0);
        // the protocol is emptied first, then gets its own row
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(), QStringLiteral("Erfassungsdaten wurden gelöscht"));

        DatenLeeren(Leerung::Vorgaenge);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), typen);

        // Clearing customers removes every group except group 1 "Allgemein", which is left as the
        // only row.
        DatenLeeren(Leerung::Kunden);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen where Kundengruppe = 1 and Name_KG = 'Allgemein'")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen")), 1);

        // The protocol text for articles reads "Artikeln wurden gelöscht", and the query matches
        // it exactly.
        DatenLeeren(Leerung::Artikel);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelstamm")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelgruppen")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll where Aufzeichnung = 'Artikeln wurden gelöscht'")), 1);
        QVERIFY(s.messages.isEmpty()); // messages belong to the screen
    }

    void failedClearingLeavesEverything() {
        TestUmgebung u(Daten::Demo);
        const int kunden = u.anzahl(QStringLiteral("select * from Kundenstamm"));
        // With Kundengruppen gone, clearing the customers fails at its second statement.
        u.db().execute(QStringLiteral("drop table Kundengruppen")); // the second statement will fail
        QVERIFY_THROWS_EXCEPTION(DbError, DatenLeeren(Leerung::Kunden));
        // The customers deleted by the first statement are back, so the statements of one group
        // run as a single unit that is undone on failure.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm")), kunden);
    }
};

QTEST_MAIN(tst_datenwartung)
#include "tst_datenwartung.moc"
