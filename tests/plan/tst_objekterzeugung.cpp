// Creating plan objects without the dialog: the checks of the typed
// number, the object row, the contingent rows a type carries, rows of
// objects, and that a failure anywhere leaves nothing behind.
#include "plan/objekterzeugung_logik.h"
#include "plan/objekttypen_logik.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Exercises the plan's object creation functions directly against the test database, with no
// dialog involved. Each test builds a trip with `reise`, creates objects through ObjektHinzufuegen
// or ReiheAnlegen, then reads GastroObjekte and KontingentZuVorgang back through `objektnummern`
// and `kontingent` to compare plain strings and numbers. The TestUmgebung and ScriptedSeams that
// every database test sets up first supply the connection and the scripted clock. Reise and Typ
// have to equal the trip id 7 and the type id 4 that the helpers' SQL writes literally, or the
// lookups miss.
constexpr int Reise = 7;
constexpr int Typ = 4;

// The three sales prices step up by one from `preis` and the purchase price is half of it, with
// MWST fixed at 2. For preis 80 this gives 80, 81, 82 and 40, the values
// aNewContingentRowTakesTheArticlesValues expects to be copied.
void artikel(Connection& c, const QString& code, const QString& name, double preis) {
    c.execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR, Preis1, Preis2, Preis3, Einkaufspreis, MWST) "
                             "values (:a, :n, :p, :p2, :p3, :ek, 2)"),
              {{QStringLiteral("a"), code},
               {QStringLiteral("n"), name},
               {QStringLiteral("p"), preis},
               {QStringLiteral("p2"), preis + 1},
               {QStringLiteral("p3"), preis + 2},
               {QStringLiteral("ek"), preis / 2}});
}

// A trip, three articles and type 4 "Doppelzimmer" carrying `artikelDesTyps`
// (Artikel1 .. Artikel5; missing ones stay empty).
void reise(Connection& c, const QStringList& artikelDesTyps, int format = FormatGross) {
    // The trip id is written literally and must stay equal to Reise.
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (7, 'Testreise')"));
    artikel(c, QStringLiteral("DZ"), QStringLiteral("Doppelzimmer mit Frühstück"), 80);
    artikel(c, QStringLiteral("KT"), QStringLiteral("Kurtaxe"), 2.5);
    // "dz" differs from "DZ" only in case, so a case-insensitive article lookup would pick the
    // wrong row.
    artikel(c, QStringLiteral("dz"), QStringLiteral("Doppelzimmer klein geschrieben"), 70);
    // All five slot parameters are always bound. Entries past the end of artikelDesTyps bind
    // QStringList::value's default-constructed QString.
    Params p{{QStringLiteral("t"), Typ}, {QStringLiteral("f"), format}};
    for (int i = 0; i < 5; ++i)
        p.set(QStringLiteral("a%1").arg(i + 1), artikelDesTyps.value(i));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, Artikel1, Artikel2, "
                             "Artikel3, Artikel4, Artikel5) values (:t, 'Doppelzimmer', :f, 255, :a1, :a2, :a3, :a4, :a5)"),
              p);
}

