// The customer screen on both engines: opening, numbering and the values of
// a new customer, the search key, the four filter forms with their
// fall-back, groups, deleting with protocol rows, the history, the invoice
// tab and its hooks, the contact buttons, the picker with stand-in callers,
// copying, closing and the stored settings.
#include "core/einstellungen.h"
#include "core/sitzung.h"
#include "app/anwendung.h"
#include "core/u_main.h"
#include "core/u_stammdaten.h"
#include "masterdata/kunden_logik.h"
#include "masterdata/kundenauswahl.h"
#include "masterdata/u_angestellte.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/datagrid.h"
#include "platform/letterbar.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "platform/searchfilter.h"
#include "platform/settingsstore.h"
#include "support/bildschirm.h"
#include "support/scriptedseams.h"
#include "support/testumgebung.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace zelvano;
using namespace zelvano::test;

namespace {

// Fixed moment that the tests assign to s.clock wherever a creation date or history time is
// checked; the history grid shows it as "20.11.2026 14:03", with the seconds dropped.
const QDateTime kJetzt(QDate(2026, 11, 20), QTime(14, 3, 27));

// Stand-in for the customer letters ("KB"): its customer-number field and
// the three labels the pick fills.
class StellvertretenderBrief : public KundenEmpfaenger {
public:
    // Each field holds what the last kundeUebernehmen call received, so the picker test can
    // compare number, name, town line and street after the hand-over.
    QString kundennummer, name, ort, strasse;
    // Collects every caller code this receiver was given; the test expects exactly one entry,
    // equal to the code the master was opened with, and none when another code was used.
    QStringList codes;
    // Counts kundenlisteNeuLaden calls; the picker tests expect 1 once the master has closed,
    // whether or not this receiver was given a customer.
    int neuLaden = 0;
    // Always accepts and returns true; in the picker test the master then hides, while the booking
    // receiver below shows that a false result keeps it open.
    bool kundeUebernehmen(const QString& code, const TKundenDaten& k) override {
        codes << code;
        kundennummer = QString::number(k.Kunde);
        name = k.Name_KU;
        // Built by KundenOrtZeile; for customer 29 the test expects "4020 Linz", the postcode and
        // the town joined by one space.
        ort = KundenOrtZeile(k);
        strasse = k.Strasse_Hnr;
        return true;
    }
    // Only counts calls; the tests check the count and nothing else.
    void kundenlisteNeuLaden() override { ++neuLaden; }
};

// Stand-in for document entry ("RS"): customer number and name; it reloads
// its customer list whenever the master closes.
class StellvertretendeRechnung : public KundenEmpfaenger {
public:
    // Filled from the picked record; stays empty when the pick went to another receiver or was
    // refused, which the tests use as proof that nothing was handed over.
    QString kundennummer, kundenname;
    // Counts reloads; one close of the master must give exactly one reload, even after an unknown
    // caller code.
    int neuLaden = 0;
    // Ignores the caller code and accepts every customer.
    bool kundeUebernehmen(const QString&, const TKundenDaten& k) override {
        kundennummer = QString::number(k.Kunde);
        kundenname = k.Name_KU;
        return true;
    }
    void kundenlisteNeuLaden() override { ++neuLaden; }
};

// Stand-in for the object booking ("OB", "OBREEMPF", "OBVERM"): its record
// of the assigned customer, which may be closed or empty.
class StellvertretendeBuchung : public KundenEmpfaenger {
public:
    // Flags that describe the booking's customer record; the test switches them to check that the
    // master stays visible while this receiver refuses.
    bool datensatzOffen = true;
    bool datensatzLeer = false;
    // Set only on an accepted recipient or agent pick, never by the "OB" pick.
    bool inBearbeitung = false;
    // Numbers received so far; a pick that is refused leaves them unchanged, so the recipient
    // number stays 12 until a pick is accepted.
    int kunde = 0, rechnungsempfaenger = 0, vermittler = 0;
    QString empfaengerName, vermittlerName;
    // Example: an "OB" pick of customer 12 sets both kunde and rechnungsempfaenger to 12. A
    // recipient pick of 29 while the record is closed returns false and leaves 12 in place. The
    // same pick with the record open and not empty stores 29 and the name.
    bool kundeUebernehmen(const QString& code, const TKundenDaten& k) override {
        // The "OB" code is checked before the record flags, so that pick succeeds whatever the
        // flags say.
        if (code == kundenauswahl::Objektbuchung) {
            kunde = k.Kunde;
            rechnungsempfaenger = k.Kunde;
            return true;
        }
        // A refusal returns false before any field changes, so a later accepted pick starts from
        // the old values.
        if (!datensatzOffen || datensatzLeer)
            return false;
        // Marks the record as edited before either branch writes, so both the recipient path and
        // the agent path set it.
        inBearbeitung = true;
        if (code == kundenauswahl::Rechnungsempfaenger) {
            rechnungsempfaenger = k.Kunde;
            empfaengerName = k.Name_KU;
        } else {
            vermittler = k.Kunde;
            vermittlerName = k.Name_KU;
        }
        return true;
    }
};

// Screen harness for the customer form: child widgets are looked up by object name through w<>(),
// and the helpers below drive focus, tabs and typing the way a user would.
class Fenster : public Bildschirm<Tfrm_kundenstammdaten> {
public:
    using Bildschirm::Bildschirm;
    // Focus into a field and out of it again, as a user leaving it.
    void verlassen(QWidget* feld, QWidget* naechstes) const {
        // The focus moves into the field and then away from it, so the field gets a real
        // focus-out; the form's leave handling, such as filling the search key, runs on that
        // event.
        feld->setFocus();
        naechstes->setFocus();
    }
    // Tab 0 is "Kundendaten", 1 "Kundengruppen" and 2 "Rechnungen", as the opening test checks.
    void seite(int index) const { w<QTabWidget>(QStringLiteral("pc_kunden"))->setCurrentIndex(index); }
    // Real key events go to the focused widget, so the form's edit signals fire as they would for
    // a user; the tests expect the text after the existing content, for example " / 2" typed after
    // a street.
    void tippen(const QString& feld, const QString& text) const {
        QWidget* e = w(feld);
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // The four datasets are fetched by object name each time, so a reopened form hands back its
    // own current objects.
    DataSet& kunden() const { return *w<DataSet>(QStringLiteral("tbl_kunden")); }
    DataSet& gruppen() const { return *w<DataSet>(QStringLiteral("tbl_kundengruppen")); }
    DataSet& historie() const { return *w<DataSet>(QStringLiteral("tbl_historie")); }
    DataSet& rechnungen() const { return *w<DataSet>(QStringLiteral("qry_rechnungen")); }
    // Display strings of one grid row, in column order and including the marker column; several
    // checks drop that column with mid(1).
    QStringList zeile(DataGrid* grid, int row) const { return rasterZeile(grid, row); }
    QStringList titel(DataGrid* grid) const { return rasterTitel(grid); }
    // Captions of the four action buttons in the fixed order new, apply, delete, cancel; they
    // change with the tab, so one helper can check both sets of captions.
    QStringList knoepfe() const {
        QStringList l;
        for (const char* n : {"btn_neu", "btn_uebernehmen", "btn_loeschen", "btn_abbrechen"})
            l << w<QPushButton>(QString::fromLatin1(n))->text();
        return l;
    }
};

// Reads one column straight from Kundenstamm, bypassing the form's dataset, so a check sees what
// was really stored. The column name is pasted into the SQL text, while company and customer are
// bound; the company defaults to 1.
QVariant feld(TestUmgebung& u, int kunde, const QString& spalte, int firma = 1) {
    return u.db().scalar(QStringLiteral("select %1 from Kundenstamm where Firma = :f and Kunde = :k").arg(spalte),
                         {{QStringLiteral("f"), firma}, {QStringLiteral("k"), kunde}});
}

// The user name shows up in protocol rows as "admin|…"; RechteStatus 0 is set before every form is
// opened.
void anmelden() {
    Sitzung.BenutzerName = QStringLiteral("admin");
    Sitzung.AktuellerBenutzer.RechteStatus = 0;
}

// Minimal customer row: the name also goes into Suchbegriff, and the group defaults to 1. The
// tests mainly use it to add a customer of company 2 that the list and the numbering of company 1
// must ignore.
void kundeAnlegen(TestUmgebung& u, int firma, int kunde, const QString& name, int gruppe = 1) {
    u.db().execute(QStringLiteral("insert into Kundenstamm (Firma, Kunde, Name_KU, Suchbegriff, Kundengruppe) "
                                  "values (:f, :k, :n, :n, :g)"),
                   {{QStringLiteral("f"), firma}, {QStringLiteral("k"), kunde}, {QStringLiteral("n"), name},
                    {QStringLiteral("g"), gruppe}});
}

// One position of a document of Artikelpositionen.
void position(TestUmgebung& u, int id, int kunde, int periode, int nummer, int status, double betrag,
              const QString& datum, int position = 1, int vorgang = 1) {
    // Writes one row with the amount bound twice, as Preis and as Rechnungsbetrag; Hinweis becomes
    // "Hinweis <number>" and Farbmarkierung is fixed at 4. The invoice tab test checks those two
    // values, and the date string is parsed as ISO.
    u.db().execute(
        QStringLiteral("insert into Artikelpositionen (ID_Artikelpositionen, Firma, Periode_re, Rechnung_nr, "
                       "Position_X, Kunde, ID_VG, Artikel, Menge, Preis, Rechnungsdatum, Status, Rechnungsbetrag, "
                       "Hinweis, Farbmarkierung, Name_EKU) values (:id, 1, :p, :n, :pos, :k, :vg, 'BUS01', 1, :b, "
                       ":d, :s, :b, :h, 4, 'Öhlinger Maria')"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("p"), periode},
         {QStringLiteral("n"), nummer},
         {QStringLiteral("pos"), position},
         {QStringLiteral("k"), kunde},
         {QStringLiteral("vg"), vorgang},
         {QStringLiteral("b"), betrag},
         {QStringLiteral("d"), QDateTime::fromString(datum, Qt::ISODate)},
         {QStringLiteral("s"), status},
         {QStringLiteral("h"), QStringLiteral("Hinweis %1").arg(nummer)}});
}

// Notes each invoice the invoice tab asks to preview.
class VorschauProtokoll : public RechnungsVorschau {
public:
    // Keeps a reference to the caller's list, so that list must outlive this object; in the
    // invoice test both are locals and the list is declared first.
    explicit VorschauProtokoll(QList<TRechnungsSchluessel>& gezeigt) : m_gezeigt(gezeigt) {}
    // Only records the invoice key; the parent widget is ignored and nothing is shown.
    void rechnungZeigen(const TRechnungsSchluessel& rechnung, QWidget*) override { m_gezeigt << rechnung; }

private:
    QList<TRechnungsSchluessel>& m_gezeigt;
};

} // namespace

