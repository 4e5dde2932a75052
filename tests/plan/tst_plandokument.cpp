// The plan document of a trip: what it loads, the signals it gives, moves
// that stay in the document until one saving transaction, status changes
// and deletes that are written at once, and undoing them when the database
// has moved on.
#include "core/sitzung.h"
#include "plan/objekt_logik.h"
#include "plan/plandokument.h"
#include "support/testumgebung.h"

#include <QSignalSpy>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Every helper query below names trip 7 directly, so this constant and those queries must change
// together.
constexpr int Reise = 7;
const TObjektSchluessel Sitz{1, 1};    // large, two customers of company 1
const TObjektSchluessel Platz{1, 2};   // small, stored at a negative left
const TObjektSchluessel Buehne{1, 3};  // a type of format 3: never drawn
const TObjektSchluessel Verwaist{2, 1}; // names a type that does not exist

// Inserts one object row: the mobile positions, the status flags and a balance of 2.5 are the same
// for every object, and the load test reads that 2.5 back as Guthaben.
void objekt(Connection& c, int vg, const TObjektSchluessel& k, int typ, int x, int y, const QString& titel = QStringLiteral("Objekt")) {
    c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, "
                             "XPositionMobile, YPositionMobile, Status, Gesperrt, Geblockt, GuthabenAktiv, Guthaben) "
                             "values (:v, :o, :n, :t, :ti, :x, :y, 4, 5, 0, 0, 0, 0, 2.5)"),
              {{QStringLiteral("v"), vg},
               {QStringLiteral("o"), k.Ort},
               {QStringLiteral("n"), k.Tischnummer},
               {QStringLiteral("t"), typ},
               {QStringLiteral("ti"), titel},
               {QStringLiteral("x"), x},
               {QStringLiteral("y"), y}});
}

// Trip 7 with one object of each kind, a stranger on trip 8 and customers;
// the user whose name the protocol rows carry.
void plan(Connection& c) {
    // The protocol rows of deletes and restores carry this name, as "Anna Planer | Objekt: 1 wurde
    // gelöscht".
    Sitzung.BenutzerName = QStringLiteral("Anna Planer");
    // Trip 7 stores three picture positions, (10,20), (30,40) and (50,60); bildPosition(1) and
    // bildPosition(3) must return the first and last pair.
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, XPositionImage1, YPositionImage1, XPositionImage2, "
                             "YPositionImage2, XPositionImage3, YPositionImage3) values (7, 'Testreise', 10, 20, 30, 40, 50, 60)"));
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (8, 'Andere Reise')"));
    // Type 1 is format 1, the large format, and carries the only article text, 'DZ', which the
    // loaded object shows as Artikel[0].
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, Artikel1) "
                             "values (1, 'Doppelzimmer', 1, 13499135, 'DZ')"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe) values (2, 'Busplatz', 2, -2147483633)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe) values (3, 'Bühne', 3, 0)"));
    // A large object whose left, 2999, is the highest left that AnzeigePosition still keeps for
    // format 1.
    objekt(c, Reise, Sitz, 1, 2999, 0, QStringLiteral("Zimmer"));
    objekt(c, Reise, Platz, 2, -5, 40);
    objekt(c, Reise, Buehne, 3, 100, 100);
    // Type 9 has no row in GastroObjektTypen, so laden leaves this object out and lists it in
    // objekteOhneTyp.
    objekt(c, Reise, Verwaist, 9, 100, 100);
    // The same key on trip 8: it must never appear in a document loaded for trip 7.
    objekt(c, 8, Sitz, 1, 100, 100);
    // Three customers on Sitz: two of company 1 and one of company 2. The document counts 2 and
    // AnzahlKundenAufObjekt(2, …) counts 1, so each company's customers are counted apart.
    for (auto [firma, kunde] : {std::pair{1, 11}, {1, 12}, {2, 13}})
        c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (:f, 7, 1, 1, :k)"),
                  {{QStringLiteral("f"), firma}, {QStringLiteral("k"), kunde}});
}

