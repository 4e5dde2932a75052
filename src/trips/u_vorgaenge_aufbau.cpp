// The layout of the trip screen: the list area, the pages and the button rows.
#include "trips/u_vorgaenge_p.h"
#include "platform/formhelpers.h"

#include "core/u_strings.h"
#include "platform/datagrid.h"
#include "platform/markerdelegate.h"
#include "platform/navigator.h"
#include "trips/vorgang_logik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <limits>

namespace zelvano {

namespace {

// Looks up a caption in frm_strings by a Latin-1 key; it gives the save and cancel buttons their
// texts from the string table.
QString tx(const char* key) { return frm_strings.text(QString::fromLatin1(key)); }

// A number field spans the full int range so that any stored number shows as it is, without being
// clamped. It has no step buttons, so the value is only typed in.
QSpinBox* nummernFeld(const QString& name, QWidget* parent) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMaximumWidth(120);
    return e;
}

QDateEdit* datumFeld(const QString& name, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    // An empty date shows as a blank field.
    e->setMinimumDate(KeinDatum);
    // QDateEdit shows the special value text whenever the date equals the minimum, so KeinDatum
    // (1900-01-01) is the blank. The text is a single space because Qt treats an empty special
    // value text as turning the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setToolTip(QStringLiteral("Entf leert das Datum"));
    return e;
}

} // namespace

