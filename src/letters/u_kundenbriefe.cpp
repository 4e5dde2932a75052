/*
 * This screen writes customer letters. A letter goes either to the one customer typed into
 * ed_kunde or to every ticked entry of m_zustand.kunden, depending on the recipient tab. The
 * constructor builds the widgets and connects them. The first showing runs oeffnen, which loads
 * settings, groups and customers, starts a blank draft and registers the screen to receive
 * customers picked in the master data. speichern saves the draft and prints, previews or mails it.
 * done runs schliessen once, which saves the settings, unregisters and resets the draft.
 */
#include "letters/u_kundenbriefe.h"
#include "letters/u_kundenbriefe_p.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "documents/u_vorschau.h"
#include "letters/u_briefvorlagenauswahl.h"
#include "masterdata/u_kundenstammdaten.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/richtexteditor.h"
#include "platform/seams.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace zelvano {

Tfrm_kundenbriefe::Tfrm_kundenbriefe(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    // aufbauen must run first, because every connect below uses widgets it stores in d.
    aufbauen();
    connect(d->btn_neu, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(d->btn_drucken, &QPushButton::clicked, this, [this] { speichern(BriefAusgabeArt::Drucken); });
    connect(d->btn_vorschau, &QPushButton::clicked, this, [this] { speichern(BriefAusgabeArt::Vorschau); });
    connect(d->btn_email, &QPushButton::clicked, this, [this] { speichern(BriefAusgabeArt::Email); });
    connect(d->btn_speichern, &QPushButton::clicked, this, [this] { speichern(BriefAusgabeArt::NurSpeichern); });
    connect(d->btn_alsvorlage, &QPushButton::clicked, this, [this] { btn_alsvorlageClick(); });
    connect(d->btn_vorlageholen, &QPushButton::clicked, this, [this] { btn_vorlageholenClick(); });
    connect(d->btn_kunde, &QToolButton::clicked, this, [this] { btn_kundeClick(); });
    connect(d->ed_kunde, &QLineEdit::textEdited, this, [this](const QString& t) { ed_kundeChange(t); });
    connect(d->ed_kunde, &QLineEdit::editingFinished, this, [this] { ed_kundeExit(); });
    connect(d->ed_goto, &QLineEdit::textChanged, this, [this](const QString& t) { ed_gotoChange(t); });
    // Picking another group clears the search text and reloads the list for that group.
    connect(d->cb_kgr, &QComboBox::activated, this, [this] {
        d->ed_goto->clear();
        kundenListeLaden();
    });
    connect(d->gr_kunden, &QTableView::clicked, this,
            [this](const QModelIndex& i) { gr_kundenClick(i.row(), i.column()); });
    connect(d->gr_kunden, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { gr_kundenDblClick(i.row()); });
    connect(d->btn_allesauswaehlen, &QPushButton::clicked, this, [this] { alleWaehlen(true); });
    connect(d->btn_keinenauswaehlen, &QPushButton::clicked, this, [this] { alleWaehlen(false); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    uebersichtVerbinden();
}

Tfrm_kundenbriefe::~Tfrm_kundenbriefe() {
    handlerTrennen(this);
    // Unregistering again here covers destruction without done having run schliessen.
    KundenEmpfaengerListe::remove(this);
}

void Tfrm_kundenbriefe::menueOeffnen(QWidget* parent) {
    // The screen deletes itself on close and runs modally, so the caller keeps no pointer to it.
    auto* f = new Tfrm_kundenbriefe(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

// ================================================================ show and close

void Tfrm_kundenbriefe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading happens only when ersteAnzeige says so for this event and the open flag, not in the
    // constructor.
    if (ersteAnzeige(event, m_zustand.offen))
        oeffnen();
}

void Tfrm_kundenbriefe::oeffnen() {
    abfangen(this, [&] {
        TBriefEinstellungen e = TBriefEinstellungen::laden();
        // the clerk is the logged-in user, each time the screen is shown
        e.bearbeiter = Sitzung.AktuellerBenutzer.BenutzerLogin;
        einstellungenZeigen(e);
        d->pc_kundenbriefe->setCurrentWidget(d->ts_schreiben);
        d->pc_empfaenger->setCurrentIndex(0);
        d->cal_datum->setSelectedDate(seam::today());
        {
            // Refilling the group box with signals blocked keeps its handler from clearing the
            // search and loading customers twice. kundenListeLaden then loads once for the first
            // group.
            const QSignalBlocker b(d->cb_kgr);
            d->cb_kgr->clear();
            for (const auto& [gruppe, name] : BriefKundengruppen())
                d->cb_kgr->addItem(name, gruppe);
            d->cb_kgr->setCurrentIndex(0);
        }
        kundenListeLaden();
        // Opening ends on a fresh, empty draft.
        btn_neuClick();
    });
    // Registration sits outside abfangen, so it happens even if loading failed.
    KundenEmpfaengerListe::add(kundenauswahl::Kundenbriefe, this);
}

void Tfrm_kundenbriefe::done(int result) {
    // The open flag makes schliessen run only once, however often done is reached.
    if (m_zustand.offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_kundenbriefe::schliessen() {
    // Clearing offen first stops the overview handlers from querying while closing. The settings
    // saved are those currently shown in the controls.
    m_zustand.offen = false;
    KundenEmpfaengerListe::remove(this);
    einstellungen().speichern();
    d->qry_briefe->close();
    m_zustand.entwurf = TBriefEntwurf();
}

void Tfrm_kundenbriefe::keyPressEvent(QKeyEvent* event) {
    // F8 does the same as the "Drucken [F8]" button.
    if (event->key() == Qt::Key_F8) {
        speichern(BriefAusgabeArt::Drucken);
        return;
    }
    // Enter moves on to the next field, except in the letter's editor
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QWidget* fokus = focusWidget();
        // Enter acts like Tab everywhere except inside the letter editor and the mail body, where
        // it must break lines.
        if (fokus && !d->re_brief->isAncestorOf(fokus) && fokus != d->me_body) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// ================================================================ writing

void Tfrm_kundenbriefe::btn_neuClick() {
    d->lbl_modus->setText(QStringLiteral("Erfassung"));
    // Clearing the number means the next speichern passes no number in the letter, and all ticks
    // are removed as well.
    m_zustand.briefnummer.reset();
    d->ed_brieftitel->clear();
    alleWaehlen(false);
    m_zustand.entwurf.neu();
    d->re_brief->editor()->clear();
}

void Tfrm_kundenbriefe::speichern(BriefAusgabeArt art) {
    // Tab index 1 of the recipient tabs means the letter goes to all ticked customers.
    const bool mehrfach = d->pc_empfaenger->currentIndex() == 1;
    if (mehrfach && art == BriefAusgabeArt::Drucken && !seam::ask(brieftexte::AlleDrucken, QString(), this))
        return;
    // With an empty title, answering yes jumps to the title field. Answering no saves the letter
    // untitled.
    if (d->ed_brieftitel->text().trimmed().isEmpty() && seam::ask(brieftexte::TitelVergeben, QString(), this)) {
        d->pc_kundenbriefe->setCurrentWidget(d->ts_schreiben);
        d->ed_brieftitel->setFocus();
        return;
    }
    if (!m_zustand.entwurf.vorhanden) {
        seam::message(brieftexte::KeineBriefdaten, this);
        return;
    }
    // The editor's HTML is copied into the draft before saving, so the saved and output text match
    // what is on screen.
    m_zustand.entwurf.text = d->re_brief->editor()->toHtml();
    abfangen(this, [&] {
        TBrief brief;
        brief.nummer = m_zustand.briefnummer;
        brief.datum = d->cal_datum->selectedDate();
        brief.variante = mehrfach ? BriefVariante::Mehrfach : BriefVariante::Einzel;
        brief.titel = d->ed_brieftitel->text();
        brief.text = m_zustand.entwurf.text;
        brief.empfaenger = mehrfach ? MehrfachEmpfaenger(m_zustand.kunden)
                                    : EinzelEmpfaenger(Sitzung.AktuelleFirma, d->ed_kunde->text());
        // printing, previewing or mailing a letter to nobody would only
        // pretend to have done something
        if (art != BriefAusgabeArt::NurSpeichern && brief.empfaenger.kunden.isEmpty())
            throw BriefFehler(brieftexte::KeineKundenGewaehlt);
        TBriefErgebnis ergebnis = BriefSpeichern(brief, art, einstellungen());
        // The number is taken back from the letter after saving, so later saves of this draft
        // carry it.
        m_zustand.briefnummer = brief.nummer;
        switch (art) {
        case BriefAusgabeArt::NurSpeichern:
            seam::message(brieftexte::Gespeichert, this);
            break;
        case BriefAusgabeArt::Vorschau:
            if (ergebnis.anzeige.pageCount() > 0)
                Tfrm_vorschau::anzeigen(std::move(ergebnis.anzeige), this);
            break;
        case BriefAusgabeArt::Drucken:
        case BriefAusgabeArt::Email:
            // After printing or mailing, the form starts a new letter. Saving and previewing keep
            // the draft for further editing.
            btn_neuClick();
            break;
        }
    });
}

void Tfrm_kundenbriefe::btn_alsvorlageClick() {
    if (d->ed_vorlagentitel->text().trimmed().isEmpty()) {
        seam::message(brieftexte::VorlagentitelFehlt, this);
        d->ed_vorlagentitel->setFocus();
        return;
    }
    if (!m_zustand.entwurf.vorhanden) {
        seam::message(brieftexte::KeineBriefdaten, this);
        return;
    }
    m_zustand.entwurf.text = d->re_brief->editor()->toHtml();
    // The success message appears only if abfangen returns true.
    if (abfangen(this, [&] { VorlageSpeichern(d->ed_vorlagentitel->text(), m_zustand.entwurf.text); }))
        seam::message(brieftexte::VorlageGespeichert, this);
}

void Tfrm_kundenbriefe::btn_vorlageholenClick() {
    Tfrm_briefvorlagenauswahl auswahl(this);
    // The template text replaces the editor's content only when the chooser was accepted and a
    // draft exists.
    if (auswahl.exec() != QDialog::Accepted || !m_zustand.entwurf.vorhanden)
        return;
    m_zustand.entwurf.text = auswahl.vorlagenText();
    d->re_brief->editor()->setHtml(m_zustand.entwurf.text);
}

// ---------------------------------------------------------------- one customer

void Tfrm_kundenbriefe::btn_kundeClick() {
    // Nothing happens while the master-data screen does not exist. The typed entry, trimmed, is
    // passed along to it.
    if (!frm_kundenstammdaten)
        return;
    frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Kundenbriefe, d->ed_kunde->text().trimmed());
}

bool Tfrm_kundenbriefe::kundeUebernehmen(const QString&, const TKundenDaten& kunde) {
    // Fills in a customer picked in the master data and switches to the single-customer tab.
    d->ed_kunde->setText(QString::number(kunde.Kunde));
    kundeAnzeigen(kunde);
    d->pc_empfaenger->setCurrentIndex(0);
    d->ed_kunde->setFocus();
    return true;
}

void Tfrm_kundenbriefe::ed_kundeChange(const QString& text) {
    // textEdited fires only when the user types. Text that is not a whole number is copied into
    // the search field, so typing a name moves the customer list through ed_gotoChange.
    if (!IstGanzzahl(text))
        d->ed_goto->setText(text);
}

void Tfrm_kundenbriefe::ed_kundeExit() {
    const QString text = d->ed_kunde->text();
    if (text.isEmpty())
        return;
    d->ed_goto->clear();
    // Non-numeric input is rejected and the field and address are cleared.
    if (!IstGanzzahl(text)) {
        seam::message(brieftexte::KeineKundeneingabe, this);
        d->ed_kunde->clear();
        kundeLeeren();
        return;
    }
    abfangen(this, [&] {
        const TKundenDaten k = KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), text.trimmed());
        if (k.Gefunden) {
            kundeAnzeigen(k);
            // The title defaults to the customer's name only while it is still empty.
            if (d->ed_brieftitel->text().isEmpty())
                d->ed_brieftitel->setText(k.Name_KU);
            return;
        }
        kundeLeeren();
        // Entering "0" clears the address without a not-found message.
        if (text.trimmed() != QLatin1String("0"))
            seam::message(brieftexte::KundeNichtGefunden, this);
    });
}

void Tfrm_kundenbriefe::kundeAnzeigen(const TKundenDaten& kunde) {
    d->lbl_kundenname->setText(kunde.Name_KU);
    d->lbl_strasse->setText(kunde.Strasse_Hnr);
    d->lbl_plzort->setText(KundenOrtZeile(kunde));
}

void Tfrm_kundenbriefe::kundeLeeren() {
    d->lbl_kundenname->setText(brieftexte::KeinKunde);
    d->lbl_strasse->clear();
    d->lbl_plzort->clear();
}

// ---------------------------------------------------------------- ticked customers

void Tfrm_kundenbriefe::kundenListeLaden() {
    // With no group selected the index is -1, so kAlleGruppen is used.
    const int gruppe = d->cb_kgr->currentIndex() >= 0 ? d->cb_kgr->currentData().toInt() : kAlleGruppen;
    m_zustand.kunden = BriefKundenLaden(Sitzung.AktuelleFirma, gruppe);
    d->m_kundenModell->neuLaden();
}

void Tfrm_kundenbriefe::gr_kundenClick(int zeile, int spalte) {
    // Only a click on the tick column toggles. A click on row 2, column 0 flips kunden[2].wahl,
    // refreshes that row and switches to multi-letter mode.
    if (spalte != 0 || zeile < 0 || zeile >= m_zustand.kunden.size())
        return;
    m_zustand.kunden[zeile].wahl = !m_zustand.kunden[zeile].wahl;
    d->m_kundenModell->zeileGeaendert(zeile);
    d->pc_empfaenger->setCurrentIndex(1);
}

void Tfrm_kundenbriefe::gr_kundenDblClick(int zeile) {
    // This acts only on the single-customer tab. It fills the number and address but, unlike
    // ed_kundeExit, leaves the title as it is.
    if (d->pc_empfaenger->currentIndex() != 0 || zeile < 0 || zeile >= m_zustand.kunden.size())
        return;
    const int kunde = m_zustand.kunden[zeile].kunde;
    d->ed_kunde->setText(QString::number(kunde));
    abfangen(this, [&] {
        const TKundenDaten k = KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), QString::number(kunde));
        if (k.Gefunden)
            kundeAnzeigen(k);
    });
}

void Tfrm_kundenbriefe::alleWaehlen(bool wahl) {
    for (TBriefKunde& k : m_zustand.kunden)
        k.wahl = wahl;
    // A model reset repaints every row at once. Ticking all switches to the multi-letter tab,
    // while unticking leaves the tab as it is.
    d->m_kundenModell->neuLaden();
    if (wahl)
        d->pc_empfaenger->setCurrentIndex(1);
}

void Tfrm_kundenbriefe::ed_gotoChange(const QString& text) {
    // A negative row from BriefKundeSuchen means no match, and the current row stays where it is.
    const int zeile = BriefKundeSuchen(m_zustand.kunden, text);
    if (zeile < 0)
        return;
    // The number column of the found row becomes current and is scrolled into view.
    const QModelIndex i = d->m_kundenModell->index(zeile, 1);
    d->gr_kunden->setCurrentIndex(i);
    d->gr_kunden->scrollTo(i);
}

} // namespace zelvano
