// The layout of the cash book: the entry tab with its two forms, the chart
// beside them, the list with its bars below, and the settings tab.
#include "finance/kassenbuch_symbol.h"
#include "finance/u_kassenbuch_p.h"

#include "platform/datagrid.h"
#include "platform/filterpanel.h"
#include "platform/formhelpers.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// Labels are right-aligned against the field to their right.
QLabel* beschriftung(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// In an editable box, typed text is never added as an item; each box is sized for at least eight
// characters.
QComboBox* auswahl(const QString& name, bool editierbar, QWidget* eltern) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    c->setEditable(editierbar);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QDateEdit* datumFeld(const QString& name, QWidget* eltern) {
    auto* e = new QDateEdit(eltern);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    // Dates outside FruehestesDatum to SpaetestesDatum cannot be entered.
    e->setDateRange(FruehestesDatum, SpaetestesDatum);
    return e;
}

// A date field of the entry: blank while there is no entry (the binder then
// shows the earliest date).
QDateEdit* eintragsdatum(const QString& name, QWidget* eltern) {
    QDateEdit* e = datumFeld(name, eltern);
    // QDateEdit shows the special value text when the date equals its minimum, so FruehestesDatum
    // appears as a blank.
    e->setSpecialValueText(QStringLiteral(" "));
    return e;
}

QPlainTextEdit* listenFeld(const QString& name, QWidget* eltern) {
    auto* e = new QPlainTextEdit(eltern);
    e->setObjectName(name);
    // Tab moves to the next field instead of inserting a tab character.
    e->setTabChangesFocus(true);
    return e;
}

} // namespace

