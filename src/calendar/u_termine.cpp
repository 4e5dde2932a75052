/*
 * Shows the shared appointment calendar as a dialog, with a day planner on the left and a month
 * calendar, hour range, full-height switch, hint and buttons on the right. On first show it loads
 * the stored display settings, puts the planner and the month calendar on today and loads the
 * data. Each planner request (insert, delete, move, symbol, colour, text) is written to the
 * database at once inside abfangen and then followed by neuLaden, which reads the shown days and
 * the month marks again. Closing writes the display settings back once, guarded by m_offen.
 */
#include "calendar/u_termine.h"
#include "calendar/u_termine_p.h"

#include "calendar/termine_logik.h"
#include "core/hilfe.h"
#include "core/udm_main.h"
#include "platform/colors.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/planerwidget.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvano {

// The destructor clears this pointer only when it still points to the dialog being destroyed.
Tfrm_termine* frm_termine = nullptr;

namespace {

// Each key is the control's object name plus its property. gespeicherteAnzeige reads these keys
// and einstellungenSchreiben writes them, so renaming one loses the values already stored.
const QString kAb = QStringLiteral("ed_tageszeit_ab.Value");
const QString kBis = QStringLiteral("ed_tageszeit_bis.Value");
const QString kGanzeHoehe = QStringLiteral("cb_ganzehoehe.Checked");

const QString kHinweis = QStringLiteral(
    "Neuen Termineintrag erzeugen indem sie mit\nder Maus einen Zeitbereich auswählen \n(mit gedrückter Maus über "
    "den Zeitraum ziehen).\nDann die Einfügetaste auf der Tastatur drücken.\nUm Text usw. einzugeben einfach die "
    "Titelleiste \ndes erzeugten Termineintrags doppelklicken.\nUm einen Eintrag zu löschen den Termin \nanklicken "
    "und die Entf Taste drücken.");

// Dereferences dm_datenbank on every call, so it must exist before any load or handler runs.
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }

QSpinBox* stundenfeld(const QString& name, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // 0..24 matches the clamp in gespeicherteAnzeige, so a stored value always fits the box.
    s->setRange(0, 24);
    return s;
}

// The first day of the six weeks a month page of the calendar shows.
QDate seitenanfang(int jahr, int monat) {
    const QDate erster(jahr, monat, 1);
    // dayOfWeek is 1 for Monday. If the 1st is a Wednesday (3), the function goes back 2 days to
    // the Monday before it. If the 1st is a Monday, it returns the 1st itself.
    return erster.addDays(-(erster.dayOfWeek() - 1));
}

} // namespace

// d must exist before aufbauen, which fills its pointers.
Tfrm_termine::Tfrm_termine(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_termine"));
    setWindowTitle(QStringLiteral("Terminkalender"));
    aufbauen();
}

Tfrm_termine::~Tfrm_termine() {
    handlerTrennen(this);
    if (frm_termine == this)
        frm_termine = nullptr;
}

