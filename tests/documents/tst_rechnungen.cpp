// The document form under the offscreen platform: its modes and what
// showing it sets, the header fields and accepting the header, the three
// pickers, the position editor with its rules and keys, inserting and
// deleting positions, the save buttons with their messages and failures,
// the preview button, changing an invoice, the openers of the plan screens,
// closing, the article picker, the main menu's two buttons, and the form on
// a laptop screen.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "app/anwendung.h"
#include "core/u_main.h"
#include "core/udm_main.h"
#include "documents/erfassung_logik.h"
#include "documents/u_rechnungen.h"
#include "masterdata/u_kundenstammdaten.h"
#include "trips/u_vorgaenge.h"
#include "core/u_funktionen.h"
#include "documents/u_vorschau.h"
#include "documents/udm_rechnungen.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/u_artikelstammdaten.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "support/belege.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Fixed instant handed to the scripted clock in the opening test; that test expects the calendar
// to select this instant's date, which shows the form takes "today" from the clock and not from
// the system time.
const QDateTime kJetzt(QDate(2027, 3, 15), QTime(9, 0));

// Expected text when a customer is double-clicked or handed over while positions are being
// entered; "\r\r" is the line-break pair the form puts between its two sentences.
const QString kKundeWaehrend = QStringLiteral(
    "Während der Erfassung kann der Kunde nicht geändert werden!\r\rNeuerfassung anklicken um eine neue Erfassung mit "
    "anderen Kunden zu beginnen.");
// Trip counterpart of the message above; both are compared in order, customer first, wherever the
// two refusals are triggered together.
const QString kVorgangWaehrend = QStringLiteral(
    "Während der Erfassung kann der Vorgang nicht geändert werden!\r\rNeuerfassung anklicken um eine neue Erfassung mit "
    "anderen Vorgang zu beginnen.");

// Sets numeric invoice and registration periods in the settings. Accepting the header reads these:
// the tests show a non-numeric or empty period stops the accept with a message, so most tests call
// this before their first header.
void einrichten() {
    // Invoice period, read when an invoice header is accepted.
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("2027"));
    // Registration period, read when a registration header is accepted.
    TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QStringLiteral("2027"));
}

