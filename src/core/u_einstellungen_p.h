#pragma once
// The inside of the settings screen: its widgets, data sets and the state
// its handlers share. Only the screen's own sources include this; tests
// reach the controls by their object names.

#include "core/u_einstellungen.h"

#include <QHash>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;
class RadioGroup;
class RichTextEditor;
class ToggleSwitch;

// Where the screen stands between two handlers.
struct EinstellungenZustand {
    // The widgets are being filled from the settings: their change signals
    // must not write the values back.
    bool laedt = false;
    // Opened on a show the program asked for; closing saves once.
    bool offen = false;
};

struct Tfrm_einstellungenPrivate {
    // Builds the tabs and the button row into `fenster`.
    void aufbauen(QDialog* fenster);

    // Ties a widget to a setting: loaded on show, written back on change.
    void binde(QLineEdit* e, const QString& key);
    void binde(QPlainTextEdit* e, const QString& key);
    void binde(QCheckBox* e, const QString& key);
    void binde(QSpinBox* e, const QString& key);
    void binde(QComboBox* e, const QString& key);
    void binde(ToggleSwitch* e, const QString& key);
    void binde(RadioGroup* e, const QString& key);
    // A checked field left: a good value is kept as the one to go back to;
    // a bad one brings the message and the field back to that value.
    void feldPruefen(QLineEdit* e, const QString& key);

    QDialog* fenster = nullptr;

    QTabWidget* pc_einstellungen = nullptr;

    // "Allgemein 1"
    QComboBox* cb_drucker_re = nullptr;
    QComboBox* cb_papier_re = nullptr;
    QComboBox* cb_zufuhr_re = nullptr;
    QSpinBox* ed_anzahl_re = nullptr;
    QLineEdit* ed_pdf_ablage_faktura = nullptr;
    QLineEdit* ed_archivordner = nullptr; // read-only: the archive of issued documents
    QCheckBox* cb_buslistepdfoeffnen = nullptr;
    QLineEdit* ed_subject_re = nullptr;
    QPlainTextEdit* me_body_re = nullptr;
    QComboBox* ed_waehrung = nullptr;
    QLineEdit* ed_periode_re = nullptr;
    QLineEdit* ed_periode_an = nullptr;
    QPlainTextEdit* me_laender = nullptr;
    QLineEdit* ed_mwst_a = nullptr;
    QLineEdit* ed_mwst_b = nullptr;
    QLineEdit* ed_mwst_c = nullptr;
    QLineEdit* ed_mwst_d = nullptr;

    // "Allgemein 2"
    QLineEdit* ed_subject_an = nullptr;
    QPlainTextEdit* me_body_an = nullptr;
    QPlainTextEdit* re_kopftextvorschlag_an = nullptr;
    QPlainTextEdit* re_fusstextvorschlag_an = nullptr;
    QLineEdit* ed_subject_kb = nullptr;
    QPlainTextEdit* me_body_kb = nullptr;

    // "Druckbild": settings
    QLineEdit* ed_gutschrifttext_re = nullptr;
    QLineEdit* ed_ueberschriftartikel = nullptr;
    QLineEdit* ed_ueberschriftartikelbezeichnung = nullptr;
    QCheckBox* cb_rappenrundung = nullptr;
    QCheckBox* cb_bildeinszueins = nullptr;
    QCheckBox* cb_firmenkopf_re = nullptr;     // hidden
    QCheckBox* cb_gsmtpvoranstellen = nullptr; // hidden
    QPlainTextEdit* re_kopftextvorschlag_re = nullptr;
    QPlainTextEdit* re_fusstextvorschlag_re = nullptr;
    // "Druckbild": company data, the row of the current company in Firmenstamm
    DataSet* tbl_firmenstamm = nullptr;
    QLineEdit* ed_name_fi = nullptr;
    QLineEdit* ed_uidnummer_fi = nullptr; // the company's VAT number (UIDNummer_FI)
    RichTextEditor* re_anschrift_fi = nullptr;
    RichTextEditor* re_fusstext[4] = {};
    QLineEdit* ed_logopfad = nullptr;
    QPushButton* btn_logopfad = nullptr;
    // the company's account: IBAN (Bankkontonummer) and BIC (Bankleitzahl),
    // checked when the field is left
    QLineEdit* ed_iban_fi = nullptr;
    QLineEdit* ed_bic_fi = nullptr;

    // "Netzwerk mit SQL-Server"
    ToggleSwitch* sw_client_server = nullptr;
    QLineEdit* ed_servername = nullptr;
    QLineEdit* ed_benutzer = nullptr;
    QLineEdit* ed_passwort = nullptr;
    RadioGroup* rg_sqlserverauthentifizierung = nullptr;
    QLineEdit* ed_connection = nullptr;

    // "Netzwerk mit ACCESS"
    RadioGroup* rg_mehrbenutzer_access = nullptr;
    QLineEdit* ed_netzlaufwerkordner = nullptr;

    // "Datenwartungen"
    QTabWidget* pc_datenwartungen = nullptr;
    QLineEdit* ed_sicherungsort = nullptr;
    QPushButton* btn_sichern = nullptr;
    QPlainTextEdit* me_befehl = nullptr;
    DataSet* qry_ausfuehren = nullptr;
    DataGrid* gr_sqlmonitor = nullptr;
    QPushButton* btn_select_ausfuehren = nullptr;
    QPushButton* btn_update_ausfuehren = nullptr;
    QCheckBox* cb_daten_veraenderbar = nullptr;
    QPushButton* btn_export = nullptr;
    QPlainTextEdit* me_notizen = nullptr;
    QPushButton* btn_rechnungen_loeschen = nullptr;
    QPushButton* btn_vorgaenge_loeschen = nullptr;
    QPushButton* btn_kunden_loeschen = nullptr;
    QPushButton* btn_artikel_loeschen = nullptr;

    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // Fills every bound widget from the settings (in binding order).
    QList<std::function<void()>> laden;
    // The last good value of each checked field (VAT rates, periods).
    QHash<QLineEdit*, QString> guteWerte;
    FieldBinder* firmenBinder = nullptr;
    FieldStyle* feldstil = nullptr;
    EinstellungenZustand zustand;

private:
    QWidget* seiteAllgemein1();
    QWidget* seiteAllgemein2();
    QWidget* seiteDruckbild();
    QWidget* seiteSqlServer();
    QWidget* seiteAccess();
    QWidget* seiteDatenwartungen();
};

} // namespace zelvano