void Tfrm_termine::aufbauen() {
    // Every control gets this dialog as its parent, so the dialog owns them. The pointers in d do
    // not own anything.
    d->planer = new Planer(this);

    d->mc_kalender = new QCalendarWidget(this);
    d->mc_kalender->setObjectName(QStringLiteral("mc_kalender"));
    MonatskalenderEinrichten(d->mc_kalender);
    d->mc_kalender->setGridVisible(true);

    d->ed_tageszeit_ab = stundenfeld(QStringLiteral("ed_tageszeit_ab"), this);
    d->ed_tageszeit_bis = stundenfeld(QStringLiteral("ed_tageszeit_bis"), this);
    d->cb_ganzehoehe = new QCheckBox(QStringLiteral("Terminkalender auf ganze Fensterhöhe"), this);
    d->cb_ganzehoehe->setObjectName(QStringLiteral("cb_ganzehoehe"));
    d->btn_einstellungen = knopf(QStringLiteral("btn_einstellungen"), QStringLiteral("Einstellungen neu laden"), this);
    d->lb_hinweis = new QLabel(kHinweis, this);
    d->lb_hinweis->setObjectName(QStringLiteral("lb_hinweis"));
    d->btn_aktualisieren = knopf(QStringLiteral("btn_aktualisieren"), QStringLiteral("Aktualisieren"), this);
    d->btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schließen"), this);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(d->mc_kalender);
    // Builds one hour row: a label whose buddy is the spin box, the box itself, "Uhr", and a
    // stretch that keeps the row left-aligned.
    auto zeitzeile = [this](const QString& text, QSpinBox* feld) {
        auto* z = new QHBoxLayout;
        auto* l = new QLabel(text, this);
        l->setBuddy(feld);
        z->addWidget(l);
        z->addWidget(feld);
        z->addWidget(new QLabel(QStringLiteral("Uhr"), this));
        z->addStretch(1);
        return z;
    };
    rechts->addLayout(zeitzeile(QStringLiteral("Tageszeit ab: "), d->ed_tageszeit_ab));
    rechts->addLayout(zeitzeile(QStringLiteral("Tageszeit bis: "), d->ed_tageszeit_bis));
    rechts->addWidget(d->cb_ganzehoehe);
    rechts->addWidget(d->btn_einstellungen);
    rechts->addSpacing(8);
    rechts->addWidget(d->lb_hinweis);
    rechts->addStretch(1);
    rechts->addWidget(d->btn_aktualisieren);
    rechts->addLayout(knopfzeile({d->btn_hilfe}, {d->btn_schliessen}));

    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(d->planer, 1);
    haupt->addLayout(rechts);
    resize(1240, 680);

    connect(d->btn_einstellungen, &QPushButton::clicked, this, [this] { btn_einstellungenClick(); });
    connect(d->btn_aktualisieren, &QPushButton::clicked, this, [this] { btn_aktualisierenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    HilfeAnbinden(d->btn_hilfe, hilfethema::Termine);
    // A click and an activation (double-click or Enter) both move the planner. Turning the month
    // page only sets the marks again.
    connect(d->mc_kalender, &QCalendarWidget::clicked, this, [this](QDate t) { mc_kalenderClick(t); });
    connect(d->mc_kalender, &QCalendarWidget::activated, this, [this](QDate t) { mc_kalenderClick(t); });
    connect(d->mc_kalender, &QCalendarWidget::currentPageChanged, this, [this](int, int) { markierungenSetzen(); });

    // Each planner signal goes to a handler that writes the change and then reloads.
    connect(d->planer, &Planer::einfuegenGewuenscht, this, &Tfrm_termine::planerEinfuegen);
    connect(d->planer, &Planer::loeschenGewuenscht, this, &Tfrm_termine::planerLoeschen);
    connect(d->planer, &Planer::verschiebenGewuenscht, this, &Tfrm_termine::planerVerschieben);
    connect(d->planer, &Planer::symbolGeklickt, this, &Tfrm_termine::planerSymbol);
    connect(d->planer, &Planer::farbeGewuenscht, this, &Tfrm_termine::planerFarbe);
    connect(d->planer, &Planer::textGeaendert, this, &Tfrm_termine::planerText);
    connect(d->planer, &Planer::tageGewechselt, this, &Tfrm_termine::planerTageGewechselt);
}

// ---------------------------------------------------------------- showing and closing

void Tfrm_termine::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Everything below runs only when ersteAnzeige allows it. m_offen is the flag that done()
    // later checks and resets.
    if (!ersteAnzeige(event, m_offen))
        return;
    // Order matters: the settings reach the controls before anzeigeAnwenden passes them to the
    // planner, and the first day is set before neuLaden, because wocheLaden reads it from the
    // planner.
    einstellungenLesen();
    const QDate heute = seam::today();
    d->mc_kalender->setSelectedDate(heute);
    d->mc_kalender->setCurrentPage(heute.year(), heute.month());
    d->planer->setErsterTag(heute);
    anzeigeAnwenden();
    neuLaden();
    d->planer->setFocus();
}

void Tfrm_termine::done(int result) {
    // Every change is written when it is made; nothing is left pending.
    if (m_offen) {
        // Resetting the flag first means a second done() does not write the settings again.
        m_offen = false;
        einstellungenSchreiben();
    }
    QDialog::done(result);
}

Tfrm_termine::Anzeige Tfrm_termine::gespeicherteAnzeige() {
    auto s = openSettings();
    s->beginGroup(einstellungsgruppe());
    Anzeige a;
    // A missing key gives the defaults of Anzeige (8, 18, true). Values out of range are clamped:
    // a stored 30 becomes 24 and -1 becomes 0.
    a.stundeAb = std::clamp(s->value(kAb, a.stundeAb).toInt(), 0, 24);
    a.stundeBis = std::clamp(s->value(kBis, a.stundeBis).toInt(), 0, 24);
    a.ganzeHoehe = s->value(kGanzeHoehe, a.ganzeHoehe).toBool();
    s->endGroup();
    return a;
}

void Tfrm_termine::einstellungenLesen() {
    const Anzeige a = gespeicherteAnzeige();
    d->ed_tageszeit_ab->setValue(a.stundeAb);
    d->ed_tageszeit_bis->setValue(a.stundeBis);
    d->cb_ganzehoehe->setChecked(a.ganzeHoehe);
}

void Tfrm_termine::einstellungenSchreiben() {
    auto s = openSettings();
    s->beginGroup(einstellungsgruppe());
    s->setValue(kAb, d->ed_tageszeit_ab->value());
    s->setValue(kBis, d->ed_tageszeit_bis->value());
    s->setValue(kGanzeHoehe, d->cb_ganzehoehe->isChecked());
    s->endGroup();
}

void Tfrm_termine::anzeigeAnwenden() {
    // Takes the controls' current values, not the stored ones. btn_einstellungen therefore applies
    // whatever is in the boxes now.
    d->planer->setTageszeit(d->ed_tageszeit_ab->value(), d->ed_tageszeit_bis->value(), d->cb_ganzehoehe->isChecked());
}

// ---------------------------------------------------------------- reading

void Tfrm_termine::neuLaden() {
    wocheLaden();
    markierungenSetzen();
}

void Tfrm_termine::wocheLaden() {
    // The read runs inside abfangen. planerEinfuegen uses the bool that abfangen returns as the
    // sign of success.
    abfangen(this, [&] {
        const QDate erster = d->planer->ersterTag();
        // The range runs from the planner's first day to that day plus planer::Tage.
        d->planer->setTermine(TermineLesen(db(), erster, erster.addDays(planer::Tage)));
    });
}

void Tfrm_termine::markierungenSetzen() {
    // A null date clears every date format. This happens outside abfangen, so old marks disappear
    // even when the query fails.
    d->mc_kalender->setDateTextFormat(QDate(), QTextCharFormat());
    abfangen(this, [&] {
        // The page start plus 42 days covers the six weeks of a month page.
        const QDate von = seitenanfang(d->mc_kalender->yearShown(), d->mc_kalender->monthShown());
        QTextCharFormat markiert;
        markiert.setFontWeight(QFont::Bold);
        markiert.setBackground(QColor(255, 225, 150));
        for (const QDate& tag : TageMitTerminen(db(), von, von.addDays(42)))
            d->mc_kalender->setDateTextFormat(tag, markiert);
    });
}

// ---------------------------------------------------------------- handlers

void Tfrm_termine::btn_einstellungenClick() { anzeigeAnwenden(); }

void Tfrm_termine::btn_aktualisierenClick() { neuLaden(); }

// Another week: its appointments are read; the marks only when the month
// calendar turns to another page (it marks that page itself then).
void Tfrm_termine::mc_kalenderClick(const QDate& tag) {
    // The first day is set before wocheLaden because wocheLaden reads it back from the planner.
    d->planer->setErsterTag(tag);
    wocheLaden();
}

void Tfrm_termine::planerTageGewechselt(const QDate& ersterTag) {
    // Keeps the month calendar's selection in step when the planner itself pages to other days.
    d->mc_kalender->setSelectedDate(ersterTag);
    wocheLaden();
}

void Tfrm_termine::planerEinfuegen(const QDateTime& start, const QDateTime& ende) {
    const PlanerTermin t = NeuerTermin(start, ende);
    // The key of t is taken before storing, so the new entry can be selected after the reload
    // without searching for it.
    const bool gespeichert = abfangen(this, [&] { TerminAnlegen(db(), t); });
    // Refused or not, the planner shows what is stored now (a refusal may be
    // due to a row another workstation placed meanwhile).
    neuLaden();
    // The new entry is selected only when it was stored. After a refusal there is nothing with
    // that key to select.
    if (gespeichert) {
        d->planer->auswahlAufheben();
        d->planer->setGewaehlterTermin(t.schluessel);
    }
}

void Tfrm_termine::planerLoeschen(const QString& schluessel) {
    // The reload runs even when the delete fails, so the planner matches the database either way.
    abfangen(this, [&] { TerminLoeschen(db(), schluessel); });
    neuLaden();
}

void Tfrm_termine::planerVerschieben(const QString& schluessel, const QDateTime& start, const QDateTime& ende) {
    abfangen(this, [&] {
        // Only start and end are replaced. The other fields of the stored row stay as
        // TerminAendern read them.
        TerminAendern(db(), schluessel, [&](PlanerTermin& t) {
            t.start = start;
            t.ende = ende;
        });
    });
    neuLaden();
}

void Tfrm_termine::planerSymbol(const QString& schluessel) {
    abfangen(this, [&] {
        // The symbol is advanced from the stored value, not from the one the planner shows.
        TerminAendern(db(), schluessel, [](PlanerTermin& t) { t.symbol = planer::NaechstesSymbol(t.symbol); });
    });
    neuLaden();
}

void Tfrm_termine::planerFarbe(const QString& schluessel) {
    // Looks the appointment up in the planner's loaded list. A key that is not shown ends the
    // handler without a dialog.
    const PlanerTermin* t = d->planer->termin(schluessel);
    if (!t)
        return;
    QColor bisher = farbeAusWert(t->farbe);
    // A stored colour that gives no valid QColor falls back to planer::Standardfarbe as the
    // dialog's start value.
    if (!bisher.isValid())
        bisher = farbeAusWert(planer::Standardfarbe);
    const QColor neu = seam::color(bisher, this);
    // An invalid result leaves the appointment unchanged and skips the reload.
    if (!neu.isValid())
        return;
    abfangen(this, [&] { TerminAendern(db(), schluessel, [&](PlanerTermin& x) { x.farbe = wertAusFarbe(neu); }); });
    neuLaden();
}

void Tfrm_termine::planerText(const QString& schluessel, const QString& betreff, const QString& notizen) {
    // Subject and notes are both replaced together, even if only one of them was edited.
    abfangen(this, [&] {
        TerminAendern(db(), schluessel, [&](PlanerTermin& t) {
            t.betreff = betreff;
            t.notizen = notizen;
        });
    });
    neuLaden();
}

} // namespace zelvano
