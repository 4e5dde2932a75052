// The booking dialog's controls: the customer form on the left, the
// object's customers, the history and the customer's documents on the
// right, and which column each control edits or each list shows.
#include "plan/u_objektbuchungen_p.h"
#include "masterdata/kundenlistenspalten.h"

#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/markerdelegate.h"
#include "plan/objektbuchungen_logik.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// Builds a small symbol button with a tooltip. NoFocus means a click leaves keyboard focus where
// it was, for example in the note editor.
QToolButton* werkzeug(const QString& name, const QString& symbol, const QString& tipp, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(symbol);
    b->setToolTip(tipp);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Bold label built from the label's own font, so only the weight differs from the surrounding
// text.
QLabel* titel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A data grid carrying an object name, which is how tests locate each list.
DataGrid* liste(const QString& name, QWidget* parent) {
    auto* g = new DataGrid(parent);
    g->setObjectName(name);
    return g;
}

// A customer number with its pick button and the name it stands for.
QHBoxLayout* nummernZeile(QLineEdit*& feld, QPushButton*& knopfOut, QLabel*& name, const QString& feldName,
                          const QString& knopfName, const QString& labelName, const QString& leer, QWidget* parent) {
    // The new widgets are returned through the reference parameters, so the caller's Private
    // members point at them. The name label starts with `leer` and takes stretch 1, so it fills
    // the width left by the number field and the button.
    auto* zeile = new QHBoxLayout;
    feld = textFeld(feldName, 11, parent);
    feld->setMaximumWidth(80);
    knopfOut = knopf(knopfName, QStringLiteral("..."), parent);
    knopfOut->setMaximumWidth(30);
    knopfOut->setToolTip(QStringLiteral("Kunde aus dem Kundenstamm wählen"));
    name = new QLabel(leer, parent);
    name->setObjectName(labelName);
    name->setMinimumWidth(120);
    zeile->addWidget(feld);
    zeile->addWidget(knopfOut);
    zeile->addWidget(name, 1);
    return zeile;
}

} // namespace