// Builds one entry form as a group box. It is called once for Einnahme and once for Ausgabe, and
// the suffix "_e" or "_a" keeps the object names of the two copies apart; the amount field is
// named "ed_einnahme" or "ed_ausgabe" instead.
KassenbuchFormular Tfrm_kassenbuch::Private::formularBauen(QWidget* eltern, Buchungsart art) {
    const bool ein = art == Buchungsart::Einnahme;
    const QString s = ein ? QStringLiteral("_e") : QStringLiteral("_a");
    KassenbuchFormular f;
    f.panel = new QGroupBox(ein ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"), eltern);
    f.panel->setObjectName(ein ? QStringLiteral("pn_einnahme") : QStringLiteral("pn_ausgabe"));
    QWidget* p = f.panel;
    auto* g = new QGridLayout(p);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(4);

    f.cb_vorgang = auswahl(QStringLiteral("cb_vorgang") + s, false, p);
    f.ed_datum = eintragsdatum(QStringLiteral("ed_datum") + s, p);
    f.me_buchungstext = new QPlainTextEdit(p);
    f.me_buchungstext->setObjectName(QStringLiteral("me_buchungstext") + s);
    f.me_buchungstext->setTabChangesFocus(true);
    // Room for three text lines plus 10 pixels of frame and margin.
    f.me_buchungstext->setFixedHeight(f.me_buchungstext->fontMetrics().lineSpacing() * 3 + 10);
    f.cb_mwst = auswahl(QStringLiteral("cb_mwst") + s, false, p);
    f.cb_konto = auswahl(QStringLiteral("cb_konto") + s, true, p);
    // Typed accounts are limited to 50 characters, payment kinds below to 100.
    f.cb_konto->lineEdit()->setMaxLength(50);
    f.ed_betrag = textFeld(ein ? QStringLiteral("ed_einnahme") : QStringLiteral("ed_ausgabe"), 20, p);
    f.ed_betrag->setAlignment(Qt::AlignRight);
    f.cb_zahlungsart = auswahl(QStringLiteral("cb_zahlungsart") + s, true, p);
    f.cb_zahlungsart->lineEdit()->setMaxLength(100);
    f.lbl_auszugsnummer = beschriftung(QStringLiteral("Auszugsnummer"), p);
    f.lbl_auszugsnummer->setObjectName(QStringLiteral("lbl_auszugsnummer") + s);
    f.ed_auszugsnummer = textFeld(QStringLiteral("ed_auszugsnummer") + s, 100, p);
    f.ed_periode = textFeld(QStringLiteral("ed_periode") + s, 11, p);
    f.ed_rechnungsnummer = textFeld(QStringLiteral("ed_rechnungsnummer") + s, 11, p);
    for (QLineEdit* e : {f.ed_periode, f.ed_rechnungsnummer})
        e->setAlignment(Qt::AlignRight);

    // A six-column grid: labels in columns 0, 2 and 4, fields in 1, 3 and 5; some fields span
    // several columns.
    g->addWidget(beschriftung(QStringLiteral("Vorgang"), p), 0, 0);
    g->addWidget(f.cb_vorgang, 0, 1, 1, 3);
    g->addWidget(beschriftung(QStringLiteral("Datum"), p), 0, 4);
    g->addWidget(f.ed_datum, 0, 5);
    // This label sits at the top, beside the first line of the three-line text.
    g->addWidget(beschriftung(QStringLiteral("Geschäftsvorfall"), p), 1, 0, Qt::AlignTop | Qt::AlignRight);
    g->addWidget(f.me_buchungstext, 1, 1, 1, 5);
    g->addWidget(beschriftung(QStringLiteral("Steuersatz"), p), 2, 0);
    g->addWidget(f.cb_mwst, 2, 1);
    g->addWidget(beschriftung(QStringLiteral("Konto"), p), 2, 2);
    g->addWidget(f.cb_konto, 2, 3, 1, 3);
    g->addWidget(beschriftung(ein ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"), p), 3, 0);
    g->addWidget(f.ed_betrag, 3, 1);
    g->addWidget(beschriftung(QStringLiteral("Zahlungsart"), p), 3, 2);
    g->addWidget(f.cb_zahlungsart, 3, 3, 1, 3);
    g->addWidget(f.lbl_auszugsnummer, 4, 0);
    g->addWidget(f.ed_auszugsnummer, 4, 1);
    g->addWidget(beschriftung(QStringLiteral("Rechnungsjahr"), p), 4, 2);
    g->addWidget(f.ed_periode, 4, 3);
    g->addWidget(beschriftung(QStringLiteral("Rechnungsnummer"), p), 4, 4);
    g->addWidget(f.ed_rechnungsnummer, 4, 5);
    // Only the field columns stretch, and equally, so the labels keep their width.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);

    // The fields in their order.
    QWidget* vorher = f.cb_vorgang;
    // Each setTabOrder call links the previous widget to the next, from Vorgang down to
    // Rechnungsnummer.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ed_datum, f.me_buchungstext, f.cb_mwst, f.cb_konto, f.ed_betrag,
                                                      f.cb_zahlungsart, f.ed_auszugsnummer, f.ed_periode,
                                                      f.ed_rechnungsnummer}) {
        QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
    return f;
}

// Creates the widgets held in Private and places them in the window; anbinden wires them up
// afterwards.
void Tfrm_kassenbuch::Private::aufbauen(QDialog* fenster) {
    auto* haupt = new QVBoxLayout(fenster);
    haupt->setContentsMargins(6, 6, 6, 6);
    pc_kassenbuch = new QTabWidget(fenster);
    pc_kassenbuch->setObjectName(QStringLiteral("pc_kassenbuch"));
    // The tab widget takes all the height left over by the foot row.
    haupt->addWidget(pc_kassenbuch, 1);

    // ---- tab "Erfassung"
    ts_erfassung = new QWidget(pc_kassenbuch);
    ts_erfassung->setObjectName(QStringLiteral("ts_erfassung"));
    pc_kassenbuch->addTab(ts_erfassung, QStringLiteral("Erfassung"));
    auto* erfassung = new QVBoxLayout(ts_erfassung);
    erfassung->setContentsMargins(4, 4, 4, 4);
    auto* oben = new QHBoxLayout;
    erfassung->addLayout(oben);

    auto* eingabe = new QVBoxLayout;
    oben->addLayout(eingabe, 1);
    QWidget* t = ts_erfassung;
    btn_neue_einnahme = knopf(QStringLiteral("btn_neue_einnahme"), QStringLiteral("neue Einnahme"), t);
    btn_neue_ausgabe = knopf(QStringLiteral("btn_neue_ausgabe"), QStringLiteral("neue Ausgabe"), t);
    btn_uebernehmen = knopf(QStringLiteral("btn_uebernehmen"), QStringLiteral("Übernehmen"), t);
    btn_loeschen = knopf(QStringLiteral("btn_loeschen"), QStringLiteral("Buch. löschen"), t);
    btn_abbrechen = knopf(QStringLiteral("btn_abbrechen"), QStringLiteral("Abbrechen"), t);
    eingabe->addLayout(knopfzeile({btn_neue_einnahme, btn_neue_ausgabe, btn_uebernehmen, btn_loeschen, btn_abbrechen}, {}));
    // Both forms sit in the same column. The expense form starts hidden, and formAnpassen switches
    // between the two by the Typ of the current row.
    einnahme = formularBauen(t, Buchungsart::Einnahme);
    ausgabe = formularBauen(t, Buchungsart::Ausgabe);
    eingabe->addWidget(einnahme.panel);
    eingabe->addWidget(ausgabe.panel);
    ausgabe.panel->hide();
    eingabe->addStretch(1);

    auto* statistik = new QVBoxLayout;
    oben->addLayout(statistik, 1);
    // Created without a parent; the chart view takes ownership of it.
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("chart_statistik"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(2, 2, 2, 2));
    ch_statistik = new QChartView(chart, t);
    ch_statistik->setObjectName(QStringLiteral("ch_statistik"));
    ch_statistik->setRenderHint(QPainter::Antialiasing);
    // As high as the entry form beside it; the list below takes the rest.
    ch_statistik->setFixedHeight(200);
    statistik->addWidget(ch_statistik, 1);
    auto* jahrZeile = new QHBoxLayout;
    jahrZeile->addStretch(1);
    jahrZeile->addWidget(new QLabel(QStringLiteral("Jahr auswählen"), t));
    cb_jahr = auswahl(QStringLiteral("cb_jahr"), false, t);
    // Filled with years by oeffnen; five characters fit a four-digit year.
    cb_jahr->setMinimumContentsLength(5);
    jahrZeile->addWidget(cb_jahr);
    statistik->addLayout(jahrZeile);

    auto* liste = new QVBoxLayout;
    btn_alle = filterLoeschenBauen(t, liste, QStringLiteral("btn_alle"), QStringLiteral("Alle Einträge"));
    gr_kassenbuch = new DataGrid(t);
    gr_kassenbuch->setObjectName(QStringLiteral("gr_kassenbuch"));
    liste->addWidget(gr_kassenbuch, 1);
    // The list gets stretch 1 within the entry tab, so it takes the height that the forms and the
    // chart leave.
    erfassung->addLayout(liste, 1);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("von Datum"), t));
    ed_vondatum = datumFeld(QStringLiteral("ed_vondatum"), t);
    leiste->addWidget(ed_vondatum);
    leiste->addWidget(new QLabel(QStringLiteral("bis Datum"), t));
    ed_bisdatum = datumFeld(QStringLiteral("ed_bisdatum"), t);
    leiste->addWidget(ed_bisdatum);
    // Anzeigen reopens the list with these dates; Export and the sums button sit at the right end
    // of the bar.
    btn_anzeigen = knopf(QStringLiteral("btn_anzeigen"), QStringLiteral("Anzeigen"), t);
    leiste->addWidget(btn_anzeigen);
    leiste->addStretch(1);
    btn_export = knopf(QStringLiteral("btn_export"), QStringLiteral("Export"), t);
    btn_summen = knopf(QStringLiteral("btn_summen"), QStringLiteral("Summen kalkulieren"), t);
    leiste->addWidget(btn_export);
    leiste->addWidget(btn_summen);
    erfassung->addLayout(leiste);

    // ---- tab "Einstellungen"
    ts_einstellungen = new QWidget(pc_kassenbuch);
    ts_einstellungen->setObjectName(QStringLiteral("ts_einstellungen"));
    pc_kassenbuch->addTab(ts_einstellungen, QStringLiteral("Einstellungen"));
    auto* e = new QGridLayout(ts_einstellungen);
    QWidget* es = ts_einstellungen;
    ed_wirtschaftsjahr = textFeld(QStringLiteral("ed_wirtschaftsjahr"), 11, es);
    ed_wirtschaftsjahr->setMaximumWidth(100);
    // Its text becomes the label of the expense form's statement-number field as it is typed.
    ed_bezeichnung_auszugsnummer = textFeld(QStringLiteral("ed_bezeichnung_auszugsnummer"), 50, es);
    ed_bezeichnung_auszugsnummer->setMaximumWidth(250);
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Wirtschaftsjahr"), ed_wirtschaftsjahr);
    felder->addRow(QStringLiteral("Bezeichnung Auszugsnummer (Ausgaben)"), ed_bezeichnung_auszugsnummer);
    e->addLayout(felder, 0, 0, 1, 3);
    me_konten_ausgaben = listenFeld(QStringLiteral("me_konten_ausgaben"), es);
    me_konten_einnahmen = listenFeld(QStringLiteral("me_konten_einnahmen"), es);
    me_zahlungsarten = listenFeld(QStringLiteral("me_zahlungsarten"), es);
    const QStringList titel = {QStringLiteral("Konten Ausgaben"), QStringLiteral("Konten Einnahmen"),
                               QStringLiteral("Zahlungsarten")};
    const QList<QPlainTextEdit*> listen = {me_konten_ausgaben, me_konten_einnahmen, me_zahlungsarten};
    // Each of the three lists gets one column, with its title above it; row 2 stretches so the
    // lists take the free height.
    for (int i = 0; i < 3; ++i) {
        e->addWidget(new QLabel(titel.at(i), es), 1, i);
        e->addWidget(listen.at(i), 2, i);
    }
    e->setRowStretch(2, 1);

    // ---- foot: the legend, help and close
    auto* legende = new QHBoxLayout;
    // The foot row shows each symbol at 16 pixels with its name, 12 pixels apart, as a legend for
    // the list's "M" column.
    for (Buchungsart art : {Buchungsart::Einnahme, Buchungsart::Ausgabe}) {
        auto* symbol = new QLabel(fenster);
        symbol->setObjectName(art == Buchungsart::Einnahme ? QStringLiteral("img_einnahme")
                                                           : QStringLiteral("img_ausgabe"));
        symbol->setPixmap(BuchungsSymbol(art, 16));
        legende->addWidget(symbol);
        legende->addWidget(new QLabel(art == Buchungsart::Einnahme ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"),
                                      fenster));
        legende->addSpacing(12);
    }
    legende->addStretch(1);
    // Help and close sit in the foot, outside the tabs, so they can be reached from both tabs.
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), fenster);
    btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), fenster);
    legende->addWidget(btn_hilfe);
    legende->addWidget(btn_schliessen);
    haupt->addLayout(legende);
}

} // namespace zelvano
