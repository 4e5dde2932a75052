/*
 * Builds the document form as a frame of tabs and forwards the form's public calls to the entry
 * tab, which holds all the document logic. Showing the form runs oeffnen, which fills the session
 * from the settings, enables only the overview that matches the entry's document kind, opens the
 * entry and registers the form for article, customer and trip hand-overs. While the form is open,
 * switching tabs closes every list that is not shown and opens the one that is. Closing goes
 * through done, which asks before typed positions are lost, and then schliessen, which runs
 * beimSchliessen, closes every tab and unregisters the form.
 */
#include "documents/u_rechnungen.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "documents/belegerfassung.h"
#include "documents/beleguebersicht.h"
#include "documents/textbausteine.h"
#include "documents/udm_rechnungen.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvano {

Tfrm_rechnungen::Tfrm_rechnungen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_rechnungen"));
    setWindowTitle(QStringLiteral("Rechnungen"));
    auto* haupt = new QVBoxLayout(this);
    pc_rechnungen = new QTabWidget(this);
    pc_rechnungen->setObjectName(QStringLiteral("pc_rechnungen"));
    haupt->addWidget(pc_rechnungen, 1);
    m_erfassung = new TBelegerfassung;
    pc_rechnungen->addTab(m_erfassung, QStringLiteral("Erfassung"));
    m_uebersichtRechnungen = new TBelegUebersicht(Belegart::Rechnung);
    pc_rechnungen->addTab(m_uebersichtRechnungen, QStringLiteral("Übersicht Rechnungen"));
    m_uebersichtAnmeldungen = new TBelegUebersicht(Belegart::Anmeldung);
    pc_rechnungen->addTab(m_uebersichtAnmeldungen, QStringLiteral("Übersicht Anmeldebestätigungen"));
    // Only the invoice overview's aendern is wired here; it loads the chosen period and number
    // into the entry, and aenderungGeladen then brings the entry tab forward.
    m_uebersichtRechnungen->aendern = [this](int periode, int nummer) { rechnungAendern(periode, nummer); };
    m_textbausteine = new TTextbausteine;
    pc_rechnungen->addTab(m_textbausteine, QStringLiteral("Textbausteine"));
    // The lists of the overviews and the text modules are read only while
    // their tab is shown.
    connect(pc_rechnungen, &QTabWidget::currentChanged, this, [this] {
        // Adding the first tab in the constructor already emits currentChanged; until oeffnen has
        // run, and again after schliessen, a tab switch opens and closes nothing.
        if (!m_offen)
            return;
        // Closing comes before opening, so that at most one list is open. For example, going from
        // "Übersicht Rechnungen" to "Textbausteine" closes both overviews and then opens the text
        // modules.
        for (TBelegUebersicht* u : {m_uebersichtRechnungen, m_uebersichtAnmeldungen})
            if (pc_rechnungen->currentWidget() != u)
                u->schliessen();
        if (pc_rechnungen->currentWidget() != m_textbausteine)
            m_textbausteine->schliessen();
        if (pc_rechnungen->currentWidget() == m_textbausteine)
            m_textbausteine->oeffnen();
        else if (auto* u = qobject_cast<TBelegUebersicht*>(pc_rechnungen->currentWidget()))
            u->oeffnen();
    });
    btn_hilfe = knopf(QStringLiteral("btn_hilfe"), QStringLiteral("HILFE"), this);
    haupt->addLayout(knopfzeile({}, {btn_hilfe}));
    HilfeAnbinden(btn_hilfe, hilfethema::Belege);
    connect(m_erfassung, &TBelegerfassung::aenderungGeladen, this,
            [this] { pc_rechnungen->setCurrentWidget(m_erfassung); });

    // As large as the entry likes, within the screen: the frame and title
    // bar the window system adds must fit there too.
    QSize groesse(1180, 820);
    // The fallback to the primary screen covers a form that has no screen yet. For example, an
    // available area of 1366×768 gives a bound of 1350×720, and the form becomes 1180×720.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(s->availableGeometry().size() - QSize(16, 48));
    resize(groesse);
}

Tfrm_rechnungen::~Tfrm_rechnungen() {
    handlerTrennen(this);
    // The tabs go first, so that no field of them is left while the frame
    // takes its windows down.
    delete m_erfassung;
    delete m_uebersichtRechnungen;
    delete m_uebersichtAnmeldungen;
    delete m_textbausteine;
}

Tfrm_rechnungen* Tfrm_rechnungen::erzeugen(bool rechnungen, QWidget* parent) {
    auto* f = new Tfrm_rechnungen(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The kind must be set before the form is shown, because oeffnen reads belegart() to decide
    // which overview tab is enabled.
    f->m_erfassung->belegartSetzen(rechnungen ? Belegart::Rechnung : Belegart::Anmeldung);
    return f;
}

// The returned pointer is not touched after exec(), because QDialog::exec deletes a dialog that
// has WA_DeleteOnClose set.
void Tfrm_rechnungen::menueOeffnen(bool rechnungen, QWidget* parent) { erzeugen(rechnungen, parent)->exec(); }

// ================================================================ show and close

void Tfrm_rechnungen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ersteAnzeige(event, m_offen))
        oeffnen();
}