// Creates every control into Private's pointers. It must run before felderAnbinden(), which
// dereferences these pointers. The vertical main layout holds the body (stretch 1) above the
// help/close row; inside the body, the left group keeps a fixed width and the right column takes
// the rest.
void Tfrm_objektbuchungen::Private::aufbauen(QDialog* q) {
    auto* haupt = new QVBoxLayout(q);
    auto* rumpf = new QHBoxLayout;
    haupt->addLayout(rumpf, 1);

    // Left: the customer form and its buttons.
    auto* links = new QGroupBox(QStringLiteral("Kunde"), q);
    links->setObjectName(QStringLiteral("gb_kunde"));
    // Fixed width: resizing the window widens only the right side. Of the initial 1320 pixels, 440
    // go to the form.
    links->setFixedWidth(440);
    auto* lv = new QVBoxLayout(links);
    auto* form = new QFormLayout;
    ed_kunde = textFeld(QStringLiteral("ed_kunde"), 0, links);
    // The number can be seen but not typed; it comes from the edited customer's Kunde column.
    ed_kunde->setReadOnly(true);
    ed_kunde->setMaximumWidth(100);
    form->addRow(QStringLiteral("Kunde Nr."), ed_kunde);
    ed_name_ku = textFeld(QStringLiteral("ed_name_ku"), 60, links);
    form->addRow(QStringLiteral("Kundenname 1"), ed_name_ku);
    ed_zusatzname_ku = textFeld(QStringLiteral("ed_zusatzname_ku"), 100, links);
    form->addRow(QStringLiteral("Kundenname 2"), ed_zusatzname_ku);
    ed_strasse_hnr = textFeld(QStringLiteral("ed_strasse_hnr"), 100, links);
    form->addRow(QStringLiteral("Straße/Haus Nr."), ed_strasse_hnr);
    auto* landZeile = new QHBoxLayout;
    cb_land = new QComboBox(links);
    cb_land->setObjectName(QStringLiteral("cb_land"));
    cb_land->setMinimumContentsLength(5);
    ed_plz = textFeld(QStringLiteral("ed_plz"), 15, links);
    ed_plz->setMaximumWidth(60);
    ed_ort = textFeld(QStringLiteral("ed_ort"), 30, links);
    landZeile->addWidget(cb_land);
    landZeile->addWidget(ed_plz);
    landZeile->addWidget(ed_ort, 1);
    form->addRow(QStringLiteral("Land-PLZ/Ort"), landZeile);
    ed_telefonprivat = textFeld(QStringLiteral("ed_telefonprivat"), 30, links);
    form->addRow(QStringLiteral("Telefon"), ed_telefonprivat);
    ed_email1 = textFeld(QStringLiteral("ed_email1"), 50, links);
    form->addRow(QStringLiteral("EMail "), ed_email1);
    cb_kundengruppe = new QComboBox(links);
    cb_kundengruppe->setObjectName(QStringLiteral("cb_kundengruppe"));
    form->addRow(QStringLiteral("Gruppe"), cb_kundengruppe);
    // The bill recipient and intermediary rows are not bound by felderAnbinden(); their numbers
    // and names are set by the dialog's handlers. The labels start with the "none" texts.
    form->addRow(QStringLiteral("Rechn.empf."),
                 nummernZeile(ed_rechnungsempfaenger, btn_rechnungsempfaenger, lbl_rechnungsempfaenger,
                              QStringLiteral("ed_rechnungsempfaenger"), QStringLiteral("btn_rechnungsempfaenger"),
                              QStringLiteral("lbl_rechnungsempfaenger"), objektbuchungstexte::KeinRechnungsempfaenger,
                              links));
    form->addRow(QStringLiteral("Vermittler"),
                 nummernZeile(ed_vermittler, btn_vermittler, lbl_vermittler, QStringLiteral("ed_vermittler"),
                              QStringLiteral("btn_vermittler"), QStringLiteral("lbl_vermittler"),
                              objektbuchungstexte::KeinVermittler, links));
    lv->addLayout(form);
    auto* knoepfe1 = new QHBoxLayout;
    btn_kundeneu = knopf(QStringLiteral("btn_kundeneu"), QStringLiteral("Kunde neu"), links);
    btn_speichern = knopf(QStringLiteral("btn_speichern"), QStringLiteral("Speichern"), links);
    btn_loeschen = knopf(QStringLiteral("btn_loeschen"), QStringLiteral("Löschen"), links);
    btn_abbrechen = knopf(QStringLiteral("btn_abbrechen"), QStringLiteral("Abbrechen"), links);
    // The edit buttons sit in one row, in the order new, save, delete, cancel.
    for (QPushButton* b : {btn_kundeneu, btn_speichern, btn_loeschen, btn_abbrechen})
        knoepfe1->addWidget(b);
    lv->addLayout(knoepfe1);
    // "Kunde holen" has its own row, pushed left by the stretch behind it.
    btn_kundeholen = knopf(QStringLiteral("btn_kundeholen"), QStringLiteral("Kunde holen"), links);
    auto* knoepfe2 = new QHBoxLayout;
    knoepfe2->addWidget(btn_kundeholen);
    knoepfe2->addStretch(1);
    lv->addLayout(knoepfe2);
    // The stretch keeps the form at the top when the dialog grows taller.
    lv->addStretch(1);
    rumpf->addWidget(links);

    // Right: the object's customers, the history, the documents.
    auto* rechts = new QVBoxLayout;
    // Only this heading gets an object name; the other titles are anonymous.
    lbl_ueberschrift = titel(objektbuchungstexte::Ueberschrift, q);
    lbl_ueberschrift->setObjectName(QStringLiteral("lbl_ueberschrift"));
    rechts->addWidget(lbl_ueberschrift);
    gr_kunden = liste(QStringLiteral("gr_kunden"), q);
    // Vertical stretch factors 3, 2 and 2 give the customer list 3 of 7 parts of the spare height,
    // and the history and documents 2 each.
    rechts->addWidget(gr_kunden, 3);

    rechts->addWidget(titel(QStringLiteral("Historie/Anmerkungen zu Kunde"), q));
    auto* hist = new QHBoxLayout;
    gr_historie = liste(QStringLiteral("gr_historie"), q);
    // The history list and the note editor share the width 3 to 2.
    hist->addWidget(gr_historie, 3);
    auto* notiz = new QVBoxLayout;
    me_historie = new QPlainTextEdit(q);
    me_historie->setObjectName(QStringLiteral("me_historie"));
    notiz->addWidget(me_historie, 1);
    auto* histKnoepfe = new QHBoxLayout;
    // Insert, delete and save act on the selected history entry; its text is edited in
    // me_historie.
    btn_historie_einfuegen =
        werkzeug(QStringLiteral("btn_historie_einfuegen"), QStringLiteral("+"), QStringLiteral("Anmerkung einfügen"), q);
    btn_historie_loeschen =
        werkzeug(QStringLiteral("btn_historie_loeschen"), QStringLiteral("−"), QStringLiteral("Anmerkung löschen"), q);
    btn_historie_speichern = werkzeug(QStringLiteral("btn_historie_speichern"), QStringLiteral("✓"),
                                      QStringLiteral("Anmerkung speichern"), q);
    for (QToolButton* b : {btn_historie_einfuegen, btn_historie_loeschen, btn_historie_speichern})
        histKnoepfe->addWidget(b);
    histKnoepfe->addStretch(1);
    notiz->addLayout(histKnoepfe);
    hist->addLayout(notiz, 2);
    rechts->addLayout(hist, 2);

    auto* belege = new QHBoxLayout;
    auto* an = new QVBoxLayout;
    an->addWidget(titel(QStringLiteral("Anmeldebestätigungen zu Kunde"), q));
    gr_anmeldungen = liste(QStringLiteral("gr_anmeldungen"), q);
    an->addWidget(gr_anmeldungen, 1);
    btn_anmeldebestaetigung = knopf(QStringLiteral("btn_anmeldebestaetigung"), QStringLiteral("Anmeldebestätigung"), q);
    // The registrations and invoices columns share the width equally (stretch 1 each).
    an->addLayout(knopfzeile({btn_anmeldebestaetigung}, {}));
    belege->addLayout(an, 1);
    auto* re = new QVBoxLayout;
    re->addWidget(titel(QStringLiteral("Rechnungen zu Kunde"), q));
    gr_rechnungen = liste(QStringLiteral("gr_rechnungen"), q);
    re->addWidget(gr_rechnungen, 1);
    btn_neuerechnung = knopf(QStringLiteral("btn_neuerechnung"), QStringLiteral("neue Rechnung "), q);
    btn_rechnungaendern = knopf(QStringLiteral("btn_rechnungaendern"), QStringLiteral("Rechnung ändern"), q);
    re->addLayout(knopfzeile({btn_neuerechnung, btn_rechnungaendern}, {}));
    belege->addLayout(re, 1);
    rechts->addLayout(belege, 2);
    rumpf->addLayout(rechts, 1);

    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), q);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), q);
    // Help and Close run along the whole bottom, under both halves.
    haupt->addLayout(knopfzeile({}, {btn_hilfe, btn_schliessen}));
    // The initial size leaves 880 pixels of width for the right side beside the 440-pixel form.
    q->resize(1320, 700);
}