// Stacks the screen from top to bottom: the filter bar, the list area, the page control, the edit
// button row and the footer. The list area gets stretch 3 and the page control stretch 2, so spare
// height is split 3:2.
void Tfrm_vorgaengePrivate::aufbauen(QDialog* fenster) {
    auto* haupt = new QVBoxLayout(fenster);

    // List area: the trip list with its filter bar, or the type list.
    auto* filterLoeschen = new QHBoxLayout;
    btn_alle_vorgaenge = knopf(QStringLiteral("btn_alle_vorgaenge"), QStringLiteral("Alle Vorgänge"), fenster);
    // The button sits alone at the left, because the stretch after it takes the rest of the row.
    filterLoeschen->addWidget(btn_alle_vorgaenge);
    filterLoeschen->addStretch(1);
    haupt->addLayout(filterLoeschen);
    gr_vorgaenge = new DataGrid(fenster);
    gr_vorgaenge->setObjectName(QStringLiteral("gr_vorgaenge"));
    gr_vorgangstypen = new DataGrid(fenster);
    gr_vorgangstypen->setObjectName(QStringLiteral("gr_vorgangstypen"));
    // Both grids share the same slot in the layout. The type grid starts hidden, so at first only
    // the trip list takes the space.
    gr_vorgangstypen->hide();
    haupt->addWidget(gr_vorgaenge, 3);
    haupt->addWidget(gr_vorgangstypen, 3);

    // Page control
    pc_vorgaenge = new QTabWidget(fenster);
    pc_vorgaenge->setObjectName(QStringLiteral("pc_vorgaenge"));
    auto* ts_vorgaenge = new QWidget;
    ts_vorgaenge->setObjectName(QStringLiteral("ts_vorgaenge"));
    auto* ts_vorgangstypen = new QWidget;
    ts_vorgangstypen->setObjectName(QStringLiteral("ts_vorgangstypen"));
    // The tabs are added in the order of VorgangSeite (Vorgaenge = 0, Typen = 1). Reordering these
    // two calls would make the page index disagree with the enum.
    pc_vorgaenge->addTab(ts_vorgaenge, QStringLiteral("Vorgänge"));
    pc_vorgaenge->addTab(ts_vorgangstypen, QStringLiteral("Vorgangstypen"));
    haupt->addWidget(pc_vorgaenge, 2);

    // The trip page has three columns: the fields in column 0, the detail tabs in column 1 and the
    // marker legends in column 2. Only columns 0 and 1 stretch (2:3), so the legend box keeps its
    // natural width.
    auto* seite = new QGridLayout(ts_vorgaenge);
    auto* felder = new QFormLayout;
    ed_id_vg = nummernFeld(QStringLiteral("ed_id_vg"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Vorgang Nr."), ed_id_vg);
    ed_text_kurz = textFeld(QStringLiteral("ed_text_kurz"), 200, ts_vorgaenge);
    felder->addRow(QStringLiteral("Name"), ed_text_kurz);
    cb_vorgangstyp = new QComboBox(ts_vorgaenge);
    cb_vorgangstyp->setObjectName(QStringLiteral("cb_vorgangstyp"));
    felder->addRow(QStringLiteral("Vorgangstyp"), cb_vorgangstyp);
    cb_markierung = new QComboBox(ts_vorgaenge);
    cb_markierung->setObjectName(QStringLiteral("cb_markierung"));
    fillMarkerCombo(cb_markierung, MarkerArt::Vorgang);
    felder->addRow(QStringLiteral("Markierung"), cb_markierung);
    ed_datumzeit = datumFeld(QStringLiteral("ed_datumzeit"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Reise von"), ed_datumzeit);
    ed_datumzeitbis = datumFeld(QStringLiteral("ed_datumzeitbis"), ts_vorgaenge);
    felder->addRow(QStringLiteral("Reise bis"), ed_datumzeitbis);
    ed_buchungsnummer = textFeld(QStringLiteral("ed_buchungsnummer"), 50, ts_vorgaenge);
    felder->addRow(QStringLiteral("Buchung Nr."), ed_buchungsnummer);
    cb_sichtbar = new QCheckBox(QStringLiteral("Sichtbar"), ts_vorgaenge);
    cb_sichtbar->setObjectName(QStringLiteral("cb_sichtbar"));
    // An empty label puts the check box in the field column, lined up with the inputs above it.
    felder->addRow(QString(), cb_sichtbar);
    seite->addLayout(felder, 0, 0);

    pc_details = new QTabWidget(ts_vorgaenge);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    auto* ts_anmerkungen = new QWidget;
    ts_anmerkungen->setObjectName(QStringLiteral("ts_anmerkungen"));
    auto* ts_sonstiges = new QWidget;
    ts_sonstiges->setObjectName(QStringLiteral("ts_sonstiges"));
    pc_details->addTab(ts_anmerkungen, QStringLiteral("Anmerkungen"));
    pc_details->addTab(ts_sonstiges, QStringLiteral("Sonstiges"));
    auto* anmerkungen = new QVBoxLayout(ts_anmerkungen);
    me_text_lang = new QTextEdit(ts_anmerkungen);
    me_text_lang->setObjectName(QStringLiteral("me_text_lang"));
    anmerkungen->addWidget(me_text_lang);
    auto* sonst = new QGridLayout(ts_sonstiges);
    // Each row pairs a label edit in column 0 with its value in column 1. Index i carries the
    // suffix i + 1, so i = 0 gives ed_sonstiges1 and ed_vg_sonstiges1.
    for (int i = 0; i < 5; ++i) {
        // The labels are named by the user: they are typed over in place.
        ed_sonstiges[i] = textFeld(QStringLiteral("ed_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        ed_sonstiges[i]->setFrame(false);
        ed_sonstiges[i]->setToolTip(QStringLiteral("Bezeichnung des Feldes"));
        ed_vg_sonstiges[i] = textFeld(QStringLiteral("ed_vg_sonstiges%1").arg(i + 1), 50, ts_sonstiges);
        sonst->addWidget(ed_sonstiges[i], i, 0);
        sonst->addWidget(ed_vg_sonstiges[i], i, 1);
    }
    // Only the value column stretches, so the label edits stay narrow.
    sonst->setColumnStretch(1, 1);
    seite->addWidget(pc_details, 0, 1);

    auto* marker = new QGroupBox(QStringLiteral("Markierungen"), ts_vorgaenge);
    marker->setObjectName(QStringLiteral("gb_markierungen"));
    auto* legenden = new QGridLayout(marker);
    // Markers are numbered 1 to 4 for markerIcon and MarkerLegendenFeld, but stored at indices 0
    // to 3 of ed_marker.
    for (int i = 0; i < 4; ++i) {
        auto* symbol = new QLabel(marker);
        symbol->setObjectName(QStringLiteral("lbl_marker%1").arg(i + 1));
        symbol->setPixmap(markerIcon(i + 1, MarkerArt::Vorgang).pixmap(16, 16));
        // The legend field takes its object name from MarkerLegendenFeld rather than a literal, so
        // it keeps whatever name that helper gives for marker i + 1.
        ed_marker[i] = textFeld(vorgangseinstellungen::MarkerLegendenFeld(i + 1), 50, marker);
        legenden->addWidget(symbol, i, 0);
        legenden->addWidget(ed_marker[i], i, 1);
    }
    // AlignTop keeps the legend box at its own height at the top of the cell instead of letting it
    // fill the row.
    seite->addWidget(marker, 0, 2, Qt::AlignTop);
    seite->setColumnStretch(0, 2);
    seite->setColumnStretch(1, 3);

    // The type page holds only the type number and its name.
    auto* typen = new QFormLayout(ts_vorgangstypen);
    ed_vorgangstyp = nummernFeld(QStringLiteral("ed_vorgangstyp"), ts_vorgangstypen);
    typen->addRow(QStringLiteral("Vorgangstyp Nr."), ed_vorgangstyp);
    ed_typ_text_kurz = textFeld(QStringLiteral("ed_typ_text_kurz"), 255, ts_vorgangstypen);
    typen->addRow(QStringLiteral("Name"), ed_typ_text_kurz);

    // Buttons
    const Bearbeitungsknoepfe bk = bearbeitungsknoepfeBauen(fenster, QStringLiteral("neuer Vorgang"), tx("sk_8"),
                                                            QStringLiteral("Vorgang löschen"), tx("sk_10"));
    btn_neu = bk.neu;
    btn_uebernehmen = bk.uebernehmen;
    btn_loeschen = bk.loeschen;
    btn_abbrechen = bk.abbrechen;
    btn_kopieren = knopf(QStringLiteral("btn_kopieren"), QStringLiteral("Kopie erstellen"), fenster);
    nav_vorgaenge = new Navigator(fenster);
    nav_vorgaenge->setObjectName(QStringLiteral("nav_vorgaenge"));
    btn_oeffnen = knopf(QStringLiteral("btn_oeffnen"), QStringLiteral("Vorgang öffnen"), fenster);
    // btn_oeffnen is passed in its own group, apart from the edit buttons and the navigator.
    // Whether it is visible is decided outside this layout.
    haupt->addLayout(
        knopfzeile({btn_neu, btn_uebernehmen, btn_loeschen, btn_abbrechen, btn_kopieren, nav_vorgaenge}, {btn_oeffnen}));

    auto* fuss = new QHBoxLayout;
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), fenster);
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), fenster);
    // The hand-over button is built in every mode and placed after the stretch at the right end of
    // the footer. Making it visible is left to the picker mode.
    btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Vorgang übergeben"), fenster);
    fuss->addWidget(btn_schliessen);
    fuss->addWidget(btn_hilfe);
    fuss->addStretch(1);
    fuss->addWidget(btn_uebergeben);
    haupt->addLayout(fuss);
    // Sets the starting size of the dialog.
    fenster->resize(1100, 700);
}

} // namespace zelvano
