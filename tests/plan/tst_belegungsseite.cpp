// The tab "Belegung" of the plan window as a user works it: the list, its
// buttons and what the shown plan tab makes of them, a row dragged onto an
// object, removing a customer, the customer list to preview, printer, PDF
// and Excel, the notification mail. Mouse events on the offscreen
// platform, boxes answered through the scripted seams.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "documents/u_vorschau.h"
#include "plan/belegungsseite.h"
#include "plan/planfenster_logik.h"
#include "plan/planleinwand.h"
#include "plan/u_tischeverwaltung.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/radiogroup.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testdrucker.h"
#include "support/testumgebung.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// The trip number the window opens; the inserts in reise, auf and status write 7 directly, so they
// must match this value.
constexpr int Reise = 7;

// Adds a customer of firm 1 to Kundenstamm. Only the name and the first mail address differ
// between the customers the tests use.
void kunde(Connection& c, int nr, const QString& name, const QString& email) {
    c.execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Strasse_Hnr, Ort, EMail1) "
                             "values (1, :k, :n, 'Hauptstr. 1', 'Musterstadt', :e)"),
              {{QStringLiteral("k"), nr}, {QStringLiteral("n"), name}, {QStringLiteral("e"), email}});
}

// Puts a customer on object (ort, nr) of trip 7 and makes him his own Rechnungsempfaenger, so the
// list's ReEmpf column shows his customer number, for example 40 for Meier.
void auf(Connection& c, int ort, int nr, int kunde) {
    c.execute(QStringLiteral("insert into KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, "
                             "Vermittler) values (1, 7, :o, :n, :k, :k, -1)"),
              {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}, {QStringLiteral("k"), kunde}});
}

// Trip 7 with the tabs Bus and Hotel: seats 5 and 6 (small, red at two
// customers) on the bus, room 5 (large) in the hotel. Meier sits on seat 5
// and sleeps in room 5, Adler sits on seat 6.
void reise(Connection& c) {
    // The session's user name is what the PDF prints after "Bearbeiter:", as listenAusgeben
    // checks.
    Sitzung.BenutzerName = QStringLiteral("Anna Planer");
    // Text_kurz ends up in the mail subject ("Info Gardasee"). The empty third tab name gives the
    // hidden third button the text "Liste  als PDF", with two blanks.
    c.execute(QStringLiteral("insert into Vorgaenge (ID_VG, Text_kurz, Buchungsnummer, BezeichnungLasche1, BezeichnungLasche2, "
                             "BezeichnungLasche3, Status1Bezeichnung, Status2Bezeichnung, Status3Bezeichnung) "
                             "values (7, 'Gardasee', 'B-7', 'Bus', 'Hotel', '', 'a', 'b', 'c')"));
    // Only the seat type sets BeiXKundenAufRot and AnzahlRotKunden. This is why a seat turns red
    // after a drop and the room never does.
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, BeiXKundenAufRot, "
                             "AnzahlRotKunden) values (1, 'Busplatz', 2, 16764057, 1, 2)"));
    c.execute(QStringLiteral("insert into GastroObjektTypen (ID_TypNr, Bezeichnung, Format, ObjektTypFarbe, BeiXKundenAufRot, "
                             "AnzahlRotKunden) values (2, 'Zimmer', 1, 16764057, 0, 0)"));
    // All three objects start with Status 0 and stand at y 60. The seats are 150 apart on the Bus
    // tab, so their drop points do not overlap.
    for (auto [ort, nr, typ, x] : {std::tuple{1, 5, 1, 100}, {1, 6, 1, 250}, {2, 5, 2, 100}})
        c.execute(QStringLiteral("insert into GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status, "
                                 "IstAktiv) values (7, :o, :n, :t, 'Objekt', :x, 60, 0, 0)"),
                  {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}, {QStringLiteral("t"), typ}, {QStringLiteral("x"), x}});
    kunde(c, 40, QStringLiteral("Meier"), QStringLiteral("meier@example.de"));
    // The leading blank in Adler's address lets einMailAnAlle check that the mail carries the
    // address without it.
    kunde(c, 41, QStringLiteral("Adler"), QStringLiteral(" adler@example.de"));
    // Three assignments make the list's three starting rows: Meier on seat 5, Adler on seat 6,
    // Meier in room 5.
    auf(c, 1, 5, 40);
    auf(c, 2, 5, 40);
    auf(c, 1, 6, 41);
}

