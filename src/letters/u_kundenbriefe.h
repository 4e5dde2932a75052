#pragma once
// KUNDENBRIEFE: "Kundenbriefe schreiben". Letters to one customer or to the
// ticked customers of a list, written in the rich-text editor and printed,
// previewed, mailed as PDF or only saved; the overview of stored letters
// and templates; the letter settings. Created for each opening from the
// master-data menu and freed when it closes. It takes the customer of the
// customer master's "KB" pick while it is shown.

#include "letters/briefe_logik.h"
#include "masterdata/kundenauswahl.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace zelvano {

class Tfrm_kundenbriefe : public QDialog, public KundenEmpfaenger {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_kundenbriefe(QWidget* parent = nullptr);
    ~Tfrm_kundenbriefe() override;

    // What the master-data menu's "Kundenbriefe" does: a new screen, modal
    // until closed, then freed.
    static void menueOeffnen(QWidget* parent = nullptr);

    // What the screen remembers between handlers.
    struct Zustand {
        // The number of the letter being written once it was saved; every
        // later save replaces that letter until a new one is started.
        std::optional<int> briefnummer;
        // The letter text being written (the screen's own scratch store).
        TBriefEntwurf entwurf;
        // The customer list with its ticks.
        QList<TBriefKunde> kunden;
        bool offen = false;
    };
    const Zustand& zustand() const { return m_zustand; }

    // The settings as the page "Einstellungen" shows them.
    TBriefEinstellungen einstellungen() const;

    // KundenEmpfaenger: the customer master's "Kunde übergeben" for "KB".
    bool kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Private;

    void aufbauen();
    void oeffnen();
    void schliessen();

    // Page "Briefe schreiben"
    void btn_neuClick();
    void speichern(BriefAusgabeArt art);
    void btn_alsvorlageClick();
    void btn_vorlageholenClick();
    void btn_kundeClick();
    void ed_kundeChange(const QString& text);
    void ed_kundeExit();
    void kundeAnzeigen(const TKundenDaten& kunde);
    void kundeLeeren();
    void kundenListeLaden();
    void gr_kundenClick(int zeile, int spalte);
    void gr_kundenDblClick(int zeile);
    void alleWaehlen(bool wahl);
    void ed_gotoChange(const QString& text);

    // Page "Übersicht"
    void uebersichtVerbinden();
    void uebersichtLaden();
    void vorlagenLaden();
    std::optional<int> gewaehlterBrief() const;
    void btn_textuebergebenClick();
    void briefAusgeben(BriefAusgabeArt art);
    void btn_briefloeschenClick();
    void btn_aelterloeschenClick();
    void btn_vorlageloeschenClick();

    // Page "Einstellungen"
    void einstellungenZeigen(const TBriefEinstellungen& e);
    void cb_druckerChange();
    void druckerListen(const QString& drucker, const QString& papier, const QString& zufuhr);

    std::unique_ptr<Private> d;
    Zustand m_zustand;
};

} // namespace zelvano