// Returns every column of the row as text, with NULL kept as an invalid QVariant, or an empty list
// when there is no row. This lets a row read before a delete be compared column by column with the
// row that undo writes back.
QVariantList zeile(Connection& c, const TObjektSchluessel& k) {
    QSqlQuery q = c.query(QStringLiteral("select * from GastroObjekte where ID_VG = 7 and Ort =:o and Tischnummer =:n"),
                          {{QStringLiteral("o"), k.Ort}, {QStringLiteral("n"), k.Tischnummer}});
    QVariantList werte;
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            werte << (q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toString()));
    }
    return werte;
}

// (-999, -999) stands for a missing row, a point that none of the tests ever stores.
QPoint gespeichertePosition(Connection& c, const TObjektSchluessel& k) {
    QSqlQuery q = c.query(QStringLiteral("select XPosition, YPosition from GastroObjekte where ID_VG = 7 and Ort =:o and Tischnummer =:n"),
                          {{QStringLiteral("o"), k.Ort}, {QStringLiteral("n"), k.Tischnummer}});
    return q.next() ? QPoint(q.value(0).toInt(), q.value(1).toInt()) : QPoint(-999, -999);
}

int status(Connection& c, const TObjektSchluessel& k) {
    return c.scalar(QStringLiteral("select Status from GastroObjekte where ID_VG = 7 and Ort =:o and Tischnummer =:n"),
                    {{QStringLiteral("o"), k.Ort}, {QStringLiteral("n"), k.Tischnummer}})
        .toInt();
}

// Only the object lines of the protocol are read, oldest first, each as "Benutzer | Aufzeichnung".
QStringList protokoll(Connection& c) {
    QSqlQuery q = c.query(QStringLiteral("select Benutzer, Aufzeichnung from Protokoll where Aufzeichnung like 'Objekt:%' order by DatumZeit"));
    QStringList zeilen;
    while (q.next())
        zeilen << q.value(0).toString() + QStringLiteral(" | ") + q.value(1).toString();
    return zeilen;
}

// The first signal argument of the i-th recorded emission, read as an object key.
TObjektSchluessel schluesselAus(const QSignalSpy& spy, int i) { return spy.at(i).at(0).value<TObjektSchluessel>(); }

// Makes every update of the trips fail, as a lost connection or a refusing
// server would, after the object rows have been written.
void vorgaengeSperren(Connection& c, bool sperren) {
    // The two database backends need different trigger syntax: PostgreSQL needs a plpgsql function
    // that raises the error, while the other branch uses SQLite's raise(abort) inside the trigger
    // body.
    if (TestUmgebung::postgres()) {
        if (sperren) {
            c.execute(QStringLiteral("create function vorgaenge_gesperrt() returns trigger as $$ begin "
                                     "raise exception 'Vorgaenge gesperrt'; end $$ language plpgsql"));
            c.execute(QStringLiteral("create trigger gesperrt before update on Vorgaenge for each row execute function vorgaenge_gesperrt()"));
        } else {
            c.execute(QStringLiteral("drop trigger gesperrt on Vorgaenge"));
        }
    } else if (sperren) {
        c.execute(QStringLiteral("create trigger gesperrt before update on Vorgaenge begin select raise(abort, 'Vorgaenge gesperrt'); end"));
    } else {
        c.execute(QStringLiteral("drop trigger gesperrt"));
    }
}

} // namespace

class tst_plandokument : public QObject {
    Q_OBJECT
private slots:
    void loadsTheTripsObjectsWithTheirTypes() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        QSignalSpy geladen(&d, &TPlanDokument::geladen);
        // The document reads trip 7's objects here; until laden is called it holds no objects.
        d.laden(Reise, 1);

        QCOMPARE(geladen.count(), 1);
        // Inner join on the type: the orphan is left out but reported; trip 8 is not read.
        QCOMPARE(d.schluessel(), (QList<TObjektSchluessel>{Sitz, Platz, Buehne}));
        QCOMPARE(d.objekteOhneTyp(), QList<TObjektSchluessel>{Verwaist});
        QVERIFY(!d.objekt(Verwaist));

