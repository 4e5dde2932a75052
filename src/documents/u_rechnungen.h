#pragma once
// "Rechnungen": the document form frm_rechnungen, where invoices and
// registration confirmations are entered. Created for each opening and freed
// when closed. The main menu opens it modally for invoices or
// registrations; the plan screens open it without blocking and fill parts of
// the header (and, for object bookings, the positions) first.
//
// The form is a frame of tabs; the entry itself is the tab "Erfassung"
// (belegerfassung.h), the stored invoices and registrations the tabs
// "Übersicht Rechnungen" and "Übersicht Anmeldebestätigungen"
// (beleguebersicht.h), the text modules the tab "Textbausteine"
// (textbausteine.h).

#include "documents/belegzustand.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/kundenauswahl.h"
#include "trips/vorgangsauswahl.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;

namespace zelvano {

class TBelegerfassung;
class TBelegUebersicht;
class TTextbausteine;

class Tfrm_rechnungen : public QDialog, public ArtikelEmpfaenger, public KundenEmpfaenger, public VorgangEmpfaenger {
    Q_OBJECT
public:
    // Needs dm_datenbank (both connections are used whenever the form is shown).
    explicit Tfrm_rechnungen(QWidget* parent = nullptr);
    ~Tfrm_rechnungen() override;

    // A new form in invoice (true) or registration mode that frees itself
    // when it closes. Show it with exec() (menus) or show() (plan screens);
    // the plan screens fill the header after showing, since showing resets
    // the entry.
    static Tfrm_rechnungen* erzeugen(bool rechnungen, QWidget* parent = nullptr);
    // What the main menu's "Rechnungen" and "Anmeldungen" do: a new form in
    // that mode, modal until closed.
    static void menueOeffnen(bool rechnungen, QWidget* parent = nullptr);

    Belegart belegart() const;
    bool aenderungsmodus() const;
    // The header is accepted and positions are being entered.
    bool positionserfassung() const;
    // What the entry remembers beside its fields: the opener, the invoice
    // being changed, the object of a booking, the texts, the availability.
    const TBelegZustand& zustand() const;
    // Marks the form as opened by that screen (ausObjektbuchung and the
    // others set it themselves).
    void setOeffner(Oeffnerart oeffner);
    // The header and footer texts the document is stored with (the
    // proposals of the settings are taken when the header is accepted).
    void texteSetzen(const QString& kopftext, const QString& fusstext);
    // "Abbruch": back to an empty header, also while the footer is locked.
    void erfassungAbbrechen();

    // Runs when the form closes, with the name of the screen that opened it
    // (oeffnerName), before that mark is cleared: the plan screens refresh
    // their lists. A failure there is ignored.
    std::function<void(const QString& oeffner)> beimSchliessen;

    // The hand-overs of the pickers between screens:
    // the customer master ("Kunde übergeben", caller code "RS") and the
    // trip screen ("Vorgang übergeben") write the chosen number and name
    // into the header and put the cursor into its number field.
    void kundeUebernehmen(int kunde, const QString& name);
    void vorgangUebernehmen(int vorgang, const QString& name) override;
    // KundenEmpfaenger / VorgangEmpfaenger: the customer master and the trip
    // screen hand over for caller code "RS" ("neuer Kunde", "neuer Vorgang").
    bool kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) override;
    void kundenlisteNeuLaden() override;
    void vorgangslisteNeuLaden() override;

    // What the plan screens hand over when they open the form (after
    // showing it, since showing resets the entry).
    using TVorgabe = TBelegVorgabe;
    // The plan window's "Erstellen": trip and booking number, the mark
    // "Tischeverwaltung"; the user goes on from there.
    void ausTischeverwaltung(const QString& vorgang, const QString& buchungsnummer);
    // The object bookings' "neue Rechnung " (invoice mode) and
    // "Anmeldebestätigung" (registration mode): the booking's header with
    // the customer and trip checks, the prepared positions in the local
    // table, and the header accepted at once with those positions kept.
    void ausObjektbuchung(const TVorgabe& vorgabe, const QList<TLokalePosition>& positionen);

    // "Rechnung ändern": with confirmation, unless the object bookings
    // opened the form. Loads the invoice into the entry in change mode.
    void rechnungAendern(int periode, int nummer);
    // What the object bookings' "Rechnung ändern" does: marks the form as
    // opened by them, finds the invoice and loads it without confirmation.
    void rechnungAendernAusObjektbuchungen(int periode, int nummer);

    // ArtikelEmpfaenger: the article master hands over for caller code "RS".
    void artikelUebernehmen(const QString& aufruferCode, const TArtikelDaten& artikel) override;
    void artikellisteNeuLaden() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void oeffnen();
    void schliessen();

    QTabWidget* pc_rechnungen;
    TBelegerfassung* m_erfassung;
    TBelegUebersicht* m_uebersichtRechnungen;
    TBelegUebersicht* m_uebersichtAnmeldungen;
    TTextbausteine* m_textbausteine;
    QPushButton* btn_hilfe;
    bool m_offen = false;
};

} // namespace zelvano