// The trip's contingent as "Artikel|Verfuegbar|Tischtyp", by article.
QStringList kontingent(Connection& c) {
    // The rows come back ordered by Artikel, so each test's expected list has to be written in
    // that order.
    QSqlQuery q = c.query(QStringLiteral("select Artikel, Verfuegbar, Tischtyp from KontingentZuVorgang where ID_VG = 7 order by Artikel"));
    QStringList zeilen;
    while (q.next())
        zeilen << QStringLiteral("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toDouble()).arg(q.value(2).toInt());
    return zeilen;
}

// Reads trip 7's object numbers on tab `ort` (default 1) in ascending order, so a test can compare
// them to a literal list.
QList<int> objektnummern(Connection& c, int ort = 1) {
    QSqlQuery q = c.query(QStringLiteral("select Tischnummer from GastroObjekte where ID_VG = 7 and Ort =:o order by Tischnummer"),
                          {{QStringLiteral("o"), ort}});
    QList<int> n;
    while (q.next())
        n << q.value(0).toInt();
    return n;
}

// Makes every write to the contingent fail, as a refusing server would,
// after the object row has been written.
void kontingentSperren(Connection& c) {
    // Uses two trigger dialects. Postgres needs a trigger function that raises an exception. The
    // other branch uses SQLite's RAISE(ABORT) inside the trigger body.
    if (TestUmgebung::postgres()) {
        c.execute(QStringLiteral("create function kontingent_gesperrt() returns trigger as $$ begin "
                                 "raise exception 'Kontingent gesperrt'; end $$ language plpgsql"));
        // Both insert and update are blocked, because an add either creates a contingent row or
        // counts an existing one up.
        c.execute(QStringLiteral("create trigger gesperrt before insert or update on KontingentZuVorgang "
                                 "for each row execute function kontingent_gesperrt()"));
    } else {
        c.execute(QStringLiteral("create trigger gesperrt_i before insert on KontingentZuVorgang begin "
                                 "select raise(abort, 'Kontingent gesperrt'); end"));
        c.execute(QStringLiteral("create trigger gesperrt_u before update on KontingentZuVorgang begin "
                                 "select raise(abort, 'Kontingent gesperrt'); end"));
    }
}

} // namespace