// Binds each form control to its column in tbl_kunde and the note editor to Text_lang of
// tbl_historie, then attaches the four grids to their data sets. The data sets must be assigned
// before this runs, because they are passed on here.
void Tfrm_objektbuchungen::Private::felderAnbinden(QObject* q) {
    m_kundeBinder = new FieldBinder(tbl_kunde, q);
    // Bound although read-only, so the field always shows the number of the record being edited.
    m_kundeBinder->bind(ed_kunde, QStringLiteral("Kunde"));
    m_kundeBinder->bind(ed_name_ku, QStringLiteral("Name_KU"));
    m_kundeBinder->bind(ed_zusatzname_ku, QStringLiteral("Zusatzname_KU"));
    m_kundeBinder->bind(ed_strasse_hnr, QStringLiteral("Strasse_Hnr"));
    m_kundeBinder->bind(cb_land, QStringLiteral("Land"));
    m_kundeBinder->bind(ed_plz, QStringLiteral("PLZ"));
    m_kundeBinder->bind(ed_ort, QStringLiteral("Ort"));
    m_kundeBinder->bind(ed_telefonprivat, QStringLiteral("TelefonPrivat"));
    m_kundeBinder->bind(ed_email1, QStringLiteral("EMail1"));
    m_kundeBinder->bind(cb_kundengruppe, QStringLiteral("Kundengruppe"));
    m_historieBinder = new FieldBinder(tbl_historie, q);
    m_historieBinder->bind(me_historie, QStringLiteral("Text_lang"));

    gr_kunden->setDataSet(qry_kunden);
    KundenlisteSpaltenSetzen(gr_kunden);
    // Widths apply column by column in the order set by KundenlisteSpaltenSetzen.
    gr_kunden->setColumnWidths({0, 40, 70, 160, 120, 50, 100, 140, 100});
    gr_historie->setDataSet(tbl_historie);
    KundenhistorieSpaltenSetzen(gr_historie);
    // Only the first history column gets a width; the others keep the grid's default.
    gr_historie->setColumnWidths({120});
    // Both document lists get the same 11 columns; only the number column (its field and title)
    // and the amount title differ. The 8 widths cover the columns up to the amount, so Hinweis,
    // Objekt and Ort keep default widths.
    auto belegSpalten = [](DataGrid* g, const QString& nummerTitel, const QString& betragTitel, const QString& nummer) {
        g->setColumns({{QStringLiteral("FarbMarkierung"), QStringLiteral("M"), {}, {}},
                       {QStringLiteral("Datum"), QStringLiteral("Datum"), nurDatum, {}},
                       {nummer, nummerTitel, {}, {}},
                       {QStringLiteral("Text_kurz"), QStringLiteral("Vorgang"), {}, {}},
                       {QStringLiteral("Buchungsnummer"), QStringLiteral("BuchNr"), {}, {}},
                       {QStringLiteral("Kunde"), QStringLiteral("Kunde"), {}, {}},
                       {QStringLiteral("Name_KU"), QStringLiteral("Kundename"), {}, {}},
                       amountColumn(QStringLiteral("Rechnungsbetrag"), betragTitel),
                       {QStringLiteral("Hinweis"), QStringLiteral("Hinweis"), {}, {}},
                       {QStringLiteral("Objektnummer"), QStringLiteral("Objekt"), {}, {}},
                       {QStringLiteral("OrtObjekt"), QStringLiteral("Ort"), {}, {}}});
        // FarbMarkierung is drawn as a document colour marker rather than as text.
        g->setMarkerColumn(QStringLiteral("FarbMarkierung"), MarkerArt::Beleg);
        g->setColumnWidths({0, 75, 60, 100, 60, 50, 120, 80});
    };
    gr_anmeldungen->setDataSet(qry_anmeldungen);
    // Registration confirmations take their number from Angebot_nr, invoices from Rechnung_nr.
    belegSpalten(gr_anmeldungen, QStringLiteral("Anm.Nr."), QStringLiteral("An.betrag"), QStringLiteral("Angebot_nr"));
    gr_rechnungen->setDataSet(qry_rechnungen);
    belegSpalten(gr_rechnungen, QStringLiteral("Rech.Nr."), QStringLiteral("Re.betrag"), QStringLiteral("Rechnung_nr"));
}

} // namespace zelvano
