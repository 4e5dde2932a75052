// Customers on plan objects: a customer sits on an object once, may sit on
// several, counts per tab; the red rule; the invoice that makes removing a
// customer a question.
#include "plan/belegung_logik.h"
#include "plan/objekt_logik.h"
#include "plan/plandokument.h"
#include "support/testumgebung.h"
#include "trips/vorgang_logik.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// plan() and status() write and read ID_VG 3 literally, so this constant must stay 3.
constexpr int Reise = 3;

// Trip 3: seat 5 on tab 1 (type 1, red at two customers), room 5 on tab 2
// (type 2, no red rule), seat 6 already yellow.
void plan(Connection& c) {
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (3, 'Reise')"));
    // Type 1 turns red once 2 customers sit on an object. Type 2 has the rule switched off
    // (BeiXKundenAufRot 0).
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, BeiXKundenAufRot, AnzahlRotKunden) "
                             "values (1, 'Busplatz', 2, 1, 2)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, BeiXKundenAufRot, AnzahlRotKunden) "
                             "values (2, 'Zimmer', 1, 0, 1)"));
    // Each tuple is tab, object number, type and status. Seat 6 starts with status 2, the yellow
    // the tests expect to survive.
    for (auto [ort, nr, typ, status] : {std::tuple{1, 5, 1, 0}, {2, 5, 2, 0}, {1, 6, 1, 2}})
        c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Status) values (3, :o, :n, :t, :s)"),
                  {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}, {QStringLiteral("t"), typ}, {QStringLiteral("s"), status}});
}

int status(Connection& c, int ort, int nr) {
    return c.scalar(QStringLiteral("select Status from GastroObjekte where ID_VG = 3 and Ort =:o and Tischnummer =:n"),
                    {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}})
        .toInt();
}

// Firm 1 on the given tab and object; the last two fields stay -1, and the write test shows the
// customer's own number is then stored as invoice recipient.
TZuordnung auf(int ort, int nr, int kunde) { return {1, Reise, ort, nr, kunde, -1, -1}; }

} // namespace

class tst_belegung_logik : public QObject {
    Q_OBJECT
private slots:
    void einKundeProObjektAberAufMehreren() {
        TestUmgebung u;
        plan(u.db());
        QVERIFY(ZuordnungHinzufuegen(auf(1, 5, 40)));
        // The same customer on the same object a second time is refused.
        QVERIFY(!ZuordnungHinzufuegen(auf(1, 5, 40)));
        // The same customer on an object of another tab is accepted, and each tab counts him once.
        QVERIFY(ZuordnungHinzufuegen(auf(2, 5, 40)));
        QCOMPARE(AnzahlKundenAufObjekt(1, Reise, 1, 5), 1);
        QCOMPARE(AnzahlKundenAufLasche(1, Reise, 1), 1);
        QCOMPARE(AnzahlKundenAufLasche(1, Reise, 2), 1);
        // The argument order is firm, trip, tab, customer, then object number. The result is the
        // number of rows removed: 1, then 0 once nothing is left.
        QCOMPARE(ZuordnungLoeschen(1, Reise, 1, 40, 5), 1);
        QCOMPARE(ZuordnungLoeschen(1, Reise, 1, 40, 5), 0);
        QCOMPARE(AnzahlKundenAufLasche(1, Reise, 1), 0);
        QCOMPARE(AnzahlKundenAufLasche(1, Reise, 2), 1);
    }

