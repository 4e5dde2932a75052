#pragma once
// KUNDENSTAMMDATEN: customers, customer groups, the history of a customer
// and its invoices. Opened modally from the master-data menu for
// maintenance, or as the customer picker of customer letters, document
// entry and object bookings (alsAuswahlZeigen, see kundenauswahl.h).

#include "masterdata/kunden_logik.h"
#include "masterdata/rechnungsvorschau.h"
#include "platform/dataset.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zelvano {

class DataGrid;
class FieldBinder;
class FieldStyle;
class LetterBar;
class Navigator;
class PickerLink;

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
    void setAufruferCode(const QString& code) { m_aufruferCode = code; }
    QString aufruferCode() const { return m_aufruferCode; }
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

    DataSet* tbl_kunden;
    DataSet* tbl_kundengruppen;
    DataSet* tbl_historie;
    DataSet* qry_rechnungen;

    // Filter panel, list area, letter bar
    QLineEdit* ed_suchen;
    QComboBox* cb_gruppenfilter;
    QPushButton* btn_alle;
    QPushButton* btn_alle_kunden;
    DataGrid* gr_kunden;
    DataGrid* gr_kundengruppen;
    LetterBar* pn_buchstaben;

    QTabWidget* pc_kunden;
    // Tab "Kundendaten"
    QSpinBox* ed_kunde;
    QLineEdit* ed_name_ku;
    QLineEdit* ed_zusatzname_ku;
    QLineEdit* ed_strasse_hnr;
    QComboBox* cb_land;
    QLineEdit* ed_plz;
    QLineEdit* ed_ort;
    QComboBox* cb_kundengruppe;
    QLineEdit* ed_suchbegriff;
    QComboBox* cb_markierung;
    QLineEdit* ed_telefonprivat;
    QLineEdit* ed_telefonfirma;
    QLineEdit* ed_mobiltelefon;
    QLineEdit* ed_faxnummer;
    QLineEdit* ed_email1;
    QPushButton* btn_email;
    QLineEdit* ed_homepage;
    QPushButton* btn_homepage;
    QCheckBox* cb_sichtbar;
    QTabWidget* pc_details;
    QCheckBox* cb_mwst;
    QLineEdit* ed_steuernummer;
    QLineEdit* ed_uidnummer;
    QPlainTextEdit* me_anmerkung;
    QLineEdit* ed_bezeichnung_sonstiges[5];
    QLineEdit* ed_sonstiges[5];
    QLineEdit* ed_anlagedatum;
    QLineEdit* ed_benutzerdatum;
    DataGrid* gr_historie;
    Navigator* nav_historie;
    QToolButton* btn_historie_einfuegen;
    QToolButton* btn_historie_loeschen;
    QToolButton* btn_historie_bearbeiten;
    QToolButton* btn_historie_speichern;
    QPlainTextEdit* me_historie;
    // Tab "Kundengruppen"
    QSpinBox* ed_kundengruppe;
    QLineEdit* ed_name_kg;
    QCheckBox* cb_gruppennr_automatisch;
    // Tab "Rechnungen"
    QTabWidget* pc_rechnungen;
    DataGrid* gr_rechnungen;
    QPushButton* btn_rechnung_vorschau;

    // Buttons
    QPushButton* btn_neu;
    QPushButton* btn_uebernehmen;
    QPushButton* btn_loeschen;
    QPushButton* btn_abbrechen;
    Navigator* nav_kunden;
    QPushButton* btn_hilfe;
    QPushButton* btn_uebergeben;
    QPushButton* btn_schliessen;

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

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    enum class Seite { Kunden, Gruppen, Rechnungen };
    Seite seite() const;
    void aufbauen();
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

    FieldBinder* m_kundenBinder;
    FieldBinder* m_gruppenBinder;
    FieldBinder* m_historieBinder;
    FieldStyle* m_feldstil = nullptr;
    PickerLink* m_auswahl;
    QGroupBox* m_filterPanel;
    QString m_aufruferCode;
    std::optional<int> m_positionierenAuf;
    // The number drawn when "new" was pressed, for the new customer.
    std::optional<int> m_gezogeneNummer;
    RechnungsVorschau* m_rechnungVorschau = nullptr;
    std::function<void(const TZahlungsVorgabe&)> m_zahlungErfassen;
    bool m_offen = false;
    // Whether the new customer was touched; an untouched one is discarded,
    // never saved as an empty customer.
    bool m_neuerKundeBearbeitet = false;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank): frm_kundenstammdaten = new Tfrm_kundenstammdaten(...).
// The master-data menu shows it with exec(); pickers use alsAuswahlZeigen.
extern Tfrm_kundenstammdaten* frm_kundenstammdaten;

} // namespace zelvano