// Each slot makes its own TestUmgebung, so no test sees rows another test wrote.
class tst_objekterzeugung : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the typed text, a type id (-1 for none), the expected message (empty when the
    // number is accepted) and whether the error points at the number field.
    void checksTheTypedNumberInTheDialogsOrder_data() {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("meldung"); // empty: accepted
        QTest::addColumn<bool>("aufNummer");
        QTest::newRow("1000") << "1000" << Typ << "" << false;
        // Blanks around the number are accepted; the check below compares against
        // trimmed().toInt().
        QTest::newRow("1 with blanks") << " 1 " << Typ << "" << false;
        QTest::newRow("1001") << "1001" << Typ << objekttexte::NummerAusserhalb << true;
        QTest::newRow("0") << "0" << Typ << objekttexte::NummerAusserhalb << true;
        QTest::newRow("-3") << "-3" << Typ << objekttexte::NummerAusserhalb << true;
        QTest::newRow("12a") << "12a" << Typ << objekttexte::KeineErlaubteZahl << true;
        QTest::newRow("empty") << "" << Typ << objekttexte::KeineErlaubteZahl << true;
        // The number is checked for a whole number before the type, the type before the range.
        QTest::newRow("12a, no type") << "12a" << -1 << objekttexte::KeineErlaubteZahl << true;
        // 5000 is out of range, but with no type the type error comes first and does not point at
        // the number field.
        QTest::newRow("5000, no type") << "5000" << -1 << objekttexte::KeinObjekttyp << false;
    }
    // An accepted number must be returned as its integer. A refused one must throw
    // ObjektEingabeFehler with the row's message and field. A row that expects a message but gets
    // a value fails at the QVERIFY2.
    void checksTheTypedNumberInTheDialogsOrder() {
        QFETCH(QString, nummer);
        QFETCH(int, typ);
        QFETCH(QString, meldung);
        QFETCH(bool, aufNummer);
        try {
            const int n = ObjektEingabePruefen(nummer, typ);
            QVERIFY2(meldung.isEmpty(), "accepted a number it should refuse");
            QCOMPARE(n, nummer.trimmed().toInt());
        } catch (const ObjektEingabeFehler& f) {
            QCOMPARE(f.message(), meldung);
            QCOMPARE(f.feld() == ObjektEingabeFehler::Feld::Nummer, aufNummer);
        }
        // Pins the message text exactly, carriage returns included, so any edit to it shows up
        // here.
        QCOMPARE(objekttexte::KeineErlaubteZahl, QStringLiteral("keine erlaubte Zahl!\r\rObjektnummer muß zwischen 1 un 1000 sein!"));
    }

    // A single add returns the number, the type's format and a start position. The stored row
    // takes its Titel from the type's Bezeichnung.
    void writesTheObjectRowAndWhereItAppears() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db(), {});
        const TNeuesObjekt gross = ObjektHinzufuegen(Reise, 2, 1000, Typ);
        QCOMPARE(gross.Tischnummer, 1000);
        QCOMPARE(gross.Format, FormatGross);
        QCOMPARE(gross.Position, QPoint(7, 78));
        QSqlQuery q = u.db().query(QStringLiteral("select ID_TypNr, Titel, XPosition, YPosition, XPositionMobile, YPositionMobile, "
                                                  "Status, Gesperrt, Geblockt, GuthabenAktiv, Guthaben from GastroObjekte "
                                                  "where ID_VG = 7 and Ort = 2 and Tischnummer = 1000"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), Typ);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Doppelzimmer")); // the type's name
        // Columns 2 to 10 run from XPosition to Guthaben. The stored positions stay 0 even though
        // the returned Position is (7, 78).
        for (int i = 2; i < 11; ++i)
            QCOMPARE(q.value(i).toDouble(), 0.0);
        // Ends the open select before the update below runs on the same connection.
        q.finish();

        // A small type's object appears at the top left corner.
        u.db().execute(QStringLiteral("update GastroObjektTypen set Format = 2"));
        QCOMPARE(ObjektHinzufuegen(Reise, 2, 1, Typ).Position, QPoint(0, 0));
        // Object 1 sorts ahead of 1000 on tab 2.
        QCOMPARE(objektnummern(u.db(), 2), (QList<int>{1, 1000}));
    }

    // Each row gives the type's article slots, the contingent rows present before, how many
    // objects are added one at a time on tab 1, and the contingent expected afterwards.
    void carriesTheTypesArticlesIntoTheContingent_data() {
        QTest::addColumn<QStringList>("artikelDesTyps");
        QTest::addColumn<QStringList>("vorher"); // contingent rows "Artikel|Verfuegbar|Tischtyp"
        QTest::addColumn<int>("objekte");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("three objects, one new row") << QStringList{"DZ"} << QStringList{} << 3 << QStringList{"DZ|3|4"};
        // DZ sits in two slots and two objects are added, so it counts 2 × 2 = 4.
        QTest::newRow("same article twice counts twice")
            << QStringList{"DZ", "DZ"} << QStringList{} << 2 << QStringList{"DZ|4|4"};
        // A type with no articles leaves an existing row of another article untouched.
        QTest::newRow("no articles") << QStringList{} << QStringList{"KT|5|-17"} << 2 << QStringList{"KT|5|-17"};
        QTest::newRow("only the first article's row has the type")
            << QStringList{"DZ", "KT"} << QStringList{} << 1 << QStringList{"DZ|1|4", "KT|1|-17"};
        QTest::newRow("blank and unknown articles skipped, Artikel5 carried")
            << QStringList{"  ", "GIBTSNICHT", "", "", " KT "} << QStringList{} << 1 << QStringList{"KT|1|-17"};
        QTest::newRow("existing row counts on and keeps its type")
            << QStringList{"DZ"} << QStringList{"DZ|5|-17"} << 1 << QStringList{"DZ|6|-17"};
        QTest::newRow("the code is matched with its case")
            << QStringList{"DZ"} << QStringList{"dz|5|-17"} << 1 << QStringList{"DZ|1|4", "dz|5|-17"};
    }
    void carriesTheTypesArticlesIntoTheContingent() {
        QFETCH(QStringList, artikelDesTyps);
        QFETCH(QStringList, vorher);
        QFETCH(int, objekte);
        QFETCH(QStringList, nachher);
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db(), artikelDesTyps);
        // Each "Artikel|Verfuegbar|Tischtyp" string is split on '|' and inserted as a row named
        // 'vorher'.
        for (const QString& z : vorher) {
            const QStringList f = z.split(QLatin1Char('|'));
            u.db().execute(QStringLiteral("insert into KontingentZuVorgang (ID_VG, Artikel, Name, Verfuegbar, Tischtyp) "
                                          "values (7, :a, 'vorher', :v, :t)"),
                           {{QStringLiteral("a"), f[0]}, {QStringLiteral("v"), f[1].toInt()}, {QStringLiteral("t"), f[2].toInt()}});
        }
        // Objects are numbered 1 to `objekte`, one ObjektHinzufuegen call each.
        for (int n = 1; n <= objekte; ++n)
            ObjektHinzufuegen(Reise, 1, n, Typ);
        QCOMPARE(kontingent(u.db()), nachher);
    }

    // A newly created contingent row copies name, prices, purchase price and MWST from the article
    // master. Menge1 and Menge2 start at 1 and VerfuegbarVorlage at 0.
    void aNewContingentRowTakesTheArticlesValues() {
        TestUmgebung u;
        ScriptedSeams s;
        // The fixed scripted clock lets DatumZeit be compared exactly.
        s.clock = QDateTime(QDate(2027, 5, 4), QTime(9, 30));
        reise(u.db(), {QStringLiteral("DZ")});
        ObjektHinzufuegen(Reise, 1, 1, Typ);
        QSqlQuery q = u.db().query(QStringLiteral("select Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, "
                                                  "VerfuegbarVorlage, DatumZeit from KontingentZuVorgang where ID_VG = 7"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Doppelzimmer mit Frühstück"));
        QCOMPARE(q.value(1).toDouble(), 80.0);
        QCOMPARE(q.value(2).toDouble(), 81.0);
        QCOMPARE(q.value(3).toDouble(), 82.0);
        QCOMPARE(q.value(4).toDouble(), 40.0);
        QCOMPARE(q.value(5).toInt(), 2);
        QCOMPARE(q.value(6).toDouble(), 1.0);
        QCOMPARE(q.value(7).toDouble(), 1.0);
        QCOMPARE(q.value(8).toDouble(), 0.0);
        QCOMPARE(toDateTime(q.value(9)), s.clock);
    }

    // Object row and contingent are written together or not at all.
    void aFailureLeavesNothingHalfWritten() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db(), {QStringLiteral("DZ"), QStringLiteral("KT")});
        // Object 5 on tab 1 produces DZ|1|4 and KT|1|-17; the checks that follow compare against
        // these.
        ObjektHinzufuegen(Reise, 1, 5, Typ);

        // The same number on the same tab: refused by the key, the contingent unchanged.
        try {
            // The second object 5 on tab 1 is expected to be refused by the table's key.
            ObjektHinzufuegen(Reise, 1, 5, Typ);
            QFAIL("a second object 5 on tab 1 was stored");
        } catch (const ObjektErzeugenFehler& f) {
            QCOMPARE(f.message(), QStringLiteral("Das Objekt konnte nicht erzeugt werden!"));
            // Besides the fixed user message, the exception carries the database's own error text.
            QVERIFY(!f.datenbankFehler().isEmpty());
        }
        // The refused attempt adds nothing to either article's count.
        QCOMPARE(kontingent(u.db()), (QStringList{"DZ|1|4", "KT|1|-17"}));
        // The same number on another tab is another object.
        ObjektHinzufuegen(Reise, 2, 5, Typ);

        // The contingent refuses: the object row goes too.
        kontingentSperren(u.db());
        // The trigger fires after the object row for 6 is written. The rollback removes that row,
        // so only 5 is left on tab 1.
        QVERIFY_THROWS_EXCEPTION(ObjektErzeugenFehler, ObjektHinzufuegen(Reise, 1, 6, Typ));
        QCOMPARE(objektnummern(u.db()), QList<int>{5});
        // The failed add must not leave a transaction open on the connection.
        QVERIFY(!u.db().inTransaction());

        // A type deleted meanwhile: nothing is written.
        QVERIFY_THROWS_EXCEPTION(ObjektErzeugenFehler, ObjektHinzufuegen(Reise, 1, 7, 99));
        // An unknown type id 99 throws ObjektErzeugenFehler, not an input error, and writes no
        // object.
        QCOMPARE(objektnummern(u.db()), QList<int>{5});
    }

    // The default direction steps right: object k (counting from 0) stands at start.x + k ×
    // abstand, so the 50th is at 20 + 49 × 40 = 1980.
    void laysOutARowInOneTransaction() {
        TestUmgebung u;
        ScriptedSeams s;
        reise(u.db(), {QStringLiteral("DZ"), QStringLiteral("KT")});
        TObjektreihe r;
        r.von = 1;
        r.bis = 50;
        r.typ = Typ;
        r.start = QPoint(20, 100);
        r.abstand = 40;
        const QList<TNeuesObjekt> neu = ReiheAnlegen(Reise, 1, r);
        QCOMPARE(neu.size(), 50);
        QCOMPARE(neu.first().Position, QPoint(20, 100));
        QCOMPARE(neu.last().Tischnummer, 50);
        QCOMPARE(neu.last().Position, QPoint(20 + 49 * 40, 100));
        QCOMPARE(objektnummern(u.db()).size(), 50);
        // Counted as fifty single adds.
        QCOMPARE(kontingent(u.db()), (QStringList{"DZ|50|4", "KT|50|-17"}));
        // The row stores where its objects stand.
        QCOMPARE(u.db().scalar(QStringLiteral("select XPosition from GastroObjekte where ID_VG = 7 and Tischnummer = 3")).toInt(), 100);

        r.richtung = TObjektreihe::Richtung::Runter;
        // Runter steps along y instead: index 2 gives (20, 100 + 2 × 40) = (20, 180).
        QCOMPARE(ReihenPosition(r, 2), QPoint(20, 180));

        // A row that runs into a taken number writes none of its objects.
        r.von = 48;
        // 48 to 60 overlaps the taken 48, 49 and 50, so the whole row fails and both counts stay
        // at 50.
        r.bis = 60;
        QVERIFY_THROWS_EXCEPTION(ObjektErzeugenFehler, ReiheAnlegen(Reise, 1, r));
        QCOMPARE(objektnummern(u.db()).size(), 50);
        QCOMPARE(kontingent(u.db()), (QStringList{"DZ|50|4", "KT|50|-17"}));

        // Refused before anything is written.
        const auto abgelehnt = [&](TObjektreihe falsch) {
            try {
                ReiheAnlegen(Reise, 2, falsch);
            } catch (const ObjektEingabeFehler& f) {
                return f.message();
            }
            return QString();
        };
        r.von = 10;
        // von greater than bis is refused as reversed.
        r.bis = 9;
        QCOMPARE(abgelehnt(r), objekttexte::ReiheVerkehrt);
        // 1001 is past the largest allowed number, 1000.
        r.bis = 1001;
        QCOMPARE(abgelehnt(r), objekttexte::NummerAusserhalb);
        // The last object would stand at 100 + 73 * 40 = 3020: off the plan.
        r.bis = 83;
        QCOMPARE(abgelehnt(r), objekttexte::ReiheZuLang);
        r.bis = 12;
        r.typ = -1;
        // A valid range with no type still fails on the type.
        QCOMPARE(abgelehnt(r), objekttexte::KeinObjekttyp);
        QCOMPARE(objektnummern(u.db(), 2), QList<int>{});
    }

    void nextTypeNumber() {
        TestUmgebung u;
        u.db().execute(QStringLiteral("delete from GastroObjektTypen"));
        // With no types left, numbering starts at 1.
        QCOMPARE(NeueObjekttypnummer(), 1);
        u.db().execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung) values (7, 'Sitz')"));
        u.db().execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung) values (3, 'Tisch')"));
        // The next number follows the highest id (7 + 1 = 8), not the row count of 2.
        QCOMPARE(NeueObjekttypnummer(), 8);
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_objekterzeugung)
#include "tst_objekterzeugung.moc"