// Each slot builds its own database (the demo data, or an empty one with the plain constructor),
// its own ScriptedSeams and its own form, so no slot depends on another.
class tst_kundenstammdaten : public QObject {
    Q_OBJECT
private slots:
    // Opening test: tabs, captions, hidden picker and preview buttons, the grid layout and sort
    // order, the filter lists, the fields of one customer, the stored defaults, F2 and help.
    void oeffnenZeigtListeFelderUndVorgaben() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // A customer of company 2 is added so the "Firma=1" filter has to leave it out: the list
        // stays at the 35 demo customers of company 1.
        kundeAnlegen(u, 2, 900, QStringLiteral("Andere Firma"));
        Fenster f;
        QCOMPARE(f.f->windowTitle(), QStringLiteral("KUNDENSTAMMDATEN"));
        QCOMPARE(f.f->objectName(), QStringLiteral("frm_kundenstammdaten"));
        auto* pc = f.w<QTabWidget>(QStringLiteral("pc_kunden"));
        QCOMPARE(pc->currentIndex(), 0);
        QCOMPARE(QStringList({pc->tabText(0), pc->tabText(1), pc->tabText(2)}),
                 QStringList({"Kundendaten", "Kundengruppen", "Rechnungen"}));
        auto* details = f.w<QTabWidget>(QStringLiteral("pc_details"));
        QCOMPARE(details->currentIndex(), 0);
        QCOMPARE(QStringList({details->tabText(0), details->tabText(1), details->tabText(2)}),
                 QStringList({"Zusätzliches", "Sonstiges", "Historie"}));
        QCOMPARE(f.knoepfe(), QStringList({"neuer Kunde", "Übernehmen", "Kunde löschen", "Abbrechen"}));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_hilfe"))->text(), QStringLiteral("HILFE"));
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_schliessen"))->text(), QStringLiteral("Schliessen"));
        // The hand-over and preview buttons stay hidden until the form is opened as a picker or a
        // preview is offered.
        QVERIFY(f.w(QStringLiteral("btn_uebergeben"))->isHidden());
        QVERIFY(f.w(QStringLiteral("btn_rechnung_vorschau"))->isHidden());
        QVERIFY(f.w(QStringLiteral("gr_kunden"))->isVisible());
        QVERIFY(!f.w(QStringLiteral("gr_kundengruppen"))->isVisible());

