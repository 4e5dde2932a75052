#pragma once
// "Objektbuchungen": the customers of one plan object of a trip. Who sits
// on the seat, room or table, who pays for it (bill recipient) and who
// arranged it (intermediary); new customers, customers fetched from the
// master, their history, removing them, and the registration or invoice of
// the booking handed to document entry.
//
// The plan window opens it modally on a click on an object while positions
// are fixed (oeffnen()) and frees it when it closes. Document entry opened
// from here is a window of this dialog, so that it takes clicks while the
// dialog runs modally.

#include "masterdata/kundenauswahl.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

namespace zelvano {

class Tfrm_rechnungen;

class Tfrm_objektbuchungen : public QDialog, public KundenEmpfaenger {
    Q_OBJECT
public:
    // The booked object: trip, tab (1 to 3), object number and the trip's
    // booking number. Needs dm_datenbank.
    Tfrm_objektbuchungen(int idVg, int ort, int tischnummer, const QString& buchungsnummer,
                         QWidget* parent = nullptr);
    ~Tfrm_objektbuchungen() override;

    // What the plan window does on a click: the dialog modally, freed when
    // it closes.
    static void oeffnen(QWidget* parent, int idVg, int ort, int tischnummer, const QString& buchungsnummer);

    // What the dialog remembers between handlers.
    struct Zustand {
        int vorgang = 0;
        int ort = 0;
        int tischnummer = 0;
        QString buchungsnummer;
        // The number drawn by "Kunde neu", for the new customer.
        std::optional<int> gezogeneNummer;
        // The customer "Kunde übergeben" handed over for "Kunde holen".
        std::optional<int> geholterKunde;
        // The customer was saved but his assignment could not be written:
        // "Speichern" writes it again.
        bool zuordnungOffen = false;
        bool offen = false;
    };
    const Zustand& zustand() const { return m_zustand; }
    // Document entry opened from here, while it is open.
    Tfrm_rechnungen* belegformular() const;

    // KundenEmpfaenger: "OB", "OBREEMPF" and "OBVERM".
    bool kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) override;
    void kundenlisteNeuLaden() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    void oeffnenDaten();
    void schliessen();
    void kundenNeuLesen(std::optional<int> auswaehlen);
    void kundeAusgewaehlt();
    void kundeOeffnen(int kunde);
    void belegeNeuLesen();
    void namenZeigen();
    int aktuellerKunde() const;

    // Handlers
    void btn_kundeneuClick();
    bool btn_speichernClick();
    // Saves the edited customer and writes his assignment; reads the list
    // again and selects him when `neuLesen`. False when nothing was saved.
    bool speichern(bool neuLesen);
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_kundeholenClick();
    void btn_rechnungsempfaengerClick();
    void btn_vermittlerClick();
    void belegUebergeben(bool rechnung);
    // Closes document entry opened from here before the next hand-over;
    // positions being entered there are discarded only when confirmed.
    bool belegformularFreigeben();
    Tfrm_rechnungen* belegformularOeffnen(bool rechnung);
    void btn_rechnungaendernClick();
    void historieEinfuegen();
    void historieLoeschen();
    bool historieSpeichern();

    std::unique_ptr<Private> d;
    Zustand m_zustand;
    QPointer<Tfrm_rechnungen> m_beleg;
    // The customer list is being read: its moves select nobody yet.
    bool m_laden = false;
};

// The dialog while it is shown (the plan window makes one per click).
extern Tfrm_objektbuchungen* frm_objektbuchungen;

} // namespace zelvano
