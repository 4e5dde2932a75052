// Trips, types and contingents: numbers, prices, availability, the counted
// trip list, copy (all or nothing) and deletes.
#include "core/sitzung.h"
#include "platform/dataset.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "trips/vorgang_logik.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {
void kontingent(Connection& c, int vg, const QString& artikel, double preis1, double verfuegbar) {
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Verfuegbar) "
                             "values (:v, :a, 'x', :p, 0, 7, :f)"),
              {{QStringLiteral("v"), vg}, {QStringLiteral("a"), artikel}, {QStringLiteral("p"), preis1}, {QStringLiteral("f"), verfuegbar}});
}
} // namespace

class tst_vorgang_logik : public QObject {
    Q_OBJECT
private slots:
    void numbersStartAtOne() {
        TestUmgebung u;
        QCOMPARE(NeueVorgangsnummer(), 1);
        QCOMPARE(NeueVorgangstypnummer(), 2);
        QCOMPARE(ErsterVorgangstyp(), 1);
        u.db().execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Vorgangstyp) values (41, 'x', 1)"));
        QCOMPARE(NeueVorgangsnummer(), 42);
    }

    void prices() {
        TestUmgebung u(Daten::Demo);
        kontingent(u.db(), 99, QStringLiteral("BUS01"), 55.5, 0);
        TPreisDaten p = PreisDatenLesen(QStringLiteral("BUS01"), 99);
        QCOMPARE(p.Preis1, 55.5);
        QCOMPARE(p.Preis3, 7.0);
        p = PreisDatenLesen(QStringLiteral("BUS01"), 98); // not in this trip: the article's own prices
        QCOMPARE(p.Preis1, 89.0);
        QCOMPARE(p.Preis2, 79.0);
        p = PreisDatenLesen(QStringLiteral("GIBTSNICHT"), 99);
        QCOMPARE(p.Preis1 + p.Preis2 + p.Preis3, 0.0);
    }

    void availability() {
        TestUmgebung u;
        kontingent(u.db(), 5, QStringLiteral("DZ"), 10, 1);
        QVERIFY(KontingentVerringern(5, QStringLiteral("DZ"), 2));
        QCOMPARE(u.db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 5")).toDouble(), -1.0);
        QVERIFY(KontingentVerringern(5, QStringLiteral("DZ"), -3)); // gives back
        QCOMPARE(u.db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 5")).toDouble(), 2.0);
        QVERIFY(!KontingentVerringern(5, QStringLiteral("EZ"), 1));
        QVERIFY(!KontingentVerringern(6, QStringLiteral("DZ"), 1));
    }

    void tripListCountsCustomersPerPlan() {
        TestUmgebung u(Daten::Demo);
        DataSet ds(u.db());
        ds.setSql(VorgangslisteSql());
        ds.setParam(QStringLiteral("pfirma"), 1);
        ds.setSort(QStringLiteral("DatumZeit DESC"));
        ds.open();
        QCOMPARE(ds.recordCount(), 3);
        for (int r = 0; r < ds.fetchedCount(); ++r) {
            ds.moveTo(r);
            const int vg = ds.asInt(QStringLiteral("ID_VG"));
            for (int ort = 1; ort <= 3; ++ort)
                QCOMPARE(ds.asInt(QStringLiteral("KundenLasche%1").arg(ort)), AnzahlKundenAufLasche(1, vg, ort));
            QVERIFY(!ds.asString(QStringLiteral("VorgangstypSTR")).isEmpty());
        }
        int alle = 0;
        for (int vg = 1; vg <= 3; ++vg)
            for (int ort = 1; ort <= 3; ++ort)
                alle += AnzahlKundenAufLasche(1, vg, ort);
        QVERIFY(alle > 0);
        // an assignment without its object, or of another company, does not count
        u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler) "
                                      "values (1, 1, 1, 999, 1, -1, -1)"));
        u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler) "
                                      "select 2, ID_VG, Ort, Tischnummer, 1, -1, -1 from GastroObjekte where ID_VG = 1 and Ort = 1"));
        int nachher = 0;
        for (int vg = 1; vg <= 3; ++vg)
            for (int ort = 1; ort <= 3; ++ort)
                nachher += AnzahlKundenAufLasche(1, vg, ort);
        QCOMPARE(nachher, alle);
        // edits through the list go to Vorgaenge
        ds.first();
        ds.setValue(QStringLiteral("Buchungsnummer"), QStringLiteral("B-77"));
        ds.post();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where Buchungsnummer = 'B-77'")), 1);
    }

    void copyTrip() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 12, 12), QTime(15, 0));
        u.db().execute(QStringLiteral("update GastroObjekte set Status = 3 where ID_VG = 1"));
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 1"));
        const int zeilen = u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 1"));
        QVERIFY(objekte > 0 && zeilen > 0);
        const QDateTime bis = toDateTime(u.db().scalar(QStringLiteral("select DatumZeitBis from Vorgaenge where ID_VG = 1")));
        const int neu = VorgangKopieren(1);
        QCOMPARE(neu, 4);
        QSqlQuery q = u.db().query(QStringLiteral("select DatumZeit, DatumZeitBis, Sichtbar, Text_kurz from Vorgaenge where ID_VG = 4"));
        QVERIFY(q.next());
        QCOMPARE(toDateTime(q.value(0)), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        QCOMPARE(toDateTime(q.value(1)), bis);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4 and Status = 0")), objekte);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang k where ID_VG = 4 and Verfuegbar = "
                                         "(select Verfuegbar from KontingentZuVorgang o where o.ID_VG = 1 and o.Artikel = k.Artikel)")),
                 zeilen);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 4")), 0);
    }

    void failedCopyLeavesNoHalfCopy() {
        TestUmgebung u(Daten::Demo);
        // leftovers of a deleted trip 4 block the copy's plan objects
        u.db().execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name) select 4, Artikel, Name from KontingentZuVorgang where ID_VG = 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, VorgangKopieren(1));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 4")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), 0);
        QVERIFY(!u.db().inTransaction());
    }

    void deletes() {
        TestUmgebung u(Daten::Demo);
        Sitzung.BenutzerName = QStringLiteral("admin");
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2"));
        VorgangLoeschen(2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 2")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2")), objekte);
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(), QStringLiteral("Vorgang gelöscht: 2"));

        u.db().execute(QStringLiteral("delete from Vorgangstypen where Vorgangstyp > 2"));
        QVERIFY(VorgangstypLoeschen(2));
        QVERIFY(!VorgangstypLoeschen(1)); // the last one stays
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll where Aufzeichnung = 'Vorgangstyp gelöscht: 2'")), 1);
    }
};

QTEST_MAIN(tst_vorgang_logik)
#include "tst_vorgang_logik.moc"