        // The list: the company's customers only, newest first.
        QCOMPARE(f.titel(f.w<DataGrid>(QStringLiteral("gr_kunden"))),
                 QStringList({"M", "KGR", " Kunde Nr.", "Kundenname 1", "Kundenname 2", "PLZ", "Ort", "Strasse_Hnr",
                              "Telefon Firma", "EMail"}));
        // The marker column "M" is drawn by a MarkerDelegate rather than shown as plain text.
        QVERIFY(qobject_cast<MarkerDelegate*>(
            f.w<DataGrid>(QStringLiteral("gr_kunden"))->view()->itemDelegateForColumn(0)));
        QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));
        QCOMPARE(f.kunden().recordCount(), 35);
        // Sorted by "Kunde Nr." (grid column 2) in descending order, so row 0 is customer 35 and
        // row 34 is customer 1; mid(1) skips the marker column.
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_kunden")), 0).mid(1),
                 QStringList({"1", "35", "Kaiser Robert", "", "4820", "Bad Ischl", "Esplanade 10", "+43 6132 27788",
                              "robert.kaiser@example.net"}));
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_kunden")), 34).at(2), QStringLiteral("1"));
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_kunden"))->sortColumn(), 2);
        QCOMPARE(f.w<DataGrid>(QStringLiteral("gr_kunden"))->sortOrder(), Qt::DescendingOrder);

        // The group filter list: "Alle Gruppen" (-17) first; the countries.
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        // Six entries: "Alle Gruppen" plus the demo groups 1 to 5; the -17 entry stands first and
        // is selected.
        QCOMPARE(gf->count(), 6);
        QCOMPARE(gf->currentIndex(), 0);
        QCOMPARE(gf->itemText(0), QStringLiteral("Alle Gruppen"));
        QCOMPARE(gf->itemData(0).toInt(), -17);
        QCOMPARE(gf->itemText(gf->findData(4)), QStringLiteral("Reisebüros/Vermittler"));
        auto* land = f.w<QComboBox>(QStringLiteral("cb_land"));
        QCOMPARE(land->count(), 4);
        QCOMPARE(land->itemText(3), QStringLiteral("Italien"));
        // The country list cannot be edited, so only its four fixed entries can be chosen.
        QVERIFY(!land->isEditable());

        // The current customer in the fields.
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {27}));
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_kunde"))->value(), 27);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_name_ku"))->text(), QStringLiteral("Alpentechnik Huber GmbH"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_zusatzname_ku"))->text(), QStringLiteral("z. Hd. Frau Petra Lang"));
        QCOMPARE(land->currentText(), QStringLiteral("Österreich"));
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_kundengruppe"))->currentText(), QStringLiteral("Firmenkunden"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_telefonfirma"))->text(), QStringLiteral("+43 7229 61500-30"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_homepage"))->text(), QStringLiteral("www.alpentechnik.example"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_uidnummer"))->text(), QStringLiteral("ATU56781234"));
        QVERIFY(f.w<QPlainTextEdit>(QStringLiteral("me_anmerkung"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Betriebsausflug")));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_mwst"))->isChecked());
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_sichtbar"))->isChecked());
        // The creation date is shown as dd.MM.yyyy hh:mm and is read-only, so only the form sets
        // it.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_anlagedatum"))->text(), QStringLiteral("02.02.2026 10:00"));
        QVERIFY(f.w<QLineEdit>(QStringLiteral("ed_anlagedatum"))->isReadOnly());

        // Stored settings start with their defaults; the marker drop-down.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges1"))->text(), QStringLiteral("Sonstiges  1"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges5"))->text(), QStringLiteral("Sonstiges  5"));
        QVERIFY(f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->isChecked());
        // The marker drop-down holds nine entries.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_markierung"))->count(), 9);

        // The copy button joins the navigator with F2.
        QVERIFY(f.w<Navigator>(QStringLiteral("nav_kunden"))->isVisible());
        // The navigator's copy button is hidden at first; F2 shows it, and kopierenMitF2 relies on
        // this before it clicks the button.
        QVERIFY(f.w<Navigator>(QStringLiteral("nav_kunden"))->button(Navigator::Button::Copy)->isHidden());
        f.taste(Qt::Key_F2);
        QVERIFY(!f.w<Navigator>(QStringLiteral("nav_kunden"))->button(Navigator::Button::Copy)->isHidden());

        f.klick(QStringLiteral("btn_hilfe"));
        // The help button asks for topic 5000 and produces no message box.
        QCOMPARE(s.helpTopics, QList<int>{5000});
        QVERIFY(s.messages.isEmpty());
    }

    // New customer: the reset filters, every initial value, the search key taken from the name,
    // and the number drawn, typed over, refused or advanced when another workstation got there
    // first.
    void neuerKundeMitAnfangswertenNummerUndSuchbegriff() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        s.clock = kJetzt;
        kundeAnlegen(u, 2, 900, QStringLiteral("Andere Firma"));
        Fenster f;
        // Filtered on a group and a search text: the filter is reset and the
        // new customer takes the first group of the group list.
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        // Group 3 together with the search "Alp" narrows the list to one customer; F6 must clear
        // both so the new row is not hidden by the filter.
        gf->setCurrentIndex(gf->findData(3));
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("Alp"));
        QCOMPARE(f.kunden().recordCount(), 1);
        // F6 starts a new customer just like the "neuer Kunde" button; the search box empties, the
        // group filter goes back to "Alle Gruppen" and the cursor lands in the name.
        f.taste(Qt::Key_F6);
        QCOMPARE(f.kunden().state(), DataSet::State::Insert);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
        QCOMPARE(gf->currentIndex(), 0);
        QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>(QStringLiteral("ed_name_ku")));

        // Every entry must be non-null and equal as text, so columns expected as QString(), such
        // as Zusatzname_KU or Land, are empty strings rather than null; the columns listed next
        // must be null.
        const QList<QPair<const char*, QVariant>> erwartet = {
            {"Firma", 1}, {"Kunde", 36}, {"Zusatzname_KU", QString()}, {"Land", QString()}, {"Kundengruppe", 1},
            {"Suchbegriff", QString()}, {"Markierung", 0}, {"EMail1", QString()}, {"EMail2", QString()},
            {"Homepage", QString()}, {"MWST", 1}, {"Sichtbar", 1}, {"Preisliste", 1}, {"Rabatt", 0.0},
            {"Zahlschein", 0}, {"Skonto", 1}, {"Skontotage", 0}, {"Skontoprozent", 0.0}, {"Nettotage", 0},
            {"Mahnung", 1}, {"InnerGemLieferung", 0}, {"Uebersetzung", 0}, {"Bruttobetraganzeigen", 0},
            {"BenutzerSession", QString()}, {"Sonstiges1", QString()}, {"Sonstiges5", QString()}};
        // The failure message names the column and its actual value, so a wrong default is easy to
        // spot.
        for (const auto& [name, wert] : erwartet) {
            const QVariant ist = f.kunden().value(QString::fromLatin1(name));
            QVERIFY2(!ist.isNull() && ist.toString() == wert.toString(),
                     qPrintable(QStringLiteral("%1 = %2").arg(QString::fromLatin1(name), ist.toString())));
        }
        // These columns stay null until the user types something, unlike the empty-string columns
        // above.
        for (const char* leer : {"Name_KU", "Strasse_Hnr", "PLZ", "Ort", "TelefonPrivat", "Anmerkung", "Benutzerdatum",
                                 "Anrede", "Lieferadresse"})
            QVERIFY2(f.kunden().isNull(QString::fromLatin1(leer)), leer);
        // The creation time comes from the scripted clock, so it equals kJetzt exactly.
        QCOMPARE(f.kunden().asDateTime(QStringLiteral("Anlagedatum")), kJetzt);
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_kunde"))->value(), 36);
        // The new customer takes the first group in the list, group 1, "Allgemein".
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_kundengruppe"))->currentText(), QStringLiteral("Allgemein"));

        // Leaving "Kundenname 1": its first 20 characters become the search key.
        schreiben(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), QStringLiteral("Reisebüro Sonnenschein Gesellschaft"));
        f.verlassen(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), f.w<QLineEdit>(QStringLiteral("ed_zusatzname_ku")));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchbegriff"))->text(), QStringLiteral("Reisebüro Sonnensche"));
        // Index 1 of the country list is stored as "Deutschland", as the database check below
        // shows.
        f.w<QComboBox>(QStringLiteral("cb_land"))->setCurrentIndex(1);
        f.tippen(QStringLiteral("ed_ort"), QStringLiteral("Passau"));
        // F8 saves the record; the dataset returns to Browse and the focus moves back to the "new"
        // button.
        f.taste(Qt::Key_F8);
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        QCOMPARE(QApplication::focusWidget(), f.w<QPushButton>(QStringLiteral("btn_neu")));
        QCOMPARE(feld(u, 36, QStringLiteral("Name_KU")).toString(), QStringLiteral("Reisebüro Sonnenschein Gesellschaft"));
        QCOMPARE(feld(u, 36, QStringLiteral("Suchbegriff")).toString(), QStringLiteral("Reisebüro Sonnensche"));
        QCOMPARE(feld(u, 36, QStringLiteral("Land")).toString(), QStringLiteral("Deutschland"));
        QCOMPARE(feld(u, 36, QStringLiteral("Kundengruppe")).toInt(), 1);
        QCOMPARE(feld(u, 36, QStringLiteral("Skonto")).toInt(), 1);
        QCOMPARE(toDateTime(feld(u, 36, QStringLiteral("Anlagedatum"))), kJetzt);
        // Benutzerdatum is not set when a customer is created; it stays null in the database.
        QVERIFY(feld(u, 36, QStringLiteral("Benutzerdatum")).isNull());

        // The number is drawn when "new" is pressed and may be typed over;
        // a typed number that exists is refused by the database.
        f.klick(QStringLiteral("btn_neu"));
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_kunde"))->value(), 37);
        f.w<QSpinBox>(QStringLiteral("ed_kunde"))->setFocus();
        f.w<QSpinBox>(QStringLiteral("ed_kunde"))->selectAll();
        // Selecting all and typing "5" replaces the drawn number with one that already exists; the
        // database refuses the save, one message appears and the record stays in Insert.
        QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kunde")), QStringLiteral("5"));
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral("Doppelt"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(f.kunden().state(), DataSet::State::Insert);
        f.w<QSpinBox>(QStringLiteral("ed_kunde"))->setFocus();
        f.w<QSpinBox>(QStringLiteral("ed_kunde"))->selectAll();
        // Typing 100 over the selection gives a free number, so the save succeeds and the existing
        // customer 5 is left alone.
        QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kunde")), QStringLiteral("100"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 100, QStringLiteral("Name_KU")).toString(), QStringLiteral("Doppelt"));
        QCOMPARE(feld(u, 5, QStringLiteral("Name_KU")).toString(), QStringLiteral("Weiß Gertrud"));

        // Another workstation saved the drawn number meanwhile: the next is taken.
        f.klick(QStringLiteral("btn_neu"));
        // The highest number is now 100, so the next draw is 101.
        QCOMPARE(f.w<QSpinBox>(QStringLiteral("ed_kunde"))->value(), 101);
        // Another row with number 101 is written behind the form's back, as a second workstation
        // would.
        kundeAnlegen(u, 1, 101, QStringLiteral("Vom Nachbarplatz"));
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral("Eigener"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        // The save moves on to 102 without a message (the count stays 1), and the other row keeps
        // its 101.
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 102);
        QCOMPARE(feld(u, 102, QStringLiteral("Name_KU")).toString(), QStringLiteral("Eigener"));
        QCOMPARE(feld(u, 101, QStringLiteral("Name_KU")).toString(), QStringLiteral("Vom Nachbarplatz"));
        QCOMPARE(s.messages.size(), 1);
        // The other company's customer 900 never counted.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm where Firma = 2")), 1);
    }

    // The list shows the newest customers first: a new one moves to the top
    // once saved, and a click on another row that saved it lands on the
    // clicked customer.
    void neuerKundeStehtObenInDerListe() {
        // Both the save by the button and the save caused by clicking another row must leave the
        // list ordered newest first.
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        // Reads Kunde straight from the dataset row, in display order.
        const auto nummer = [&f](int zeile) {
            return f.kunden().rowValue(zeile, f.kunden().fieldIndex(QStringLiteral("Kunde"))).toInt();
        };
        f.klick(QStringLiteral("btn_neu"));
        // While the new customer is being typed it is not at the top yet; it moves there only once
        // it is saved.
        QVERIFY(f.kunden().currentIndex() > 0);
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral("Erster"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // Pending events run before the order is checked.
        QCoreApplication::processEvents();
        QCOMPARE(nummer(0), 36);
        QCOMPARE(f.kunden().currentIndex(), 0);

        f.klick(QStringLiteral("btn_neu"));
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral("Zweiter"));
        // The number in row 3 is remembered before the click, because saving the new customer
        // pushes every row down by one.
        const int geklickt = nummer(3);
        QTableView* v = f.w<DataGrid>(QStringLiteral("gr_kunden"))->view();
        // The click on row 3 saves "Zweiter" as 37. The current record then has to be the customer
        // that was clicked, not whatever row 3 holds after the save.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(3, 0)).center());
        QCoreApplication::processEvents();
        QCOMPARE(nummer(0), 37);
        QCOMPARE(nummer(1), 36);
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), geklickt);
        QVERIFY(s.messages.isEmpty());
    }

    // Numbers are counted per company: highest plus one, with gaps left unfilled, and 1 for a
    // company without customers.
    void nummerierungJeFirma() {
        TestUmgebung u;
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            // On an empty table the first number is 1; cancelling removes the unsaved row, so the
            // table is empty again.
            f.klick(QStringLiteral("btn_neu"));
            QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 1);
            f.klick(QStringLiteral("btn_abbrechen"));
            QCOMPARE(f.kunden().state(), DataSet::State::Browse);
            QVERIFY(f.kunden().isEmpty());
            f.f->close();
        }
        // Customers 1 to 41 plus 57 give 58, since gaps are not filled. Company 2 with 400 gives
        // 401, and company 3 with no rows gives 1.
        for (int k = 1; k <= 41; ++k)
            kundeAnlegen(u, 1, k, QStringLiteral("K%1").arg(k));
        kundeAnlegen(u, 1, 57, QStringLiteral("K57"));
        kundeAnlegen(u, 2, 400, QStringLiteral("Fremd"));
        QCOMPARE(NaechsteKundennummer(u.db(), 1), 58);
        QCOMPARE(NaechsteKundennummer(u.db(), 2), 401);
        QCOMPARE(NaechsteKundennummer(u.db(), 3), 1);
        Fenster f;
        f.klick(QStringLiteral("btn_neu"));
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 58);
    }

    // A new customer that was never typed into is not stored: pressing F6 again and leaving the
    // empty name keep it in Insert, and closing drops it without a message.
    void unberuehrterNeuerKundeWirdNichtGespeichert() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        f.taste(Qt::Key_F6);
        f.verlassen(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), f.w<QLineEdit>(QStringLiteral("ed_zusatzname_ku")));
        f.taste(Qt::Key_F6);
        QCOMPARE(f.kunden().state(), DataSet::State::Insert);
        f.klick(QStringLiteral("btn_schliessen"));
        // Still the 35 demo customers, so the empty record was never written.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm")), 35);
        QVERIFY(s.messages.isEmpty());
    }

    // The e-invoice fields on "Zusätzliches": the mark and the Leitweg-ID
    // are stored with the customer.
    void eRechnungsfelder() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {6}));
        f.w<QTabWidget>(QStringLiteral("pc_details"))->setCurrentIndex(0);
        auto* cb = f.w<QCheckBox>(QStringLiteral("cb_erechnung"));
        QVERIFY(cb->isVisible());
        QVERIFY(!cb->isChecked());
        // The click is aimed 6 pixels in, at half the height, so it lands on the check indicator.
        QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(6, cb->height() / 2));
        QVERIFY(cb->isChecked());
        f.tippen(QStringLiteral("ed_leitwegid"), QStringLiteral("991-01234-44"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 6, QStringLiteral("ERechnung")).toInt(), 1);
        QCOMPARE(feld(u, 6, QStringLiteral("LeitwegID")).toString(), QStringLiteral("991-01234-44"));
        QVERIFY(s.messages.isEmpty());
    }

    // Search key while editing: an existing key is kept when the name changes, and a blank key is
    // rebuilt from the name.
    void suchbegriffBeimBearbeiten() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Customer 7's key becomes two spaces; it must count as blank even though it is not empty.
        u.db().execute(QStringLiteral("update Kundenstamm set Suchbegriff = '  ' where Kunde = 7"));
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {6}));
        // Leaving an unchanged name does not start an edit; the dataset stays in Browse.
        f.verlassen(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), f.w<QLineEdit>(QStringLiteral("ed_suchbegriff")));
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral(" sen."));
        f.verlassen(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), f.w<QLineEdit>(QStringLiteral("ed_suchbegriff")));
        // Customer 6 already has a key, so appending " sen." to the name leaves the key as it was.
        QCOMPARE(f.kunden().asString(QStringLiteral("Suchbegriff")), QStringLiteral("Huber Johann"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 6, QStringLiteral("Name_KU")).toString(), QStringLiteral("Huber Johann sen."));
        // A blank search key is filled from the name.
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {7}));
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral(" Maria"));
        f.verlassen(f.w<QLineEdit>(QStringLiteral("ed_name_ku")), f.w<QLineEdit>(QStringLiteral("ed_suchbegriff")));
        // The blank key is filled from the new name, which is exactly 20 characters long and is
        // therefore taken whole.
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchbegriff"))->text(), QStringLiteral("Huber Theresia Maria"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 7, QStringLiteral("Suchbegriff")).toString(), QStringLiteral("Huber Theresia Maria"));
    }

    // Each row gives group, search text and the expected filter. -17 means every group, the text
    // is trimmed and left out when blank, a group clause comes first, the company clause always
    // comes last, and an apostrophe is doubled inside the SQL literal.
    void filterFormen_data() {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter");
        QTest::newRow("alle, Text") << -17 << QStringLiteral(" mei ") << QStringLiteral("(Suchbegriff like 'mei%') and (Firma=1)");
        QTest::newRow("alle, leer") << -17 << QStringLiteral("  ") << QStringLiteral("Firma=1");
        QTest::newRow("Gruppe, Text") << 2 << QStringLiteral("mei")
                                      << QStringLiteral("(Kundengruppe = 2) and (Suchbegriff like 'mei%') and (Firma=1)");
        QTest::newRow("Gruppe, leer") << 2 << QString() << QStringLiteral("(Kundengruppe = 2) and (Firma=1)");
        QTest::newRow("Apostroph") << -17 << QStringLiteral("D'An") << QStringLiteral("(Suchbegriff like 'D''An%') and (Firma=1)");
    }
    void filterFormen() {
        QFETCH(int, gruppe);
        QFETCH(QString, text);
        QFETCH(QString, filter);
        // The filter is built for company 1 in every row, matching "(Firma=1)" at the end of each
        // expected string.
        QCOMPARE(KundenFilter(1, gruppe, text), filter);
    }

    // Filtering by group, by search text, by letter buttons, and the two reset buttons, all with a
    // company 2 customer that must never show.
    void sucheGruppenfilterUndBuchstaben() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        kundeAnlegen(u, 2, 900, QStringLiteral("Müller Fremdfirma"), 2);
        Fenster f;
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        gf->setCurrentIndex(gf->findData(2));
        QCOMPARE(f.kunden().filter(), QStringLiteral("(Kundengruppe = 2) and (Firma=1)"));
        // Group 2 holds 26 customers of company 1; the company 2 row in group 2 is not counted.
        QCOMPARE(f.kunden().recordCount(), 26);
        schreiben(f.w<QLineEdit>(QStringLiteral("ed_suchen")), QStringLiteral("mü"));
        QCOMPARE(f.kunden().filter(), QStringLiteral("(Kundengruppe = 2) and (Suchbegriff like 'mü%') and (Firma=1)"));
        QCOMPARE(f.kunden().recordCount(), 2); // "Müller", case and umlaut folded
        // Of the two matches the current record is customer 4.
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 4);
        gf->setCurrentIndex(0);
        // With the group filter back on all, the apostrophe in "d'a" is doubled by the filter and
        // finds one customer, 15.
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("d'a"));
        QCOMPARE(f.kunden().recordCount(), 1);
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 15);

        // A letter button writes its letter into the search box, and the box drives the filter;
        // "alle" clears the box and leaves only the company clause.
        f.klick(QStringLiteral("btn_buchstabe_H"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QStringLiteral("H"));
        QCOMPARE(f.kunden().filter(), QStringLiteral("(Suchbegriff like 'H%') and (Firma=1)"));
        QCOMPARE(f.kunden().recordCount(), 3);
        f.klick(QStringLiteral("btn_buchstabe_alle"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
        QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));

        // Both reset buttons are checked from the same dirty state, group 3 plus text "x", and
        // each must clear the text, select "Alle Gruppen" and show all 35 customers.
        for (const char* knopf : {"btn_alle", "btn_alle_kunden"}) {
            gf->setCurrentIndex(3);
            f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("x"));
            f.klick(QString::fromLatin1(knopf));
            QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->text(), QString());
            QCOMPARE(gf->currentIndex(), 0);
            QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));
            QCOMPARE(f.kunden().recordCount(), 35);
        }
        QVERIFY(s.messages.isEmpty());
    }

    // When the search key column is missing, a search must not break the list: the form falls back
    // to the company filter alone, with no message.
    void filterFaelltAufDieFirmaZurueck() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        kundeAnlegen(u, 2, 900, QStringLiteral("Fremd"));
        // A database whose customers lack the search key column.
        u.db().execute(QStringLiteral("alter table Kundenstamm rename column Suchbegriff to Suchwort"));
        Fenster f;
        // Keys go straight to the box without focusing it; the filter still reacts.
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_suchen")), QStringLiteral("Hu"));
        QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));
        QCOMPARE(f.kunden().recordCount(), 35);
        QVERIFY(s.messages.isEmpty());
    }

    // Group tab: captions, disabled search controls, grid and navigator switch, automatic and
    // manual numbering, deleting with a protocol row, and sorting by clicks on the column titles.
    void kundengruppen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        f.seite(1);
        QCOMPARE(f.knoepfe(), QStringList({"neue Gruppe", "Übernehmen", "Gruppe löschen", "Abbrechen"}));
        // Every search and filter control is disabled here, since they filter customers and not
        // groups.
        for (const char* n : {"ed_suchen", "cb_gruppenfilter", "pn_buchstaben", "btn_alle"})
            QVERIFY2(!f.w(QString::fromLatin1(n))->isEnabled(), n);
        QVERIFY(!f.w(QStringLiteral("gr_kunden"))->isVisible());
        QVERIFY(f.w(QStringLiteral("gr_kundengruppen"))->isVisible());
        QCOMPARE(f.titel(f.w<DataGrid>(QStringLiteral("gr_kundengruppen"))), QStringList({"Kundengruppe", "Name"}));
        // The navigator works on the group dataset while this tab is shown and goes back to the
        // customers when tab 0 returns.
        QCOMPARE(f.w<Navigator>(QStringLiteral("nav_kunden"))->dataSet(), &f.gruppen());

        // Groups 1 to 5: the next is 6; the cursor goes to the name.
        f.klick(QStringLiteral("btn_neu"));
        // Groups 1 to 5 exist, so automatic numbering gives 6.
        QCOMPARE(f.gruppen().asInt(QStringLiteral("Kundengruppe")), 6);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>(QStringLiteral("ed_name_kg")));
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_name_kg")), QStringLiteral("Schulen"));
        f.taste(Qt::Key_F8);
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_KG from Kundengruppen where Kundengruppe = 6")).toString(),
                 QStringLiteral("Schulen"));
        // The saved group shows up at once in the customer's group list, at index 5 after groups 1
        // to 5.
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_kundengruppe"))->findData(6), 5);

        // Without automatic numbering the cursor still goes to the name; the
        // number is typed, a missing or existing one is refused.
        f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->setChecked(false);
        f.taste(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), f.w<QLineEdit>(QStringLiteral("ed_name_kg")));
        QTest::keyClicks(f.w<QLineEdit>(QStringLiteral("ed_name_kg")), QStringLiteral("Senioren"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("Bitte eine Kundengruppe Nr. eingeben!")});
        f.w<QSpinBox>(QStringLiteral("ed_kundengruppe"))->setFocus();
        f.w<QSpinBox>(QStringLiteral("ed_kundengruppe"))->selectAll();
        QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kundengruppe")), QStringLiteral("3"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        // Group 3 exists, so the database refuses; that is the second message, and the record
        // stays in Insert for a corrected number.
        QCOMPARE(s.messages.size(), 2); // the database refuses a second group 3
        QCOMPARE(f.gruppen().state(), DataSet::State::Insert);
        f.w<QSpinBox>(QStringLiteral("ed_kundengruppe"))->setValue(12);
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen where Kundengruppe = 12")), 1);

        // Back on the customers: the group filter list shows the new groups.
        f.seite(0);
        QCOMPARE(f.knoepfe(), QStringList({"neuer Kunde", "Übernehmen", "Kunde löschen", "Abbrechen"}));
        auto* gf = f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"));
        // Eight entries: "Alle Gruppen", groups 1 to 5, then 6 and 12.
        QCOMPARE(gf->count(), 8);
        QCOMPARE(gf->itemText(gf->findData(12)), QStringLiteral("Senioren"));
        QVERIFY(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->isEnabled());
        QCOMPARE(f.w<Navigator>(QStringLiteral("nav_kunden"))->dataSet(), &f.kunden());

        // Deleting group 3: question, protocol row; its customers keep the number.
        f.seite(1);
        QVERIFY(f.gruppen().locate(QStringLiteral("Kundengruppe"), {3}));
        // No answer is scripted, so the question is answered No and group 3 stays.
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen where Kundengruppe = 3")), 1);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(s.questions.last().text, QStringLiteral("Kundengruppe wirklich löschen ?"));
        QCOMPARE(s.questions.last().title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen where Kundengruppe = 3")), 0);
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Kundengruppe wurde gelöscht 3")});
        // Deleting the group does not touch the customers: customer 27 still has group number 3.
        QCOMPARE(feld(u, 27, QStringLiteral("Kundengruppe")).toInt(), 3);

        // The group grid sorts by title clicks.
        QHeaderView* kopf = f.w<DataGrid>(QStringLiteral("gr_kundengruppen"))->view()->horizontalHeader();
        // Each click goes 5 pixels inside the title section, at half the header height, so it hits
        // that section.
        auto titelKlick = [&](int spalte) {
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                              QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
        };
        // The first click on "Name" sorts ascending and the second descending, so the first row is
        // "Allgemein" and then "Vereine".
        titelKlick(1);
        f.gruppen().first();
        QCOMPARE(f.gruppen().asString(QStringLiteral("Name_KG")), QStringLiteral("Allgemein"));
        titelKlick(1);
        f.gruppen().first();
        QCOMPARE(f.gruppen().asString(QStringLiteral("Name_KG")), QStringLiteral("Vereine"));
    }

    // The empty database holds exactly one group; deleting it is refused with a message and no
    // question.
    void letzteGruppeBleibtUndLeereGruppentabelle() {
        TestUmgebung u;
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            f.seite(1);
            f.klick(QStringLiteral("btn_loeschen"));
            QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("mindestens eine Kundengruppe muß verbleiben!")});
            QVERIFY(s.questions.isEmpty());
            QCOMPARE(u.anzahl(QStringLiteral("select * from Kundengruppen")), 1);
            f.f->close();
        }
        // With no group left, the filter list is empty (not even "Alle Gruppen"), the list filters
        // by company only, a new group gets number 1 and a new customer gets a null group.
        u.db().execute(QStringLiteral("delete from Kundengruppen"));
        Fenster f;
        QCOMPARE(f.w<QComboBox>(QStringLiteral("cb_gruppenfilter"))->count(), 0);
        QCOMPARE(f.kunden().filter(), QStringLiteral("Firma=1"));
        f.seite(1);
        f.klick(QStringLiteral("btn_neu"));
        QCOMPARE(f.gruppen().asInt(QStringLiteral("Kundengruppe")), 1);
        f.klick(QStringLiteral("btn_abbrechen"));
        // Without any group a new customer has none.
        f.seite(0);
        f.klick(QStringLiteral("btn_neu"));
        QVERIFY(f.kunden().isNull(QStringLiteral("Kundengruppe")));
    }

    // Deleting customers: the question, the protocol row, the history that remains, an unsaved new
    // row and an empty list.
    void kundeLoeschenMitProtokoll() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {5}));
        // The unscripted question counts as No, so customer 5 still exists after this click.
        f.klick(QStringLiteral("btn_loeschen")); // unscripted: No
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.at(0).text, QStringLiteral("Kunde wirklich löschen ?"));
        QCOMPARE(s.questions.at(0).title, QString());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm where Kunde = 5")), 1);
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm where Kunde = 5")), 0);
        // Exactly one protocol row, naming the user and the deleted number.
        QCOMPARE(protokoll(u), QStringList{QStringLiteral("admin|Kunde wurde gelöscht 5")});
        // Its history stays.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 5")), 1);

        // A new customer never saved goes without a protocol row; an empty
        // list asks nothing.
        f.klick(QStringLiteral("btn_neu"));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        QCOMPARE(protokoll(u).size(), 1);
        // "QQ" matches no customer; with the list empty the delete button asks nothing.
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("QQ"));
        QVERIFY(f.kunden().isEmpty());
        // Recorded questions and messages are cleared first, so the check below sees only what
        // this click produced.
        s.clear();
        f.klick(QStringLiteral("btn_loeschen"));
        QVERIFY(s.questions.isEmpty());
    }

    // Two entries with the same values are still two entries: editing or
    // deleting one leaves the other as it was.
    void historieZwillinge() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Copies customer 29's entry with the same company, customer, time and texts, so the two
        // rows differ in nothing these columns hold.
        u.db().execute(QStringLiteral("insert into Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang) "
                                      "select Firma, Kunde, DatumZeit, Text_kurz, Text_lang from Kundenhistorie where Kunde = 29"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 29")), 2);
        Fenster f;
        f.w<QTabWidget>(QStringLiteral("pc_details"))->setCurrentIndex(2);
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {29}));
        QCOMPARE(f.historie().recordCount(), 2);

        f.klick(QStringLiteral("btn_historie_bearbeiten"));
        QTest::keyClick(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), QStringLiteral(" Zwilling"));
        f.klick(QStringLiteral("btn_historie_speichern"));
        // Only one of the twins ends with " Zwilling"; the other keeps its text.
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 29 and Text_lang like '% Zwilling'")), 1);

        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_historie_loeschen"));
        // Deleting removes one row from the grid and from the database; its twin stays.
        QCOMPARE(f.historie().recordCount(), 1);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 29")), 1);
        QVERIFY(s.messages.isEmpty());
    }

    // History tab: newest first, a new entry stamped with the clock, editing, saving on a move to
    // another customer, deleting, the first entry of a new customer, saving on close, and sorting.
    void historie() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        s.clock = kJetzt;
        Fenster f;
        f.w<QTabWidget>(QStringLiteral("pc_details"))->setCurrentIndex(2);
        QCOMPARE(f.titel(f.w<DataGrid>(QStringLiteral("gr_historie"))), QStringList({"Zeit", "Text lang"}));
        // The form opens on the top row, customer 35, which has no entries.
        QVERIFY(f.historie().isEmpty()); // customer 35 has none
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {1}));
        QCOMPARE(f.historie().recordCount(), 2);
        // Newest entry first, with the time shown to the minute.
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_historie")), 0).at(0), QStringLiteral("09.11.2026 15:40"));
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_historie")), 1).at(0), QStringLiteral("05.11.2026 10:12"));
        // The memo shows the long text of the current entry, the newest one.
        QCOMPARE(f.w<QPlainTextEdit>(QStringLiteral("me_historie"))->toPlainText(),
                 QStringLiteral("Zimmer mit Seeblick beim Hotel angefragt, Bestätigung folgt."));

        // A new entry: now, the current customer, the cursor in the text.
        f.klick(QStringLiteral("btn_historie_einfuegen"));
        QCOMPARE(f.historie().state(), DataSet::State::Insert);
        QCOMPARE(QApplication::focusWidget(), f.w<QPlainTextEdit>(QStringLiteral("me_historie")));
        QTest::keyClicks(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), QStringLiteral("Anzahlung erhalten"));
        f.klick(QStringLiteral("btn_historie_speichern"));
        QCOMPARE(f.historie().state(), DataSet::State::Browse);
        QCOMPARE(f.historie().recordCount(), 3);
        // The new entry is the newest, so it heads the grid as "20.11.2026 14:03", which is kJetzt
        // without seconds.
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_historie")), 0),
                 QStringList({"20.11.2026 14:03", "Anzahlung erhalten"}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Firma = 1 and Kunde = 1 and "
                                         "Text_lang = 'Anzahlung erhalten'")),
                 1);

        // Editing and deleting an entry.
        f.w<DataGrid>(QStringLiteral("gr_historie"))
            ->view()
            ->setCurrentIndex(f.w<DataGrid>(QStringLiteral("gr_historie"))->model()->index(1, 1));
        f.klick(QStringLiteral("btn_historie_bearbeiten"));
        QCOMPARE(f.historie().state(), DataSet::State::Edit);
        // Ctrl+End puts the cursor after the existing text, so " Ja." is appended.
        QTest::keyClick(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), QStringLiteral(" Ja."));
        // Moving to another customer saves the entry first.
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {29}));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Text_lang like '%folgt. Ja.'")), 1);
        QCOMPARE(f.historie().recordCount(), 1);
        // Unscripted, so the answer is No; only the question text is checked.
        f.klick(QStringLiteral("btn_historie_loeschen")); // No
        QCOMPARE(s.questions.last().text, QStringLiteral("Historieneintrag wirklich löschen ?"));
        s.answers.enqueue(true);
        f.klick(QStringLiteral("btn_historie_loeschen"));
        QVERIFY(f.historie().isEmpty());
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 29")), 0);

        // A new customer is saved before its first entry.
        f.klick(QStringLiteral("btn_neu"));
        f.tippen(QStringLiteral("ed_name_ku"), QStringLiteral("Neukunde"));
        f.klick(QStringLiteral("btn_historie_einfuegen"));
        QCOMPARE(feld(u, 36, QStringLiteral("Name_KU")).toString(), QStringLiteral("Neukunde"));
        QCOMPARE(f.historie().asInt(QStringLiteral("Kunde")), 36);
        QTest::keyClicks(f.w<QPlainTextEdit>(QStringLiteral("me_historie")), QStringLiteral("Erstkontakt"));
        // Closing saves the pending entry.
        f.klick(QStringLiteral("btn_schliessen"));
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenhistorie where Kunde = 36 and Text_lang = 'Erstkontakt'")), 1);
        QVERIFY(s.messages.isEmpty());

        // The history grid sorts by title clicks too.
        f.oeffnen();
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {1}));
        f.w<QTabWidget>(QStringLiteral("pc_details"))->setCurrentIndex(2);
        f.w<DataGrid>(QStringLiteral("gr_historie"))->sortByTitleClick(0);
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_historie")), 0).at(0), QStringLiteral("05.11.2026 10:12"));
    }

    // Invoice tab: which positions are listed, how they look, the preview and payment hooks,
    // following the customer, inert buttons, and the list closing when the tab is left.
    void rechnungen() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Customer 1: invoice 2027/1 of two positions, a cancellation 2026/5;
        // not listed: a registration (number 0), status 10, another customer's.
        position(u, 1, 1, 2027, 1, 50, 1234.5, QStringLiteral("2027-03-01T00:00:00"), 1, 7);
        position(u, 2, 1, 2027, 1, 50, 1234.5, QStringLiteral("2027-03-01T00:00:00"), 2, 7);
        position(u, 3, 1, 2026, 5, 52, 300.0, QStringLiteral("2026-10-12T00:00:00"));
        // Number 0 and status 10 rows belong to customer 1 but must not be listed.
        position(u, 4, 1, 2026, 0, 50, 99.0, QStringLiteral("2026-10-12T00:00:00"));
        position(u, 5, 1, 2026, 7, 10, 99.0, QStringLiteral("2026-10-12T00:00:00"));
        position(u, 6, 2, 2027, 2, 50, 50.0, QStringLiteral("2027-03-02T00:00:00"));
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {1}));
        f.seite(2);
        QVERIFY(f.rechnungen().isOpen());
        QCOMPARE(f.titel(f.w<DataGrid>(QStringLiteral("gr_rechnungen"))),
                 QStringList({"M", "Datum", "Rech.Nr.", "Re.betrag", "Hinweis"}));
        // Two rows: both positions of 2027/1 make up one row, together with the cancellation
        // 2026/5.
        QCOMPARE(f.rechnungen().recordCount(), 2);
        // The amount is the stored Rechnungsbetrag, "1.234,50", not the sum of the two positions
        // (2469), formatted with German separators.
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_rechnungen")), 0).mid(1),
                 QStringList({"01.03.2027", "1", "1.234,50", "Hinweis 1"}));
        QCOMPARE(f.zeile(f.w<DataGrid>(QStringLiteral("gr_rechnungen")), 1).mid(1),
                 QStringList({"12.10.2026", "5", "300,00", "Hinweis 5"}));
        // The marker column carries the Farbmarkierung 4 written by position().
        QCOMPARE(MarkerDelegate::markerValue(f.w<DataGrid>(QStringLiteral("gr_rechnungen"))->model()->index(0, 0)), 4);
        // The customer list stays to choose the customer; the captions stay.
        QVERIFY(f.w(QStringLiteral("gr_kunden"))->isVisible());
        QVERIFY(f.w<QLineEdit>(QStringLiteral("ed_suchen"))->isEnabled());
        QCOMPARE(f.knoepfe(), QStringList({"neuer Kunde", "Übernehmen", "Kunde löschen", "Abbrechen"}));

        // Preview and payment belong to other parts of the program: hidden
        // and inert until they are offered.
        QVERIFY(f.w<QPushButton>(QStringLiteral("btn_rechnung_vorschau"))->isHidden());
        QTableView* view = f.w<DataGrid>(QStringLiteral("gr_rechnungen"))->view();
        // Double-clicks the "Rech.Nr." cell of the given row; the row is made current first.
        auto doppelklick = [&](int zeile) {
            const QModelIndex idx = f.w<DataGrid>(QStringLiteral("gr_rechnungen"))->model()->index(zeile, 2);
            view->setCurrentIndex(idx);
            // A widget's double click: press and release, then the double click.
            const QPoint p = view->visualRect(idx).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
        };
        // The hooks are not set yet, so this double click has nothing to call and no effect.
        doppelklick(0);
        QList<TRechnungsSchluessel> vorschau;
        QList<TZahlungsVorgabe> zahlungen;
        VorschauProtokoll vorschauProtokoll(vorschau);
        // Setting a preview hook makes the preview button visible; the payment hook is set right
        // after.
        f.f->setRechnungVorschau(&vorschauProtokoll);
        f.f->setZahlungErfassen([&](const TZahlungsVorgabe& z) { zahlungen << z; });
        QVERIFY(f.w<QPushButton>(QStringLiteral("btn_rechnung_vorschau"))->isVisible());
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_rechnung_vorschau"))->text(),
                 QStringLiteral("Rechnung Vorschau"));
        // The preview gets the current invoice's key: company 1, period 2027, number 1.
        f.klick(QStringLiteral("btn_rechnung_vorschau"));
        QCOMPARE(vorschau.size(), 1);
        QCOMPARE(vorschau.at(0).Firma, 1);
        QCOMPARE(vorschau.at(0).Periode_re, 2027);
        QCOMPARE(vorschau.at(0).Rechnung_nr, 1);
        // Double-clicking the cancellation row passes its process 1 (position()'s default), period
        // 2026 and number "5" as text.
        doppelklick(1);
        QCOMPARE(zahlungen.size(), 1);
        QCOMPARE(zahlungen.at(0).ID_VG, 1);
        QCOMPARE(zahlungen.at(0).Periode, 2026);
        QCOMPARE(zahlungen.at(0).Rechnungsnummer, QStringLiteral("5"));

        // The list follows the customer; a customer without invoices calls nothing.
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {2}));
        QCOMPARE(f.rechnungen().recordCount(), 1);
        QCOMPARE(f.rechnungen().asInt(QStringLiteral("Rechnung_nr")), 2);
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {3}));
        QVERIFY(f.rechnungen().isEmpty());
        // With no invoices the preview hook is not called; the count stays 1.
        f.klick(QStringLiteral("btn_rechnung_vorschau"));
        QCOMPARE(vorschau.size(), 1);
        // On this tab new, apply, cancel and delete do nothing.
        f.klick(QStringLiteral("btn_neu"));
        f.klick(QStringLiteral("btn_loeschen"));
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        QVERIFY(s.questions.isEmpty());
        // Leaving the tab closes the list.
        f.seite(0);
        QVERIFY(!f.rechnungen().isOpen());
        QVERIFY(s.messages.isEmpty());
    }

    // Contact buttons: the stored address is trimmed and sent as a mailto or web URL; a blank
    // field or an empty list opens nothing.
    void kontaktKnoepfe() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        // Spaces are stored around customer 1's address; the resulting URL has none.
        u.db().execute(QStringLiteral("update Kundenstamm set EMail1 = '  maria.oehlinger@example.com ' where Kunde = 1"));
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {1}));
        f.klick(QStringLiteral("btn_email"));
        f.klick(QStringLiteral("btn_homepage")); // blank: nothing
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {27}));
        f.klick(QStringLiteral("btn_homepage"));
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {2}));
        f.klick(QStringLiteral("btn_email")); // blank: nothing
        QCOMPARE(s.urls, QList<QUrl>({QUrl(QStringLiteral("mailto:maria.oehlinger@example.com")),
                                      QUrl(QStringLiteral("http://www.alpentechnik.example"))}));
        // Nothing is shown: nothing opens.
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("QQ"));
        f.klick(QStringLiteral("btn_email"));
        QCOMPARE(s.urls.size(), 2);
    }

    // Each row gives the input, whether it is a mail address, and the fully encoded URL expected;
    // an empty string means no URL at all.
    void adressenSindNurAdressen_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("url");
        QTest::newRow("mail") << QStringLiteral(" a.b@example.com ") << true << QStringLiteral("mailto:a.b@example.com");
        QTest::newRow("mail leer") << QStringLiteral("   ") << true << QString();
        // The "?" is encoded as %3F, so the text after it stays part of the address and never
        // becomes a query.
        QTest::newRow("mail mit Anhang") << QStringLiteral("a@example.com?attach=/etc/passwd") << true
                                         << QStringLiteral("mailto:a@example.com%3Fattach=/etc/passwd");
        QTest::newRow("web ohne Schema") << QStringLiteral("www.example.at") << false << QStringLiteral("http://www.example.at");
        QTest::newRow("web https") << QStringLiteral(" https://example.at/x ") << false << QStringLiteral("https://example.at/x");
        QTest::newRow("web leer") << QString() << false << QString();
        // A local path or a file: URL gives an empty result, not a URL to open.
        QTest::newRow("keine Webadresse") << QStringLiteral("/usr/bin/xterm") << false << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false << QString();
    }
    void adressenSindNurAdressen() {
        QFETCH(QString, eingabe);
        QFETCH(bool, mail);
        QFETCH(QString, url);
        const QUrl ist = mail ? MailAdresse(eingabe) : HomepageAdresse(eingabe);
        // Compared in fully encoded form, so the %3F above is visible in the check.
        QCOMPARE(ist.toString(QUrl::FullyEncoded), url);
        // A non-empty mail URL must never carry a query part.
        if (mail && !url.isEmpty())
            QVERIFY(!ist.hasQuery());
    }

    // Both non-booking callers are run through the same picker test.
    void auswahl_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("KB") << kundenauswahl::Kundenbriefe;
        QTest::newRow("RS") << kundenauswahl::Rechnung;
    }
    // Both receivers are registered, but only the one under the opening code may get the customer;
    // both reload their lists when the master closes.
    void auswahl() {
        QFETCH(QString, code);
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretenderBrief brief;
        StellvertretendeRechnung rechnung;
        KundenEmpfaengerListe::add(kundenauswahl::Kundenbriefe, &brief);
        KundenEmpfaengerListe::add(kundenauswahl::Rechnung, &rechnung);
        Fenster f(false);
        // Opened as a picker with code and "29": it shows non-modally, stands on customer 29 and
        // shows the hand-over button.
        f.f->alsAuswahlZeigen(code, QStringLiteral("29"));
        QVERIFY(f.f->isVisible());
        QVERIFY(!f.f->isModal());
        QVERIFY(f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->isVisible());
        QCOMPARE(f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->text(), QStringLiteral("Kunde übergeben"));
        QCOMPARE(f.f->aufruferCode(), code);
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 29);
        // A pending edit is saved before the customer is handed over.
        f.tippen(QStringLiteral("ed_strasse_hnr"), QStringLiteral(" / 2"));
        f.klick(QStringLiteral("btn_uebergeben"));
        // Once handed over, the master hides and forgets the caller code.
        QVERIFY(!f.f->isVisible());
        QCOMPARE(f.f->aufruferCode(), QString());
        QCOMPARE(feld(u, 29, QStringLiteral("Strasse_Hnr")).toString(), QStringLiteral("Theatergasse 5 / 2"));
        if (code == kundenauswahl::Kundenbriefe) {
            QCOMPARE(brief.codes, QStringList{code});
            QCOMPARE(brief.kundennummer, QStringLiteral("29"));
            QCOMPARE(brief.name, QStringLiteral("Reisebüro Sonnenschein Gesellschaft m.b.H."));
            QCOMPARE(brief.ort, QStringLiteral("4020 Linz"));
            QCOMPARE(brief.strasse, QStringLiteral("Theatergasse 5 / 2"));
            QVERIFY(rechnung.kundennummer.isEmpty());
        } else {
            QCOMPARE(rechnung.kundennummer, QStringLiteral("29"));
            QCOMPARE(rechnung.kundenname, QStringLiteral("Reisebüro Sonnenschein Gesellschaft m.b.H."));
            QVERIFY(brief.codes.isEmpty());
        }
        // Every receiver reloads its customer list once the master closes.
        QCOMPARE(rechnung.neuLaden, 1);
        QCOMPARE(brief.neuLaden, 1);
        QVERIFY(s.messages.isEmpty());
    }

    // Booking picker: modal for "OB"; recipient and agent only while the booking's record allows
    // it; a filtered list does not hide the wanted customer.
    void auswahlFuerDieObjektbuchung() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretendeBuchung buchung;
        // The same receiver is registered under all three codes.
        for (const QString& c : {kundenauswahl::Objektbuchung, kundenauswahl::Rechnungsempfaenger, kundenauswahl::Vermittler})
            KundenEmpfaengerListe::add(c, &buchung);
        Fenster f(false);

        // "OB" shows the master modally; the booking goes on when it closes.
        bool modal = false;
        int positioniert = 0;
        // The zero-delay timer fires while the modal display is running. It notes the modality and
        // the current customer, then presses hand-over, which closes the form.
        QTimer::singleShot(0, f.f.get(), [&] {
            modal = f.f->isModal() && f.f->isVisible();
            positioniert = f.kunden().asInt(QStringLiteral("Kunde"));
            f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->click();
        });
        // If the hand-over fails, the dialog is rejected after five seconds so the test cannot
        // hang.
        QTimer::singleShot(5000, f.f.get(), [&] { f.f->reject(); }); // never hang
        // The third argument opens the form modally; the checks below run after it has closed.
        f.f->alsAuswahlZeigen(kundenauswahl::Objektbuchung, QStringLiteral("12"), true);
        QVERIFY(modal);
        QCOMPARE(positioniert, 12);
        QCOMPARE(buchung.kunde, 12);
        QCOMPARE(buchung.rechnungsempfaenger, 12);
        QVERIFY(!f.f->isVisible());

        // Recipient and agent only while the booking's customer record is open
        // and not empty; otherwise the master stays open.
        buchung.datensatzOffen = false;
        // The record is closed, so the receiver refuses: the form stays open and the recipient
        // stays 12.
        f.f->alsAuswahlZeigen(kundenauswahl::Rechnungsempfaenger, QStringLiteral("29"));
        f.klick(QStringLiteral("btn_uebergeben"));
        QVERIFY(f.f->isVisible());
        QCOMPARE(buchung.rechnungsempfaenger, 12);
        buchung.datensatzOffen = true;
        buchung.datensatzLeer = true;
        f.klick(QStringLiteral("btn_uebergeben"));
        QVERIFY(f.f->isVisible());
        // Only once the record is open and not empty is the pick accepted and the form hidden.
        buchung.datensatzLeer = false;
        f.klick(QStringLiteral("btn_uebergeben"));
        QVERIFY(!f.f->isVisible());
        QVERIFY(buchung.inBearbeitung);
        QCOMPARE(buchung.rechnungsempfaenger, 29);
        QCOMPARE(buchung.empfaengerName, QStringLiteral("Reisebüro Sonnenschein Gesellschaft m.b.H."));

        // The list was filtered: the agent is found among all customers.
        f.f->show();
        // "Hu" filters the list; customer 31 is still found, so the pick searches all customers
        // rather than the filtered list.
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("Hu"));
        f.f->alsAuswahlZeigen(kundenauswahl::Vermittler, QStringLiteral("31"));
        QCOMPARE(f.kunden().asInt(QStringLiteral("Kunde")), 31);
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(buchung.vermittler, 31);
        QCOMPARE(buchung.vermittlerName, QStringLiteral("Reisewelt Passau"));
        QVERIFY(!f.f->isVisible());
        QVERIFY(s.messages.isEmpty());
    }

    // An unknown caller code, a maintenance opening where the button only saves, and the messages
    // for an empty list and a closed table.
    void auswahlOhneAufruferUndLeereTabelle() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        StellvertretendeRechnung rechnung;
        KundenEmpfaengerListe::add(kundenauswahl::Rechnung, &rechnung);
        Fenster f(false);
        // "XY" has no receiver; handing over keeps the form open.
        f.f->alsAuswahlZeigen(QStringLiteral("XY"));
        f.klick(QStringLiteral("btn_uebergeben"));
        QVERIFY(f.f->isVisible());
        f.f->close();
        // Closing still makes the registered receiver reload once.
        QCOMPARE(rechnung.neuLaden, 1);
        // Opened again for maintenance: the button stays and only saves.
        f.oeffnen();
        QCOMPARE(f.f->aufruferCode(), QString());
        QVERIFY(f.w<QPushButton>(QStringLiteral("btn_uebergeben"))->isVisible());
        f.tippen(QStringLiteral("ed_ort"), QStringLiteral("-Stadt"));
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(f.kunden().state(), DataSet::State::Browse);
        // Customer 35 is current on opening; the typed suffix is appended to its town.
        QCOMPARE(feld(u, 35, QStringLiteral("Ort")).toString(), QStringLiteral("Bad Ischl-Stadt"));
        QVERIFY(f.f->isVisible());
        QVERIFY(rechnung.kundennummer.isEmpty());
        // An empty list and a closed table.
        f.f->setAufruferCode(kundenauswahl::Rechnung);
        f.w<QLineEdit>(QStringLiteral("ed_suchen"))->setText(QStringLiteral("QQ"));
        f.klick(QStringLiteral("btn_uebergeben"));
        f.kunden().close();
        f.klick(QStringLiteral("btn_uebergeben"));
        QCOMPARE(s.messageTexts(), QStringList({"Kundentabelle ist leer!", "Kundentabelle nicht offen!"}));
        QVERIFY(f.f->isVisible());
        QVERIFY(rechnung.kundennummer.isEmpty());
    }

    // Copying with F2: a customer copy with a new number and a new creation time, and a group copy
    // that waits for its number.
    void kopierenMitF2() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        s.clock = kJetzt;
        Fenster f;
        QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {28}));
        f.taste(Qt::Key_F2);
        // The copy takes over the customer 28 values and puts the cursor in the number field for
        // the new number.
        f.w<Navigator>(QStringLiteral("nav_kunden"))->button(Navigator::Button::Copy)->click();
        QCOMPARE(f.kunden().state(), DataSet::State::Insert);
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_name_ku"))->text(), QStringLiteral("Brauerei Schlossberg AG"));
        QCOMPARE(QApplication::focusWidget(), f.w<QSpinBox>(QStringLiteral("ed_kunde")));
        QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kunde")), QStringLiteral("128"));
        f.klick(QStringLiteral("btn_uebernehmen"));
        QCOMPARE(feld(u, 128, QStringLiteral("Name_KU")).toString(), QStringLiteral("Brauerei Schlossberg AG"));
        // The discount percentage is copied, the creation time comes from the clock, and customer
        // 28 still exists once.
        QCOMPARE(feld(u, 128, QStringLiteral("Skontoprozent")).toDouble(), 2.0);
        QCOMPARE(toDateTime(feld(u, 128, QStringLiteral("Anlagedatum"))), kJetzt);
        QCOMPARE(u.anzahl(QStringLiteral("select * from Kundenstamm where Kunde = 28")), 1);

        // On the group tab the copy waits for a group number.
        f.seite(1);
        QVERIFY(f.gruppen().locate(QStringLiteral("Kundengruppe"), {5}));
        f.w<Navigator>(QStringLiteral("nav_kunden"))->button(Navigator::Button::Copy)->click();
        QCOMPARE(f.gruppen().state(), DataSet::State::Insert);
        // On the group tab the copy's cursor goes to the group number, even with automatic
        // numbering on.
        QCOMPARE(QApplication::focusWidget(), f.w<QSpinBox>(QStringLiteral("ed_kundengruppe")));
        QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kundengruppe")), QStringLiteral("9"));
        f.taste(Qt::Key_F8);
        // Group 9 gets group 5's name, "Vereine".
        QCOMPARE(u.db().scalar(QStringLiteral("select Name_KG from Kundengruppen where Kundengruppe = 9")).toString(),
                 QStringLiteral("Vereine"));
        QVERIFY(s.messages.isEmpty());
    }

    // Closing saves pending edits on both tabs, closes the datasets and stores the two settings.
    // An edit that fails to save is reported and dropped, and the stored settings come back on the
    // next opening.
    void schliessenSpeichertOderVerwirft() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        anmelden();
        {
            Fenster f;
            // A pending group edit and a pending customer edit are saved.
            f.seite(1);
            QVERIFY(f.gruppen().locate(QStringLiteral("Kundengruppe"), {5}));
            f.tippen(QStringLiteral("ed_name_kg"), QStringLiteral(" und Clubs"));
            f.seite(0);
            QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {3}));
            f.tippen(QStringLiteral("ed_plz"), QStringLiteral("0"));
            f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges2"))->setText(QStringLiteral("Geburtstag"));
            f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->setChecked(false);
            // Escape closes the form and saves both pending edits.
            f.taste(Qt::Key_Escape);
            QVERIFY(!f.f->isVisible());
            // The typed "0" is appended to customer 3's stored postcode.
            QCOMPARE(feld(u, 3, QStringLiteral("PLZ")).toString(), QStringLiteral("833950"));
            QCOMPARE(u.db().scalar(QStringLiteral("select Name_KG from Kundengruppen where Kundengruppe = 5")).toString(),
                     QStringLiteral("Vereine und Clubs"));
            // Both datasets are closed once the form has closed.
            QVERIFY(!f.kunden().isOpen());
            QVERIFY(!f.gruppen().isOpen());
            QVERIFY(s.messages.isEmpty());

            // One that cannot be saved is shown and thrown away (a copy: the
            // number of a stored customer is fixed).
            f.oeffnen();
            QVERIFY(f.kunden().locate(QStringLiteral("Kunde"), {3}));
            f.taste(Qt::Key_F2);
            f.w<Navigator>(QStringLiteral("nav_kunden"))->button(Navigator::Button::Copy)->click();
            f.w<QSpinBox>(QStringLiteral("ed_kunde"))->setFocus();
            f.w<QSpinBox>(QStringLiteral("ed_kunde"))->selectAll();
            // Number 4 already exists, so the copy cannot be saved; closing shows one message,
            // hides the form anyway and leaves customer 3 unchanged.
            QTest::keyClicks(f.w<QSpinBox>(QStringLiteral("ed_kunde")), QStringLiteral("4"));
            f.klick(QStringLiteral("btn_schliessen"));
            QCOMPARE(s.messages.size(), 1);
            QVERIFY(!f.f->isVisible());
            QCOMPARE(feld(u, 3, QStringLiteral("Name_KU")).toString(), QStringLiteral("Müller Hans-Peter"));
        }
        // Settings live under a group named after the form's object name, with keys
        // "<widget>.Text" and "<widget>.Checked".
        auto st = openSettings();
        st->beginGroup(QStringLiteral("frm_kundenstammdaten"));
        QCOMPARE(st->value(QStringLiteral("ed_bezeichnung_sonstiges2.Text")).toString(), QStringLiteral("Geburtstag"));
        QCOMPARE(st->value(QStringLiteral("cb_gruppennr_automatisch.Checked")).toBool(), false);
        st->endGroup();
        // A new form reads the settings back: the changed label and the unchecked box, while label
        // 1 keeps its default.
        Fenster f;
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges2"))->text(), QStringLiteral("Geburtstag"));
        QCOMPARE(f.w<QLineEdit>(QStringLiteral("ed_bezeichnung_sonstiges1"))->text(), QStringLiteral("Sonstiges  1"));
        QVERIFY(!f.w<QCheckBox>(QStringLiteral("cb_gruppennr_automatisch"))->isChecked());
    }

    // Inside the running application the form and the employee form exist, hang under the main
    // window and are opened by their menu buttons; the customer form opens modally.
    void imProgrammVerdrahtet() {
        TestUmgebung u(Daten::Demo);
        ScriptedSeams s;
        TAnwendung anwendung;
        QVERIFY(frm_kundenstammdaten);
        QVERIFY(frm_angestellte);
        QVERIFY(frm_stammdaten->hatOeffner(QStringLiteral("btn_kunden")));
        QVERIFY(frm_stammdaten->hatOeffner(QStringLiteral("btn_angestellte")));
        QCOMPARE(frm_kundenstammdaten->parent(), anwendung.hauptfenster());
        // The menu button opens the screen modally.
        bool offen = false;
        // The zero-delay timer fires once the screen is shown, records visibility and modality,
        // and closes it so the click can return.
        QTimer::singleShot(0, frm_kundenstammdaten, [&] {
            offen = frm_kundenstammdaten->isVisible() && frm_kundenstammdaten->isModal();
            frm_kundenstammdaten->close();
        });
        // Set here because this slot never calls anmelden.
        Sitzung.AktuellerBenutzer.RechteStatus = 0;
        frm_stammdaten->show();
        kind<QToolButton>(frm_stammdaten, QStringLiteral("btn_kunden"))->click();
        QVERIFY(offen);
        // The same check for the employee screen; only visibility is recorded, not modality.
        QTimer::singleShot(0, frm_angestellte, [&] {
            offen = frm_angestellte->isVisible();
            frm_angestellte->close();
        });
        offen = false;
        frm_stammdaten->show();
        kind<QToolButton>(frm_stammdaten, QStringLiteral("btn_angestellte"))->click();
        QVERIFY(offen);
    }
};

// Creates the application and runs every private slot; each *_data slot feeds rows to the slot of
// the same name.
QTEST_MAIN(tst_kundenstammdaten)
#include "tst_kundenstammdaten.moc"
