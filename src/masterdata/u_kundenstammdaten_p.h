/*
 * Holds every dataset, control and binder of the customer screen in one Private struct that
 * Tfrm_kundenstammdaten reaches through d; since only pointers are kept, forward declarations
 * stand in for the widget headers. Every member starts as a null pointer, or as an array of nulls,
 * until the screen fills it. aufbauen creates the controls on the dialog, and felderAnbinden binds
 * the edit fields that aufbauen made, so it must run after aufbauen. The history code reads
 * tbl_kunden, tbl_historie, pc_details and me_historie from here.
 */
#pragma once
// The controls and tables of the customer screen. Only the screen's own
// files include this; tests find the controls by their object names.

#include "masterdata/u_kundenstammdaten.h"

class QCheckBox;
class QDialog;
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
class DataSet;
class FieldBinder;
class FieldStyle;
class LetterBar;
class Navigator;
class PickerLink;

// Kept apart from the public class so that only the screen's own files see the controls.
struct Tfrm_kundenstammdaten::Private {
    // Creates the controls on `q` (u_kundenstammdaten_aufbau.cpp).
    void aufbauen(QDialog* q);
    // Binds the edit fields to their columns and sets the lists' columns.
    void felderAnbinden(QObject* q);

    // tbl_historie follows tbl_kunden: historieOeffnen sets its pfirma and pkunde parameters from
    // tbl_kunden's Firma and Kunde before each open.
    DataSet* tbl_kunden = nullptr;
    DataSet* tbl_kundengruppen = nullptr;
    DataSet* tbl_historie = nullptr;
    DataSet* qry_rechnungen = nullptr;

    // Filter panel, list area, letter bar
    QGroupBox* m_filterPanel = nullptr;
    QLineEdit* ed_suchen = nullptr;
    QComboBox* cb_gruppenfilter = nullptr;
    QPushButton* btn_alle = nullptr;
    QPushButton* btn_alle_kunden = nullptr;
    DataGrid* gr_kunden = nullptr;
    DataGrid* gr_kundengruppen = nullptr;
    LetterBar* pn_buchstaben = nullptr;

    QTabWidget* pc_kunden = nullptr;
    // Tab "Kundendaten"
    QSpinBox* ed_kunde = nullptr;
    QLineEdit* ed_name_ku = nullptr;
    QLineEdit* ed_zusatzname_ku = nullptr;
    QLineEdit* ed_strasse_hnr = nullptr;
    QComboBox* cb_land = nullptr;
    QLineEdit* ed_plz = nullptr;
    QLineEdit* ed_ort = nullptr;
    QComboBox* cb_kundengruppe = nullptr;
    QLineEdit* ed_suchbegriff = nullptr;
    QComboBox* cb_markierung = nullptr;
    QLineEdit* ed_telefonprivat = nullptr;
    QLineEdit* ed_telefonfirma = nullptr;
    QLineEdit* ed_mobiltelefon = nullptr;
    QLineEdit* ed_faxnummer = nullptr;
    QLineEdit* ed_email1 = nullptr;
    QPushButton* btn_email = nullptr;
    QLineEdit* ed_homepage = nullptr;
    QPushButton* btn_homepage = nullptr;
    QCheckBox* cb_sichtbar = nullptr;
    // Its current index decides whether historieOeffnen keeps tbl_historie open; the history page
    // must stay at index kDetailHistorie.
    QTabWidget* pc_details = nullptr;
    QCheckBox* cb_mwst = nullptr;
    QLineEdit* ed_steuernummer = nullptr;
    QLineEdit* ed_uidnummer = nullptr;
    QCheckBox* cb_erechnung = nullptr;
    QLineEdit* ed_leitwegid = nullptr;
    QPlainTextEdit* me_anmerkung = nullptr;
    // Both arrays hold five entries; the empty braces set each of them to nullptr.
    QLineEdit* ed_bezeichnung_sonstiges[5] = {};
    QLineEdit* ed_sonstiges[5] = {};
    QLineEdit* ed_anlagedatum = nullptr;
    QLineEdit* ed_benutzerdatum = nullptr;
    DataGrid* gr_historie = nullptr;
    Navigator* nav_historie = nullptr;
    QToolButton* btn_historie_einfuegen = nullptr;
    QToolButton* btn_historie_loeschen = nullptr;
    QToolButton* btn_historie_bearbeiten = nullptr;
    QToolButton* btn_historie_speichern = nullptr;
    // Gets the focus after a history entry is inserted or switched to editing.
    QPlainTextEdit* me_historie = nullptr;
    // Tab "Kundengruppen"
    QSpinBox* ed_kundengruppe = nullptr;
    QLineEdit* ed_name_kg = nullptr;
    QCheckBox* cb_gruppennr_automatisch = nullptr;
    // Tab "Rechnungen"
    QTabWidget* pc_rechnungen = nullptr;
    DataGrid* gr_rechnungen = nullptr;
    QPushButton* btn_rechnung_vorschau = nullptr;

    // Buttons
    QPushButton* btn_neu = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    Navigator* nav_kunden = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_uebergeben = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // Each binder is a separate object; the history file never touches them directly.
    FieldBinder* m_kundenBinder = nullptr;
    FieldBinder* m_gruppenBinder = nullptr;
    FieldBinder* m_historieBinder = nullptr;
    FieldStyle* m_feldstil = nullptr;
    PickerLink* m_auswahl = nullptr;
};

} // namespace zelvano
