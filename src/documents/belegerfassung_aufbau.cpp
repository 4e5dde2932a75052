// The layout of the entry tab, one function per area.
#include "documents/belegerfassung_p.h"

#include "platform/datagrid.h"
#include "platform/formhelpers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace zelvano {

namespace {

// Builds the numeric fields of the position panel (quantity, discount, total). The German locale
// makes the comma the decimal sign and the dot the group separator, with two decimals shown, no
// spin arrows and right alignment.
QDoubleSpinBox* zahlFeld(const QString& name, QWidget* parent) {
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(name);
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    e->setDecimals(2);
    // The field takes any number typed, so that one beyond what a position
    // may hold is refused with a message instead of losing digits unseen.
    e->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    // Only the horizontal policy changes to Preferred, so the field can share the row's width with
    // its neighbours, while the spin box's own vertical policy is kept.
    e->setSizePolicy(QSizePolicy::Preferred, e->sizePolicy().verticalPolicy());
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // With grouping shown, a value of 1234.5 displays as "1.234,50".
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A group filter for one picker tab; the minimum contents length of 14 characters keeps the box
// from shrinking below a readable width when the tab is narrow.
QComboBox* gruppenfilter(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumContentsLength(14);
    return c;
}

} // namespace

// Lays out the page from top to bottom: header and pickers side by side at a 3:2 width ratio, then
// the position panel, the positions grid and the footer. Only the top row (3) and the grid (2)
// stretch, so the position panel and the footer keep their natural height.
void TBelegerfassung::Ui::aufbauen(QWidget* seite) {
    auto* erfassung = new QVBoxLayout(seite);
    auto* oben = new QHBoxLayout;
    oben->addWidget(kopfBauen(seite), 3);
    oben->addWidget(auswahlBauen(seite), 2);
    erfassung->addLayout(oben, 3);
    erfassung->addWidget(positionBauen(seite));
    gr_positionen = new DataGrid(seite);
    gr_positionen->setObjectName(QStringLiteral("gr_positionen"));
    erfassung->addWidget(gr_positionen, 2);
    erfassung->addWidget(fussBauen(seite));
}

// The header is a grid: rows 0 to 2 hold a label, a number field and a name field, the calendar
// spans rows 0 to 3 in column 3, and row 3 holds the buttons across columns 0 to 2.
QWidget* TBelegerfassung::Ui::kopfBauen(QWidget* seite) {
    pn_kopf = new QFrame(seite);
    pn_kopf->setObjectName(QStringLiteral("pn_kopf"));
    pn_kopf->setAutoFillBackground(true);
    auto* kopf = new QGridLayout(pn_kopf);
    auto beschriftung = [this](const QString& text) { return new QLabel(text, pn_kopf); };
    kopf->addWidget(beschriftung(QStringLiteral("Kunde")), 0, 0);
    ed_kunde_re = textFeld(QStringLiteral("ed_kunde_re"), 0, pn_kopf);
    ed_kunde_re->setMaximumWidth(90);
    kopf->addWidget(ed_kunde_re, 0, 1);
    ed_kundenname = textFeld(QStringLiteral("ed_kundenname"), 0, pn_kopf);
    // The customer name is display only; NoFocus makes Tab go from the customer number straight on
    // to the trip number.
    ed_kundenname->setReadOnly(true);
    ed_kundenname->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(ed_kundenname, 0, 2);
    kopf->addWidget(beschriftung(QStringLiteral("Vorgang")), 1, 0);
    ed_vorgang = textFeld(QStringLiteral("ed_vorgang"), 0, pn_kopf);
    ed_vorgang->setMaximumWidth(90);
    kopf->addWidget(ed_vorgang, 1, 1);
    ed_vorgangsname = textFeld(QStringLiteral("ed_vorgangsname"), 0, pn_kopf);
    // Same as the customer name: read only and skipped by Tab.
    ed_vorgangsname->setReadOnly(true);
    ed_vorgangsname->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(ed_vorgangsname, 1, 2);
    kopf->addWidget(beschriftung(QStringLiteral("Buchungsnummer")), 2, 0);
    ed_buchungsnummer = textFeld(QStringLiteral("ed_buchungsnummer"), 50, pn_kopf);
    kopf->addWidget(ed_buchungsnummer, 2, 1, 1, 2);
    ed_datum_re = new QCalendarWidget(pn_kopf);
    ed_datum_re->setObjectName(QStringLiteral("ed_datum_re"));
    ed_datum_re->setLocale(QLocale(QLocale::German, QLocale::Germany));
    ed_datum_re->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ed_datum_re->setGridVisible(true);
    ed_datum_re->setAutoFillBackground(true);
    // The calendar takes the application palette for its class instead of inheriting the header
    // panel's, so recolouring pn_kopf for the document type leaves the calendar's look unchanged.
    ed_datum_re->setPalette(QApplication::palette(ed_datum_re));
    {
        // The calendar's own minimum leaves no margin around the day names,
        // which then show as "…": every column gets the widest name (bold,
        // as weekends may be) with room to spare.
        QFont fett = ed_datum_re->font();
        // Day names are measured in bold so that bold weekend names also fit.
        fett.setBold(true);
        const QFontMetrics fm(fett);
        int breitester = 0;
        // Qt::Monday to Qt::Sunday run from 1 to 7, the range QLocale::dayName takes.
        for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag)
            breitester = qMax(breitester, fm.horizontalAdvance(ed_datum_re->locale().dayName(tag, QLocale::ShortFormat)));
        // Each of the 7 columns gets the widest name plus 12 px, plus 10 px for the frame; if the
        // widest name is 20 px, that is 7 * 32 + 10 = 234 px. The calendar's own hint wins when it
        // is larger.
        ed_datum_re->setMinimumWidth(qMax(ed_datum_re->minimumSizeHint().width(), 7 * (breitester + 12) + 10));
    }
    // The calendar spans all four header rows in column 3, beside both the fields and the button
    // row.
    kopf->addWidget(ed_datum_re, 0, 3, 4, 1);
    btn_kopfdaten = knopf(QStringLiteral("btn_kopfdaten"), QStringLiteral("Rechnung erfassen"), pn_kopf);
    // "neuer Kunde" and "neuer Vorgang" show the customer master and the
    // trip screen as pickers, when those screens are part of the program.
    btn_neuerkunde = knopf(QStringLiteral("btn_neuerkunde"), QStringLiteral("neuer Kunde"), pn_kopf);
    btn_neuervorgang = knopf(QStringLiteral("btn_neuervorgang"), QStringLiteral("neuer Vorgang"), pn_kopf);
    // the invoice saved last, as an XRechnung file (beside the header: the entry is over)
    btn_xrechnung = knopf(QStringLiteral("btn_xrechnung"), QStringLiteral("XRechnung erzeugen"), pn_kopf);
    btn_xrechnung->setToolTip(QStringLiteral("Die zuletzt gespeicherte Rechnung als XRechnung (XML) in den PDF-Ordner schreiben"));
    // The four buttons share row 3 beneath the three field columns, leaving the calendar column
    // free.
    kopf->addLayout(knopfzeile({btn_kopfdaten, btn_neuerkunde, btn_neuervorgang, btn_xrechnung}, {}), 3, 0, 1, 3);
    // Only column 2, the name fields, takes spare width; the number fields stay capped at 90 px.
    kopf->setColumnStretch(2, 1);
    return pn_kopf;
}