// Opens the plan window for trip Reise at a fixed size and shows it, so mouse positions computed
// from the widgets land where the events are sent.
struct Fenster {
    Fenster() : f(std::make_unique<Tfrm_tischeverwaltung>(Reise)) {
        f->resize(1366, 740);
        f->show();
        // Without an exposed window the clicks would go nowhere, so the run stops instead of
        // failing later in confusing ways.
        if (!QTest::qWaitForWindowExposed(f.get()))
            qFatal("plan window not exposed");
        // Lets the show and layout events run, so the list, tabs and canvas have their final
        // geometry before the first click.
        QCoreApplication::processEvents();
    }
    // Ending a Fenster's scope closes the window before the next one opens. listeUndListenknoepfe
    // relies on this to see the Druckbereich and Kompakt choices again in the second window.
    ~Fenster() {
        if (f && f->isVisible())
            f->close();
    }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.get(), name);
    }
    TBelegungSeite* seite() const { return w<TBelegungSeite>(QStringLiteral("ts_belegung")); }
    DataGrid* liste() const { return w<DataGrid>(QStringLiteral("gr_belegung")); }
    QTableView* tabelle() const { return liste()->view(); }
    // Uses column 2 (Kunde) because it is always visible; the Lasche column 4 is hidden and has no
    // rectangle to click.
    QPoint zeile(int r) const { return tabelle()->visualRect(tabelle()->model()->index(r, 2)).center(); }
    void zeileWaehlen(int r) const { QTest::mouseClick(tabelle()->viewport(), Qt::LeftButton, {}, zeile(r)); }
    // Clicks the centre of tab i of the plan tabs, as a user would, so the page reacts to the tab
    // change through its signals.
    void lasche(int i) const {
        QTabBar* bar = w<QTabWidget>(QStringLiteral("pc_orte"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
    // Returns the visible list buttons' texts in findChildren order. The expected lists in the
    // tests are written in that order, so reordering the buttons on the page breaks the
    // comparisons.
    QStringList sichtbar() const {
        QStringList l;
        for (QPushButton* b : seite()->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("btn_liste")) || b->objectName().startsWith(QStringLiteral("btn_alle"))
                || b->objectName() == QStringLiteral("btn_excelliste"))
                if (b->isVisible())
                    l << b->text();
        return l;
    }
    std::unique_ptr<Tfrm_tischeverwaltung> f;
};

// Drags the list's current row as the platform would, onto the object:
// the list starts the drag once the pointer passed the drag threshold;
// the plan view gets the enter, move and drop of its data.
void ablegen(const Fenster& f, int ort, int nummer) {
    // The drag starts from the cell of the data set's current row, so the caller must select the
    // row first.
    QWidget* vp = f.tabelle()->viewport();
    const QPoint von = f.zeile(f.liste()->dataSet()->currentIndex());
    QTest::mousePress(vp, Qt::LeftButton, {}, von);
    // Moves two pixels past startDragDistance with the left button held, so the list sees a drag
    // gesture rather than a click.
    QMouseEvent weg(QEvent::MouseMove, von + QPoint(QApplication::startDragDistance() + 2, 0), vp->mapToGlobal(von),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &weg);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, von);

    // The offscreen platform runs no real drag. The drop side is fed by hand with the data the
    // page builds from its current row.
    std::unique_ptr<QMimeData> daten = f.seite()->zeileAlsZiehdaten();
    // A failing QVERIFY here only leaves ablegen. The test is marked failed but its next lines
    // still run.
    QVERIFY(daten);
    TPlanAnsicht* a = f.f->leinwand().ansicht(ort);
    TObjektItem* o = f.f->leinwand().objektItem({ort, nummer});
    QVERIFY(o);
    // Aims at the object's centre in view coordinates, so the drop lands on that object and not on
    // empty plan.
    const QPoint p = a->mapFromScene(o->pos() + o->boundingRect().center());
    // Enter, move and drop are each checked as accepted. A view that refuses enter or move would
    // not get a drop in a real drag.
    QDragEnterEvent rein(p, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a->viewport(), &rein);
    QVERIFY(rein.isAccepted());
    QDragMoveEvent bewegt(p, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a->viewport(), &bewegt);
    QVERIFY(bewegt.isAccepted());
    QDropEvent fallen(QPointF(p), Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a->viewport(), &fallen);
    QVERIFY(fallen.isAccepted());
    // Lets the reactions to the drop run (message, list reread, recolouring) before the caller
    // checks them.
    QCoreApplication::processEvents();
}