        const TPlanObjekt* s = d.objekt(Sitz);
        QVERIFY(s);
        QCOMPARE(s->ID_VG, Reise);
        QCOMPARE(s->Titel, QStringLiteral("Zimmer"));
        QCOMPARE(s->Bezeichnung, QStringLiteral("Doppelzimmer"));
        QCOMPARE(s->Format, FormatGross);
        QCOMPARE(s->ObjektTypFarbe, 13499135);
        QCOMPARE(s->Artikel[0], QStringLiteral("DZ"));
        QCOMPARE(s->Guthaben, 2.5);
        QCOMPARE(s->AnzahlKunden, 2); // the other company's customer does not count
        QCOMPARE(s->Position, QPoint(2999, 0));
        QCOMPARE(d.objekt(Platz)->Position, QPoint(-5, 40)); // small objects keep any stored position
        QCOMPARE(d.objekt(Platz)->AnzahlKunden, 0);
        // bildPosition takes the picture's number, 1 to 3, and returns the stored pair for that
        // picture.
        QCOMPARE(d.bildPosition(1), QPoint(10, 20));
        QCOMPARE(d.bildPosition(3), QPoint(50, 60));
        // A fresh load starts with no pending position change.
        QVERIFY(!d.positionenGeaendert());

        // The shared reader of one object follows the same join.
        const TObjektDaten gefunden = ObjektDatenLesen(Reise, 1, 1);
        QVERIFY(gefunden.Gefunden);
        QCOMPARE(gefunden.ID_TypNr, 1);
        QCOMPARE(gefunden.Format, 1);
        QCOMPARE(gefunden.Titel, QStringLiteral("Zimmer"));
        QCOMPARE(gefunden.Artikel1, QStringLiteral("DZ"));
        // A missing type and a missing number both give the same empty result: Ort -1 and
        // KeinObjekttyp.
        for (const TObjektSchluessel& k : {Verwaist, TObjektSchluessel{1, 99}}) {
            const TObjektDaten nicht = ObjektDatenLesen(Reise, k.Ort, k.Tischnummer);
            QVERIFY(!nicht.Gefunden);
            QCOMPARE(nicht.Ort, -1);
            QCOMPARE(nicht.ID_TypNr, KeinObjekttyp);
        }
        // Company 2 has exactly one customer on Sitz.
        QCOMPARE(AnzahlKundenAufObjekt(2, Reise, 1, 1), 1);
    }

    // For format 1, a stored point outside the kept range falls back to (0, 0): a left of 0 or of
    // 3000 and more does this, and so does a negative top. For format 2, any stored point is shown
    // as it is.
    void placementAndColourRules_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("gespeichert");
        QTest::addColumn<QPoint>("angezeigt");
        QTest::newRow("large in range") << 1 << QPoint(1, 2999) << QPoint(1, 2999);
        QTest::newRow("large zero, negative") << 1 << QPoint(0, -4) << QPoint(0, 0);
        QTest::newRow("large 3000 and more") << 1 << QPoint(3000, 4711) << QPoint(0, 0);
        QTest::newRow("small negative") << 2 << QPoint(-5, -7) << QPoint(-5, -7);
        QTest::newRow("small far out") << 2 << QPoint(3500, 10) << QPoint(3500, 10);
    }
    void placementAndColourRules() {
        QFETCH(int, format);
        QFETCH(QPoint, gespeichert);
        QFETCH(QPoint, angezeigt);
        QCOMPARE(AnzeigePosition(format, gespeichert.x(), gespeichert.y()), angezeigt);

        // Status colours are fixed; 0 and unknown statuses show the type's.
        QCOMPARE(ObjektFarbWert(123, 0), 123);
        QCOMPARE(ObjektFarbWert(123, 1), 0x008000);
        QCOMPARE(ObjektFarbWert(123, 2), 0x00FFFF);
        QCOMPARE(ObjektFarbWert(123, 3), 0x0000FF);
        QCOMPARE(ObjektFarbWert(123, 5), 123);

        // Dragging stops at the plan's edges: a plan 974 wide and 600 high.
        const QSize flaeche(974, 600);
        QCOMPARE(ZiehenBegrenzen(QPoint(2000, 2000), 1, flaeche), QPoint(891, 513));
        QCOMPARE(ZiehenBegrenzen(QPoint(2000, 2000), 2, flaeche), QPoint(901, 502));
        QCOMPARE(ZiehenBegrenzen(QPoint(-8, 1), 1, flaeche), QPoint(0, 2));
        QCOMPARE(ZiehenBegrenzen(QPoint(400, 300), 2, flaeche), QPoint(400, 300));
    }

    void movesStayInTheDocumentAndUndo() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        QSignalSpy geaendert(&d, &TPlanDokument::objektGeaendert);
        QSignalSpy flagge(&d, &TPlanDokument::positionenGeaendertChanged);

        // Moving two objects in one call pushes one undo step and emits objektGeaendert once per
        // object, in the order the list gives.
        d.verschieben({{Sitz, QPoint(300, 200)}, {Platz, QPoint(50, 60)}});
        QCOMPARE(d.undoStack()->count(), 1); // several objects, one step
        QCOMPARE(d.objekt(Sitz)->Position, QPoint(300, 200));
        QCOMPARE(d.objekt(Platz)->Position, QPoint(50, 60));
        QCOMPARE(geaendert.count(), 2);
        QCOMPARE(schluesselAus(geaendert, 0), Sitz);
        QCOMPARE(schluesselAus(geaendert, 1), Platz);
        QVERIFY(d.positionenGeaendert());
        // The flag signal fires once, on its change from false to true, not once per moved object.
        QCOMPARE(flagge.count(), 1);
        QCOMPARE(gespeichertePosition(u.db(), Sitz), QPoint(2999, 0)); // nothing written yet

        d.verschieben(Sitz, QPoint(300, 200)); // where it stands already: no step
        d.verschieben(TObjektSchluessel{3, 3}, QPoint(1, 1)); // unknown object: no step
        QCOMPARE(d.undoStack()->count(), 1);

        // Undo puts back the loaded positions and again emits one objektGeaendert per object, so
        // the count goes from 2 to 4.
        d.rueckgaengig();
        QCOMPARE(d.objekt(Sitz)->Position, QPoint(2999, 0));
        QCOMPARE(d.objekt(Platz)->Position, QPoint(-5, 40));
        QCOMPARE(geaendert.count(), 4);
        d.wiederholen();
        QCOMPARE(d.objekt(Sitz)->Position, QPoint(300, 200));
        QCOMPARE(d.objekt(Platz)->Position, QPoint(50, 60));
        QCOMPARE(gespeichertePosition(u.db(), Sitz), QPoint(2999, 0));
    }

    void savingWritesPositionsInOneTransaction() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        QSignalSpy gespeichert(&d, &TPlanDokument::gespeichert);

        // Without PositionenGeaendert only the pictures are written, even
        // when an object's row no longer matches the plan.
        u.db().execute(QStringLiteral("update GastroObjekte set XPosition = 77 where ID_VG = 7 and Ort = 1 and Tischnummer = 2"));
        // Only picture 2 moves here, and no object does.
        d.bildVerschieben(2, QPoint(33, 44));
        d.speichern();
        QCOMPARE(gespeichertePosition(u.db(), Platz), QPoint(77, 40));
        QCOMPARE(u.db().scalar(QStringLiteral("select XPositionImage2 from Vorgaenge where ID_VG = 7")).toInt(), 33);
        QCOMPARE(u.db().scalar(QStringLiteral("select YPositionImage2 from Vorgaenge where ID_VG = 7")).toInt(), 44);

        // A left of 0 is not written back, a top of 120 is; the small object
        // is written although it did not move (its -5 stays out); format 3
        // keeps its row.
        d.verschieben(Sitz, QPoint(0, 120));
        QVERIFY(!d.undoStack()->isClean());
        d.speichern();
        QCOMPARE(gespeichertePosition(u.db(), Sitz), QPoint(2999, 120));
        QCOMPARE(gespeichertePosition(u.db(), Platz), QPoint(77, 40));
        QCOMPARE(gespeichertePosition(u.db(), Buehne), QPoint(100, 100));
        // After a successful save the document's YPosition follows what was written.
        QCOMPARE(d.objekt(Sitz)->YPosition, 120);
        QVERIFY(!d.positionenGeaendert());
        // A successful save marks the undo stack clean, clears the flag and emits gespeichert,
        // once per save: two saves so far.
        QVERIFY(d.undoStack()->isClean());
        QCOMPARE(gespeichert.count(), 2);

        // A save that fails at its last statement leaves nothing written.
        d.verschieben({{Sitz, QPoint(400, 500)}, {Platz, QPoint(60, 70)}});
        d.bildVerschieben(1, QPoint(1, 2));
        vorgaengeSperren(u.db(), true);
        // The save throws DbError and leaves no transaction open, so the object rows written
        // before the failure are rolled back.
        QVERIFY_THROWS_EXCEPTION(DbError, d.speichern());
        QVERIFY(!u.db().inTransaction());
        QCOMPARE(gespeichertePosition(u.db(), Sitz), QPoint(2999, 120));
        QCOMPARE(gespeichertePosition(u.db(), Platz), QPoint(77, 40));
        QCOMPARE(u.db().scalar(QStringLiteral("select XPositionImage1 from Vorgaenge where ID_VG = 7")).toInt(), 10);
        // After the failure the document still holds the moves and the flag, while YPosition and
        // the gespeichert count stay as they were after the last good save.
        QVERIFY(d.positionenGeaendert());
        QCOMPARE(d.objekt(Sitz)->YPosition, 120);
        QCOMPARE(gespeichert.count(), 2);

        // Nothing of the plan is lost: the next save writes it all.
        vorgaengeSperren(u.db(), false);
        d.speichern();
        QCOMPARE(gespeichertePosition(u.db(), Sitz), QPoint(400, 500));
        QCOMPARE(gespeichertePosition(u.db(), Platz), QPoint(60, 70));
        QCOMPARE(u.db().scalar(QStringLiteral("select YPositionImage1 from Vorgaenge where ID_VG = 7")).toInt(), 2);
    }

    void newObjectsStandAtTheirFirstPlace() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        QSignalSpy hinzu(&d, &TPlanDokument::objektHinzugefuegt);
        // Both new rows are inserted at (0, 0) after the document was loaded.
        objekt(u.db(), Reise, {3, 5}, 1, 0, 0);
        objekt(u.db(), Reise, {3, 6}, 2, 0, 0);
        // neuesObjektAufnehmen reads the row from the database; for a key with no row, {3, 7}, it
        // returns false and adds nothing.
        QVERIFY(d.neuesObjektAufnehmen({3, 5}));
        QVERIFY(d.neuesObjektAufnehmen({3, 6}));
        QVERIFY(!d.neuesObjektAufnehmen({3, 7}));
        QCOMPARE(hinzu.count(), 2);
        QCOMPARE(schluesselAus(hinzu, 0), (TObjektSchluessel{3, 5}));
        // Taking in a new object sets the flag, so the next save writes positions.
        QVERIFY(d.positionenGeaendert());
        d.speichern();
        // A new large object not moved is stored at its first place; a small one stays at 0.
        QCOMPARE(gespeichertePosition(u.db(), {3, 5}), QPoint(7, 78));
        QCOMPARE(gespeichertePosition(u.db(), {3, 6}), QPoint(0, 0));

        // A booking added after loading changes nothing in the document until
        // anzahlKundenAktualisieren reads the count again and emits objektGeaendert once.
        u.db().execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (1, 7, 3, 5, 20)"));
        QSignalSpy geaendert(&d, &TPlanDokument::objektGeaendert);
        d.anzahlKundenAktualisieren({3, 5});
        QCOMPARE(d.objekt({3, 5})->AnzahlKunden, 1);
        QCOMPARE(geaendert.count(), 1);
    }

    void statusIsWrittenAtOnceAndUndone() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        QSignalSpy geaendert(&d, &TPlanDokument::objektGeaendert);

        // A status change is written to the row at once, without speichern: StatusRot is stored as
        // 3, and its colour is the same fixed 0x0000FF that ObjektFarbWert gives for 3.
        d.statusSetzen(Sitz, StatusRot);
        QCOMPARE(status(u.db(), Sitz), 3);
        QCOMPARE(d.objekt(Sitz)->farbWert(), 0x0000FF);
        QCOMPARE(geaendert.count(), 1);
        // Each undo writes the earlier status back: green is undone to 3, and 3 is undone to 0,
        // which brings back the type's colour. Redo writes 3 again.
        d.statusSetzen(Sitz, StatusGruen);
        d.rueckgaengig();
        QCOMPARE(status(u.db(), Sitz), 3);
        d.rueckgaengig();
        QCOMPARE(status(u.db(), Sitz), 0);
        QCOMPARE(d.objekt(Sitz)->farbWert(), 13499135);
        d.wiederholen();
        QCOMPARE(status(u.db(), Sitz), 3);
        QCOMPARE(d.objekt(Sitz)->Status, 3);
        QVERIFY(!d.positionenGeaendert()); // a status is no position

        // Refusals change nothing and leave no step.
        const int schritte = d.undoStack()->index();
        struct Fall {
            TObjektSchluessel k;
            int status;
            QString meldung;
        };
        // With type 2 gone, Platz has a row but no type. A missing row is refused with "Objekt
        // kann nicht gefunden werden!", while setting status 0 on Platz, which needs the type's
        // colour, is refused with the other text.
        u.db().execute(QStringLiteral("delete from GastroObjektTypen where ID_TypNr = 2"));
        for (const Fall& f : {Fall{{1, 99}, 1, QStringLiteral("Objekt kann nicht gefunden werden!")},
                              Fall{Platz, 0, QStringLiteral("Objekt nicht gefunden!")}}) {
            try {
                d.statusSetzen(f.k, f.status);
                QFAIL("refused status change went through");
            } catch (const PlanFehler& e) {
                QCOMPARE(e.message(), f.meldung);
            }
        }
        QCOMPARE(status(u.db(), Platz), 0);
        QCOMPARE(d.undoStack()->index(), schritte);
        d.statusSetzen(Platz, StatusGelb); // the fixed colours need no type
        QCOMPARE(status(u.db(), Platz), 2);
        QCOMPARE(d.undoStack()->count(), schritte + 1); // the step that was undone is gone

        // Undoing on a row another workstation has deleted: reported, the step is dropped.
        QSignalSpy fehlgeschlagen(&d, &TPlanDokument::befehlFehlgeschlagen);
        u.db().execute(QStringLiteral("delete from GastroObjekte where ID_VG = 7 and Ort = 1 and Tischnummer = 2"));
        try {
            d.rueckgaengig();
            QFAIL("undo on a vanished row went through");
        } catch (const PlanFehler& e) {
            QCOMPARE(e.message(), QStringLiteral("Objekt kann nicht gefunden werden!"));
        }
        // The failed undo throws PlanFehler, emits befehlFehlgeschlagen once and takes the step
        // off the stack, so both count and index go back to schritte.
        QCOMPARE(fehlgeschlagen.count(), 1);
        QCOMPARE(d.undoStack()->count(), schritte);
        QCOMPARE(d.undoStack()->index(), schritte);
    }

    void deleteIsWrittenAtOnceAndUndoRestoresTheRow() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        QSignalSpy entfernt(&d, &TPlanDokument::objektEntfernt);
        QSignalSpy hinzu(&d, &TPlanDokument::objektHinzugefuegt);
        // A copy of the full row from before the delete, used to compare with the row that undo
        // writes back.
        const QVariantList vorher = zeile(u.db(), Sitz);
        QVERIFY(!vorher.isEmpty());

        // The move is only in the document, so the row still stores (2999, 0) while the plan shows
        // (300, 200).
        d.verschieben(Sitz, QPoint(300, 200));
        // The delete is written at once: the row is gone, the object leaves the document,
        // objektEntfernt fires and one protocol line is added.
        d.objektLoeschen(Sitz);
        QVERIFY(zeile(u.db(), Sitz).isEmpty());
        QVERIFY(!d.objekt(Sitz));
        QVERIFY(!d.schluessel().contains(Sitz));
        QCOMPARE(entfernt.count(), 1);
        QCOMPARE(schluesselAus(entfernt, 0), Sitz);
        QCOMPARE(protokoll(u.db()), QStringList{QStringLiteral("Anna Planer | Objekt: 1 wurde gelöscht")});
        // The customers stay assigned.
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 7 and Tischnummer = 1")), 3);

        d.rueckgaengig();
        // Undo inserts the row with its stored values, while the document puts the object back at
        // the position the plan last showed, with its customer count read again.
        QCOMPARE(zeile(u.db(), Sitz), vorher); // every column as it was
        QCOMPARE(hinzu.count(), 1);
        const TPlanObjekt* s = d.objekt(Sitz);
        QVERIFY(s);
        QCOMPARE(s->Position, QPoint(300, 200)); // where the plan showed it
        QCOMPARE(s->AnzahlKunden, 2);
        QCOMPARE(protokoll(u.db()).last(), QStringLiteral("Anna Planer | Objekt: 1 wurde wiederhergestellt"));

        // Redo deletes again and writes a third protocol line: the delete, the restore and this
        // delete.
        d.wiederholen();
        QVERIFY(zeile(u.db(), Sitz).isEmpty());
        QCOMPARE(entfernt.count(), 2);
        QCOMPARE(protokoll(u.db()).size(), 3);

        // Refused deletes: nothing deleted, no protocol, no step.
        const int schritte = d.undoStack()->count();
        // Marking Platz active makes its delete a refusal.
        u.db().execute(QStringLiteral("update GastroObjekte set IstAktiv = 1 where ID_VG = 7 and Ort = 1 and Tischnummer = 2"));
        const QList<std::pair<TObjektSchluessel, QString>> faelle{
            {Platz, QStringLiteral("Objekt ist aktiv und kann nicht gelöscht werden!")},
            {{1, 99}, QStringLiteral("Objekt kann nicht gefunden werden!")}};
        for (const auto& [k, meldung] : faelle) {
            try {
                d.objektLoeschen(k);
                QFAIL("refused delete went through");
            } catch (const PlanFehler& e) {
                QCOMPARE(e.message(), meldung);
            }
        }
        QVERIFY(!zeile(u.db(), Platz).isEmpty());
        QVERIFY(d.objekt(Platz));
        QCOMPARE(protokoll(u.db()).size(), 3);
        QCOMPARE(d.undoStack()->count(), schritte);
        // Refused deletes leave no transaction open.
        QVERIFY(!u.db().inTransaction());
    }

    void undoingADeleteReportsATakenNumber() {
        TestUmgebung u;
        plan(u.db());
        TPlanDokument d;
        d.laden(Reise, 1);
        d.objektLoeschen(Platz);
        // Meanwhile another workstation creates its own object number 2 on tab 1.
        objekt(u.db(), Reise, Platz, 1, 10, 10, QStringLiteral("Fremdes Objekt"));
        const QVariantList fremd = zeile(u.db(), Platz);
        QSignalSpy fehlgeschlagen(&d, &TPlanDokument::befehlFehlgeschlagen);
        QSignalSpy hinzu(&d, &TPlanDokument::objektHinzugefuegt);

        const QString meldung = QStringLiteral("Die Objektnummer 2 ist auf Lasche 1 inzwischen wieder vergeben. "
                                               "Das gelöschte Objekt kann nicht wiederhergestellt werden!");
        // Undo refuses to overwrite the row: it throws PlanKonflikt and emits befehlFehlgeschlagen
        // with the same text, which names the number and the tab.
        try {
            d.rueckgaengig();
            QFAIL("undo over a taken number went through");
        } catch (const PlanKonflikt& e) {
            QCOMPARE(e.message(), meldung);
        }
        QCOMPARE(fehlgeschlagen.count(), 1);
        QCOMPARE(fehlgeschlagen.at(0).at(0).toString(), meldung);
        // The other row is left as it was, nothing is added to the document and no restore line is
        // written to the protocol.
        QCOMPARE(zeile(u.db(), Platz), fremd);
        QCOMPARE(hinzu.count(), 0);
        QVERIFY(!d.objekt(Platz));
        QCOMPARE(protokoll(u.db()).size(), 1); // only the delete
        QVERIFY(!u.db().inTransaction());
        // The step is gone: a redo cannot delete the other workstation's object.
        QCOMPARE(d.undoStack()->count(), 0);
        // With the stack empty, redo does nothing.
        d.wiederholen();
        QCOMPARE(zeile(u.db(), Platz), fremd);

        // An undo action bound to the stack directly reports through the signal.
        d.objektLoeschen(Sitz);
        objekt(u.db(), Reise, Sitz, 2, 10, 10);
        d.undoStack()->undo();
        QCOMPARE(fehlgeschlagen.count(), 2);
        QCOMPARE(d.undoStack()->count(), 0);
    }
};

QTEST_MAIN(tst_plandokument)
#include "tst_plandokument.moc"