// Three picker tabs (customers, articles, trips), each with the same layout: a group label and
// filter, an "SB" label and search field, and a grid below.
QWidget* TBelegerfassung::Ui::auswahlBauen(QWidget* seite) {
    pc_auswahl = new QTabWidget(seite);
    pc_auswahl->setObjectName(QStringLiteral("pc_auswahl"));
    // The filter, search field and grid are taken by reference to Ui members, so after the three
    // calls each member points to the widgets of its own tab.
    auto auswahlSeite = [this](const QString& name, const QString& titel, const QString& gruppe, QComboBox*& filter,
                               const QString& filterName, QLineEdit*& suche, const QString& sucheName, DataGrid*& grid,
                               const QString& gridName) {
        // The page is created without a parent; addTab then gives it the tab widget as parent.
        auto* s = new QWidget;
        s->setObjectName(name);
        auto* l = new QVBoxLayout(s);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(gruppe, s));
        filter = gruppenfilter(filterName, s);
        zeile->addWidget(filter, 1);
        zeile->addWidget(new QLabel(QStringLiteral("SB"), s));
        suche = textFeld(sucheName, 0, s);
        zeile->addWidget(suche, 1);
        l->addLayout(zeile);
        grid = new DataGrid(s);
        grid->setObjectName(gridName);
        l->addWidget(grid, 1);
        pc_auswahl->addTab(s, titel);
    };
    auswahlSeite(QStringLiteral("ts_kunden"), QStringLiteral("Kunden"), QStringLiteral("KGR"), cb_kundengruppe,
                 QStringLiteral("cb_kundengruppe"), ed_suche_kunde, QStringLiteral("ed_suche_kunde"), gr_kunden,
                 QStringLiteral("gr_kunden"));
    auswahlSeite(QStringLiteral("ts_artikel"), QStringLiteral("Artikel"), QStringLiteral("AGR"), cb_artikelgruppe,
                 QStringLiteral("cb_artikelgruppe"), ed_suche_artikel, QStringLiteral("ed_suche_artikel"), gr_artikel,
                 QStringLiteral("gr_artikel"));
    auswahlSeite(QStringLiteral("ts_vorgaenge"), QStringLiteral("Vorgänge"), QStringLiteral("VGT"), cb_vorgangstyp,
                 QStringLiteral("cb_vorgangstyp"), ed_suche_vorgang, QStringLiteral("ed_suche_vorgang"), gr_vorgaenge,
                 QStringLiteral("gr_vorgaenge"));
    return pc_auswahl;
}

