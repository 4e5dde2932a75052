// The controls of the plan window, their places and names.
#include "plan/belegungsseite.h"
#include "plan/kontingentseite.h"
#include "plan/planleinwand.h"
#include "plan/objekttypenseite.h"
#include "plan/u_tischeverwaltung_p.h"
#include "plan/vorgangsausgabenseite.h"
#include "plan/vorgangsrechnungenseite.h"
#include "platform/formhelpers.h"
#include "platform/toggleswitch.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// One colour per status 1 to 3, in the order of the status names. The Diverses page, the trip
// panel and the menu icons all use it, so they match.
const QColor StatusFarben[3] = {QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0x00, 0x00)};

// A small square in a status colour beside the status names.
QLabel* marker(const QColor& farbe, QWidget* parent) {
    auto* l = new QLabel(parent);
    // 12 by 12 pixels filled with the colour. The outline from 0 to 11 draws a black frame on the
    // outermost pixels.
    QPixmap p(12, 12);
    p.fill(farbe);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    l->setPixmap(p);
    return l;
}

// The menu form of the marker, without a frame.
QIcon markerSymbol(const QColor& farbe) {
    QPixmap p(12, 12);
    p.fill(farbe);
    return QIcon(p);
}

QWidget* seite(const QString& name, QWidget* parent) {
    // The object name makes the page findable by name.
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

// Needs d->leinwand and d->zustand.vorgang already set. The constructor calls it before anbinden.
void Tfrm_tischeverwaltung::aufbauen() {
    setObjectName(QStringLiteral("frm_tischeverwaltung"));
    setWindowTitle(QStringLiteral("Vorgangverwaltung"));
    resize(1300, 720);

    // ---- the plans
    d->pc_orte = new QTabWidget(this);
    d->pc_orte->setObjectName(QStringLiteral("pc_orte"));
    // Tabs as buttons of one width.
    d->pc_orte->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; padding: 4px; margin-right: 2px; "
                                                       "border: 1px solid #8f8f91; border-radius: 3px; background: #e8e8e8; }"
                                                       "QTabBar::tab:selected { background: #c8d8f0; border-color: #3060a0; }"));
    d->pc_orte->tabBar()->setElideMode(Qt::ElideRight);
    d->pc_orte->setDocumentMode(true);
    // Plan tabs 1 to 3 hold the canvas's views. Their captions here stand only until
    // laschenBeschriften sets the trip's names.
    for (int i = 0; i < 3; ++i) {
        d->ts_lasche[i] = seite(QStringLiteral("ts_lasche%1").arg(i + 1), d->pc_orte);
        auto* l = new QVBoxLayout(d->ts_lasche[i]);
        l->setContentsMargins(0, 0, 0, 0);
        // The layout takes over the view from the canvas, so it is shown inside the tab.
        l->addWidget(d->leinwand->ansicht(i + 1));
        d->pc_orte->addTab(d->ts_lasche[i], QStringLiteral("Vorgangsobjekte %1").arg(i + 1));
    }

    // ---- "Einstellungen"
    d->ts_einstellungen = seite(QStringLiteral("ts_einstellungen"), d->pc_orte);
    // Added after the three plans, so it has index 3, which aktuelleLasche maps to -1.
    d->pc_orte->addTab(d->ts_einstellungen, QStringLiteral("Einstellungen"));
    d->pc_einstellungen = new QTabWidget(d->ts_einstellungen);
    d->pc_einstellungen->setObjectName(QStringLiteral("pc_einstellungen"));
    auto* einstellungen = new QVBoxLayout(d->ts_einstellungen);
    einstellungen->setContentsMargins(4, 4, 4, 4);
    einstellungen->addWidget(d->pc_einstellungen);
    d->ts_diverses = seite(QStringLiteral("ts_diverses"), d->pc_einstellungen);
    d->pc_einstellungen->addTab(d->ts_diverses, QStringLiteral("Diverses"));
    // The object types' page.
    d->ts_objekttypen = seite(QStringLiteral("ts_objekttypen"), d->pc_einstellungen);
    auto* typen = new QVBoxLayout(d->ts_objekttypen);
    typen->setContentsMargins(0, 0, 0, 0);
    // the page is taller than the plan window leaves it: it scrolls
    auto* typenRollen = new QScrollArea(d->ts_objekttypen);
    typenRollen->setObjectName(QStringLiteral("sb_objekttypen"));
    typenRollen->setWidgetResizable(true);
    typenRollen->setFrameShape(QFrame::NoFrame);
    // Created without a parent. setWidget gives it to the scroll area.
    d->objekttypen = new TObjekttypenSeite;
    typenRollen->setWidget(d->objekttypen);
    typen->addWidget(typenRollen);
    d->pc_einstellungen->addTab(d->ts_objekttypen, QStringLiteral("Objekttypen"));

    // Columns: 0 label, 1 path, 2 button, 3 gap, 4 label, 5 caption, 6 gap, 7 marker, 8 label, 9
    // status name.
    auto* diverses = new QGridLayout(d->ts_diverses);
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        d->ed_grafikpfad[i] = textFeld(QStringLiteral("ed_grafikpfad%1").arg(n), 200, d->ts_diverses);
        d->btn_grafik[i] = knopf(QStringLiteral("btn_grafik%1").arg(n), QStringLiteral("..."), d->ts_diverses);
        d->btn_grafik[i]->setFixedWidth(32);
        d->ed_bezeichnung[i] = textFeld(QStringLiteral("ed_bezeichnunglasche%1").arg(n), 50, d->ts_diverses);
        d->ed_status[i] = textFeld(QStringLiteral("ed_status%1bezeichnung").arg(n), 50, d->ts_diverses);
        diverses->addWidget(new QLabel(QStringLiteral("Graphik Lasche %1").arg(n), d->ts_diverses), i, 0);
        diverses->addWidget(d->ed_grafikpfad[i], i, 1);
        diverses->addWidget(d->btn_grafik[i], i, 2);
        diverses->addWidget(new QLabel(QStringLiteral("Bezeichnung Lasche %1").arg(n), d->ts_diverses), i, 4);
        diverses->addWidget(d->ed_bezeichnung[i], i, 5);
        diverses->addWidget(marker(StatusFarben[i], d->ts_diverses), i, 7);
        diverses->addWidget(new QLabel(QStringLiteral("Status %1 Bezeichn.").arg(n), d->ts_diverses), i, 8);
        diverses->addWidget(d->ed_status[i], i, 9);
    }
    // Spare width goes 3:2:2 to the path, caption and status name columns. Columns 3 and 6 keep at
    // least 16 px as gaps.
    diverses->setColumnStretch(1, 3);
    diverses->setColumnMinimumWidth(3, 16);
    diverses->setColumnStretch(5, 2);
    diverses->setColumnMinimumWidth(6, 16);
    diverses->setColumnStretch(9, 2);
    d->btn_uebernehmen =
        knopf(QStringLiteral("btn_uebernehmen"), QStringLiteral("Änderungen übernehmen und anzeigen"), d->ts_diverses);
    // Row 3, under the three tab rows, spans the first three columns.
    diverses->addWidget(d->btn_uebernehmen, 3, 0, 1, 3, Qt::AlignLeft);
    // Row 4 takes the spare height, so the rows stay at the top.
    diverses->setRowStretch(4, 1);

    // ---- the trip panel
    auto* pn_vorgang = new QFrame(this);
    pn_vorgang->setObjectName(QStringLiteral("pn_vorgang"));
    pn_vorgang->setFrameShape(QFrame::StyledPanel);
    // The trip panel keeps 230 px. The lower lists take the rest of the width through stretch 1.
    pn_vorgang->setFixedWidth(230);
    auto* vorgang = new QGridLayout(pn_vorgang);
    auto* lbl_vorgang = new QLabel(QStringLiteral("VORGANG"), pn_vorgang);
    QFont fett = lbl_vorgang->font();
    fett.setBold(true);
    lbl_vorgang->setFont(fett);
    d->lbl_vorgangstyp = new QLabel(pn_vorgang);
    d->lbl_vorgangstyp->setObjectName(QStringLiteral("lbl_vorgangstyp"));
    d->lbl_text_kurz = new QLabel(pn_vorgang);
    d->lbl_text_kurz->setObjectName(QStringLiteral("lbl_text_kurz"));
    d->lbl_text_kurz->setWordWrap(true);
    auto* lbl_statuskopf = new QLabel(QStringLiteral("Status für Objekte"), pn_vorgang);
    lbl_statuskopf->setFont(fett);
    // Rows 0 to 3 span both columns. The status rows are 4 to 6, and row 7 takes the spare height.
    vorgang->addWidget(lbl_vorgang, 0, 0, 1, 2);
    vorgang->addWidget(d->lbl_vorgangstyp, 1, 0, 1, 2);
    vorgang->addWidget(d->lbl_text_kurz, 2, 0, 1, 2);
    vorgang->addWidget(lbl_statuskopf, 3, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        d->lbl_status[i] = new QLabel(pn_vorgang);
        d->lbl_status[i]->setObjectName(QStringLiteral("lbl_status%1").arg(i + 1));
        vorgang->addWidget(marker(StatusFarben[i], pn_vorgang), 4 + i, 0);
        vorgang->addWidget(d->lbl_status[i], 4 + i, 1);
    }
    vorgang->setColumnStretch(1, 1);
    vorgang->setRowStretch(7, 1);

    // ---- the lower lists of the trip
    d->pc_unten = new QTabWidget(this);
    d->pc_unten->setObjectName(QStringLiteral("pc_unten"));
    // Every lower page gets the trip number. ts_artikel is the contingent list that
    // kontingentSpeichern and kontingentNeuLesen use.
    d->belegung = new TBelegungSeite(d->zustand.vorgang, d->pc_unten);
    d->ts_rechnungen = new TVorgangsbelegSeite(Belegart::Rechnung, d->zustand.vorgang, d->pc_unten);
    d->ts_ausgaben = new TVorgangsausgabenSeite(d->zustand.vorgang, d->pc_unten);
    d->ts_artikel = new TKontingentSeite(d->zustand.vorgang, d->pc_unten);
    d->ts_anmeldungen = new TVorgangsbelegSeite(Belegart::Anmeldung, d->zustand.vorgang, d->pc_unten);
    d->pc_unten->addTab(d->belegung, QStringLiteral("Belegung"));
    d->pc_unten->addTab(d->ts_rechnungen, QStringLiteral("Rechnungen"));
    d->pc_unten->addTab(d->ts_ausgaben, QStringLiteral("Ausgaben"));
    d->pc_unten->addTab(d->ts_artikel, QStringLiteral("Artikel für Vorgang"));
    d->pc_unten->addTab(d->ts_anmeldungen, QStringLiteral("Anmeldebestätigungen"));
    d->pc_unten->setCurrentWidget(d->belegung);

    // ---- footer
    d->sw_fixieren = new ToggleSwitch(this);
    d->sw_fixieren->setObjectName(QStringLiteral("sw_fixieren"));
    // The switch is on at opening.
    d->sw_fixieren->setChecked(true);
    auto* lbl_fixieren = new QLabel(QStringLiteral("Objektposition fixieren"), this);
    // The label's buddy is the switch.
    lbl_fixieren->setBuddy(d->sw_fixieren);
    d->btn_neuesobjekt = knopf(QStringLiteral("btn_neuesobjekt"), QStringLiteral("neues Objekt"), this);
    d->btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);

    auto* unten = new QHBoxLayout;
    unten->addWidget(pn_vorgang);
    unten->addWidget(d->pc_unten, 1);
    auto* fuss = knopfzeile({d->sw_fixieren, lbl_fixieren, d->btn_neuesobjekt}, {d->btn_hilfe, d->btn_schliessen});
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(6, 6, 6, 6);
    // Height is shared 3 to 2 between the plans and the lower half. The footer keeps its own
    // height.
    aussen->addWidget(d->pc_orte, 3);
    aussen->addLayout(unten, 2);
    aussen->addLayout(fuss);

    // ---- the object menu
    d->pm_objekt = new QMenu(this);
    d->pm_objekt->setObjectName(QStringLiteral("pm_objekt"));
    // Adds an entry to the object menu under the given object name and returns its action.
    auto eintrag = [this](const QString& name, const QString& text) {
        QAction* a = d->pm_objekt->addAction(text);
        a->setObjectName(name);
        return a;
    };
    d->pm_objekt->addSeparator();
    d->mi_loeschen = eintrag(QStringLiteral("mi_loeschen"), QStringLiteral("Objekt löschen"));
    d->pm_objekt->addSeparator();
    d->mi_normalstatus = eintrag(QStringLiteral("mi_normalstatus"), QStringLiteral("Normalstatus"));
    for (int i = 0; i < 3; ++i) {
        // The captions are left empty here. The constructor fills them with the trip's status
        // names.
        d->mi_status[i] = eintrag(QStringLiteral("mi_status%1").arg(i + 1), QString());
        d->mi_status[i]->setIcon(markerSymbol(StatusFarben[i]));
    }
    d->pm_objekt->addSeparator();
    d->mi_obenunten = eintrag(QStringLiteral("mi_obenunten"), QStringLiteral("Objekt nach Oben/Unten"));
    d->mi_linksrechts = eintrag(QStringLiteral("mi_linksrechts"), QStringLiteral("Objekt nach Links/Rechts"));
}

} // namespace zelvano