// Reads an object's Status straight from the database, so tests can tell the stored state apart
// from the drawn colour.
int status(Connection& c, int ort, int nr) {
    return c.scalar(QStringLiteral("select Status from GastroObjekte where ID_VG = 7 and Ort =:o and Tischnummer =:n"),
                    {{QStringLiteral("o"), ort}, {QStringLiteral("n"), nr}})
        .toInt();
}

} // namespace

class tst_belegungsseite : public QObject {
    Q_OBJECT
private slots:
    // The list and which of the twelve list buttons show, as the plan tab
    // and "Druckbereich" change; the user's choices come back next time.
    void listeUndListenknoepfe() {
        // Each test builds its own environment and trip, so no state carries over between slots.
        TestUmgebung u;
        reise(u.db());
        // ScriptedSeams is created before any window. It records every message, question, mail and
        // opened URL and supplies the queued answers.
        ScriptedSeams s;
        {
            Fenster f;
            auto* unten = f.w<QTabWidget>(QStringLiteral("pc_unten"));
            QCOMPARE(unten->currentWidget(), f.seite());
            QCOMPARE(unten->tabText(0), QStringLiteral("Belegung"));
            QVERIFY(f.seite()->isVisible());
            QCOMPARE(rasterTitel(f.liste()), (QStringList{QStringLiteral("Objektort"), QStringLiteral("Objekt"), QStringLiteral("Kunde"),
                                                          QStringLiteral("ReEmpf"), QStringLiteral("Lasche")}));
            // Lasche is loaded but hidden; ReEmpf shows.
            QVERIFY(f.tabelle()->isColumnHidden(4) && !f.tabelle()->isColumnHidden(3));
            QVERIFY(f.tabelle()->alternatingRowColors());
            QCOMPARE(rasterZeile(f.liste(), 0), (QStringList{QStringLiteral("Bus"), QStringLiteral("5"), QStringLiteral("Meier"),
                                                             QStringLiteral("40"), QStringLiteral("1")}));
            QCOMPARE(f.liste()->model()->rowCount(), 3);
            // a title click sorts by that column
            QHeaderView* kopf = f.tabelle()->horizontalHeader();
            // Clicking the Kunde title brings Adler before Meier.
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(2) + 5, 5));
            QCOMPARE(rasterZeile(f.liste(), 0).at(2), QStringLiteral("Adler"));
            // Two clicks on Objektort leave Hotel on top. The second click on the same column
            // reverses the order the first one gave.
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(0) + 5, 5));
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(0) + 5, 5));
            QCOMPARE(rasterZeile(f.liste(), 0).at(0), QStringLiteral("Hotel"));

            const QStringList bus{QStringLiteral("Liste Bus anschauen"), QStringLiteral("Liste Bus drucken"),
                                  QStringLiteral("Liste Bus als PDF"), QStringLiteral("Excelliste erstellen")};
            QCOMPARE(f.sichtbar(), bus);
            // The hidden third tab's buttons still take their text from the empty tab name.
            QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_liste3_pdf"))->text(), QStringLiteral("Liste  als PDF"));
            f.lasche(1);
            QCOMPARE(f.sichtbar(), (QStringList{QStringLiteral("Liste Hotel anschauen"), QStringLiteral("Liste Hotel drucken"),
                                                QStringLiteral("Liste Hotel als PDF"), QStringLiteral("Excelliste erstellen")}));
            // The third tab has no list buttons of its own while Druckbereich is on the shown tab.
            f.lasche(3);
            QCOMPARE(f.sichtbar(), QStringList());
            auto* bereich = f.w<RadioGroup>(QStringLiteral("rg_druckbereich"));
            QTest::mouseClick(bereich->button(0), Qt::LeftButton);
            const QStringList alle{QStringLiteral("Liste alle Objektorte anschauen"), QStringLiteral("Liste alle Objektorte drucken"),
                                   QStringLiteral("Liste alle Objektorte als PDF"), QStringLiteral("Excelliste erstellen")};
            QCOMPARE(f.sichtbar(), alle);
            f.lasche(0);
            QCOMPARE(f.sichtbar(), alle);
            auto* kompakt = f.w<QCheckBox>(QStringLiteral("cb_kompakt"));
            // Kompakt starts checked; unchecking it gives the reopened window a changed value to
            // bring back.
            QVERIFY(kompakt->isChecked());
            QTest::mouseClick(kompakt, Qt::LeftButton);
            QVERIFY(!kompakt->isChecked());
        }
        Fenster wieder;
        QCOMPARE(wieder.w<RadioGroup>(QStringLiteral("rg_druckbereich"))->itemIndex(), 0);
        QVERIFY(!wieder.w<QCheckBox>(QStringLiteral("cb_kompakt"))->isChecked());
        // a double click shows the row's tab and makes its object the current one
        wieder.zeileWaehlen(2);
        QTest::mouseDClick(wieder.tabelle()->viewport(), Qt::LeftButton, {}, wieder.zeile(2));
        QCOMPARE(wieder.w<QTabWidget>(QStringLiteral("pc_orte"))->currentIndex(), 1);
        QCOMPARE(wieder.f->leinwand().aktuelles().Nummer, std::optional<int>(5));
        // No message box appeared during the whole run.
        QVERIFY(s.messages.isEmpty());
    }

    // A row dropped on the object its customer is on already changes
    // nothing; on another one the customer is on both, the object counts
    // him and turns red at the second customer, and stays red.
    void zeileAufObjektZiehen() {
        TestUmgebung u;
        reise(u.db());
        ScriptedSeams s;
        Fenster f;
        // Meier on seat 5 is dropped back onto seat 5. This is the duplicate case: only the
        // message, and no new row.
        f.zeileWaehlen(0); // Meier on seat 5
        ablegen(f, 1, 5);
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Kunde bereits vorhanden!")});
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt")), 3);

        s.clear();
        // Meier moves onto Adler's seat 6. He is then on three objects, the list reads four rows,
        // and seat 6 reaches two customers. That matches AnzahlRotKunden 2, so Status and colour
        // turn red while seat 5, with one customer, does not.
        ablegen(f, 1, 6);
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Kunde wurde übergeben.")});
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where Kunde = 40")), 3);
        QCOMPARE(f.liste()->model()->rowCount(), 4);
        QCOMPARE(status(u.db(), 1, 6), StatusRot);
        QCOMPARE(f.f->leinwand().objektItem({1, 6})->farbe(), QColor(0xFF, 0, 0));
        QCOMPARE(status(u.db(), 1, 5), StatusNormal);

        // the large room counts its customers after a drop
        s.clear();
        f.zeileWaehlen(1); // Adler on seat 6
        // Guards the row index: after the reread, row 1 must still be Adler before he is dragged.
        QCOMPARE(rasterZeile(f.liste(), 1).at(2), QStringLiteral("Adler"));
        ablegen(f, 2, 5);
        // The room has no red rule but shows its customer count, here Meier and Adler.
        QCOMPARE(f.f->leinwand().grossesObjekt(2, 5)->kunden(), QStringLiteral("2"));

        // removing a customer leaves the red seat red
        s.clear();
        // The queued true answers the delete confirmation, so the delete goes through.
        s.answers << true;
        f.zeileWaehlen(1);
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_belegungloeschen")), Qt::LeftButton);
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Kunde wurde gelöscht!")});
        // Seat 6 keeps StatusRot after the removal; removal does not recompute the colour.
        QCOMPARE(status(u.db(), 1, 6), StatusRot);

        // the row's customer was deleted meanwhile
        s.clear();
        f.zeileWaehlen(0);
        // Meier disappears from Kundenstamm behind the window's back, so the row's data no longer
        // matches the database.
        u.db().execute(QStringLiteral("delete from Kundenstamm where Kunde = 40"));
        ablegen(f, 1, 6);
        QCOMPARE(s.messageTexts(),
                 QStringList{QStringLiteral("Der Kunde dieser Zeile ist nicht mehr im Kundenstamm vorhanden.\r\rDie Liste wurde neu gelesen.")});
        // After the reread only one row is left, because rows whose customer is gone from
        // Kundenstamm are not listed.
        QCOMPARE(f.liste()->model()->rowCount(), 1);
    }

    // Data of another kind or of another trip's list is not taken.
    void fremdeDatenNichtAnnehmen() {
        TestUmgebung u;
        reise(u.db());
        ScriptedSeams s;
        Fenster f;
        TPlanAnsicht* a = f.f->leinwand().ansicht(1);
        TObjektItem* o = f.f->leinwand().objektItem({1, 5});
        const QPoint p = a->mapFromScene(o->pos() + o->boundingRect().center());
        // A plain text drag with a customer name is ignored.
        QMimeData text;
        text.setText(QStringLiteral("Meier"));
        QDropEvent fallen(QPointF(p), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(a->viewport(), &fallen);
        QMimeData fremd;
        // Data with the page's MIME type that did not come from this window's list is refused by
        // ablageAnnehmbar as well.
        fremd.setData(TBelegungSeite::MimeTyp, QByteArray(16, '\0'));
        QVERIFY(!f.seite()->ablageAnnehmbar(fremd));
        // Lets any queued reaction to the text drop run before checking that none happened.
        QCoreApplication::processEvents();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt")), 3);
    }

    // "Belegung löschen" asks, and asks again when the customer has an
    // invoice in the trip; No at either question keeps the assignment.
    void loeschenFragtZweimal() {
        TestUmgebung u;
        reise(u.db());
        // An invoice of customer 40 in trip 7; its Rechnung_nr 12 is the number the second
        // question names.
        u.db().execute(QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, ID_VG, Periode_re, Rechnung_nr, "
                                      "Periode_an, Angebot_nr, Status, Kunde) values (1, 1, 7, 2026, 12, 0, 0, 50, 40)"));
        ScriptedSeams s;
        Fenster f;
        auto* loeschen = f.w<QPushButton>(QStringLiteral("btn_belegungloeschen"));
        const QString zweite = QStringLiteral("Es existiert eine Rechnung mit Nr 12 zum Kunden\r\rKunde wirklich entfernen?");
        f.zeileWaehlen(2); // Meier in room 5
        // No at the first question ends the delete before the invoice is looked up, so only one
        // question is asked.
        s.answers << false;
        QTest::mouseClick(loeschen, Qt::LeftButton);
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Kunde wirklich entfernen?"));
        s.clear();
        // Yes then No: both questions are asked, and the assignment and the list stay unchanged
        // with no message.
        s.answers << true << false;
        QTest::mouseClick(loeschen, Qt::LeftButton);
        QCOMPARE(s.questions.size(), 2);
        QCOMPARE(s.questions.at(1).text, zweite);
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt")), 3);
        QVERIFY(s.messages.isEmpty());
        s.clear();
        s.answers << true << true;
        QTest::mouseClick(loeschen, Qt::LeftButton);
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Kunde wurde gelöscht!")});
        // Meier's room assignment is gone. The list drops to two rows and the room shows "0".
        QCOMPARE(u.anzahl(QStringLiteral("select * from KundenZuVorgangsObjekt where Ort = 2")), 0);
        QCOMPARE(f.liste()->model()->rowCount(), 2);
        QCOMPARE(f.f->leinwand().grossesObjekt(2, 5)->kunden(), QStringLiteral("0"));
    }

    // The customer list to preview, printer, PDF (named after the tab and
    // the clock, opened when set) and Excel; a missing folder is named.
    void listenAusgeben() {
        TestUmgebung u;
        reise(u.db());
        ScriptedSeams s;
        // The fixed clock makes the file stamp ddMMyyyyhhmm: 3 March 2025, 14:05 gives
        // 030320251405.
        s.clock = QDateTime(QDate(2025, 3, 3), QTime(14, 5));
        QTemporaryDir ablage;
        TEinstellungen& e = TEinstellungen::instanz();
        // The folder is given in double quotes. The PDF still lands there, so the quotes are
        // stripped before use.
        e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), QStringLiteral("\"") + ablage.path() + QStringLiteral("\""));
        // With opening switched on, each written file is passed to the URL seam, so s.urls grows
        // by one per file.
        e.setWert(QStringLiteral("cb_buslistepdfoeffnen.Checked"), true);
        e.setWert(QStringLiteral("cb_drucker_re.Text"), QStringLiteral("Etikett"));
        e.setWert(QStringLiteral("cb_zufuhr_re.Text"), QStringLiteral("Fach2"));
        int gezeigt = 0;
        QStringList vorschau;
        const auto alt = Tfrm_vorschau::setAnzeige([&](const report::RenderedReport& r, QWidget*) {
            gezeigt = r.pageCount();
            vorschau = r.pageTexts(0);
        });
        report::PrintSettings gedruckt;
        // The printer seam only records the PrintSettings, so nothing is printed. The printer and
        // tray come from the cb_drucker_re and cb_zufuhr_re settings.
        const auto altDrucker = TBelegungSeite::setDrucker(
            [&](const report::RenderedReport&, const report::PrintSettings& ps) { gedruckt = ps; });
        {
            Fenster f;
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_liste1_anschauen")), Qt::LeftButton);
            QCOMPARE(gezeigt, 1);
            QVERIFY(vorschau.contains(QStringLiteral("Liste für:")) && vorschau.contains(QStringLiteral("Adler")));
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_liste1_drucken")), Qt::LeftButton);
            QCOMPARE((QStringList{gedruckt.printer, gedruckt.bin}), (QStringList{QStringLiteral("Etikett"), QStringLiteral("Fach2")}));
            QCOMPARE(gedruckt.copies, 1);

            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_liste1_pdf")), Qt::LeftButton);
            const QString pdf = ablage.filePath(QStringLiteral("Liste_Bus_030320251405.pdf"));
            QVERIFY(QFileInfo::exists(pdf));
            QCOMPARE(s.urls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
            QString text;
            QVERIFY(pdfText(pdf, text));
            QVERIFY(text.contains(QStringLiteral("Buchungen - Kundenliste")));
            QVERIFY(text.contains(QStringLiteral("Bearbeiter:")) && text.contains(QStringLiteral("Anna Planer")));
            // The Bus list holds Meier but nothing of the Hotel tab.
            QVERIFY(text.contains(QStringLiteral("Meier")) && !text.contains(QStringLiteral("Hotel")));

            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_excelliste")), Qt::LeftButton);
            QVERIFY(QFileInfo::exists(ablage.filePath(QStringLiteral("Liste_Bus_030320251405.xlsx"))));
            // The Excel file is opened as well, which makes it the second URL.
            QCOMPARE(s.urls.size(), 2);

            // all tabs: both tabs' pages
            QTest::mouseClick(f.w<RadioGroup>(QStringLiteral("rg_druckbereich"))->button(0), Qt::LeftButton);
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_alle_anschauen")), Qt::LeftButton);
            // All tabs give one page per tab with customers: Bus and Hotel.
            QCOMPARE(gezeigt, 2);
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_alle_pdf")), Qt::LeftButton);
            // With all tabs the file name part is "Alle Orte", blank included.
            QVERIFY(QFileInfo::exists(ablage.filePath(QStringLiteral("Liste_Alle Orte_030320251405.pdf"))));
            QVERIFY(s.messages.isEmpty());

            // A folder that does not exist, without quotes. Both the PDF and the Excel output
            // report it, each naming its own kind.
            e.setWert(QStringLiteral("ed_pdf_ablage_faktura.Text"), ablage.filePath(QStringLiteral("fehlt")));
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_alle_pdf")), Qt::LeftButton);
            QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_excelliste")), Qt::LeftButton);
            QCOMPARE(s.messageTexts(),
                     (QStringList{QStringLiteral("Ablageort für PDF existiert nicht!\r\rBitte in den Einstellungen kontrollieren."),
                                  QStringLiteral("Ablageort für Excel existiert nicht!\r\rBitte in den Einstellungen kontrollieren.")}));
        }
        Tfrm_vorschau::setAnzeige(alt);
        TBelegungSeite::setDrucker(altDrucker);
    }

    // One mail to every customer of the trip, each address once.
    void einMailAnAlle() {
        TestUmgebung u;
        reise(u.db());
        // The mail subject is this setting followed by the trip's Text_kurz.
        TEinstellungen::instanz().setWert(QStringLiteral("ed_subject_kb.Text"), QStringLiteral("Info"));
        // This switch makes each address carry the "smtp:" prefix.
        TEinstellungen::instanz().setWert(QStringLiteral("cb_gsmtpvoranstellen.Checked"), true);
        ScriptedSeams s;
        Fenster f;
        QTest::mouseClick(f.w<QPushButton>(QStringLiteral("btn_email")), Qt::LeftButton);
        QCOMPARE(s.mails.size(), 1);
        // Meier is on two objects but gets one address; Adler's comes without its leading blank.
        QCOMPARE(s.mails.at(0).to, (QStringList{QStringLiteral("smtp:adler@example.de"), QStringLiteral("smtp:meier@example.de")}));
        QCOMPARE(s.mails.at(0).subject, QStringLiteral("Info Gardasee"));
        QVERIFY(s.messages.isEmpty());
    }
};

// Creates the application the widgets need and runs every private slot in order.
QTEST_MAIN(tst_belegungsseite)
#include "tst_belegungsseite.moc"
