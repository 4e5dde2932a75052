// The page "Objekttypen" as a user works it: the list opens with the page
// and closes when it is left, new types take the next number and the new
// type's values, the form and its preview follow every change, articles are
// picked from the article master, deleting asks, and what the plan makes of
// a changed or deleted type at its next opening.
#include "core/sitzung.h"
#include "masterdata/u_artikelstammdaten.h"
#include "plan/objekt_logik.h"
#include "plan/objekttypenseite.h"
#include "plan/plandokument.h"
#include "platform/datagrid.h"
#include "platform/radiogroup.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Drives the Objekttypen page through its widgets as a user would, against types, objects and a
// customer seeded by `typen`, and checks both what the screen shows and what is stored.
// Bildschirm<TObjekttypenSeite> shows the page, `b.w` finds its children by object name, and
// clicks and keys go through QTest so the page's own handlers run. ScriptedSeams answers
// questions, file dialogs and colour dialogs from queued values and records messages, which most
// tests require to stay empty. zeileKlicken clicks the centre of a row's first cell in window
// coordinates, which makes that type current and refills the form from it.
void zeileKlicken(DataGrid* grid, int zeile) {
    QTableView* v = grid->view();
    const QModelIndex idx = v->model()->index(zeile, 0);
    QWidget* fenster = v->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, v->viewport()->mapTo(fenster, v->visualRect(idx).center()));
}

// Two types; objects 1 and 2 of trip 7 use "Sitz", object 2 with a customer.
void typen(Connection& c) {
    // Removes any existing types so that only ids 3 and 5 are present.
    c.execute(QStringLiteral("delete from GastroObjektTypen"));
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz) values (7, 'Testreise')"));
    // Sitz (3) has Format 1, colour 255, the red rule off with a threshold of 1, and Artikel1
    // 'DZ'. Tisch (5) has Format 2, colour 65280 and a threshold of 4. The form tests read these
    // values back.
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, "
                             "BeiXKundenAufRot, AnzahlRotKunden, Artikel1) values (3, 'Sitz', '', 1, 255, 0, 1, 'DZ')"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, AnzahlRotKunden) "
                             "values (5, 'Tisch', 2, 65280, 4)"));
    // Both objects sit on tab 1 at (300, 200) and use type 3, which the plan and deletion checks
    // depend on.
    for (int n : {1, 2})
        c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status) "
                                 "values (7, 1, :n, 3, 'Sitz', 300, 200, 0)"),
                  {{QStringLiteral("n"), n}});
    // Only object 2 has a customer.
    c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde) values (1, 7, 1, 2, 11)"));
}

// `feld` is pasted into the SQL text rather than bound, so it must be a column name. Only the type
// id is a parameter.
QVariant typWert(Connection& c, int typ, const QString& feld) {
    return c.scalar(QStringLiteral("select %1 from GastroObjektTypen where ID_TypNr =:t").arg(feld), {{QStringLiteral("t"), typ}});
}

// The page's preview panels and colour panel are compared through the Window colour of their
// palette.
QColor hintergrund(QWidget* w) { return w->palette().color(QPalette::Window); }

} // namespace

