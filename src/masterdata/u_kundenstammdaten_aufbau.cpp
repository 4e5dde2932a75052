// The customer screen's controls: where each sits, which column it edits
// and which columns the lists show.
#include "masterdata/u_kundenstammdaten_p.h"
#include "masterdata/kundenlistenspalten.h"
#include "masterdata/stammdatenlayout.h"
#include "platform/filterpanel.h"
#include "platform/formhelpers.h"

#include "core/u_strings.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/letterbar.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace zelvano {

namespace {

// Looks up a text by its key in frm_strings. The edit-button captions come from these texts rather
// than from literals, so changing a key here changes a caption.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// Builds a text field the user can read but not change. NoFocus takes it out of the tab order, so
// tabbing through the customer fields never stops on it. It is still bound to its column in
// felderAnbinden, so it shows the current row's value.
QLineEdit* nurLesen(const QString& name, QWidget* parent) {
    QLineEdit* e = textFeld(name, 0, parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Builds a number field without spin arrows that accepts `minimum` up to the largest int. A caller
// that needs a smaller top has to lower the maximum afterwards, as the customer-group number does.
QSpinBox* nummernFeld(const QString& name, int minimum, QWidget* parent) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(minimum, std::numeric_limits<int>::max());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMaximumWidth(120);
    return e;
}

// Builds a small symbol button with a tooltip. With NoFocus, clicking it does not take keyboard
// focus from the widget that had it, such as the history memo.
QToolButton* werkzeug(const QString& name, const QString& symbol, const QString& tipp, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(symbol);
    b->setToolTip(tipp);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Creates and places every control of the screen, but binds no data. felderAnbinden dereferences
// the widgets created here, so it can only run after this method. Top to bottom the dialog holds
// the filter panel, then the list and page-control body beside the letter bar, then the button
// row.
void Tfrm_kundenstammdaten::Private::aufbauen(QDialog* q) {
    auto* haupt = new QVBoxLayout(q);

    // Filter panel
    const FilterPanel fp = filterPanelBauen(q, QStringLiteral("Kundengr. wählen"));
    // Keeps the filter panel's parts as members so the handlers reach the search field, the group
    // filter and its "all" button directly.
    m_filterPanel = fp.panel;
    ed_suchen = fp.suchen;
    cb_gruppenfilter = fp.gruppen;
    btn_alle = fp.alle;
    haupt->addWidget(m_filterPanel);

    // List area with the page control below it, the letter bar on the right of both
    auto* spalte = new QVBoxLayout;
    // The customer list, the group list and the letter bar are created into `spalte`. The page
    // control is added to the same column below them.
    const Listenbereich lb =
        listenbereichBauen(q, spalte, QStringLiteral("btn_alle_kunden"), QStringLiteral("Alle Kunden"),
                           QStringLiteral("gr_kunden"), QStringLiteral("gr_kundengruppen"));
    btn_alle_kunden = lb.alle;
    gr_kunden = lb.liste;
    gr_kundengruppen = lb.gruppen;
    pn_buchstaben = lb.buchstaben;

    // Page control
    pc_kunden = new QTabWidget(q);
    pc_kunden->setObjectName(QStringLiteral("pc_kunden"));
    QWidget* ts_kundendaten = rollbareSeite(pc_kunden, QStringLiteral("ts_kundendaten"), QStringLiteral("Kundendaten"));
    auto* ts_kundengruppen = new QWidget;
    ts_kundengruppen->setObjectName(QStringLiteral("ts_kundengruppen"));
    auto* ts_rechnungen = new QWidget;
    ts_rechnungen->setObjectName(QStringLiteral("ts_rechnungen"));
    pc_kunden->addTab(ts_kundengruppen, QStringLiteral("Kundengruppen"));
    pc_kunden->addTab(ts_rechnungen, QStringLiteral("Rechnungen"));
    // Stretch 1 lets the page control, not the lists above it, take the column's extra height.
    spalte->addWidget(pc_kunden, 1);
    auto* rumpf = new QHBoxLayout;
    // Puts the letter bar at the edge of the body, beside both the lists and the page control. It
    // takes the whole `spalte` column into `rumpf`.
    buchstabenAnDenRand(pn_buchstaben, spalte, rumpf);
    // Stretch 1 gives the body all extra dialog height; the filter panel and the button row keep
    // their size.
    haupt->addLayout(rumpf, 1);

    // Tab "Kundendaten": the fields in two columns, the detail tabs below.
    auto* daten = new QGridLayout(ts_kundendaten);
    auto* links = new QFormLayout;
    // A customer number of 0 or more, up to the largest int.
    ed_kunde = nummernFeld(QStringLiteral("ed_kunde"), 0, ts_kundendaten);
    links->addRow(QStringLiteral("Kunde Nr."), ed_kunde);
    ed_name_ku = textFeld(QStringLiteral("ed_name_ku"), 60, ts_kundendaten);
    links->addRow(QStringLiteral("Kundenname 1"), ed_name_ku);
    ed_zusatzname_ku = textFeld(QStringLiteral("ed_zusatzname_ku"), 100, ts_kundendaten);
    links->addRow(QStringLiteral("Kundenname 2"), ed_zusatzname_ku);
    ed_strasse_hnr = textFeld(QStringLiteral("ed_strasse_hnr"), 100, ts_kundendaten);
    links->addRow(QStringLiteral("Straße/Haus Nr."), ed_strasse_hnr);
    // Country, postcode and town share one form row. Only the town field stretches; the postcode
    // is capped at 80 pixels.
    auto* landZeile = new QHBoxLayout;
    cb_land = new QComboBox(ts_kundendaten);
    cb_land->setObjectName(QStringLiteral("cb_land"));
    cb_land->setMinimumContentsLength(12);
    ed_plz = textFeld(QStringLiteral("ed_plz"), 15, ts_kundendaten);
    ed_plz->setMaximumWidth(80);
    ed_ort = textFeld(QStringLiteral("ed_ort"), 30, ts_kundendaten);
    landZeile->addWidget(cb_land);
    landZeile->addWidget(ed_plz);
    landZeile->addWidget(ed_ort, 1);
    links->addRow(QStringLiteral("Land-PLZ/Ort"), landZeile);
    // Gets no entries here, and neither does cb_land; only the marker combo is filled at build
    // time.
    cb_kundengruppe = new QComboBox(ts_kundendaten);
    cb_kundengruppe->setObjectName(QStringLiteral("cb_kundengruppe"));
    links->addRow(QStringLiteral("Kundengruppe"), cb_kundengruppe);
    ed_suchbegriff = textFeld(QStringLiteral("ed_suchbegriff"), 255, ts_kundendaten);
    links->addRow(QStringLiteral("Suchbegriff"), ed_suchbegriff);
    cb_markierung = new QComboBox(ts_kundendaten);
    cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    // The marker entries are filled now, before felderAnbinden binds the combo to Markierung.
    fillMarkerCombo(cb_markierung);
    links->addRow(QStringLiteral("Markierung"), cb_markierung);
    // The two field columns sit side by side in row 0 of the grid.
    daten->addLayout(links, 0, 0);

    auto* rechts = new QFormLayout;
    ed_telefonprivat = textFeld(QStringLiteral("ed_telefonprivat"), 30, ts_kundendaten);
    rechts->addRow(QStringLiteral("Telefon"), ed_telefonprivat);
    ed_telefonfirma = textFeld(QStringLiteral("ed_telefonfirma"), 255, ts_kundendaten);
    rechts->addRow(QStringLiteral("Telefon 2"), ed_telefonfirma);
    ed_mobiltelefon = textFeld(QStringLiteral("ed_mobiltelefon"), 30, ts_kundendaten);
    rechts->addRow(QStringLiteral("Mobil"), ed_mobiltelefon);
    ed_faxnummer = textFeld(QStringLiteral("ed_faxnummer"), 255, ts_kundendaten);
    rechts->addRow(QStringLiteral("Fax"), ed_faxnummer);
    auto* mailZeile = new QHBoxLayout;
    ed_email1 = textFeld(QStringLiteral("ed_email1"), 50, ts_kundendaten);
    btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("@"), ts_kundendaten);
    btn_email->setToolTip(QStringLiteral("E-Mail schreiben"));
    mailZeile->addWidget(ed_email1, 1);
    mailZeile->addWidget(btn_email);
    rechts->addRow(QStringLiteral("EMail "), mailZeile);
    auto* webZeile = new QHBoxLayout;
    ed_homepage = textFeld(QStringLiteral("ed_homepage"), 255, ts_kundendaten);
    btn_homepage = knopf(QStringLiteral("btn_homepage"), QStringLiteral("www"), ts_kundendaten);
    btn_homepage->setToolTip(QStringLiteral("Homepage öffnen"));
    webZeile->addWidget(ed_homepage, 1);
    webZeile->addWidget(btn_homepage);
    rechts->addRow(QStringLiteral("Homepage"), webZeile);
    // The checkbox carries its own text, so its form row has an empty label.
    cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_kundendaten);
    cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    rechts->addRow(QString(), cb_sichtbar);
    daten->addLayout(rechts, 0, 1);

    pc_details = new QTabWidget(ts_kundendaten);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_zusaetzliches = new QWidget;
    ts_zusaetzliches->setObjectName(QStringLiteral("ts_zusaetzliches"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    auto* ts_historie = new QWidget;
    ts_historie->setObjectName(QStringLiteral("ts_historie"));
    pc_details->addTab(ts_zusaetzliches, QStringLiteral("Zusätzliches"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    pc_details->addTab(ts_historie, QStringLiteral("Historie"));
    // The detail tabs span both columns in row 1. The row stretch on the next line gives them, not
    // the field columns, the extra height.
    daten->addWidget(pc_details, 1, 0, 1, 2);
    daten->setRowStretch(1, 1);

    auto* zus = new QFormLayout(ts_zusaetzliches);
    cb_mwst = new QCheckBox(QStringLiteral("MWST"), ts_zusaetzliches);
    cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    zus->addRow(QString(), cb_mwst);
    ed_steuernummer = textFeld(QStringLiteral("ed_steuernummer"), 30, ts_zusaetzliches);
    zus->addRow(QStringLiteral("Steuer Nr."), ed_steuernummer);
    ed_uidnummer = textFeld(QStringLiteral("ed_uidnummer"), 15, ts_zusaetzliches);
    zus->addRow(QStringLiteral("UID Nr."), ed_uidnummer);
    // e-invoices: a customer with a VAT number gets them anyway
    cb_erechnung = new QCheckBox(QStringLiteral("E-Rechnung (strukturierte Rechnungsdaten im PDF)"), ts_zusaetzliches);
    cb_erechnung->setObjectName(QStringLiteral("cb_erechnung"));
    zus->addRow(QString(), cb_erechnung);
    ed_leitwegid = textFeld(QStringLiteral("ed_leitwegid"), 100, ts_zusaetzliches);
    ed_leitwegid->setToolTip(QStringLiteral("Käuferreferenz / Leitweg-ID für XRechnungen an öffentliche Auftraggeber"));
    zus->addRow(QStringLiteral("Leitweg-ID"), ed_leitwegid);
    me_anmerkung = new QPlainTextEdit(ts_zusaetzliches);
    me_anmerkung->setObjectName(QStringLiteral("me_anmerkung"));
    zus->addRow(QStringLiteral("Anmerkung"), me_anmerkung);

    auto* sonst = new QGridLayout(ts_sonstiges);
    // Five label and value pairs. i + 1 numbers the object names 1 to 5, so ed_sonstiges1 sits
    // beside ed_bezeichnung_sonstiges1 and later binds to Sonstiges1.
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        ed_bezeichnung_sonstiges[i] =
            textFeld(QStringLiteral("ed_bezeichnung_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        // Frameless, so the label reads as a caption but can still be typed over. felderAnbinden
        // binds only the value fields, not these labels.
        ed_bezeichnung_sonstiges[i]->setFrame(false);
        ed_bezeichnung_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 100, ts_sonstiges);
        sonst->addWidget(ed_bezeichnung_sonstiges[i], i, 0);
        sonst->addWidget(ed_sonstiges[i], i, 1);
    }
    // The creation and change dates form a third and fourth column in rows 0 and 1, beside the
    // first two pairs.
    sonst->addWidget(new QLabel(QStringLiteral("Anlagedatum"), ts_sonstiges), 0, 2);
    ed_anlagedatum = nurLesen(QStringLiteral("ed_anlagedatum"), ts_sonstiges);
    sonst->addWidget(ed_anlagedatum, 0, 3);
    sonst->addWidget(new QLabel(QStringLiteral("Änderungsdatum"), ts_sonstiges), 1, 2);
    ed_benutzerdatum = nurLesen(QStringLiteral("ed_benutzerdatum"), ts_sonstiges);
    sonst->addWidget(ed_benutzerdatum, 1, 3);
    // Only the value column stretches; the labels and dates keep their width.
    sonst->setColumnStretch(1, 1);

    auto* hist = new QVBoxLayout(ts_historie);
    gr_historie = new DataGrid(ts_historie);
    gr_historie->setObjectName(QStringLiteral("gr_historie"));
    hist->addWidget(gr_historie, 1);
    auto* histNav = new QHBoxLayout;
    nav_historie = new Navigator(ts_historie);
    nav_historie->setObjectName(QStringLiteral("nav_historie"));
    histNav->addWidget(nav_historie);
    btn_historie_einfuegen = werkzeug(QStringLiteral("btn_historie_einfuegen"), QStringLiteral("+"),
                                      QStringLiteral("Eintrag einfügen"), ts_historie);
    btn_historie_loeschen = werkzeug(QStringLiteral("btn_historie_loeschen"), QStringLiteral("−"),
                                     QStringLiteral("Eintrag löschen"), ts_historie);
    btn_historie_bearbeiten = werkzeug(QStringLiteral("btn_historie_bearbeiten"), QStringLiteral("✎"),
                                       QStringLiteral("Eintrag bearbeiten"), ts_historie);
    btn_historie_speichern = werkzeug(QStringLiteral("btn_historie_speichern"), QStringLiteral("✓"),
                                      QStringLiteral("Eintrag speichern"), ts_historie);
    // The four history buttons follow the history navigator in one row. The stretch after them
    // keeps them packed to the left.
    for (QToolButton* b :
         {btn_historie_einfuegen, btn_historie_loeschen, btn_historie_bearbeiten, btn_historie_speichern})
        histNav->addWidget(b);
    histNav->addStretch(1);
    hist->addLayout(histNav);
    me_historie = new QPlainTextEdit(ts_historie);
    me_historie->setObjectName(QStringLiteral("me_historie"));
    // Capped height, so the history grid above keeps most of the page. The memo shows the long
    // text of the history row that is current.
    me_historie->setMaximumHeight(90);
    hist->addWidget(me_historie);

    // Tab "Kundengruppen"
    auto* gruppen = new QFormLayout(ts_kundengruppen);
    // nummernFeld sets the lower bound to the smallest short, and the next line lowers the top to
    // the largest short. The field accepts -32768 to 32767. Both steps are needed, because the
    // helper alone leaves the top at the largest int.
    ed_kundengruppe =
        nummernFeld(QStringLiteral("ed_kundengruppe"), std::numeric_limits<short>::min(), ts_kundengruppen);
    ed_kundengruppe->setMaximum(std::numeric_limits<short>::max());
    gruppen->addRow(QStringLiteral("Kundengruppe Nr."), ed_kundengruppe);
    ed_name_kg = textFeld(QStringLiteral("ed_name_kg"), 255, ts_kundengruppen);
    gruppen->addRow(QStringLiteral("Name"), ed_name_kg);
    cb_gruppennr_automatisch =
        new QCheckBox(QStringLiteral("Kundengruppenummer automatisch vergeben"), ts_kundengruppen);
    cb_gruppennr_automatisch->setObjectName(QStringLiteral("cb_gruppennr_automatisch"));
    // Checked by default, so automatic group numbering is on until the user clears it.
    cb_gruppennr_automatisch->setChecked(true);
    gruppen->addRow(QString(), cb_gruppennr_automatisch);

    // Tab "Rechnungen": the invoice page with the customer's invoices.
    auto* re = new QVBoxLayout(ts_rechnungen);
    // A tab widget holding a single tab, the invoice list.
    pc_rechnungen = new QTabWidget(ts_rechnungen);
    pc_rechnungen->setObjectName(QStringLiteral("pc_rechnungen"));
    auto* ts_rechnungsliste = new QWidget;
    ts_rechnungsliste->setObjectName(QStringLiteral("ts_rechnungsliste"));
    pc_rechnungen->addTab(ts_rechnungsliste, QStringLiteral("Rechnungen"));
    re->addWidget(pc_rechnungen);
    auto* rl = new QVBoxLayout(ts_rechnungsliste);
    gr_rechnungen = new DataGrid(ts_rechnungsliste);
    gr_rechnungen->setObjectName(QStringLiteral("gr_rechnungen"));
    rl->addWidget(gr_rechnungen, 1);
    auto* reKnoepfe = new QHBoxLayout;
    btn_rechnung_vorschau =
        knopf(QStringLiteral("btn_rechnung_vorschau"), QStringLiteral("Rechnung Vorschau"), ts_rechnungsliste);
    // Shown once the print subsystem offers the preview.
    btn_rechnung_vorschau->hide();
    reKnoepfe->addWidget(btn_rechnung_vorschau);
    reKnoepfe->addStretch(1);
    rl->addLayout(reKnoepfe);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(q, tx("sk_13"), tx("sk_8"), tx("sk_14"), tx("sk_10"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    // The customer navigator sits in the left group of the button row, after the four edit
    // buttons.
    nav_kunden = new Navigator(q);
    nav_kunden->setObjectName(QStringLiteral("nav_kunden"));
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), q);
    btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Kunde übergeben"), q);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), q);
    // The left group holds the editing controls and the right group holds help, hand-over and
    // close.
    haupt->addLayout(knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, nav_kunden},
                                {btn_hilfe, btn_uebergeben, btn_schliessen}));
    // Starting size of the dialog.
    q->resize(1040, 690);
}

// Ties each edit control to a column of one dataset: customers, groups or history. A binder's
// controls follow that dataset's current row. ed_kundengruppe and cb_kundengruppe both use the
// column name Kundengruppe, but in different tables.
void Tfrm_kundenstammdaten::Private::felderAnbinden(QObject* q) {
    // Every customer field on the data, Zusätzliches and Sonstiges tabs is bound through this one
    // binder on tbl_kunden.
    m_kundenBinder = new FieldBinder(tbl_kunden, q);
    m_kundenBinder->bind(ed_kunde, QStringLiteral("Kunde"));
    m_kundenBinder->bind(ed_name_ku, QStringLiteral("Name_KU"));
    m_kundenBinder->bind(ed_zusatzname_ku, QStringLiteral("Zusatzname_KU"));
    m_kundenBinder->bind(ed_strasse_hnr, QStringLiteral("Strasse_Hnr"));
    m_kundenBinder->bind(cb_land, QStringLiteral("Land"));
    m_kundenBinder->bind(ed_plz, QStringLiteral("PLZ"));
    m_kundenBinder->bind(ed_ort, QStringLiteral("Ort"));
    m_kundenBinder->bind(cb_kundengruppe, QStringLiteral("Kundengruppe"));
    m_kundenBinder->bind(ed_suchbegriff, QStringLiteral("Suchbegriff"));
    m_kundenBinder->bind(cb_markierung, QStringLiteral("Markierung"));
    m_kundenBinder->bind(ed_telefonprivat, QStringLiteral("TelefonPrivat"));
    m_kundenBinder->bind(ed_telefonfirma, QStringLiteral("TelefonFirma"));
    m_kundenBinder->bind(ed_mobiltelefon, QStringLiteral("MobilTelefon"));
    m_kundenBinder->bind(ed_faxnummer, QStringLiteral("FaxNummer"));
    m_kundenBinder->bind(ed_email1, QStringLiteral("EMail1"));
    m_kundenBinder->bind(ed_homepage, QStringLiteral("Homepage"));
    m_kundenBinder->bind(cb_sichtbar, QStringLiteral("Sichtbar"));
    m_kundenBinder->bind(cb_mwst, QStringLiteral("MWST"));
    m_kundenBinder->bind(ed_steuernummer, QStringLiteral("Steuernummer"));
    m_kundenBinder->bind(ed_uidnummer, QStringLiteral("UIDNummer"));
    m_kundenBinder->bind(cb_erechnung, QStringLiteral("ERechnung"));
    m_kundenBinder->bind(ed_leitwegid, QStringLiteral("LeitwegID"));
    m_kundenBinder->bind(me_anmerkung, QStringLiteral("Anmerkung"));
    // Only the value fields are bound, as Sonstiges1 to Sonstiges5; the label fields above them
    // are not.
    for (int i = 0; i < 5; ++i)
        m_kundenBinder->bind(ed_sonstiges[i], QStringLiteral("Sonstiges%1").arg(i + 1));
    // The two read-only date fields are bound like any other column, so they follow the current
    // customer.
    m_kundenBinder->bind(ed_anlagedatum, QStringLiteral("Anlagedatum"));
    m_kundenBinder->bind(ed_benutzerdatum, QStringLiteral("Benutzerdatum"));
    // The group page has only two bound fields, its number and its name.
    m_gruppenBinder = new FieldBinder(tbl_kundengruppen, q);
    m_gruppenBinder->bind(ed_kundengruppe, QStringLiteral("Kundengruppe"));
    m_gruppenBinder->bind(ed_name_kg, QStringLiteral("Name_KG"));
    // History rows bind only their long text here; the history grid shows the columns
    // KundenhistorieSpaltenSetzen sets.
    m_historieBinder = new FieldBinder(tbl_historie, q);
    m_historieBinder->bind(me_historie, QStringLiteral("Text_lang"));

    // Each grid gets its dataset first, then its columns, then widths. The widths go to columns in
    // order, and columns beyond the list get no width set.
    gr_kunden->setDataSet(tbl_kunden);
    KundenlisteSpaltenSetzen(gr_kunden);
    // Nine widths for the customer list, starting with 0 for its first column.
    gr_kunden->setColumnWidths({0, 40, 75, 180, 140, 55, 110, 150, 110});
    gr_kundengruppen->setDataSet(tbl_kundengruppen);
    gr_kundengruppen->setColumns({{QStringLiteral("Kundengruppe"), QStringLiteral("Kundengruppe"), {}, {}},
                                  {QStringLiteral("Name_KG"), QStringLiteral("Name"), {}, {}}});
    // Only the Kundengruppe column gets a width (110); Name gets none.
    gr_kundengruppen->setColumnWidths({110});
    gr_historie->setDataSet(tbl_historie);
    KundenhistorieSpaltenSetzen(gr_historie);
    gr_historie->setColumnWidths({120});
    // The invoice grid reads from the query qry_rechnungen, not from a table like the other three
    // grids.
    gr_rechnungen->setDataSet(qry_rechnungen);
    // Five columns: the marker, the date (passed nurDatum), the invoice number, the amount (built
    // by amountColumn) and the note.
    gr_rechnungen->setColumns({{QStringLiteral("FarbMarkierung"), QStringLiteral("M"), {}, {}},
                               {QStringLiteral("Rechnungsdatum"), QStringLiteral("Datum"), nurDatum, {}},
                               {QStringLiteral("Rechnung_nr"), QStringLiteral("Rech.Nr."), {}, {}},
                               amountColumn(QStringLiteral("Rechnungsbetrag"), QStringLiteral("Re.betrag")),
                               {QStringLiteral("Hinweis"), QStringLiteral("Hinweis"), {}, {}}});
    // The FarbMarkierung column is the grid's marker column, of kind MarkerArt::Beleg.
    gr_rechnungen->setMarkerColumn(QStringLiteral("FarbMarkierung"), MarkerArt::Beleg);
    // Four widths for five columns: FarbMarkierung 0, Rechnungsdatum 85, Rechnung_nr 75,
    // Rechnungsbetrag 100. Hinweis gets no width.
    gr_rechnungen->setColumnWidths({0, 85, 75, 100});
}

} // namespace zelvano