void Tfrm_rechnungen::oeffnen() {
    TEinstellungen& e = TEinstellungen::instanz();
    Sitzung.AktuelleFirma = 1;
    // The protocol rows of document entry carry the login of the user.
    if (!Sitzung.AktuellerBenutzer.BenutzerLogin.isEmpty())
        Sitzung.BenutzerName = Sitzung.AktuellerBenutzer.BenutzerLogin;
    Sitzung.Waehrung = e.waehrung();
    Sitzung.ZweiDurchlaeufe = true;
    Sitzung.SmtpVoranstellen = e.wert(QStringLiteral("cb_gsmtpvoranstellen.Checked")).toBool();
    // Each opening of a form gets a new BenutzerSession.
    Sitzung.BenutzerSession = BenutzerSessionErzeugen();
    // Index 0 is "Erfassung", so each opening starts on the entry tab.
    pc_rechnungen->setCurrentIndex(0);
    // Each mode has its own overview.
    const bool re = belegart() == Belegart::Rechnung;
    // For example, in invoice mode "Übersicht Rechnungen" is enabled and "Übersicht
    // Anmeldebestätigungen" is greyed out, and in registration mode it is the other way round.
    pc_rechnungen->setTabEnabled(pc_rechnungen->indexOf(m_uebersichtRechnungen), re);
    pc_rechnungen->setTabEnabled(pc_rechnungen->indexOf(m_uebersichtAnmeldungen), !re);
    EmailPfadZuordnen();
    m_erfassung->oeffnen();
    // This form now takes the articles, customers and trips of the masters'
    // "RS" picks.
    ArtikelEmpfaengerListe::add(artikelauswahl::Rechnung, this);
    KundenEmpfaengerListe::add(kundenauswahl::Rechnung, this);
    VorgangEmpfaengerListe::add(vorgangsauswahl::Rechnung, this);
}

void Tfrm_rechnungen::done(int result) {
    // Typed positions are not thrown away without a word; "Nein" keeps the
    // form open.
    if (m_offen && m_erfassung->positionenErfasst() &&
        !seam::ask(QStringLiteral("Die erfassten Positionen wurden noch nicht gespeichert und gehen beim Schließen "
                                  "verloren.\r\rFormular trotzdem schließen?"),
                   QString(), this))
        return;
    // The m_offen check makes schliessen run once, even if done is called again after the form was
    // closed.
    if (m_offen)
        schliessen();
    QDialog::done(result);
}

void Tfrm_rechnungen::schliessen() {
    // Cleared first, so that the tab handler treats the form as closed from here on.
    m_offen = false;
    if (beimSchliessen) {
        try {
            // This runs before the entry tab is closed, while zustand() still holds the opener
            // that the callback receives.
            beimSchliessen(oeffnerName(zustand().oeffner));
        } catch (...) {
            // a list that cannot be refreshed does not keep the form open
        }
    }
    m_erfassung->schliessen();
    m_uebersichtRechnungen->schliessen();
    m_uebersichtAnmeldungen->schliessen();
    m_textbausteine->schliessen();
    ArtikelEmpfaengerListe::remove(this);
    KundenEmpfaengerListe::remove(this);
    VorgangEmpfaengerListe::remove(this);
}

// ================================================================ the entry

Belegart Tfrm_rechnungen::belegart() const { return m_erfassung->belegart(); }
bool Tfrm_rechnungen::aenderungsmodus() const { return m_erfassung->aenderungsmodus(); }
bool Tfrm_rechnungen::positionserfassung() const { return m_erfassung->positionserfassung(); }
const TBelegZustand& Tfrm_rechnungen::zustand() const { return m_erfassung->zustand(); }
void Tfrm_rechnungen::setOeffner(Oeffnerart oeffner) { m_erfassung->setOeffner(oeffner); }

void Tfrm_rechnungen::texteSetzen(const QString& kopftext, const QString& fusstext) {
    m_erfassung->texteSetzen(kopftext, fusstext);
}

void Tfrm_rechnungen::erfassungAbbrechen() { m_erfassung->erfassungAbbrechen(); }

void Tfrm_rechnungen::kundeUebernehmen(int kunde, const QString& name) { m_erfassung->kundeUebernehmen(kunde, name); }

// The caller code is not checked; the result is the entry's own answer.
bool Tfrm_rechnungen::kundeUebernehmen(const QString&, const TKundenDaten& kunde) {
    return m_erfassung->kundeUebernehmen(kunde.Kunde, kunde.Name_KU);
}

void Tfrm_rechnungen::vorgangUebernehmen(int vorgang, const QString& name) {
    m_erfassung->vorgangUebernehmen(vorgang, name);
}

// The caller code is not checked here either; every article handed over goes to the entry.
void Tfrm_rechnungen::artikelUebernehmen(const QString&, const TArtikelDaten& artikel) {
    m_erfassung->artikelUebernehmen(artikel);
}

void Tfrm_rechnungen::kundenlisteNeuLaden() { m_erfassung->kundenlisteNeuLaden(); }
void Tfrm_rechnungen::vorgangslisteNeuLaden() { m_erfassung->vorgangslisteNeuLaden(); }
void Tfrm_rechnungen::artikellisteNeuLaden() { m_erfassung->artikellisteNeuLaden(); }

void Tfrm_rechnungen::ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer) {
    m_erfassung->ausTischeverwaltung(vorgang, buchungsnummer);
}

void Tfrm_rechnungen::ausObjektbuchung(const TVorgabe& vorgabe, const QList<TLokalePosition>& positionen) {
    m_erfassung->ausObjektbuchung(vorgabe, positionen);
}

void Tfrm_rechnungen::rechnungAendern(int periode, int nummer) { m_erfassung->rechnungAendern(periode, nummer); }

void Tfrm_rechnungen::rechnungAendernAusObjektbuchungen(int periode, int nummer) {
    m_erfassung->rechnungAendernAusObjektbuchungen(periode, nummer);
}

} // namespace zelvano