// The position panel puts labels in row 0, inputs in row 1 and the buttons in row 2 across all
// columns.
QWidget* TBelegerfassung::Ui::positionBauen(QWidget* seite) {
    pn_position = new QFrame(seite);
    pn_position->setObjectName(QStringLiteral("pn_position"));
    pn_position->setFrameShape(QFrame::StyledPanel);
    auto* pos = new QGridLayout(pn_position);
    int spalte = 0;
    // feld captures spalte by reference and advances it, so call order decides the columns:
    // Artikel 0, Bezeichnung 1, EH 2, Menge 3, Einzelpreis 4, Rabatt 5, Gesamt 6, Text 7, VAT 8.
    auto feld = [&](const QString& titel, QWidget* w, int breite) {
        pos->addWidget(new QLabel(titel, pn_position), 0, spalte);
        pos->addWidget(w, 1, spalte);
        w->setMinimumWidth(breite);
        ++spalte;
    };
    ed_artikel = textFeld(QStringLiteral("ed_artikel"), 15, pn_position);
    feld(QStringLiteral("Artikel"), ed_artikel, 90);
    ed_artikelname = textFeld(QStringLiteral("ed_artikelname"), 50, pn_position);
    feld(QStringLiteral("Bezeichnung"), ed_artikelname, 200);
    ed_einheit = textFeld(QStringLiteral("ed_einheit"), 10, pn_position);
    feld(QStringLiteral("EH"), ed_einheit, 50);
    ed_menge = zahlFeld(QStringLiteral("ed_menge"), pn_position);
    feld(QStringLiteral("Menge"), ed_menge, 70);
    // The price can be picked from the list or typed; with NoInsert a typed price stays only in
    // the edit text and is not added to the list.
    cb_preis = new QComboBox(pn_position);
    cb_preis->setObjectName(QStringLiteral("cb_preis"));
    cb_preis->setEditable(true);
    cb_preis->setInsertPolicy(QComboBox::NoInsert);
    feld(QStringLiteral("Einzelpreis"), cb_preis, 90);
    ed_rabatt = zahlFeld(QStringLiteral("ed_rabatt"), pn_position);
    feld(QStringLiteral("Rabatt"), ed_rabatt, 60);
    ed_gesamt = zahlFeld(QStringLiteral("ed_gesamt"), pn_position);
    // The total is display only; NoFocus keeps it out of the Tab sequence.
    ed_gesamt->setReadOnly(true);
    ed_gesamt->setFocusPolicy(Qt::NoFocus);
    feld(QStringLiteral("Gesamt"), ed_gesamt, 90);
    ed_text = textFeld(QStringLiteral("ed_text"), 200, pn_position);
    feld(QStringLiteral("Text"), ed_text, 150);
    cb_mwst = new QComboBox(pn_position);
    cb_mwst->setObjectName(QStringLiteral("cb_mwst"));
    feld(QStringLiteral("VAT"), cb_mwst, 80);
    // Bezeichnung (column 1) and Text (column 7) split any extra width equally; the other columns
    // keep their minimum widths.
    pos->setColumnStretch(1, 2);
    pos->setColumnStretch(7, 2);
    btn_positionanfuegen = knopf(QStringLiteral("btn_positionanfuegen"), QStringLiteral("Position anfüg."), pn_position);
    btn_positioneinfuegen = knopf(QStringLiteral("btn_positioneinfuegen"), QStringLiteral("Position einfü."), pn_position);
    btn_artikelerstellen = knopf(QStringLiteral("btn_artikelerstellen"), QStringLiteral("Artikel erstellen"), pn_position);
    btn_zusatztext = knopf(QStringLiteral("btn_zusatztext"), QString(), pn_position);
    btn_zusatztext->setToolTip(QStringLiteral("Zusatztext der Position"));
    btn_zusatztext->setIcon(btn_zusatztext->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The span is the final spalte, 9, so the button row covers every field column.
    pos->addLayout(knopfzeile({btn_positionanfuegen, btn_positioneinfuegen, btn_artikelerstellen, btn_zusatztext}, {}),
                   2, 0, 1, spalte);
    // The explicit chain runs from article to the append button and goes from Rabatt straight to
    // Text, skipping the total.
    QWidget::setTabOrder(ed_artikel, ed_artikelname);
    QWidget::setTabOrder(ed_artikelname, ed_einheit);
    QWidget::setTabOrder(ed_einheit, ed_menge);
    QWidget::setTabOrder(ed_menge, cb_preis);
    QWidget::setTabOrder(cb_preis, ed_rabatt);
    QWidget::setTabOrder(ed_rabatt, ed_text);
    QWidget::setTabOrder(ed_text, cb_mwst);
    QWidget::setTabOrder(cb_mwst, btn_positionanfuegen);
    return pn_position;
}

// The footer is one row of buttons followed by the progress bar, which takes the remaining width
// (stretch 1).
QWidget* TBelegerfassung::Ui::fussBauen(QWidget* seite) {
    pn_fuss = new QFrame(seite);
    pn_fuss->setObjectName(QStringLiteral("pn_fuss"));
    pn_fuss->setAutoFillBackground(true);
    auto* fuss = new QHBoxLayout(pn_fuss);
    btn_drucken = knopf(QStringLiteral("btn_drucken"), QStringLiteral("Drucken"), pn_fuss);
    btn_ohnedruck = knopf(QStringLiteral("btn_ohnedruck"), QStringLiteral("ohne Druck"), pn_fuss);
    btn_email = knopf(QStringLiteral("btn_email"), QStringLiteral("Email "), pn_fuss);
    btn_vorschau = knopf(QStringLiteral("btn_vorschau"), QStringLiteral("Vorschau"), pn_fuss);
    btn_abbruch = knopf(QStringLiteral("btn_abbruch"), QStringLiteral("Abbruch"), pn_fuss);
    btn_kopftext = knopf(QStringLiteral("btn_kopftext"), QStringLiteral("Kopftext"), pn_fuss);
    btn_abschlusstext = knopf(QStringLiteral("btn_abschlusstext"), QStringLiteral("Abschlusstext"), pn_fuss);
    // only while an issued invoice is being changed: its archived versions
    btn_versionen = knopf(QStringLiteral("btn_versionen"), QStringLiteral("Versionen"), pn_fuss);
    // Hidden from the start; a change to an issued invoice shows it.
    btn_versionen->hide();
    nav_positionen = new QToolButton(pn_fuss);
    nav_positionen->setObjectName(QStringLiteral("nav_positionen"));
    nav_positionen->setText(QStringLiteral("−"));
    nav_positionen->setToolTip(QStringLiteral("Position löschen"));
    pb_fortschritt = new QProgressBar(pn_fuss);
    pb_fortschritt->setObjectName(QStringLiteral("pb_fortschritt"));
    // The bar shows progress only, without a percentage text.
    pb_fortschritt->setTextVisible(false);
    // Its place is kept while hidden, so the buttons do not change size
    // when it appears during a save.
    QSizePolicy platz = pb_fortschritt->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    pb_fortschritt->setSizePolicy(platz);
    // The list order is the left-to-right order of the footer buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{btn_drucken, btn_ohnedruck, btn_email, btn_vorschau, btn_abbruch,
                                                      btn_kopftext, btn_abschlusstext, btn_versionen, nav_positionen})
        fuss->addWidget(w);
    fuss->addWidget(pb_fortschritt, 1);
    return pn_fuss;
}

} // namespace zelvano