// Test wrapper that owns one form. It shows the form active, offers typed child lookup and input
// helpers that mimic a user, and frees the form on scope exit.
class Fenster {
public:
    // The flag picks invoice mode (true) or registration mode (false). The form is built by the
    // factory, not by new, so its mode is set before it is shown.
    explicit Fenster(bool rechnungen = true) : f(Tfrm_rechnungen::erzeugen(rechnungen)) {
        f->show();
        // Key events and focus checks below work only on an exposed, active window, so both states
        // are awaited before any test step.
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.data()));
    }
    ~Fenster() {
        // A form holding typed positions asks before it closes and, the
        // question unanswered, stays open: it is freed without asking.
        if (f)
            f->close();
        // Delete goes through the QPointer, which is already null if the form freed itself on
        // close; deleting null is a no-op.
        delete f.data();
        // Flushes deferred deletions so receiver lists and globals touched by the form's
        // destruction are settled before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Tfrm_rechnungen* operator->() const { return f.data(); }
    // Looks up a named child of the form through kind; the default type suits checks that need
    // only QWidget members.
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return kind<T>(f.data(), name);
    }
    // The positions data set; tests call navigation and field access on it directly, as the form's
    // own buttons would.
    DataSet& pos() const { return *w<DataSet>("tbl_positionen"); }

    // Focus into a field and on to the next, as a user leaving it.
    void verlassen(QWidget* feld, QWidget* naechstes) const {
        // The field gets focus first, so the next setFocus is a real focus-out for it; the
        // comparison makes sure the window accepted the focus.
        feld->setFocus();
        QCOMPARE(QApplication::focusWidget(), feld);
        naechstes->setFocus();
    }
    void tippen(QLineEdit* feld, const QString& text) const {
        // selectAll makes the first typed character replace the field's old contents instead of
        // appending to them.
        feld->setFocus();
        feld->selectAll();
        // key by key, umlauts included, as a user types
        for (const QChar c : text) {
            // Unlike setText, key events with text edit the field as typing does, so the form
            // reacts as it does to a user, for example by filling the search field.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &los);
        }
    }
    // Goes to whatever has the focus now, so the key lands where the form's own focus handling
    // last put it.
    void taste(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    // Fills customer, trip and booking number and clicks the accept button. The defaults give a
    // header that the demo data accepts once einrichten has run.
    void kopf(const QString& kunde = QStringLiteral("3"), const QString& vorgang = QStringLiteral("1"),
              const QString& buchung = QStringLiteral("GS-2027-01")) const {
        w<QLineEdit>("ed_kunde_re")->setText(kunde);
        w<QLineEdit>("ed_vorgang")->setText(vorgang);
        w<QLineEdit>("ed_buchungsnummer")->setText(buchung);
        w<QPushButton>("btn_kopfdaten")->click();
    }
    // Types an article into the current position and leaves it for the quantity.
    void artikel(const QString& code) const {
        // Tab after typing is the user's way out of the article field; leaving it is what makes
        // the form look the article up and move on.
        tippen(w<QLineEdit>("ed_artikel"), code);
        taste(Qt::Key_Tab);
    }
    void menge(double m) const {
        // Focus goes to the quantity first so that moving to the text field afterwards is a real
        // leave; the tests show the total is only recomputed then.
        w<QDoubleSpinBox>("ed_menge")->setFocus();
        w<QDoubleSpinBox>("ed_menge")->setValue(m);
        w<QLineEdit>("ed_text")->setFocus();
    }
    void doppelklick(DataGrid* grid, int zeile) const {
        // The grid's page must be the current tab, or the view is hidden and the click below lands
        // nowhere.
        w<QTabWidget>("pc_auswahl")->setCurrentWidget(grid->parentWidget());
        QTableView* v = grid->view();
        // Column 1 is clicked; any column of the row would select it, and the tests pass the data
        // set's current row.
        const QModelIndex idx = v->model()->index(zeile, 1);
        QVERIFY(idx.isValid());
        v->scrollTo(idx);
        QApplication::processEvents(); // the page is laid out when shown
        QVERIFY(v->isVisible());
        // The cell's centre must lie inside the viewport, or the mouse events would hit another
        // row or none.
        QVERIFY(v->viewport()->rect().contains(v->visualRect(idx).center()));
        // a click, then the double-click (as the second click of a pair)
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
    }
    QStringList lokaleArtikel() const {
        QStringList l;
        // Reads the local table directly, ordered by row ID, so inserted rows show where their IDs
        // put them, independent of the grid's sort.
        QSqlQuery q = dm_datenbank->Datenbank_Verbindung_Lokal.query(
            QStringLiteral("select Artikel from Artikelpositionen order by ID_Artikelposition"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    QPointer<Tfrm_rechnungen> f;
};

// Puts the article first and defaults the trip to 1, the trip the default header uses.
double verfuegbar(TestUmgebung& u, const QString& artikel, int vorgang = 1) {
    return zelvano::test::verfuegbar(u, vorgang, artikel);
}

// The protocol texts, oldest first.
QStringList aufzeichnungen(TestUmgebung& u) {
    QStringList l;
    QSqlQuery q = u.db().query(QStringLiteral("select Aufzeichnung from Protokoll order by DatumZeit"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Returns one column's display texts. fetchMore is called until nothing is left, so a model that
// loads lazily reports all its rows and not just the first batch.
QStringList spalte(DataGrid* grid, int spalte) {
    QStringList l;
    auto* m = grid->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, spalte).data().toString();
    return l;
}

// Builds a local position for the seeding helpers; the fourth argument is always 0, and the fifth
// defaults to 2, the code the tax combo holds as item data at index 1.
TLokalePosition lpos(const QString& artikel, double menge, double preis, int mwst = 2) {
    return belegPosition(artikel, menge, preis, 0, mwst);
}


// Clicks a row of a grid with the mouse.
void zeileKlicken(DataGrid* grid, int zeile) {
    // Column 0 is enough to select the row; scrollTo brings it into view so its visual rect is on
    // screen.
    QTableView* v = grid->view();
    const QModelIndex idx = v->model()->index(zeile, 0);
    v->scrollTo(idx);
    mausklick(v->viewport(), v->visualRect(idx).center());
}

// Messages the customer and article masters show when "übergeben" is clicked on a new row nobody
// filled in.
const QString kNeuerKundeVerworfen =
    QStringLiteral("Der neue Kunde wurde verworfen, da keine Daten eingegeben wurden.\r\rEs wurde kein Kunde übergeben.");
const QString kNeuerArtikelVerworfen = QStringLiteral(
    "Der neue Artikel wurde verworfen, da keine Daten eingegeben wurden.\r\rEs wurde kein Artikel übergeben.");
// Question asked on close while typed positions are unsaved; answering No keeps the form open.
const QString kSchliessenFrage = QStringLiteral(
    "Die erfassten Positionen wurden noch nicht gespeichert und gehen beim Schließen verloren.\r\rFormular trotzdem "
    "schließen?");

// The three masters the form opens as pickers, for one test.
struct Stammdaten {
    // Each instance is stored both in the global the form opens and in a member the test uses, so
    // the form's picker buttons reach exactly these windows.
    Stammdaten() {
        frm_kundenstammdaten = kunden = new Tfrm_kundenstammdaten;
        frm_vorgaenge = vorgaenge = new Tfrm_vorgaenge;
        frm_artikelstammdaten = artikel = new Tfrm_artikelstammdaten;
    }
    ~Stammdaten() {
        // The three masters are freed at the end of the test that made them.
        delete kunden;
        delete vorgaenge;
        delete artikel;
    }
    Tfrm_kundenstammdaten* kunden;
    Tfrm_vorgaenge* vorgaenge;
    Tfrm_artikelstammdaten* artikel;
};

} // namespace

class tst_rechnungen : public QObject {
    Q_OBJECT
private slots:
    // Two rows: the mode flag with the accept button's caption and the colour of the header and
    // footer panels expected for it.
    void openingSetsModeSessionAndState_data() {
        QTest::addColumn<bool>("rechnungen");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("invoices") << true << "Rechnung erfassen" << QColor(0x09, 0x3B, 0x90);
        QTest::newRow("registrations") << false << "Anmeldung erfassen" << QColor(0x80, 0x00, 0x00);
    }
    void openingSetsModeSessionAndState() {
        QFETCH(bool, rechnungen);
        // Every test opens its own demo environment and scripted seams, so messages, questions,
        // mails and help calls start empty.
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        s.clock = kJetzt;
        // Session values are preset to other values first, so the checks below show that opening
        // the form sets them and not that they were already so.
        Sitzung.AktuelleFirma = 5;
        Sitzung.Waehrung = QStringLiteral("EUR");
        Sitzung.ZweiDurchlaeufe = false;
        Sitzung.BenutzerSession = QStringLiteral("000000000000000");
        // Set in the settings before opening; the form copies this option into the session.
        TEinstellungen::instanz().setWert(QStringLiteral("cb_gsmtpvoranstellen.Checked"), true);
        Fenster f(rechnungen);
        // Both modes share one window title; only the caption and colours differ.
        QCOMPARE(f->windowTitle(), QStringLiteral("Rechnungen"));
        QCOMPARE(f->belegart(), rechnungen ? Belegart::Rechnung : Belegart::Anmeldung);
        QTEST(f.w<QPushButton>("btn_kopfdaten")->text(), "knopf");
        QTEST(f.w<QFrame>("pn_kopf")->palette().color(QPalette::Window), "farbe");
        QTEST(f.w<QFrame>("pn_fuss")->palette().color(QPalette::Window), "farbe");
        // the session values of document entry
        QCOMPARE(Sitzung.AktuelleFirma, 1);
        QCOMPARE(Sitzung.Waehrung, QStringLiteral("€"));
        QVERIFY(Sitzung.ZweiDurchlaeufe);
        QVERIFY(Sitzung.SmtpVoranstellen);
        QCOMPARE(Sitzung.BenutzerSession.size(), 15);
        QVERIFY(Sitzung.BenutzerSession != QStringLiteral("000000000000000"));
        // The folder where saves put their PDFs.
        QVERIFY(fl_emailpdfs.Verzeichnis.endsWith(QStringLiteral("EMAILS")));
        // header entry: the header open, the positions closed
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        QVERIFY(!f.w<QFrame>("pn_position")->isEnabled());
        QVERIFY(!f.w<DataGrid>("gr_positionen")->isEnabled());
        QVERIFY(!f.w<QFrame>("pn_fuss")->isEnabled());
        // The positions table stays closed until a header is accepted.
        QVERIFY(!f.pos().isOpen());
        QVERIFY(f.w<QProgressBar>("pb_fortschritt")->isHidden());
        QCOMPARE(f.w<QCalendarWidget>("ed_datum_re")->selectedDate(), kJetzt.date());
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
        QCOMPARE(f.w<QTabWidget>("pc_rechnungen")->tabText(0), QStringLiteral("Erfassung"));
        // captions
        for (auto [knopf, text] :
             {std::pair{"btn_drucken", "Drucken"}, {"btn_ohnedruck", "ohne Druck"}, {"btn_email", "Email "},
              {"btn_vorschau", "Vorschau"}, {"btn_abbruch", "Abbruch"}, {"btn_positionanfuegen", "Position anfüg."},
              {"btn_positioneinfuegen", "Position einfü."}, {"btn_artikelerstellen", "Artikel erstellen"},
              {"btn_hilfe", "HILFE"}})
            QCOMPARE(f.w<QPushButton>(QString::fromLatin1(knopf))->text(), QString::fromUtf8(text));
        // buttons whose screens are not part of the program yet are not offered
        for (const char* knopf : {"btn_neuerkunde", "btn_neuervorgang"})
            QVERIFY2(f.w<QPushButton>(QString::fromLatin1(knopf))->isHidden(), knopf);
        // the text editors are part of the form
        for (auto [knopf, text] : {std::pair{"btn_kopftext", "Kopftext"}, {"btn_abschlusstext", "Abschlusstext"},
                                   {"btn_zusatztext", ""}})
            QCOMPARE(f.w<QPushButton>(QString::fromLatin1(knopf))->text(), QString::fromUtf8(text));
        QVERIFY(!f.w<QPushButton>("btn_zusatztext")->isHidden());
        QCOMPARE(f.w<QComboBox>("cb_mwst")->count(), 4);
        QCOMPARE(f.w<QComboBox>("cb_mwst")->itemText(0), QStringLiteral("19,00%"));
        QCOMPARE(f.w<QComboBox>("cb_mwst")->itemText(3), QStringLiteral("0,00%"));
        QCOMPARE(f.w<QComboBox>("cb_mwst")->itemData(1).toInt(), 2);
        // the pick lists with their pseudo entries
        QCOMPARE(f.w<QComboBox>("cb_kundengruppe")->itemText(0), QStringLiteral("Alle Gruppen"));
        QCOMPARE(f.w<QComboBox>("cb_artikelgruppe")->itemText(0), QStringLiteral("Alle Gruppen"));
        QCOMPARE(f.w<QComboBox>("cb_vorgangstyp")->itemText(0), QStringLiteral("Alle Typen"));
        QCOMPARE(f.w<DataGrid>("gr_kunden")->model()->rowCount() > 0, true);
        // The customer list covers only visible customers of company 1, leaving out customer
        // number 0; the count is checked against the same query on the database.
        QCOMPARE(f.w<DataSet>("qry_kunden")->recordCount(),
                 u.anzahl(QStringLiteral("select * from Kundenstamm where Firma = 1 and Kunde <> 0 and Sichtbar = 1")));
        QCOMPARE(f.w<DataSet>("qry_artikel")->recordCount(),
                 u.anzahl(QStringLiteral("select * from Artikelstamm where Sichtbar = 1")));
        // The demo data has three trips; the data set's current row is the one whose short text is
        // compared.
        QCOMPARE(f.w<DataSet>("qry_vorgaenge")->recordCount(), 3);
        QCOMPARE(f.w<DataSet>("qry_vorgaenge")->asString(QStringLiteral("Text_kurz")),
                 QStringLiteral("Wien Adventzauber"));
        // Help goes through the seams, which record the topic number instead of opening help.
        f.w<QPushButton>("btn_hilfe")->click();
        QCOMPARE(s.helpTopics, QList<int>({6000}));
        QVERIFY(s.messages.isEmpty());
    }

    void headerFieldsWhenLeft() {
        TestUmgebung u(Daten::Demo);
        // Leaving each header field checks what was typed: text that is not a number, an unknown
        // number and a valid number give three distinct outcomes, shown first for the customer and
        // then for the trip.
        ScriptedSeams s;
        Fenster f;
        // a name typed into the number field searches the customers
        f.tippen(f.w<QLineEdit>("ed_kunde_re"), QStringLiteral("mül"));
        // Typing letters into the number field copies them into the customer search, which narrows
        // the grid to the matching names.
        QCOMPARE(f.w<QLineEdit>("ed_suche_kunde")->text(), QStringLiteral("mül"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_kunden"), 1), QStringList({"Müller Hans-Peter", "Müller Ingrid"}));
        // Leaving the field with text that is not a number shows a message, clears the number and
        // the search, writes the message into the name field, and lets the grid show all customers
        // again.
        f.w<QLineEdit>("ed_vorgang")->setFocus();
        QCOMPARE(s.messageTexts(), QStringList({"Keine gültige Kundeneingabe!"}));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QString());
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Keine gültige Kundeneingabe!"));
        QCOMPARE(f.w<QLineEdit>("ed_suche_kunde")->text(), QString());
        QVERIFY(f.w<DataGrid>("gr_kunden")->model()->rowCount() > 2);
        s.clear();
        // An unknown number stays in the field; only the name field carries the error.
        f.tippen(f.w<QLineEdit>("ed_kunde_re"), QStringLiteral("999"));
        f.w<QLineEdit>("ed_vorgang")->setFocus();
        QCOMPARE(s.messageTexts(), QStringList({"eingegebener Kunde wurde nicht gefunden"}));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("999"));
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Keine gültige Kundeneingabe!"));
        s.clear();
        f.tippen(f.w<QLineEdit>("ed_kunde_re"), QStringLiteral("3"));
        f.w<QLineEdit>("ed_vorgang")->setFocus();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Müller Hans-Peter"));

        // A trip name filters the trip grid the same way.
        f.tippen(f.w<QLineEdit>("ed_vorgang"), QStringLiteral("wien"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_vorgaenge"), 1), QStringList({"Wien Adventzauber"}));
        f.w<QLineEdit>("ed_buchungsnummer")->setFocus();
        // For trips the message is a different text, and it too goes into the name field.
        QCOMPARE(s.messageTexts(), QStringList({"Vorgang ist keine gültige Nummer/Zahl!"}));
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QString());
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Vorgang ist keine gültige Nummer/Zahl!"));
        QCOMPARE(f.w<QLineEdit>("ed_suche_vorgang")->text(), QString());
        s.clear();
        // An unknown trip number gives a third message.
        f.tippen(f.w<QLineEdit>("ed_vorgang"), QStringLiteral("77"));
        f.w<QLineEdit>("ed_buchungsnummer")->setFocus();
        QCOMPARE(s.messageTexts(), QStringList({"keine Vorgangsdaten gefunden!"}));
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("keine Vorgangsdaten gefunden!"));
        s.clear();
        f.tippen(f.w<QLineEdit>("ed_vorgang"), QStringLiteral("3"));
        f.w<QLineEdit>("ed_buchungsnummer")->setFocus();
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Donaukreuzfahrt Passau–Budapest"));
        // a blank field is left alone
        f.w<QLineEdit>("ed_kunde_re")->clear();
        f.verlassen(f.w<QLineEdit>("ed_kunde_re"), f.w<QLineEdit>("ed_vorgang"));
        QVERIFY(s.messages.isEmpty());
    }

    void acceptingTheHeader() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        // Two local rows are seeded beforehand, so the test can see that failed accepts keep them
        // and a successful one empties the table.
        LokalePositionenSchreiben({lpos(QStringLiteral("GALA"), 1, 59), lpos(QStringLiteral("HP"), 1, 28)});
        Fenster f;
        // A missing customer is refused and the focus goes back to the customer field.
        f.kopf(QString(), QStringLiteral("1"));
        QCOMPARE(s.messageTexts(), QStringList({"gültigen Kunden eingeben!"}));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
        s.clear();
        // A trip of only a blank is refused the same way.
        f.kopf(QStringLiteral("3"), QStringLiteral(" "));
        QCOMPARE(s.messageTexts(), QStringList({"kein gültiger Vorgang angeführt!"}));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_vorgang"));
        s.clear();
        // a blank booking number asks; "No" goes back to it
        f.kopf(QStringLiteral("3"), QStringLiteral("1"), QString());
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions[0].text, QStringLiteral("keine Buchungsnummer vergeben!\rTrotzdem fortfahren?"));
        QCOMPARE(s.questions[0].title, QString());
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_buchungsnummer"));
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        // "Yes" goes on, and the period of the settings must be a number
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_re.Text"), QStringLiteral("20x7"));
        s.answers.enqueue(true);
        f.kopf(QStringLiteral("3"), QStringLiteral("1"), QString());
        QCOMPARE(s.messageTexts(), QStringList({"Es wurde keine Rechnungsnummernperiode gefunden!"}));
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        QCOMPARE(f.lokaleArtikel(), QStringList({"GALA", "HP"}));
        s.clear();

        einrichten();
        // Sets an old header text first, so the check below shows accepting replaces it with the
        // proposal from the settings.
        f->texteSetzen(QStringLiteral("alt"), f->zustand().fusstext);
        s.answers.enqueue(true);
        f.kopf(QStringLiteral("3"), QStringLiteral("1"), QString());
        QVERIFY(s.messages.isEmpty());
        // position entry: one empty row in the emptied local table, the proposals as texts
        QVERIFY(f->positionserfassung());
        QVERIFY(!f.w<QFrame>("pn_kopf")->isEnabled());
        QVERIFY(f.w<QFrame>("pn_position")->isEnabled());
        QVERIFY(f.w<DataGrid>("gr_positionen")->isEnabled());
        QVERIFY(f.w<QFrame>("pn_fuss")->isEnabled());
        QCOMPARE(f.lokaleArtikel(), QStringList({""}));
        QCOMPARE(f.pos().recordCount(), 1);
        QCOMPARE(f->zustand().kopftext,
                 QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen."));
        QCOMPARE(f->zustand().fusstext, QStringLiteral("Bitte den Betrag innerhalb von 14 Tagen überweisen"));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        QCOMPARE(f.w<QTabWidget>("pc_auswahl")->currentIndex(), 1);

        // "Abbruch" returns to the header
        f.w<QPushButton>("btn_abbruch")->click();
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        QVERIFY(!f.w<QFrame>("pn_position")->isEnabled());
        QVERIFY(!f.pos().isOpen());
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QString());
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QString());
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QString());
        QCOMPARE(f.w<QLineEdit>("ed_buchungsnummer")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
    }

    void registrationHeaderTakesItsProposals() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        // An empty registration period makes accepting a registration header fail with its own
        // message.
        TEinstellungen::instanz().setWert(QStringLiteral("ed_periode_an.Text"), QString());
        Fenster f(false);
        f.kopf();
        QCOMPARE(s.messageTexts(), QStringList({"Periode für Anmeldebestätigung konnte nicht ermittelt werden!"}));
        s.clear();
        einrichten();
        f.kopf();
        QVERIFY(s.messages.isEmpty());
        // Registrations get their own footer proposal, different from the invoice one.
        QCOMPARE(f->zustand().fusstext, QStringLiteral("Herzlichen Dank für ihr Interesse an unseren Produkten."));
    }

    void pickers() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        // group filters: one group, then all again
        f.w<QComboBox>("cb_kundengruppe")->setCurrentIndex(
            f.w<QComboBox>("cb_kundengruppe")->findText(QStringLiteral("Firmenkunden")));
        const int firmenkunden = u.anzahl(QStringLiteral("select * from Kundenstamm where Kundengruppe = 3 and Sichtbar = 1"));
        QVERIFY(firmenkunden > 0);
        QCOMPARE(f.w<DataSet>("qry_kunden")->recordCount(), firmenkunden);
        f.w<QComboBox>("cb_kundengruppe")->setCurrentIndex(0);
        QVERIFY(f.w<DataSet>("qry_kunden")->recordCount() > firmenkunden);
        f.w<QComboBox>("cb_artikelgruppe")->setCurrentIndex(
            f.w<QComboBox>("cb_artikelgruppe")->findText(QStringLiteral("Unterkunft")));
        // Six articles belong to this group in the demo data.
        QCOMPARE(spalte(f.w<DataGrid>("gr_artikel"), 0).size(), 6);
        f.w<QComboBox>("cb_artikelgruppe")->setCurrentIndex(0);
        f.w<QComboBox>("cb_vorgangstyp")->setCurrentIndex(
            f.w<QComboBox>("cb_vorgangstyp")->findText(QStringLiteral("Schiffsreise")));
        QCOMPARE(spalte(f.w<DataGrid>("gr_vorgaenge"), 1), QStringList({"Donaukreuzfahrt Passau–Budapest"}));
        f.w<QComboBox>("cb_vorgangstyp")->setCurrentIndex(0);
        // search by the search key, without regard to case
        f.w<QLineEdit>("ed_suche_artikel")->setText(QStringLiteral(" bus"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_artikel"), 0).size(), 4);
        // An apostrophe in the search gives an empty list; the message check further down shows it
        // raised no message either.
        f.w<QLineEdit>("ed_suche_artikel")->setText(QStringLiteral("it's"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_artikel"), 0).size(), 0);
        f.w<QLineEdit>("ed_suche_artikel")->clear();
        // a title click sorts ascending, a second one descending
        f.w<DataGrid>("gr_vorgaenge")->sortByTitleClick(1);
        QCOMPARE(spalte(f.w<DataGrid>("gr_vorgaenge"), 1).first(), QStringLiteral("Donaukreuzfahrt Passau–Budapest"));
        f.w<DataGrid>("gr_vorgaenge")->sortByTitleClick(1);
        QCOMPARE(spalte(f.w<DataGrid>("gr_vorgaenge"), 1).first(), QStringLiteral("Wien Adventzauber"));

        // double-clicks while the header is open
        QVERIFY(f.w<DataSet>("qry_kunden")->locate(QStringLiteral("Kunde"), {4}));
        f.doppelklick(f.w<DataGrid>("gr_kunden"), f.w<DataSet>("qry_kunden")->currentIndex());
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("4"));
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Müller Ingrid"));
        QVERIFY(f.w<DataSet>("qry_vorgaenge")->locate(QStringLiteral("ID_VG"), {1}));
        f.doppelklick(f.w<DataGrid>("gr_vorgaenge"), f.w<DataSet>("qry_vorgaenge")->currentIndex());
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QStringLiteral("1"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Gardasee Frühlingsreise"));
        QVERIFY(f.w<DataSet>("qry_artikel")->locate(QStringLiteral("Artikel"), {QStringLiteral("DZ-HP")}));
        // An article cannot be taken before the header is accepted; this is the only message the
        // steps so far produced.
        f.doppelklick(f.w<DataGrid>("gr_artikel"), f.w<DataSet>("qry_artikel")->currentIndex());
        QCOMPARE(s.messageTexts(),
                 QStringList({"Artikel kann nicht übergeben werden!\r\rZuerst Kopfdaten OK Knopf anklicken."}));
        s.clear();

        // The double-clicks above left customer 4 and trip 1 in the header, so a booking number is
        // all the accept still needs.
        f.w<QLineEdit>("ed_buchungsnummer")->setText(QStringLiteral("GS"));
        f.w<QPushButton>("btn_kopfdaten")->click();
        QVERIFY(f->positionserfassung());
        QVERIFY(f.w<DataSet>("qry_kunden")->locate(QStringLiteral("Kunde"), {3}));
        // During position entry both double-clicks are refused, in this order, and the header
        // still holds customer 4.
        f.doppelklick(f.w<DataGrid>("gr_kunden"), f.w<DataSet>("qry_kunden")->currentIndex());
        f.doppelklick(f.w<DataGrid>("gr_vorgaenge"), 0);
        QCOMPARE(s.messageTexts(), QStringList({kKundeWaehrend, kVorgangWaehrend}));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("4"));
        s.clear();
        // the article goes into the current position, whose article field completes it when left
        QVERIFY(f.w<DataSet>("qry_artikel")->locate(QStringLiteral("Artikel"), {QStringLiteral("DZ-HP")}));
        // The picked article goes into the current row in Edit state and the focus returns to the
        // article field; Tab leaves it, the row is posted (Browse) and the price is filled in.
        f.doppelklick(f.w<DataGrid>("gr_artikel"), f.w<DataSet>("qry_artikel")->currentIndex());
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        QCOMPARE(f.w<QLineEdit>("ed_artikel")->text(), QStringLiteral("DZ-HP"));
        QCOMPARE(f.w<QLineEdit>("ed_artikelname")->text(), QStringLiteral("Doppelzimmer Halbpension"));
        QCOMPARE(f.pos().state(), DataSet::State::Edit);
        f.taste(Qt::Key_Tab);
        QCOMPARE(f.pos().state(), DataSet::State::Browse);
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 84.0);
        QVERIFY(s.messages.isEmpty());
    }

    void positionEditor() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        f.kopf();
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        // in the article field Tab skips price, discount and names on its way to the quantity
        for (QWidget* w : {f.w("cb_preis"), f.w("ed_rabatt"), f.w("ed_artikel"), f.w("ed_artikelname")})
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
        f.artikel(QStringLiteral("BUS01"));
        QCOMPARE(QApplication::focusWidget(), f.w<QDoubleSpinBox>("ed_menge"));
        QCOMPARE(f.w<QLineEdit>("ed_artikelname")->text(), QStringLiteral("Busplatz Standard"));
        QCOMPARE(f.w<QLineEdit>("ed_einheit")->text(), QStringLiteral("Pers."));
        QCOMPARE(f.w<QComboBox>("cb_mwst")->currentText(), QStringLiteral("7,00%"));
        // the typed row had quantity 1: it takes the trip's price at once
        QCOMPARE(f.w<QComboBox>("cb_preis")->currentText(), QStringLiteral("149,00"));
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 149.0);
        QCOMPARE(f.pos().state(), DataSet::State::Browse);
        QStringList preise;
        for (int i = 0; i < f.w<QComboBox>("cb_preis")->count(); ++i)
            preise << f.w<QComboBox>("cb_preis")->itemText(i);
        QCOMPARE(preise, QStringList({"149,00", "139,00"}));
        // Free stock of the article on this trip, kept in the form state only.
        QCOMPARE(f->zustand().verfuegbar, QStringLiteral("20,00"));
        QVERIFY(!f->findChild<QWidget*>("ed_verfuegbar")); // no control shows it

        // Worked numbers follow: quantity 2 at 149 gives 298; price 100 gives 200; 10 percent
        // discount gives 180.
        f.menge(2);
        QCOMPARE(f.pos().asDouble(QStringLiteral("Gesamt")), 298.0);
        // a typed price and a discount
        f.w<QComboBox>("cb_preis")->setFocus();
        f.w<QComboBox>("cb_preis")->setEditText(QStringLiteral("100"));
        f.w<QLineEdit>("ed_text")->setFocus();
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 100.0);
        QCOMPARE(f.pos().asDouble(QStringLiteral("Gesamt")), 200.0);
        QCOMPARE(f.pos().state(), DataSet::State::Browse);
        f.w<QDoubleSpinBox>("ed_rabatt")->setFocus();
        f.w<QDoubleSpinBox>("ed_rabatt")->setValue(10);
        f.w<QLineEdit>("ed_text")->setFocus();
        QCOMPARE(f.pos().asDouble(QStringLiteral("Gesamt")), 180.0);
        // a price picked from the list
        f.w<QComboBox>("cb_preis")->setFocus();
        // The second list price, 139: 2 × 139 × 0.9 = 250.2, which the total field shows.
        f.w<QComboBox>("cb_preis")->setCurrentIndex(1);
        emit f.w<QComboBox>("cb_preis")->activated(1);
        f.w<QLineEdit>("ed_text")->setFocus();
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 139.0);
        QCOMPARE(f.w<QDoubleSpinBox>("ed_gesamt")->value(), 250.2);
        // leaving the quantity replaces the price with the trip's first price
        f.verlassen(f.w<QDoubleSpinBox>("ed_menge"), f.w<QLineEdit>("ed_text"));
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 149.0);
        QCOMPARE(f.pos().asDouble(QStringLiteral("Gesamt")), 268.2);
        QCOMPARE(u.lokal().scalar(QStringLiteral("select Gesamt from Artikelpositionen")).toDouble(), 268.2);
        // a price that is no number
        f.w<QComboBox>("cb_preis")->setFocus();
        // A price that cannot be read as a number gives a conversion message and the combo falls
        // back to the stored price.
        f.w<QComboBox>("cb_preis")->setEditText(QStringLiteral("abc"));
        f.w<QLineEdit>("ed_text")->setFocus();
        QCOMPARE(s.messageTexts(), QStringList({"\"abc\" ist kein gültiger Gleitkommawert"}));
        QCOMPARE(f.w<QComboBox>("cb_preis")->currentText(), QStringLiteral("149,00"));
        s.clear();

        // F3 switches the Tab stops on again and selects the name
        f.w<QLineEdit>("ed_artikel")->setFocus();
        // F3 adds the helper fields to the Tab chain and jumps to the article name with its text
        // selected; the next Tab reaches the unit.
        f.taste(Qt::Key_F3);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikelname"));
        QCOMPARE(f.w<QLineEdit>("ed_artikelname")->selectedText(), QStringLiteral("Busplatz Standard"));
        QVERIFY(f.w<QComboBox>("cb_preis")->focusPolicy() & Qt::TabFocus);
        f.taste(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_einheit"));

        // an article that does not exist keeps the focus in the article field
        f.tippen(f.w<QLineEdit>("ed_artikel"), QStringLiteral("XYZ"));
        f.taste(Qt::Key_Tab);
        QCOMPARE(s.messageTexts(), QStringList({"Artikel im Artikelstamm nicht vorhanden!"}));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        // and the row is not stored with it
        f.w<QPushButton>("btn_positionanfuegen")->click();
        QCOMPARE(s.messageTexts().last(), QStringLiteral("Position kann nicht abgespeichert werde!Artikel existiert nicht."));
        QCOMPARE(f.pos().recordCount(), 1);
        s.clear();
        // An article without a trip price takes its own price and tax code.
        f.artikel(QStringLiteral("KURTAXE"));
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 2.5);
        QCOMPARE(f.w<QComboBox>("cb_mwst")->currentText(), QStringLiteral("0,00%"));

        // a new row; its quantity cannot be entered before an article
        f.w<QPushButton>("btn_positionanfuegen")->click();
        QCOMPARE(f.pos().recordCount(), 2);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        f.w<QDoubleSpinBox>("ed_menge")->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        QCOMPARE(f.lokaleArtikel(), QStringList({"KURTAXE", ""}));
        QVERIFY(s.messages.isEmpty());
    }

    void insertingAndDeletingPositions() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        f.kopf();
        // Three rows are built by append; lokaleArtikel lists them in row-ID order.
        f.artikel(QStringLiteral("BUS01"));
        f.w<QPushButton>("btn_positionanfuegen")->click();
        f.artikel(QStringLiteral("DZ-HP"));
        f.w<QPushButton>("btn_positionanfuegen")->click();
        f.artikel(QStringLiteral("KURTAXE"));
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "DZ-HP", "KURTAXE"}));
        // behind the first position
        f.pos().first();
        f.w<QPushButton>("btn_positioneinfuegen")->click();
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "", "DZ-HP", "KURTAXE"}));
        QCOMPARE(f.pos().asInt(QStringLiteral("ID_Artikelposition")), 2);
        QCOMPARE(f.pos().currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_artikel"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_positionen"), 0), QStringList({"BUS01", "", "DZ-HP", "KURTAXE"}));
        f.artikel(QStringLiteral("HP"));
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "HP", "DZ-HP", "KURTAXE"}));
        // on a row without an article it appends
        f.w<QPushButton>("btn_positionanfuegen")->click();
        f.pos().moveTo(4);
        f.w<QPushButton>("btn_positioneinfuegen")->click();
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "HP", "DZ-HP", "KURTAXE", "", ""}));
        QCOMPARE(f.pos().currentIndex(), 5);
        // delete: the current row goes, without a protocol row for a new document
        f.w<QToolButton>("nav_positionen")->click();
        f.pos().moveTo(1);
        f.w<QToolButton>("nav_positionen")->click();
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "DZ-HP", "KURTAXE", ""}));
        QVERIFY(aufzeichnungen(u).isEmpty());
        QVERIFY(s.messages.isEmpty());
    }

    void savingThroughTheButtons() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        f.kopf();
        f.artikel(QStringLiteral("BUS01"));
        f.menge(2);
        // The empty row appended here is not stored: only one position of invoice 1 is saved.
        f.w<QPushButton>("btn_positionanfuegen")->click(); // an empty row is skipped
        f.w<QPushButton>("btn_ohnedruck")->click();
        QCOMPARE(s.messageTexts(), QStringList({"Rechnung wurde abgespeichert."}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Rechnung_nr = 1 and Periode_re = 2027")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Kopftext from Artikelpositionen")).toString(),
                 QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen."));
        // Saving writes the PDF named after the number into the EMAILS folder.
        QVERIFY(QFileInfo::exists(u.ordner() + QStringLiteral("EMAILS/RechnungNr_1.pdf")));
        // Quantity 2 was booked against the trip: free stock goes from 20 to 18.
        QCOMPARE(verfuegbar(u, QStringLiteral("BUS01")), 18.0);
        QCOMPARE(f.w<QProgressBar>("pb_fortschritt")->maximum(), 2);
        // the entry starts again
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        QVERIFY(!f.w<QFrame>("pn_fuss")->isEnabled());
        QVERIFY(f.w<QProgressBar>("pb_fortschritt")->isHidden());
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QString());
        QVERIFY(!f.pos().isOpen());
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
        s.clear();

        // "Email ": the mail client gets the PDF
        f.kopf();
        f.artikel(QStringLiteral("DZ-HP"));
        f.w<QPushButton>("btn_email")->click();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(s.mails.size(), 1);
        QCOMPARE(s.mails[0].to, QStringList({"hp.mueller@example.org"}));
        QCOMPARE(s.mails[0].attachments, QStringList({u.ordner() + QStringLiteral("EMAILS/RechnungNr_2.pdf")}));
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());

        // a failure inside the transaction: the message, the protocol row, the entry kept
        f.kopf();
        f.artikel(QStringLiteral("GALA"));
        f.w<QPushButton>("btn_drucken")->click();
        const QString fehler = QStringLiteral("Der Drucker \"Default\" wurde nicht gefunden.");
        QCOMPARE(s.messageTexts(), QStringList({"Transaktion wurde zurückgesetzt!Fehler " + fehler}));
        // beside the archive lines of the two invoices issued above
        const QStringList zeilen = aufzeichnungen(u);
        // Three protocol rows: the failure and the archive lines of invoices 1 and 2.
        QCOMPARE(zeilen.size(), 3);
        QVERIFY(zeilen.contains("Fehler Rechnungspeicherung: " + fehler));
        QCOMPARE(zeilen.filter(QRegularExpression(QStringLiteral("^Rechnung [12] Version 1 archiviert: "))).size(), 2);
        // The entry stays open with its row, nothing of it was stored, and free stock of the
        // article is unchanged.
        QVERIFY(f->positionserfassung());
        QCOMPARE(f.lokaleArtikel(), QStringList({"GALA"}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Artikel = 'GALA'")), 0);
        QCOMPARE(verfuegbar(u, QStringLiteral("GALA")), 3.0);
        s.clear();
        // a check before the transaction
        f.pos().setValue(QStringLiteral("Artikel"), QString());
        f.w<QPushButton>("btn_ohnedruck")->click();
        QCOMPARE(s.messageTexts(), QStringList({"keine gültigen Artikelpositionen zu speichern!"}));
        QVERIFY(f->positionserfassung());
    }

    void registrationIsSavedWithoutTouchingTheContingent() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f(false);
        f.kopf();
        f.artikel(QStringLiteral("BUS01"));
        // Saving a registration stores its own number with invoice number 0 and leaves the trip's
        // free stock at 20.
        f.w<QPushButton>("btn_ohnedruck")->click();
        QCOMPARE(s.messageTexts(), QStringList({"Anmeldung wurde abgespeichert."}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Angebot_nr = 1 and Periode_an = 2027 and "
                                         "Rechnung_nr = 0 and Identifikation = 'ANMELDUNG'")),
                 1);
        QCOMPARE(verfuegbar(u, QStringLiteral("BUS01")), 20.0);
        QVERIFY(QFileInfo::exists(u.ordner() + QStringLiteral("EMAILS/AnmeldungNr_1.pdf")));
        // registrations cannot be changed
        f->rechnungAendern(2027, 1);
        QVERIFY(s.questions.isEmpty());
        QVERIFY(!f->aenderungsmodus());
    }

    void previewButton() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        int gezeigt = 0;
        QString nummer;
        int zeilen = 0;
        // The preview window is replaced by a recorder: it counts showings, takes the number field
        // of the first page and counts preview rows of this session at that moment. The old hook
        // comes back and is restored after the click.
        const auto vorher = Tfrm_vorschau::setAnzeige([&](const report::RenderedReport& r, QWidget*) {
            ++gezeigt;
            nummer = r.elementText(0, QStringLiteral("fld_nummer"));
            zeilen = u.anzahl(QStringLiteral("select * from ArtikelpositionenVorschau where BenutzerSession = :s"),
                              {{QStringLiteral("s"), Sitzung.BenutzerSession}});
        });
        f.kopf();
        f.artikel(QStringLiteral("BUS01"));
        f.w<QPushButton>("btn_positionanfuegen")->click();
        f.artikel(QStringLiteral("HP"));
        f.w<QPushButton>("btn_vorschau")->click();
        Tfrm_vorschau::setAnzeige(vorher);
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(gezeigt, 1);
        // The preview shows number 1, yet nothing is stored in either table afterwards.
        QCOMPARE(nummer, QStringLiteral("1"));
        // the preview rows are gone before the window opens
        QCOMPARE(zeilen, 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from ArtikelpositionenVorschau")), 0);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 0);
        // the entry goes on with the same positions
        QVERIFY(f->positionserfassung());
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "HP"}));
        QVERIFY(f.w<QProgressBar>("pb_fortschritt")->isHidden());
        // nothing to show
        f.pos().first();
        f.pos().setValue(QStringLiteral("Artikel"), QString());
        f.pos().next();
        f.pos().setValue(QStringLiteral("Artikel"), QString());
        f.w<QPushButton>("btn_vorschau")->click();
        QCOMPARE(s.messageTexts(), QStringList({"keine gültigen Artikelpositionen zu speichern!"}));
    }

    void changingAnInvoice() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        // An invoice is stored directly first: BUS01 quantity 2 and KURTAXE quantity 5, with their
        // texts and date. Free stock drops to 18 and 3, which puts KURTAXE's stock at 8
        // beforehand.
        LokalePositionenSchreiben({lpos(QStringLiteral("BUS01"), 2, 149), lpos(QStringLiteral("KURTAXE"), 5, 2.5, 4)});
        TBelegKopf k;
        k.kunde = QStringLiteral("3");
        k.vorgang = QStringLiteral("1");
        k.buchungsnummer = QStringLiteral("GS-2027-01");
        k.datum = QDate(2027, 2, 1);
        k.kopftext = QStringLiteral("Kopf der Rechnung");
        k.fusstext = QStringLiteral("Fuss der Rechnung");
        QCOMPARE(BelegSpeichern(k).nummer, 1);
        QCOMPARE(verfuegbar(u, QStringLiteral("BUS01")), 18.0);
        QCOMPARE(verfuegbar(u, QStringLiteral("KURTAXE")), 3.0);

        Fenster f;
        // The empty answer queue means No: the form stays in new entry.
        f->rechnungAendern(2027, 1); // answered No
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions[0].text, QStringLiteral("Rechnung 1 ändern ?"));
        QCOMPARE(s.questions[0].title, QString());
        QVERIFY(!f->aenderungsmodus());
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QString());
        s.answers.enqueue(true);
        // Yes loads the header of invoice 1 into the open header, keeps its period and number in
        // the state, and writes a protocol row.
        f->rechnungAendern(2027, 1);
        QVERIFY(f->aenderungsmodus());
        QVERIFY(f.w<QFrame>("pn_kopf")->isEnabled());
        QVERIFY(!f.w<QFrame>("pn_position")->isEnabled());
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("3"));
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Müller Hans-Peter"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QStringLiteral("1"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Gardasee Frühlingsreise"));
        QCOMPARE(f.w<QLineEdit>("ed_buchungsnummer")->text(), QStringLiteral("GS-2027-01"));
        QCOMPARE(f.w<QCalendarWidget>("ed_datum_re")->selectedDate(), QDate(2027, 2, 1));
        QVERIFY(f->zustand().geaendert);
        QCOMPARE(f->zustand().geaendert->periode, 2027);
        QCOMPARE(f->zustand().geaendert->nummer, 1);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
        QCOMPARE(aufzeichnungen(u), QStringList({"Rechnung Nr: 1 wurde geändert"}));

        // accepting keeps the loaded positions and texts
        f.w<QPushButton>("btn_kopfdaten")->click();
        QVERIFY(f->positionserfassung());
        QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "KURTAXE"}));
        QCOMPARE(f.pos().currentIndex(), 0);
        QCOMPARE(f->zustand().kopftext, QStringLiteral("Kopf der Rechnung"));
        // Deleting in change mode writes a protocol row naming the invoice, unlike in a new
        // document.
        f.pos().last();
        f.w<QToolButton>("nav_positionen")->click();
        QCOMPARE(aufzeichnungen(u).last(), QStringLiteral("Rechnung Nr: 1.Position wurde gelöscht!"));
        f.pos().first();
        // BUS01 goes to quantity 3: its old 2 comes back (18 → 20) and 3 is taken (17); the
        // deleted KURTAXE gives back 5 (3 → 8).
        f.menge(3);
        f.w<QPushButton>("btn_ohnedruck")->click();
        QCOMPARE(s.messageTexts(), QStringList({"Rechnung wurde abgespeichert."}));
        // the old quantities went back, the new ones were taken; the number stays
        QCOMPARE(verfuegbar(u, QStringLiteral("BUS01")), 17.0);
        QCOMPARE(verfuegbar(u, QStringLiteral("KURTAXE")), 8.0);
        // One position stays, under the same number 1 and with the loaded header text.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen")), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Rechnung_nr from Artikelpositionen")).toInt(), 1);
        QCOMPARE(u.db().scalar(QStringLiteral("select Kopftext from Artikelpositionen")).toString(),
                 QStringLiteral("Kopf der Rechnung"));
        QVERIFY(!f->aenderungsmodus());
        s.clear();

        // from the object bookings: no question, and an invoice that is not there
        f->rechnungAendernAusObjektbuchungen(2027, 5);
        QCOMPARE(s.messageTexts(), QStringList({"Rechnung konnte nicht gefunden werden!"}));
        QCOMPARE(oeffnerName(f->zustand().oeffner), QStringLiteral("Objektbuchungen"));
        f->rechnungAendernAusObjektbuchungen(2027, 1);
        QVERIFY(s.questions.isEmpty());
        QVERIFY(f->aenderungsmodus());
        // an article gone from the master refuses the change with its name
        f->erfassungAbbrechen(); // the footer with its button is closed while a change is only loaded
        // An article removed from the master makes loading fail with a message naming it, and
        // change mode stays off.
        u.db().execute(QStringLiteral("delete from Artikelstamm where Artikel = 'BUS01'"));
        s.clear();
        f->rechnungAendernAusObjektbuchungen(2027, 1);
        QCOMPARE(s.messages.size(), 1);
        QVERIFY(s.messageTexts().first().contains(QStringLiteral("BUS01")));
        QVERIFY(!f->aenderungsmodus());
    }

    void openersFromThePlanScreens() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        {
            // object bookings prepare an invoice with its positions
            Fenster f;
            // An old header text first shows the opener replaces it with the proposal.
            f->texteSetzen(QStringLiteral("alt"), f->zustand().fusstext);
            // The header list gives customer, trip, booking number, object and place; the two
            // positions go into the local table and the form goes straight to position entry.
            f->ausObjektbuchung({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("GS-2027-01"), QStringLiteral("4"),
                                 QStringLiteral("2")},
                                {lpos(QStringLiteral("BUS01"), 1, 149), lpos(QStringLiteral("DZ-HP"), 5, 84)});
            QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Müller Hans-Peter"));
            QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Gardasee Frühlingsreise"));
            QVERIFY(f->positionserfassung());
            QCOMPARE(oeffnerName(f->zustand().oeffner), oeffner::Objektbuchungen2);
            QCOMPARE(f.lokaleArtikel(), QStringList({"BUS01", "DZ-HP"}));
            QCOMPARE(f->zustand().kopftext,
                     QStringLiteral("Herzlichen Dank für ihr Vertrauen in unsere Dienstleistungen."));
            f.w<QPushButton>("btn_ohnedruck")->click();
            // Both stored rows carry the object number and place from the list.
            QCOMPARE(u.anzahl(QStringLiteral("select * from Artikelpositionen where Objektnummer = 4 and OrtObjekt = 2")), 2);
            // the mark stays until the form closes
            QCOMPARE(oeffnerName(f->zustand().oeffner), oeffner::Objektbuchungen2);
            QString aktualisiert;
            // The close callback receives the opener's name; an exception from it is ignored by
            // the form, and the form still closes.
            f->beimSchliessen = [&](const QString& o) {
                aktualisiert = o;
                throw DbError(QStringLiteral("Liste weg")); // ignored
            };
            QPointer<Tfrm_rechnungen> form = f.f;
            f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(aktualisiert, oeffner::Objektbuchungen2);
            // The form freed itself when closed, so the QPointer is null after the deferred
            // deletion.
            QVERIFY(!form); // freed when closed
        }
        {
            // the plan window hands over its trip and booking number
            Fenster f;
            // Trip and booking number are handed over from the plan window; closing calls back
            // with its opener name.
            f->ausTischeverwaltung(QStringLiteral("2"), QStringLiteral("WA-2027-02"));
            QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Wien Adventzauber"));
            QCOMPARE(f.w<QLineEdit>("ed_buchungsnummer")->text(), QStringLiteral("WA-2027-02"));
            QCOMPARE(oeffnerName(f->zustand().oeffner), oeffner::Tischeverwaltung);
            QString aktualisiert;
            f->beimSchliessen = [&](const QString& o) { aktualisiert = o; };
            f->close();
            QCOMPARE(aktualisiert, oeffner::Tischeverwaltung);
        }
        {
            // a registration from the object bookings keeps its positions too
            Fenster f(false);
            // A list of three strings is enough for a registration from the object bookings, and
            // its positions are kept.
            f->ausObjektbuchung({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("GS")},
                                {lpos(QStringLiteral("GALA"), 2, 59)});
            QCOMPARE(oeffnerName(f->zustand().oeffner), oeffner::ObjektbuchungenAB);
            QCOMPARE(f.lokaleArtikel(), QStringList({"GALA"}));
        }
        {
            // the mark of invoices does not keep a registration's table, the registration mark does
            Fenster f(false);
            // With the invoice mark set on a registration form, accepting empties the seeded local
            // table; with the registration mark it keeps it.
            f->setOeffner(Oeffnerart::Objektbuchungen2);
            LokalePositionenSchreiben({lpos(QStringLiteral("GALA"), 1, 59)});
            f.kopf();
            QCOMPARE(f.lokaleArtikel(), QStringList({""}));
            f.w<QPushButton>("btn_abbruch")->click();
            f->setOeffner(Oeffnerart::ObjektbuchungenAB);
            LokalePositionenSchreiben({lpos(QStringLiteral("GALA"), 1, 59)});
            f.kopf();
            QCOMPARE(f.lokaleArtikel(), QStringList({"GALA"}));
            QString aktualisiert = QStringLiteral("nie");
            f->beimSchliessen = [&](const QString& o) { aktualisiert = o; };
            // Closing calls back with the mark and then clears opener and object number from the
            // state.
            f->close();
            QCOMPARE(aktualisiert, oeffner::ObjektbuchungenAB);
            QCOMPARE(oeffnerName(f->zustand().oeffner), QString());
            QCOMPARE(f->zustand().objektnummer, 0);
        }
        // Across the four blocks only the save in the first one showed a message.
        QVERIFY(s.messageTexts().size() == 1); // the one "Rechnung wurde abgespeichert."
    }

    void customerAndTripHandOver() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        // Hand-overs from the masters fill number and name and focus the field, while the header
        // is open.
        f->kundeUebernehmen(7, QStringLiteral("Huber Anna"));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("7"));
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), QStringLiteral("Huber Anna"));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_kunde_re"));
        f->vorgangUebernehmen(2, QStringLiteral("Wien Adventzauber"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QStringLiteral("2"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), QStringLiteral("Wien Adventzauber"));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>("ed_vorgang"));
        QVERIFY(s.messages.isEmpty());
        // not while positions are entered
        f.kopf();
        f->kundeUebernehmen(3, QStringLiteral("Müller Hans-Peter"));
        f->vorgangUebernehmen(1, QStringLiteral("Gardasee Frühlingsreise"));
        QCOMPARE(s.messageTexts(), QStringList({kKundeWaehrend, kVorgangWaehrend}));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("3"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QStringLiteral("1"));
    }

    void articleMasterAsPicker() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        // The article master global is set by hand; this test frees it after the form is gone.
        frm_artikelstammdaten = new Tfrm_artikelstammdaten;
        {
            Fenster f;
            // While the form lives it is the receiver registered under the invoice caller code.
            QCOMPARE(ArtikelEmpfaengerListe::find(artikelauswahl::Rechnung), static_cast<ArtikelEmpfaenger*>(f.f.data()));
            f.kopf();
            f.tippen(f.w<QLineEdit>("ed_artikel"), QStringLiteral("BUS02"));
            // F5 opens the master with the invoice caller code, on the typed article.
            f.taste(Qt::Key_F5);
            QVERIFY(frm_artikelstammdaten->isVisible());
            QCOMPARE(frm_artikelstammdaten->aufruferCode(), artikelauswahl::Rechnung);
            QCOMPARE(frm_artikelstammdaten->findChild<DataSet*>(QStringLiteral("tbl_artikel"))
                         ->asString(QStringLiteral("Artikel")),
                     QStringLiteral("BUS02"));
            // Handing over another article fills article and name in the current row and hides the
            // master.
            QVERIFY(frm_artikelstammdaten->artikelPositionieren(QStringLiteral("DZ-FR")));
            frm_artikelstammdaten->findChild<QPushButton*>(QStringLiteral("btn_uebergeben"))->click();
            QVERIFY(!frm_artikelstammdaten->isVisible());
            QCOMPARE(f.pos().asString(QStringLiteral("Artikel")), QStringLiteral("DZ-FR"));
            QCOMPARE(f.pos().asString(QStringLiteral("ArtikelName")), QStringLiteral("Doppelzimmer Frühstück"));
            // The master's window had been activated; focus calls and focusWidget work on the
            // active window, so the form is reactivated before the Tab.
            f.f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.f.data()));
            f.w<QLineEdit>("ed_artikel")->setFocus();
            f.taste(Qt::Key_Tab);
            // the trip has no such article: the article's own price
            QCOMPARE(f.pos().asDouble(QStringLiteral("Preis")), 65.0);

            // "Artikel erstellen": the master without a caller code, on the typed article
            f.w<QPushButton>("btn_artikelerstellen")->click();
            QVERIFY(frm_artikelstammdaten->isVisible());
            QCOMPARE(frm_artikelstammdaten->aufruferCode(), QString());
            QCOMPARE(frm_artikelstammdaten->findChild<DataSet*>(QStringLiteral("tbl_artikel"))
                         ->asString(QStringLiteral("Artikel")),
                     QStringLiteral("DZ-FR"));
            frm_artikelstammdaten->close();
            QVERIFY(s.messages.isEmpty());
        }
        // Once the form is deleted the receiver entry is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ArtikelEmpfaengerListe::find(artikelauswahl::Rechnung), nullptr);
        delete frm_artikelstammdaten;
    }

    void mainMenuOpensTheFormInItsMode() {
        TestUmgebung u(Daten::Demo);
        // The settings are written out before the application object is built.
        TEinstellungen::instanz().speichern();
        ScriptedSeams s;
        TAnwendung anwendung;
        Tfrm_main& w = *anwendung.hauptfenster();
        w.show();
        auto* benutzer = w.findChild<QComboBox*>(QStringLiteral("ed_benutzer"));
        // Logs in through the main window's fields so the toolbar buttons become usable.
        benutzer->setCurrentIndex(benutzer->findText(QStringLiteral("sabine")));
        w.findChild<QLineEdit*>(QStringLiteral("ed_passwort"))->setText(QStringLiteral("2222"));
        w.findChild<QPushButton*>(QStringLiteral("btn_ok"))->click();
        auto* rechnungen = w.findChild<QToolButton*>(QStringLiteral("btn_rechnungen"));
        auto* anmeldungen = w.findChild<QToolButton*>(QStringLiteral("btn_anmeldungen"));
        QVERIFY(rechnungen->isVisible() && rechnungen->isEnabled());
        QVERIFY(anmeldungen->isVisible());
        // Runs one menu button. The click opens the form modally and blocks; the zero timer fires
        // inside that loop, records the caption and user name, and closes the form. With no modal
        // form the text stays empty and the comparison fails.
        auto ansehen = [&](QToolButton* knopf) {
            QString gesehen;
            QTimer::singleShot(0, &w, [&] {
                auto* f = qobject_cast<Tfrm_rechnungen*>(QApplication::activeModalWidget());
                if (!f)
                    return;
                gesehen = kind<QPushButton>(f, "btn_kopfdaten")->text() + QLatin1Char('|') + Sitzung.BenutzerName;
                f->close();
            });
            knopf->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gesehen;
        };
        QCOMPARE(ansehen(rechnungen), QStringLiteral("Rechnung erfassen|sabine"));
        QCOMPARE(ansehen(anmeldungen), QStringLiteral("Anmeldung erfassen|sabine"));
        // No form is left among the main window's children after both rounds.
        QVERIFY(w.findChildren<Tfrm_rechnungen*>().isEmpty());
        w.close();
    }

    void fitsALaptopScreen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        // 1366 x 768 less a task bar and the window's title bar
        const QSize platz(1366, 768 - 48 - 32);
        QVERIFY2(f->minimumSizeHint().height() <= platz.height(), qPrintable(QString::number(f->minimumSizeHint().height())));
        QVERIFY(f->minimumSizeHint().width() <= platz.width());
        f->resize(platz);
        QApplication::processEvents();
        // Each listed control must lie fully inside the window at that size.
        for (const char* name : {"btn_drucken", "btn_ohnedruck", "btn_email", "btn_vorschau", "btn_abbruch",
                                 "nav_positionen", "btn_hilfe", "btn_kopfdaten", "btn_positionanfuegen", "cb_mwst"}) {
            QWidget* w = f.w(QString::fromLatin1(name));
            const QRect lage(w->mapTo(f.f.data(), QPoint(0, 0)), w->size());
            QVERIFY2(f->rect().contains(lage), name);
        }
        // the positions keep room for a few rows
        QVERIFY(f.w<DataGrid>("gr_positionen")->height() >= 100);
    }

    void newCustomerAndTripThroughTheirMasters() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        frm_kundenstammdaten = new Tfrm_kundenstammdaten;
        frm_vorgaenge = new Tfrm_vorgaenge;
        // The unique pointers free the two masters at the end; the globals keep pointing at them
        // while the form runs.
        const std::unique_ptr<Tfrm_kundenstammdaten> kunden(frm_kundenstammdaten);
        const std::unique_ptr<Tfrm_vorgaenge> vorgaenge(frm_vorgaenge);
        Fenster f;
        auto* neuerKunde = f->findChild<QPushButton*>(QStringLiteral("btn_neuerkunde"));
        auto* neuerVorgang = f->findChild<QPushButton*>(QStringLiteral("btn_neuervorgang"));
        // With both master instances set up beforehand the two buttons are visible, unlike the
        // hidden ones checked when the form opens.
        QVERIFY(neuerKunde->isVisible() && neuerVorgang->isVisible());

        f.w<QLineEdit>("ed_kunde_re")->setText(QStringLiteral("2"));
        // The customer master opens with caller code "RS"; handing over customer 5 replaces the
        // typed 2 and fills the name from the customer data.
        neuerKunde->click();
        QVERIFY(kunden->isVisible());
        QCOMPARE(kunden->aufruferCode(), QStringLiteral("RS"));
        QVERIFY(kunden->kundePositionieren(5));
        kunden->findChild<QPushButton*>(QStringLiteral("btn_uebergeben"))->click();
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("5"));
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(),
                 KundenDatenLesen(QStringLiteral("1"), QStringLiteral("5")).Name_KU);
        QVERIFY(!kunden->isVisible());

        // The trip master hands over trip 2 the same way, with its short text as the name.
        neuerVorgang->click();
        QVERIFY(vorgaenge->isVisible());
        QVERIFY(vorgaenge->vorgangPositionieren(2));
        vorgaenge->findChild<QPushButton*>(QStringLiteral("btn_uebergeben"))->click();
        QCOMPARE(f.w<QLineEdit>("ed_vorgang")->text(), QStringLiteral("2"));
        QCOMPARE(f.w<QLineEdit>("ed_vorgangsname")->text(), VorgangsDatenLesen(QStringLiteral("2")).Text_kurz);
        QVERIFY(s.messages.isEmpty());
    }

    // On a laptop screen the calendar shows whole day names, and the footer
    // buttons keep their size when the progress bar appears during a save.
    void calendarAndFooterKeepTheirSize() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        Fenster f;
        // Same laptop size as above.
        f->resize(QSize(1366, 768 - 48 - 32));
        QApplication::processEvents();
        // The first row of the calendar's inner view holds the day names; each must have room for
        // its text plus 8 pixels.
        auto* tage = kind<QTableView>(f.w("ed_datum_re"), "qt_calendar_calendarview");
        const QFontMetrics fm(tage->font());
        for (int spalte = 0; spalte < 7; ++spalte) {
            const QModelIndex kopf = tage->model()->index(0, spalte);
            const QString name = kopf.data().toString();
            QVERIFY2(tage->visualRect(kopf).width() >= fm.horizontalAdvance(name) + 8, qPrintable(name));
        }
        // Day names are the abbreviated German forms, Monday first.
        QCOMPARE(tage->model()->index(0, 0).data().toString(), QStringLiteral("Mo."));

        auto* balken = f.w<QProgressBar>("pb_fortschritt");
        QVERIFY(balken->isHidden());
        QList<int> breiten;
        for (const char* name : {"btn_drucken", "btn_ohnedruck", "btn_email", "btn_vorschau", "btn_abbruch"})
            breiten << f.w(QString::fromLatin1(name))->width();
        // Showing the bar as a save does must not change the footer buttons' widths.
        balken->show();
        QApplication::processEvents();
        QList<int> danach;
        for (const char* name : {"btn_drucken", "btn_ohnedruck", "btn_email", "btn_vorschau", "btn_abbruch"})
            danach << f.w(QString::fromLatin1(name))->width();
        QCOMPARE(danach, breiten);
    }

    // The menus open the form with exec(); the pickers it opens take mouse
    // clicks on their grids and buttons all the same, hand over and close.
    void pickersTakeClicksWhileTheFormIsModal() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Stammdaten m;
        // The form is created without the wrapper because exec() below runs it modally; the
        // QPointer shows at the end that closing freed it.
        QPointer<Tfrm_rechnungen> f = Tfrm_rechnungen::erzeugen(true);
        const auto w = [&](const char* name) { return kind<QWidget>(f.data(), QString::fromLatin1(name)); };
        const auto sichtbar = [](QWidget* fenster) {
            return fenster->isVisible() && QTest::qWaitForWindowExposed(fenster);
        };
        bool durchlaufen = false;
        // Runs all clicks inside the modal loop. A failing check returns from this lambda early,
        // leaving the flag false, so the check after exec() fails too.
        const auto schritte = [&] {
            QVERIFY(QTest::qWaitForWindowExposed(f.data()));
            QCOMPARE(QApplication::activeModalWidget(), f.data());

            // "neuer Kunde": a row clicked, "Kunde übergeben" clicked
            mausklick(w("btn_neuerkunde"));
            QVERIFY(sichtbar(m.kunden));
            auto* kunden = kind<DataSet>(m.kunden, "tbl_kunden");
            zeileKlicken(kind<DataGrid>(m.kunden, "gr_kunden"), 1);
            QCOMPARE(kunden->currentIndex(), 1);
            const QString kunde = kunden->asString(QStringLiteral("Kunde"));
            mausklick(kind<QPushButton>(m.kunden, "btn_uebergeben"));
            QVERIFY(!m.kunden->isVisible());
            QCOMPARE(kind<QLineEdit>(f.data(), "ed_kunde_re")->text(), kunde);

            // "neuer Vorgang" likewise
            mausklick(w("btn_neuervorgang"));
            QVERIFY(sichtbar(m.vorgaenge));
            auto* vorgaenge = kind<DataSet>(m.vorgaenge, "tbl_vorgaenge");
            zeileKlicken(kind<DataGrid>(m.vorgaenge, "gr_vorgaenge"), 1);
            QCOMPARE(vorgaenge->currentIndex(), 1);
            const QString vorgang = vorgaenge->asString(QStringLiteral("ID_VG"));
            mausklick(kind<QPushButton>(m.vorgaenge, "btn_uebergeben"));
            QVERIFY(!m.vorgaenge->isVisible());
            QCOMPARE(kind<QLineEdit>(f.data(), "ed_vorgang")->text(), vorgang);

            // a picker closed with its own button
            mausklick(w("btn_neuerkunde"));
            QVERIFY(sichtbar(m.kunden));
            mausklick(kind<QPushButton>(m.kunden, "btn_schliessen"));
            QVERIFY(!m.kunden->isVisible());

            // F5 in the article field, then "Artikel erstellen"
            kind<QLineEdit>(f.data(), "ed_buchungsnummer")->setText(QStringLiteral("GS"));
            mausklick(w("btn_kopfdaten"));
            QVERIFY(f->positionserfassung());
            QTest::keyClick(w("ed_artikel"), Qt::Key_F5);
            QVERIFY(sichtbar(m.artikel));
            auto* artikel = kind<DataSet>(m.artikel, "tbl_artikel");
            zeileKlicken(kind<DataGrid>(m.artikel, "gr_artikel"), 2);
            QCOMPARE(artikel->currentIndex(), 2);
            const QString code = artikel->asString(QStringLiteral("Artikel"));
            mausklick(kind<QPushButton>(m.artikel, "btn_uebergeben"));
            QVERIFY(!m.artikel->isVisible());
            QCOMPARE(kind<DataSet>(f.data(), "tbl_positionen")->asString(QStringLiteral("Artikel")), code);
            mausklick(w("btn_artikelerstellen"));
            QVERIFY(sichtbar(m.artikel));
            mausklick(kind<QPushButton>(m.artikel, "btn_schliessen"));
            QVERIFY(!m.artikel->isVisible());
            QVERIFY(s.messages.isEmpty());
            durchlaufen = true;
        };
        // Starts the steps from inside exec(); the pickers are closed and Yes is queued for the
        // close question before the form closes, which ends exec().
        QTimer::singleShot(0, f.data(), [&] {
            schritte();
            for (QWidget* picker : std::initializer_list<QWidget*>{m.kunden, m.vorgaenge, m.artikel})
                picker->close();
            s.answers.enqueue(true);
            f->close();
        });
        f->exec();
        QVERIFY(durchlaufen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
    }

    // "Neu" in a picker and then "... übergeben": the untouched new row is
    // discarded, and nothing is handed over in its place.
    void discardedNewRowIsNotHandedOver() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Stammdaten m;
        Fenster f;
        // "Neu" puts the customer master into Insert; handing over the untouched row discards it
        // with the message, leaves the field empty and keeps the master open.
        f.w<QPushButton>("btn_neuerkunde")->click();
        QVERIFY(m.kunden->isVisible());
        kind<QPushButton>(m.kunden, "btn_neu")->click();
        QCOMPARE(kind<DataSet>(m.kunden, "tbl_kunden")->state(), DataSet::State::Insert);
        kind<QPushButton>(m.kunden, "btn_uebergeben")->click();
        QCOMPARE(s.messageTexts(), QStringList({kNeuerKundeVerworfen}));
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QString());
        QVERIFY(m.kunden->isVisible());
        // a customer chosen then is handed over
        s.clear();
        // Choosing a customer afterwards hands it over and hides the master.
        QVERIFY(m.kunden->kundePositionieren(5));
        kind<QPushButton>(m.kunden, "btn_uebergeben")->click();
        QCOMPARE(f.w<QLineEdit>("ed_kunde_re")->text(), QStringLiteral("5"));
        QVERIFY(!m.kunden->isVisible());

        f.kopf();
        f.tippen(f.w<QLineEdit>("ed_artikel"), QStringLiteral("BUS02"));
        f.taste(Qt::Key_F5);
        QVERIFY(m.artikel->isVisible());
        // The article master does the same: the row keeps the typed article and the master stays
        // open.
        kind<QPushButton>(m.artikel, "btn_neu")->click();
        QCOMPARE(kind<DataSet>(m.artikel, "tbl_artikel")->state(), DataSet::State::Insert);
        kind<QPushButton>(m.artikel, "btn_uebergeben")->click();
        QCOMPARE(s.messageTexts(), QStringList({kNeuerArtikelVerworfen}));
        QCOMPARE(f.pos().asString(QStringLiteral("Artikel")), QStringLiteral("BUS02"));
        QVERIFY(m.artikel->isVisible());
        m.artikel->close();
    }

    // A name typed into "Kunde" searches in the customer picker, shown for
    // it; clicking a customer there leaves the search as it is and says
    // nothing, and the double-click takes the customer.
    void typedCustomerNameSearchesInTheCustomerPicker() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        Fenster f;
        auto* auswahl = f.w<QTabWidget>("pc_auswahl");
        // The article page is made current first, so the switch to the customer page below is
        // shown to come from the typing.
        auswahl->setCurrentWidget(f.w("ts_artikel"));
        f.tippen(f.w<QLineEdit>("ed_kunde_re"), QStringLiteral("Mül"));
        QCOMPARE(auswahl->currentWidget(), f.w("ts_kunden"));
        QCOMPARE(f.w<QLineEdit>("ed_suche_kunde")->text(), QStringLiteral("Mül"));
        const QStringList gefunden = spalte(f.w<DataGrid>("gr_kunden"), 1);
        QVERIFY(!gefunden.isEmpty());
        for (const QString& name : gefunden)
            QVERIFY2(name.startsWith(QStringLiteral("Mül")), qPrintable(name));

        QTableView* v = f.w<DataGrid>("gr_kunden")->view();
        const QPoint punkt = v->visualRect(v->model()->index(0, 1)).center();
        // A click in the grid moves the focus there without checking the field: no message, and
        // the search stays.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punkt);
        QCOMPARE(QApplication::focusWidget(), v);
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(f.w<QLineEdit>("ed_suche_kunde")->text(), QStringLiteral("Mül"));
        // The double-click takes the first found customer.
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, punkt);
        QCOMPARE(f.w<QLineEdit>("ed_kundenname")->text(), gefunden.first());
        QVERIFY(s.messages.isEmpty());

        // the same for a trip name
        f.tippen(f.w<QLineEdit>("ed_vorgang"), QStringLiteral("Wien"));
        QCOMPARE(auswahl->currentWidget(), f.w("ts_vorgaenge"));
        QCOMPARE(spalte(f.w<DataGrid>("gr_vorgaenge"), 1), QStringList({"Wien Adventzauber"}));
        QTableView* vg = f.w<DataGrid>("gr_vorgaenge")->view();
        QTest::mouseClick(vg->viewport(), Qt::LeftButton, {}, vg->visualRect(vg->model()->index(0, 1)).center());
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(f.w<QLineEdit>("ed_suche_vorgang")->text(), QStringLiteral("Wien"));

        // leaving the field for anywhere else still checks it
        f.tippen(f.w<QLineEdit>("ed_kunde_re"), QStringLiteral("Mül"));
        f.w<QLineEdit>("ed_buchungsnummer")->setFocus();
        QCOMPARE(s.messageTexts(), QStringList({QStringLiteral("Keine gültige Kundeneingabe!")}));
    }

    // Closing with typed positions asks first; "Nein" keeps the form open.
    void closingWithTypedPositionsAsks() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        einrichten();
        {
            // the empty position of an accepted header is no input
            Fenster f;
            // Only the empty row of the accepted header exists: closing asks nothing.
            f.kopf();
            f->close();
            QVERIFY(s.questions.isEmpty());
            QVERIFY(!f->isVisible());
        }
        Fenster f;
        f.kopf();
        f.artikel(QStringLiteral("DZ-HP"));
        // Escape closes the form; No to the question keeps it open with its row.
        s.answers.enqueue(false);
        QTest::keyClick(f.f.data(), Qt::Key_Escape);
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.first().text, kSchliessenFrage);
        QVERIFY(f->isVisible());
        QCOMPARE(f.pos().asString(QStringLiteral("Artikel")), QStringLiteral("DZ-HP"));
        // Yes then closes it; two questions were asked in all.
        s.answers.enqueue(true);
        f->close();
        QCOMPARE(s.questions.size(), 2);
        QVERIFY(!f->isVisible());
        QVERIFY(s.messages.isEmpty());
    }
};

// Builds the test main that creates the application and runs each private slot as a test.
QTEST_MAIN(tst_rechnungen)
#include "tst_rechnungen.moc"
