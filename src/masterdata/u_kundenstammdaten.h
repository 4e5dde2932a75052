#pragma once
// KUNDENSTAMMDATEN: customers, customer groups, the history of a customer
// and its invoices. Opened modally from the master-data menu for
// maintenance, or as the customer picker of customer letters, document
// entry and object bookings (alsAuswahlZeigen, see kundenauswahl.h).

#include "masterdata/kunden_logik.h"
#include "masterdata/rechnungsvorschau.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace zelvano {

class Tfrm_kundenstammdaten : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_kundenstammdaten(QWidget* parent = nullptr);
    ~Tfrm_kundenstammdaten() override;

    // The picker: makes "Kunde übergeben" visible, sets the caller code
    // (it survives showing; closing clears it), shows the screen (modally
    // for the object booking, which goes on when it closes) and, when
    // `kunde` holds a number, positions the list on that customer.
    void alsAuswahlZeigen(const QString& aufruferCode, const QString& kunde = QString(), bool modal = false);
    void setAufruferCode(const QString& code) { m_zustand.aufruferCode = code; }
    QString aufruferCode() const { return m_zustand.aufruferCode; }
    // Exact match on Kunde in the customer list; false when not found.
    bool kundePositionieren(int kunde);

    // Saves a pending edit of a table; false (with the message shown) when
    // it could not be saved and stays pending.
    bool kundeSpeichern();
    bool gruppeSpeichern();
    bool historieSpeichern();

    // What the invoice tab hands on; the print and cash-book subsystems set
    // these. Without a preview the button "Rechnung Vorschau" stays hidden,
    // without a payment a double-click on an invoice does nothing.
    // The preview is not owned; it must outlive the screen or be unset.
    void setRechnungVorschau(RechnungsVorschau* vorschau);
    void setZahlungErfassen(std::function<void(const TZahlungsVorgabe&)> zahlung);

    // What the screen remembers between handlers.
    struct Zustand {
        // The caller code of the pick (kundenauswahl.h); empty when opened
        // for maintenance. It survives showing; closing clears it.
        QString aufruferCode;
        // The customer the list is positioned on once it is open.
        std::optional<int> positionierenAuf;
        // The number drawn when "new" was pressed, for the new customer.
        std::optional<int> gezogeneNummer;
        // Whether the screen is shown with its tables open.
        bool offen = false;
        // Whether the new customer was touched; an untouched one is
        // discarded, never saved as an empty customer.
        bool neuerKundeBearbeitet = false;
    };
    const Zustand& zustand() const { return m_zustand; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_uebergebenClick();
    void btn_alleClick();
    void btn_emailClick();
    void btn_homepageClick();
    void btn_rechnung_vorschauClick();
    void gr_rechnungenDblClick();
    void historieEinfuegen();
    void historieLoeschen();
    void historieBearbeiten();
    void suchen();

    enum class Seite { Kunden, Gruppen, Rechnungen };
    Seite seite() const;
    void pc_kundenChange(int index);
    void oeffnen();
    void schliessen();
    void gruppenfilterOeffnen();
    void kundengruppenListeFuellen();
    bool gruppenOeffnen();
    void laenderFuellen();
    // Reads the history of the current customer while its page is shown
    // (or when `auchVerdeckt`); closes it otherwise.
    void historieOeffnen(bool auchVerdeckt = false);
    void rechnungenOeffnen();
    void ed_name_kuExit();
    void einstellungenLesen();
    void einstellungenSchreiben();
    bool speichernAktiveTabelle();
    void filterAnwenden(const QString& filter);
    void fehler(const QString& text);

    std::unique_ptr<Private> d;
    RechnungsVorschau* m_rechnungVorschau = nullptr;
    std::function<void(const TZahlungsVorgabe&)> m_zahlungErfassen;
    Zustand m_zustand;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank): frm_kundenstammdaten = new Tfrm_kundenstammdaten(...).
// The master-data menu shows it with exec(); pickers use alsAuswahlZeigen.
extern Tfrm_kundenstammdaten* frm_kundenstammdaten;

} // namespace zelvano