    void schreibenSetztEigeneNummerAlsRechnungsempfaenger() {
        TestUmgebung u;
        plan(u.db());
        ZuordnungSchreiben(auf(1, 5, 40));
        QCOMPARE(u.db().scalar(QStringLiteral("select Rechnungsempfaenger from KundenZuVorgangsObjekt where Kunde = 40")).toInt(), 40);
        TZuordnung z = auf(1, 5, 40);
        z.Rechnungsempfaenger = 77;
        z.Vermittler = 12;
        // A second write for the same customer and object updates the one existing row, which is
        // why only one row follows.
        ZuordnungSchreiben(z);
        QSqlQuery q = u.db().query(QStringLiteral("select Rechnungsempfaenger, Vermittler from KundenZuVorgangsObjekt"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 77);
        QCOMPARE(q.value(1).toInt(), 12);
        QVERIFY(!q.next());
    }

    void rotAbDemZweitenKundenUndBleibtRot() {
        TestUmgebung u;
        plan(u.db());
        ZuordnungHinzufuegen(auf(1, 5, 40));
        // One customer is below the type's limit of 2, so the check answers false and the status
        // stays normal.
        QVERIFY(!ObjektRotPruefenDaten(1, Reise, 1, 5));
        QCOMPARE(status(u.db(), 1, 5), StatusNormal);
        ZuordnungHinzufuegen(auf(1, 5, 41));
        // The second customer reaches the limit of 2, so the check answers true and writes
        // StatusRot.
        QVERIFY(ObjektRotPruefenDaten(1, Reise, 1, 5));
        QCOMPARE(status(u.db(), 1, 5), StatusRot);
        ZuordnungLoeschen(1, Reise, 1, 41, 5);
        // The check now answers false but does not reset the stored status, which stays red.
        QVERIFY(!ObjektRotPruefenDaten(1, Reise, 1, 5));
        QCOMPARE(status(u.db(), 1, 5), StatusRot);
        // No rule on the room, a yellow seat keeps its status, a missing object is no error.
        ZuordnungHinzufuegen(auf(2, 5, 40));
        ZuordnungHinzufuegen(auf(1, 6, 40));
        ZuordnungHinzufuegen(auf(1, 6, 41));
        // The room's type has the rule switched off, so one customer there never turns it red.
        QVERIFY(!ObjektRotPruefenDaten(1, Reise, 2, 5));
        QVERIFY(!ObjektRotPruefenDaten(1, Reise, 1, 6));
        // Seat 6 reaches two customers, yet the check answers false and the yellow status is kept.
        QCOMPARE(status(u.db(), 1, 6), StatusGelb);
        // Object 99 has no row in GastroObjekte, and the check just answers false.
        QVERIFY(!ObjektRotPruefenDaten(1, Reise, 1, 99));
    }

    void rechnungDesKundenImVorgang() {
        TestUmgebung u;
        plan(u.db());
        // Inserts an article position for firm 1 with a given trip, invoice number, status and
        // customer, with period 2026 and no offer.
        auto position = [&](int id, int vg, int nr, int status, int kunde) {
            u.db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, ID_VG, Periode_re, Rechnung_nr, "
                                          "Periode_an, Angebot_nr, Status, Kunde) values (:i, 1, :v, 2026, :n, 0, 0, :s, :k)"),
                           {{QStringLiteral("i"), id}, {QStringLiteral("v"), vg}, {QStringLiteral("n"), nr}, {QStringLiteral("s"), status}, {QStringLiteral("k"), kunde}});
        };
        position(1, Reise, 0, 50, 40);  // no invoice number
        position(2, Reise, 8, 10, 40);  // not stored
        position(3, 4, 9, 50, 40);      // another trip
        // None of the three positions counts (number 0, status 10, trip 4), so the answer is 0.
        QCOMPARE(RechnungZumKundenImVorgang(1, Reise, 40), 0);
        position(4, Reise, 12, 50, 40);
        // Position 4 has status 50, number 12 and trip 3, so its number is returned.
        QCOMPARE(RechnungZumKundenImVorgang(1, Reise, 40), 12);
        // Firm 2 has no positions, since all were stored under firm 1.
        QCOMPARE(RechnungZumKundenImVorgang(2, Reise, 40), 0);
        // The lines of the question are separated by two carriage returns.
        QCOMPARE(RechnungVorhandenFrage(12), QStringLiteral("Es existiert eine Rechnung mit Nr 12 zum Kunden\r\rKunde wirklich entfernen?"));
    }
};

QTEST_MAIN(tst_belegung_logik)
#include "tst_belegung_logik.moc"