class tst_objekttypenseite : public QObject {
    Q_OBJECT
private slots:
    void theListIsOpenOnlyWhileThePageIsShown() {
        TestUmgebung u;
        ScriptedSeams s;
        typen(u.db());
        Bildschirm<TObjekttypenSeite> b;
        auto* liste = b.w<DataGrid>(QStringLiteral("gr_objekttypen"));
        // On opening, the list shows two columns, both types, selects whole rows, alternates row
        // colours and puts the first type, Sitz, in the form.
        QCOMPARE(rasterTitel(liste), (QStringList{"Bezeichnung", "Bildablage"}));
        QCOMPARE(liste->model()->rowCount(), 2);
        QCOMPARE(liste->view()->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(liste->view()->alternatingRowColors());
        QCOMPARE(b.w<QLineEdit>(QStringLiteral("ed_typbezeichnung"))->text(), QStringLiteral("Sitz"));

        // Leaving the page saves the pending change and closes the list.
        zeileKlicken(liste, 1);
        QCOMPARE(b.w<QLineEdit>(QStringLiteral("ed_typbezeichnung"))->text(), QStringLiteral("Tisch"));
        b.w<QLineEdit>(QStringLiteral("ed_typbezeichnung"))->setFocus();
        b.taste(Qt::Key_End);
        b.taste(Qt::Key_S);
        // Hiding the page saves the edit and closes the list, which leaves its model empty.
        // oeffnen reopens it with both rows.
        b.f->hide();
        QVERIFY(!b.f->istOffen());
        QCOMPARE(typWert(u.db(), 5, QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Tischs"));
        QCOMPARE(liste->model()->rowCount(), 0);
        b.oeffnen();
        QVERIFY(b.f->istOffen());
        QCOMPARE(liste->model()->rowCount(), 2);
        // None of these steps shows a message.
        QVERIFY(s.messages.isEmpty());
    }

    void aNewTypeTakesTheNextNumber() {
        TestUmgebung u;
        ScriptedSeams s;
        u.db().execute(QStringLiteral("delete from GastroObjektTypen"));
        Bildschirm<TObjekttypenSeite> b;
        // Against an empty table the first new type gets number 1 and the second gets 2.
        // btn_typneu moves focus to the name field, and saving moves it back to btn_typneu.
        for (int erwartet : {1, 2}) {
            mausklick(b.w(QStringLiteral("btn_typneu")));
            QCOMPARE(QApplication::focusWidget(), b.w(QStringLiteral("ed_typbezeichnung")));
            schreiben(QApplication::focusWidget(), QStringLiteral("Kabine %1").arg(erwartet));
            mausklick(b.w(QStringLiteral("btn_typuebernehmen")));
            QCOMPARE(QApplication::focusWidget(), b.w(QStringLiteral("btn_typneu")));
            // The other columns hold the defaults of a new type: no picture, format 1, the
            // button-face colour, the red rule off at 1 customer, and no articles.
            QSqlQuery q = u.db().query(QStringLiteral("select Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, "
                                                      "AnzahlRotKunden, Artikel1, Artikel5 from GastroObjektTypen where ID_TypNr =:t"),
                                       {{QStringLiteral("t"), erwartet}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Kabine %1").arg(erwartet));
            QCOMPARE(q.value(1).toString(), QString());
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toLongLong(), -2147483633LL); // 0x8000000F, the button face
            QCOMPARE(q.value(4).toInt(), 0);
            QCOMPARE(q.value(5).toInt(), 1);
            QCOMPARE(q.value(6).toString(), QString());
            QCOMPARE(q.value(7).toString(), QString());
        }
        // "Abbrechen" drops a new type.
        mausklick(b.w(QStringLiteral("btn_typneu")));
        mausklick(b.w(QStringLiteral("btn_typabbrechen")));
        // The type cancelled above is not stored, so the count stays at 2.
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjektTypen")), 2);
        QVERIFY(s.messages.isEmpty());
    }

    void theFormAndItsPreviewFollowTheType() {
        TestUmgebung u;
        ScriptedSeams s;
        typen(u.db());
        // Writes a real 40×30 picture into BilderArchiv under the test folder, so the picker can
        // return it and the preview can load it.
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        QDir(u.ordner()).mkpath(QStringLiteral("BilderArchiv"));
        const QString datei = u.ordner() + QStringLiteral("BilderArchiv/sitz.bmp");
        QVERIFY(bild.save(datei));

        Bildschirm<TObjekttypenSeite> b;
        auto* gross = b.w<QFrame>(QStringLiteral("pn_vorschaugross"));
        auto* klein = b.w<QFrame>(QStringLiteral("pn_vorschauklein"));
        // The preview panels have fixed sizes: 75×87 for the large one and 30×30 for the small
        // one.
        QCOMPARE(gross->size(), QSize(75, 87));
        QCOMPARE(klein->size(), QSize(30, 30));
        QCOMPARE(b.w<QLabel>(QStringLiteral("lbl_vorschaunummer"))->text(), QStringLiteral("99"));
        QCOMPARE(b.w<QLabel>(QStringLiteral("lbl_vorschauklein"))->text(), QStringLiteral("1"));
        // The title is carried as the label's tooltip, which the name edit below updates.
        QCOMPARE(b.w<QLabel>(QStringLiteral("lbl_vorschautitel"))->toolTip(), QStringLiteral("Sitz"));
        QCOMPARE(hintergrund(gross), QColor(255, 0, 0)); // 255 is 0x0000FF: red
        // Sitz's Format 1 selects the first radio button. The combo offers 1 to 10 customers, in
        // the singular for one.
        QCOMPARE(b.w<RadioGroup>(QStringLiteral("rg_format"))->itemIndex(), 0);
        auto* anzahl = b.w<QComboBox>(QStringLiteral("cb_anzahlrot"));
        QCOMPARE(anzahl->count(), 10);
        QCOMPARE(anzahl->itemText(0), QStringLiteral("1 Kunde"));
        QCOMPARE(anzahl->itemText(9), QStringLiteral("10 Kunden"));

        // The preview follows the list.
        zeileKlicken(b.w<DataGrid>(QStringLiteral("gr_objekttypen")), 1);
        QCOMPARE(hintergrund(klein), QColor(0, 255, 0));
        QCOMPARE(b.w<RadioGroup>(QStringLiteral("rg_format"))->itemIndex(), 1);
        QCOMPARE(anzahl->currentText(), QStringLiteral("4 Kunden"));
        // Goes back to Sitz before editing it.
        zeileKlicken(b.w<DataGrid>(QStringLiteral("gr_objekttypen")), 0);

        // Name, picture, format, colour, red rule.
        b.w<QLineEdit>(QStringLiteral("ed_typbezeichnung"))->setFocus();
        // Selecting all first makes the typing replace "Sitz" rather than extend it.
        b.w<QLineEdit>(QStringLiteral("ed_typbezeichnung"))->selectAll();
        schreiben(b.w(QStringLiteral("ed_typbezeichnung")), QStringLiteral("Sessel"));
        QCOMPARE(b.w<QLabel>(QStringLiteral("lbl_vorschautitel"))->toolTip(), QStringLiteral("Sessel"));
        // The queued path answers the file dialog. The dialog's title and start folder are
        // recorded for the checks below.
        s.fileAnswers << datei;
        mausklick(b.w(QStringLiteral("btn_bildpfad")));
        QCOMPARE(s.fileDialogs.size(), 1);
        QCOMPARE(s.fileDialogs.at(0).title, QStringLiteral("Bilddatei auswählen"));
        QCOMPARE(QDir::cleanPath(s.fileDialogs.at(0).dir), QDir::cleanPath(u.ordner() + QStringLiteral("BilderArchiv")));
        QCOMPARE(b.w<QLineEdit>(QStringLiteral("ed_bildpfad"))->text(), datei);
        QVERIFY(!b.w<QLabel>(QStringLiteral("img_vorschau"))->pixmap().isNull());
        // The second format button is what gets stored as FormatKlein.
        mausklick(b.w<RadioGroup>(QStringLiteral("rg_format"))->button(1));
        // The picked colour reaches both previews and the colour panel at once.
        s.colorAnswers << QColor(0x12, 0x34, 0x56);
        mausklick(b.w(QStringLiteral("pn_farbe")));
        QCOMPARE(hintergrund(gross), QColor(0x12, 0x34, 0x56));
        QCOMPARE(hintergrund(klein), QColor(0x12, 0x34, 0x56));
        QCOMPARE(hintergrund(b.w(QStringLiteral("pn_farbe"))), QColor(0x12, 0x34, 0x56));
        // Turns the red rule on. Two Down presses move the combo from "1 Kunde" to "3 Kunden",
        // which is stored as 3.
        mausklick(b.w(QStringLiteral("cb_rot")));
        anzahl->setFocus();
        QTest::keyClick(anzahl, Qt::Key_Down);
        QTest::keyClick(anzahl, Qt::Key_Down);
        mausklick(b.w(QStringLiteral("btn_typuebernehmen")));
        QVERIFY(s.messages.isEmpty());

        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Sessel"));
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Bildpfad")).toString(), datei); // the full path
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Format")).toInt(), FormatKlein);
        // The colour is stored with red in the low byte: 0x12, 0x34, 0x56 becomes 0x563412, in
        // line with the seed where 255 shows as red.
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("ObjektTypFarbe")).toLongLong(), 0x563412LL);
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("BeiXKundenAufRot")).toInt(), 1);
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("AnzahlRotKunden")).toInt(), 3);

        // At the next opening the plan draws the type's objects small, at
        // their stored places; their titles keep the old name.
        TPlanDokument plan;
        // laden takes the trip and the tab; trip 7, tab 1 is where `typen` placed the objects.
        plan.laden(7, 1);
        const TPlanObjekt* o = plan.objekt({1, 1});
        QVERIFY(o);
        QCOMPARE(o->Format, FormatKlein);
        QCOMPARE(o->Position, QPoint(300, 200));
        QCOMPARE(o->Titel, QStringLiteral("Sitz"));
    }

    void deletingAsksAndLeavesTheObjects() {
        TestUmgebung u;
        ScriptedSeams s;
        typen(u.db());
        Bildschirm<TObjekttypenSeite> b;
        // The first question is answered no, so nothing is deleted. The second click is answered
        // yes and deletes type 3.
        s.answers << false << true;
        mausklick(b.w(QStringLiteral("btn_typloeschen")));
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Artikel wirklich löschen?"));
        // Pins the question text and its empty title.
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjektTypen")), 2);
        mausklick(b.w(QStringLiteral("btn_typloeschen")));
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjektTypen where ID_TypNr = 3")), 0);
        // Only Tisch is left in the list.
        QCOMPARE(b.w<DataGrid>(QStringLiteral("gr_objekttypen"))->model()->rowCount(), 1);

        // The objects and their customers stay; the plan no longer shows them.
        QCOMPARE(u.anzahl(QStringLiteral("select * from GastroObjekte where ID_VG = 7")), 2);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where ID_VG = 7")), 1);
        // The object row still exists, yet without its type it reads as not found. The plan counts
        // no objects and lists both rows under objekteOhneTyp.
        QVERIFY(!ObjektDatenLesen(7, 1, 2).Gefunden);
        TPlanDokument plan;
        plan.laden(7, 1);
        QCOMPARE(plan.anzahl(), 0);
        QCOMPARE(plan.objekteOhneTyp().size(), 2);

        // An empty list asks nothing.
        s.answers << true;
        mausklick(b.w(QStringLiteral("btn_typloeschen")));
        s.questions.clear();
        mausklick(b.w(QStringLiteral("btn_typloeschen")));
        QCOMPARE(s.questions.size(), 0);
    }

    void articlesArePickedFromTheArticleMaster() {
        TestUmgebung u;
        ScriptedSeams s;
        // The session user is set before the page or the master is opened.
        Sitzung.BenutzerName = QStringLiteral("admin");
        typen(u.db());
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR) values ('DZ', 'Doppelzimmer')"));
        u.db().execute(QStringLiteral("insert into Artikelstamm (Artikel, Name_AR) values ('KT', 'Kurtaxe')"));
        Tfrm_artikelstammdaten artikel;
        // The page opens the master through this global. It is reset to nullptr at the end because
        // `artikel` is destroyed when the test returns.
        frm_artikelstammdaten = &artikel;
        Bildschirm<TObjekttypenSeite> b;

        // The master opens on the article in the field and hands the chosen one back.
        auto* ed1 = b.w<QLineEdit>(QStringLiteral("ed_artikel1"));
        QCOMPARE(ed1->text(), QStringLiteral("DZ"));
        mausklick(b.w(QStringLiteral("btn_artikel1")));
        QVERIFY(QTest::qWaitForWindowExposed(&artikel));
        // Each article button gives the master its own caller code: TTA1 here, TTA4 for slot 4
        // below.
        QCOMPARE(artikel.aufruferCode(), QStringLiteral("TTA1"));
        auto* liste = kind<DataGrid>(&artikel, QStringLiteral("gr_artikel"));
        // The master opens on DZ, the field's current code. locate moves it to KT, and
        // btn_uebergeben hides the master and writes KT into the field.
        QCOMPARE(liste->dataSet()->asString(QStringLiteral("Artikel")), QStringLiteral("DZ"));
        liste->dataSet()->locate(QStringLiteral("Artikel"), {QStringLiteral("KT")});
        mausklick(kind<QPushButton>(&artikel, QStringLiteral("btn_uebergeben")));
        QVERIFY(!artikel.isVisible());
        QCOMPARE(ed1->text(), QStringLiteral("KT"));

        mausklick(b.w(QStringLiteral("btn_artikel4")));
        QVERIFY(QTest::qWaitForWindowExposed(&artikel));
        QCOMPARE(artikel.aufruferCode(), QStringLiteral("TTA4"));
        // Slot 4 is empty, so the test hands back whichever row the master is on instead of a
        // fixed code.
        const QString gewaehlt = liste->dataSet()->asString(QStringLiteral("Artikel"));
        QVERIFY(!gewaehlt.isEmpty());
        mausklick(kind<QPushButton>(&artikel, QStringLiteral("btn_uebergeben")));
        QCOMPARE(b.w<QLineEdit>(QStringLiteral("ed_artikel4"))->text(), gewaehlt);
        mausklick(b.w(QStringLiteral("btn_typuebernehmen")));
        // Saving stores both picked codes, in Artikel1 and Artikel4.
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Artikel1")).toString(), QStringLiteral("KT"));
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Artikel4")).toString(), gewaehlt);
        frm_artikelstammdaten = nullptr;
    }

    // Closing the plan window saves what is pending; when that fails the
    // change is dropped without a message, the window still closes.
    void pendingChangeOnClosing() {
        TestUmgebung u;
        ScriptedSeams s;
        typen(u.db());
        Bildschirm<TObjekttypenSeite> b;
        b.w(QStringLiteral("ed_typbezeichnung"))->setFocus();
        // Typing lands after "Sitz", and ausstehendeSpeichern writes "SitzX".
        schreiben(b.w(QStringLiteral("ed_typbezeichnung")), QStringLiteral("X"));
        b.f->ausstehendeSpeichern();
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Bezeichnung")).toString(), QStringLiteral("SitzX"));

        // From here on every update of GastroObjektTypen fails, using the same two-dialect trigger
        // split as the contingent lock in the object creation tests.
        if (TestUmgebung::postgres()) {
            u.db().execute(QStringLiteral("create function typen_gesperrt() returns trigger as $$ begin "
                                          "raise exception 'gesperrt'; end $$ language plpgsql"));
            u.db().execute(QStringLiteral("create trigger gesperrt before update on GastroObjektTypen for each row "
                                          "execute function typen_gesperrt()"));
        } else {
            u.db().execute(QStringLiteral("create trigger gesperrt before update on GastroObjektTypen begin "
                                          "select raise(abort, 'gesperrt'); end"));
        }
        // The second save fails without a message, the stored name stays "SitzX", and hiding the
        // page afterwards still shows nothing.
        schreiben(b.w(QStringLiteral("ed_typbezeichnung")), QStringLiteral("Y"));
        b.f->ausstehendeSpeichern();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(typWert(u.db(), 3, QStringLiteral("Bezeichnung")).toString(), QStringLiteral("SitzX"));
        b.f->hide();
        QVERIFY(s.messages.isEmpty());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_objekttypenseite)
#include "tst_objekttypenseite.moc"
