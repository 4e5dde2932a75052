// Trips, types and contingents: numbers, prices, availability, the counted
// trip list, copy (all or nothing), deletes, and how contingent rows come
// into being (the article hand-over and plan objects).
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "platform/dataset.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"
#include "trips/vorgang_logik.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {
// Inserts one contingent row for trip vg and the given article, with only Preis1 and Verfuegbar
// chosen by the caller. Preis2 is always 0 and Preis3 always 7, and the prices test relies on that
// 7 to show that all three prices come from the contingent row.
void kontingent(Connection& c, int vg, const QString& artikel, double preis1, double verfuegbar) {
    c.execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Verfuegbar) "
                             "values (:v, :a, 'x', :p, 0, 7, :f)"),
              {{QStringLiteral("v"), vg}, {QStringLiteral("a"), artikel}, {QStringLiteral("p"), preis1}, {QStringLiteral("f"), verfuegbar}});
}
} // namespace

// Each slot builds its own TestUmgebung, either empty or with Daten::Demo, and checks the trip
// functions only through the tables they read and write.
class tst_vorgang_logik : public QObject {
    Q_OBJECT
private slots:
    // On empty tables the counters start at fixed values: trip 1, type 2 and first type 1. Once
    // trip 41 exists, the next trip number is 41 + 1 = 42, so numbers are drawn past the highest
    // existing one.
    void numbersStartAtOne() {
        TestUmgebung u;
        QCOMPARE(NeueVorgangsnummer(), 1);
        QCOMPARE(NeueVorgangstypnummer(), 2);
        QCOMPARE(ErsterVorgangstyp(), 1);
        u.db().execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Vorgangstyp) values (41, 'x', 1)"));
        QCOMPARE(NeueVorgangsnummer(), 42);
    }

    // The trip's contingent row wins over the article. Trip 99 has its own BUS01 row, so Preis1 is
    // 55.5 and Preis3 is the helper's 7. Trip 98 has no row, so the article's demo prices 89 and
    // 79 are used. An unknown article yields all-zero prices rather than an error.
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

    // KontingentVerringern subtracts without a floor: 1 - 2 = -1 is accepted and returns true. A
    // negative amount adds back, so -1 - (-3) = 2. A missing article or a missing trip returns
    // false and changes nothing.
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

    // Counts customers per plan place (Lasche 1 to 3) for company 1. This is checked both by the
    // direct counting function and by the counted trip list, which must agree row by row.
    void tripListCountsCustomersPerPlan() {
        TestUmgebung u(Daten::Demo);
        // Sums AnzahlKundenAufLasche over the three demo trips and three places, giving the
        // reference total that the list sums are compared against.
        auto alleKunden = [] {
            int n = 0;
            for (int vg = 1; vg <= 3; ++vg)
                for (int ort = 1; ort <= 3; ++ort)
                    n += AnzahlKundenAufLasche(1, vg, ort);
            return n;
        };
        const int alle = alleKunden();
        QVERIFY(alle > 0);
        // An assignment without its object, or of another company, does not count.
        u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler) "
                                      "values (1, 1, 1, 999, 1, -1, -1)"));
        // Gives every plan object of trip 1, place 1, exactly one company-2 assignment. Company
        // 2's count for that place must therefore equal the number of those objects.
        u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler) "
                                      "select 2, ID_VG, Ort, Tischnummer, 1, -1, -1 from GastroObjekte where ID_VG = 1 and Ort = 1"));
        // Neither the assignment with table 999, which has no plan object, nor the company-2 rows
        // may change company 1's total.
        QCOMPARE(alleKunden(), alle);

        // Both wordings of the list, whichever engine runs them.
        for (Engine wortlaut : {Engine::Sqlite, Engine::Postgres}) {
            DataSet ds(u.db());
            ds.setSql(VorgangslisteSql(wortlaut));
            ds.setParam(QStringLiteral("pfirma"), 1);
            ds.setSort(QStringLiteral("DatumZeit DESC"));
            ds.open();
            // The demo data holds three trips for company 1, and each must appear exactly once, so
            // the counting joins must not multiply rows.
            QCOMPARE(ds.recordCount(), 3);
            int imListe = 0;
            // Iterates over fetchedCount with moveTo, so every row that was fetched is compared
            // against the direct count.
            for (int r = 0; r < ds.fetchedCount(); ++r) {
                ds.moveTo(r);
                const int vg = ds.asInt(QStringLiteral("ID_VG"));
                for (int ort = 1; ort <= 3; ++ort) {
                    // Each KundenLascheN column must equal AnzahlKundenAufLasche for the same trip
                    // and place. A mismatch in either the list SQL or the function shows up here.
                    QCOMPARE(ds.asInt(QStringLiteral("KundenLasche%1").arg(ort)), AnzahlKundenAufLasche(1, vg, ort));
                    imListe += ds.asInt(QStringLiteral("KundenLasche%1").arg(ort));
                }
                // Every row needs a type name, which comes from the Vorgangstypen lookup.
                QVERIFY(!ds.asString(QStringLiteral("VorgangstypSTR")).isEmpty());
            }
            QCOMPARE(imListe, alle);
            // Another company counts its own.
            ds.setParam(QStringLiteral("pfirma"), 2);
            ds.open();
            // Reopened for company 2: trip 1 must be found, and its place-1 count must be exactly
            // the assignments inserted above.
            QVERIFY(ds.locate(QStringLiteral("ID_VG"), {1}));
            QCOMPARE(ds.asInt(QStringLiteral("KundenLasche1")),
                     u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 1 and Ort = 1")));
            QCOMPARE(ds.asInt(QStringLiteral("KundenLasche2")), 0);
        }
        // VorgangslisteEinrichten prepares the dataset itself, so the SQL chosen there is also
        // checked for editing and for a trip whose type is missing.
        DataSet ds(u.db());
        VorgangslisteEinrichten(ds);
        ds.setParam(QStringLiteral("pfirma"), 1);
        // A trip of an unknown type is listed all the same.
        u.db().execute(QStringLiteral("update Vorgaenge set Vorgangstyp = 99 where ID_VG = 2"));
        ds.open();
        // Trip 2 now points at type 99, which does not exist, yet the list still shows three rows.
        // The type lookup therefore must not drop trips without a matching type.
        QCOMPARE(ds.recordCount(), 3);
        // Edits through the list go to Vorgaenge.
        ds.first();
        // Editing the first row and posting it must write to Vorgaenge. The count of one shows
        // that exactly one trip received the value.
        ds.setValue(QStringLiteral("Buchungsnummer"), QStringLiteral("B-77"));
        ds.post();
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where Buchungsnummer = 'B-77'")), 1);
    }

    // The copy gets number 4, after the three demo trips. Its start is the scripted clock's day at
    // midnight, while its end is taken over from the source. It is marked visible and carries no
    // customer assignments.
    void copyTrip() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 12, 12), QTime(15, 0));
        // Sets the source plan objects to status 3 first, so the copy's status 0 shows the status
        // is reset rather than copied.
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
        // Each copied contingent row must have the same Verfuegbar as the source row for the same
        // article, and all source rows must be matched.
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang k where ID_VG = 4 and Verfuegbar = "
                                         "(select Verfuegbar from KontingentZuVorgang o where o.ID_VG = 1 and o.Artikel = k.Artikel)")),
                 zeilen);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 4")), 0);
    }

    // A copy that fails partway must roll back completely: no trip 4 row, no plan objects and no
    // open transaction.
    void failedCopyLeavesNoHalfCopy() {
        TestUmgebung u(Daten::Demo);
        // an index that the copy's contingent rows break (they are written
        // after the trip and its plan objects)
        u.db().execute(QStringLiteral("create unique index ix_kopie_scheitert on KontingentZuVorgang (Artikel) "
                                      "where ID_VG <> 2 and ID_VG <> 3"));
        QVERIFY_THROWS_EXCEPTION(DbError, VorgangKopieren(1));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 4")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), 0);
        QVERIFY(!u.db().inTransaction());

        // No number at all: told apart from other failures.
        u.db().execute(QStringLiteral("delete from KontingentZuVorgang where ID_VG = 4"));
        // With Vorgaenge renamed, no trip number can be drawn. The copy must then throw
        // VorgangsnummerFehler instead of DbError, and still leave nothing behind.
        u.db().execute(QStringLiteral("alter table Vorgaenge rename to VorgaengeWeg"));
        QVERIFY_THROWS_EXCEPTION(VorgangsnummerFehler, VorgangKopieren(1));
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), 0);
        QVERIFY(!u.db().inTransaction());
    }

    // A trip number is drawn past every row that carries one: a deleted
    // trip's leftovers are never taken over by a new trip or a copy.
    void numberPassesEveryRowCarryingOne_data() {
        QTest::addColumn<QString>("rest");
        QTest::newRow("plan object") << "update GastroObjekte set ID_VG = 50 where ID_VG = 3";
        QTest::newRow("contingent") << "update KontingentZuVorgang set ID_VG = 50 where ID_VG = 3";
        // Moves the assignment row with the highest trip number to 50, whatever that number is in
        // the demo data.
        QTest::newRow("assignment") << "update KundenZuVorgangsObjekt set ID_VG = 50 where ID_VG = "
                                       "(select max(ID_VG) from KundenZuVorgangsObjekt)";
        // Only the key and ID_VG are set; the row exists solely to carry trip number 50.
        QTest::newRow("document position") << "insert into Artikelpositionen (ID_Artikelpositionen, ID_VG) values (900, 50)";
        QTest::newRow("preview position")
            << "insert into ArtikelpositionenVorschau (ID_Artikelpositionen, ID_VG) values (900, 50)";
        QTest::newRow("cash entry") << "insert into Kassenbuch (Firma, ID, WirtschaftsJahr, ID_VG) values (1, 900, 2026, 50)";
    }
    void numberPassesEveryRowCarryingOne() {
        QFETCH(QString, rest);
        TestUmgebung u(Daten::Demo);
        // Demo trips are 1 to 3, so 4 is expected before the extra row is written.
        QCOMPARE(NeueVorgangsnummer(), 4);
        u.db().execute(rest);
        QCOMPARE(NeueVorgangsnummer(), 51);
    }

    // Deleting trip 3 keeps its plan objects, as the deletes test shows. Because of those
    // leftovers the copy still gets 4 rather than 3, and its plan-object and contingent counts
    // match trip 1 exactly. Trip 3's leftovers are therefore not taken over.
    void copyAfterTheHighestTripWasDeleted() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 1"));
        const int zeilen = u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 1"));
        QVERIFY(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 3")) > 0);
        VorgangLoeschen(3);
        const int neu = VorgangKopieren(1);
        QCOMPARE(neu, 4);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 4")), objekte);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 4")), zeilen);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 4")), 0);
        // A new trip after it does not take the deleted one's number either.
        QCOMPARE(NeueVorgangsnummer(), 5);
    }

    // Handing an article to a trip's contingent copies its name, three prices, purchase price and
    // VAT. It sets both quantities to 1, both availabilities to 0, DatumZeit to the scripted clock
    // and Tischtyp to -17.
    void articleHandedToTheContingent() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
        const TArtikelDaten dz = ArtikelDatenLesen(QStringLiteral("DZ-HP"));
        QVERIFY(dz.Gefunden);
        QVERIFY(KontingentArtikelAufnehmen(9, dz));
        QSqlQuery q = u.db().query(QStringLiteral("select Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, "
                                                  "Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp "
                                                  "from KontingentZuVorgang where ID_VG = 9 and Artikel = 'DZ-HP'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), dz.Name_AR);
        QCOMPARE(q.value(1).toDouble(), dz.Preis[0]);
        QCOMPARE(q.value(2).toDouble(), dz.Preis[1]);
        QCOMPARE(q.value(3).toDouble(), dz.Preis[2]);
        QCOMPARE(q.value(4).toDouble(), dz.Einkaufspreis);
        QCOMPARE(q.value(5).toInt(), dz.MWST);
        QCOMPARE(q.value(6).toDouble(), 1.0);
        QCOMPARE(q.value(7).toDouble(), 1.0);
        QCOMPARE(q.value(8).toDouble(), 0.0);
        QCOMPARE(q.value(9).toDouble(), 0.0);
        QCOMPARE(toDateTime(q.value(10)), s.clock);
        QCOMPARE(q.value(11).toInt(), -17);
        q.finish();

        // Handed over again: no key error, the row stays as the user left it,
        // and a surrounding transaction goes on (PostgreSQL would abort it
        // after a failed insert).
        u.db().execute(QStringLiteral("update KontingentZuVorgang set Verfuegbar = 5, Preis1 = 1 where ID_VG = 9"));
        {
            // Both hand-overs run inside one transaction. The refused duplicate must not stop the
            // following KURTAXE insert or the commit, which the count of 2 afterwards confirms.
            Transaction t(u.db());
            // A second hand-over of the same article to the same trip returns false and leaves the
            // user's Verfuegbar 5 and Preis1 1 untouched.
            QVERIFY(!KontingentArtikelAufnehmen(9, dz));
            QVERIFY(KontingentArtikelAufnehmen(9, ArtikelDatenLesen(QStringLiteral("KURTAXE"))));
            t.commit();
        }
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 9")), 2);
        QCOMPARE(u.db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 9 and Artikel = 'DZ-HP'")).toDouble(), 5.0);
        QCOMPARE(u.db().scalar(QStringLiteral("select Preis1 from KontingentZuVorgang where ID_VG = 9 and Artikel = 'DZ-HP'")).toDouble(), 1.0);
        // The same article on another trip is a row of its own.
        QVERIFY(KontingentArtikelAufnehmen(8, dz));
        // An article that was not found is not quietly skipped; the hand-over throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, KontingentArtikelAufnehmen(9, ArtikelDatenLesen(QStringLiteral("GIBTSNICHT"))));
    }

    // Each new plan object of a type adds 1 to Verfuegbar for each distinct known article of that
    // type, creating rows as needed. The return value is the number of articles handled.
    void planObjectsRaiseAvailability() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        // A type carrying GALA twice, KURTAXE, an unknown article and an empty field.
        u.db().execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5) "
                                      "values (6, 'Testtisch', 'GALA', 'KURTAXE', 'GIBTSNICHT', 'GALA', '')"));
        // Three objects each return 2: GALA and KURTAXE. The repeated GALA, the unknown article
        // and the empty field add nothing, so each availability ends at 3, not 6.
        for (int objekt = 0; objekt < 3; ++objekt)
            QCOMPARE(KontingentFuerNeuesObjekt(9, 6), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KontingentZuVorgang where ID_VG = 9")), 2);
        const TArtikelDaten gala = ArtikelDatenLesen(QStringLiteral("GALA"));
        QSqlQuery q = u.db().query(QStringLiteral("select Artikel, Verfuegbar, Tischtyp, Name, Preis1, Einkaufspreis, MWST, Menge1, Menge2, "
                                                  "VerfuegbarVorlage from KontingentZuVorgang where ID_VG = 9 order by Artikel"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("GALA"));
        QCOMPARE(q.value(1).toDouble(), 3.0);
        // The row created for the type's first article gets Tischtyp 6, the type number. The
        // KURTAXE row below gets -17.
        QCOMPARE(q.value(2).toInt(), 6); // the first article is invoiced with the type
        QCOMPARE(q.value(3).toString(), gala.Name_AR);
        QCOMPARE(q.value(4).toDouble(), gala.Preis[0]);
        QCOMPARE(q.value(5).toDouble(), gala.Einkaufspreis);
        QCOMPARE(q.value(6).toInt(), gala.MWST);
        QCOMPARE(q.value(7).toDouble(), 1.0);
        QCOMPARE(q.value(8).toDouble(), 1.0);
        QCOMPARE(q.value(9).toDouble(), 0.0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("KURTAXE"));
        QCOMPARE(q.value(1).toDouble(), 3.0);
        QCOMPARE(q.value(2).toInt(), -17); // the others are not
        q.finish();

        // A row the user added keeps its own type and counts on.
        QVERIFY(KontingentArtikelAufnehmen(8, gala));
        // Trip 8 already had a user-added GALA row with Verfuegbar 0 and Tischtyp -17. The plan
        // object raises it to 1 but keeps its Tischtyp.
        QCOMPARE(KontingentFuerNeuesObjekt(8, 6), 2);
        QCOMPARE(u.db().scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = 8 and Artikel = 'GALA'")).toDouble(), 1.0);
        QCOMPARE(u.db().scalar(QStringLiteral("select Tischtyp from KontingentZuVorgang where ID_VG = 8 and Artikel = 'GALA'")).toInt(), -17);
        // An unknown type adds nothing.
        QCOMPARE(KontingentFuerNeuesObjekt(9, 99), 0);
    }

    // Deleting a trip removes only its Vorgaenge row and leaves its plan objects. It writes a
    // Protokoll entry, which is why BenutzerName is set first.
    void deletes() {
        TestUmgebung u(Daten::Demo);
        Sitzung.BenutzerName = QStringLiteral("admin");
        const int objekte = u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2"));
        VorgangLoeschen(2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgaenge where ID_VG = 2")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 2")), objekte);
        QCOMPARE(u.db().scalar(QStringLiteral("select Aufzeichnung from Protokoll")).toString(), QStringLiteral("Vorgang gelöscht: 2"));

        // Leaves only types 1 and 2, so deleting 2 succeeds and deleting 1 is refused because one
        // type must always remain.
        u.db().execute(QStringLiteral("delete from Vorgangstypen where Vorgangstyp > 2"));
        QVERIFY(VorgangstypLoeschen(2));
        QVERIFY(!VorgangstypLoeschen(1)); // the last one stays
        QCOMPARE(u.anzahl(QStringLiteral("select * from Vorgangstypen")), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Protokoll where Aufzeichnung = 'Vorgangstyp gelöscht: 2'")), 1);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file is included here for
// QTEST_MAIN to build a main that runs every slot.
QTEST_MAIN(tst_vorgang_logik)
#include "tst_vorgang_logik.moc"
