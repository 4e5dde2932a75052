#pragma once
// EINSTELLUNGEN: the workstation's settings, the company data and the data
// maintenance (backup, SQL monitor, clearing of data). Created at program
// start and kept for the whole run; the master-data menu shows it modally.
//
// The setting widgets are a view on TEinstellungen: they are loaded from it
// whenever the screen is shown and write every change back at once; closing
// the screen writes the stored ones to the settings store. Other screens
// read TEinstellungen, never the widgets here.

#include "core/datenwartung.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zelvano {

class DataGrid;
class DataSet;
class ExportDialog;
class FieldBinder;
class FieldStyle;
class RadioGroup;
class RichTextEditor;
class ToggleSwitch;

class Tfrm_einstellungen : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (company data and data maintenance use its main
    // connection).
    explicit Tfrm_einstellungen(QWidget* parent = nullptr);
    ~Tfrm_einstellungen() override;

    QTabWidget* pc_einstellungen;

    // "Allgemein 1"
    QComboBox* cb_drucker_re;
    QComboBox* cb_papier_re;
    QComboBox* cb_zufuhr_re;
    QSpinBox* ed_anzahl_re;
    QLineEdit* ed_pdf_ablage_faktura;
    QCheckBox* cb_buslistepdfoeffnen;
    QLineEdit* ed_subject_re;
    QPlainTextEdit* me_body_re;
    QComboBox* ed_waehrung;
    QLineEdit* ed_periode_re;
    QLineEdit* ed_periode_an;
    QPlainTextEdit* me_laender;
    QLineEdit* ed_mwst_a;
    QLineEdit* ed_mwst_b;
    QLineEdit* ed_mwst_c;
    QLineEdit* ed_mwst_d;

    // "Allgemein 2"
    QLineEdit* ed_subject_an;
    QPlainTextEdit* me_body_an;
    QPlainTextEdit* re_kopftextvorschlag_an;
    QPlainTextEdit* re_fusstextvorschlag_an;
    QLineEdit* ed_subject_kb;
    QPlainTextEdit* me_body_kb;

    // "Druckbild": settings
    QLineEdit* ed_gutschrifttext_re;
    QLineEdit* ed_ueberschriftartikel;
    QLineEdit* ed_ueberschriftartikelbezeichnung;
    QCheckBox* cb_rappenrundung;
    QCheckBox* cb_bildeinszueins;
    QCheckBox* cb_firmenkopf_re;     // hidden
    QCheckBox* cb_gsmtpvoranstellen; // hidden
    QPlainTextEdit* re_kopftextvorschlag_re;
    QPlainTextEdit* re_fusstextvorschlag_re;
    // "Druckbild": company data, row 1 of Firmenstamm
    DataSet* tbl_firmenstamm;
    QLineEdit* ed_name_fi;
    RichTextEditor* re_anschrift_fi;
    RichTextEditor* re_fusstext[4];
    QLineEdit* ed_logopfad;
    QPushButton* btn_logopfad;

    // "Netzwerk mit SQL-Server"
    ToggleSwitch* sw_client_server;
    QLineEdit* ed_servername;
    QLineEdit* ed_benutzer;
    QLineEdit* ed_passwort;
    RadioGroup* rg_sqlserverauthentifizierung;
    QLineEdit* ed_connection;

    // "Netzwerk mit ACCESS"
    RadioGroup* rg_mehrbenutzer_access;
    QLineEdit* ed_netzlaufwerkordner;

    // "Datenwartungen"
    QTabWidget* pc_datenwartungen;
    QLineEdit* ed_sicherungsort;
    QPushButton* btn_sichern;
    QPlainTextEdit* me_befehl;
    DataSet* qry_ausfuehren;
    DataGrid* gr_sqlmonitor;
    QPushButton* btn_select_ausfuehren;
    QPushButton* btn_update_ausfuehren;
    QCheckBox* cb_daten_veraenderbar;
    QPushButton* btn_export;
    QPlainTextEdit* me_notizen;
    QPushButton* btn_rechnungen_loeschen;
    QPushButton* btn_vorgaenge_loeschen;
    QPushButton* btn_kunden_loeschen;
    QPushButton* btn_artikel_loeschen;

    QPushButton* btn_hilfe;
    QPushButton* btn_schliessen;

    // Handlers
    void cb_drucker_reChange();
    void btn_logopfadClick();
    void btn_sichernClick();
    void btn_select_ausfuehrenClick();
    void btn_update_ausfuehrenClick();
    void btn_exportClick();
    void leerenClick(Leerung leerung);

    // How the export dialog is shown; modal unless replaced (tests take the
    // dialog here).
    std::function<void(ExportDialog&)> exportDialogZeigen;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* seiteAllgemein1();
    QWidget* seiteAllgemein2();
    QWidget* seiteDruckbild();
    QWidget* seiteSqlServer();
    QWidget* seiteAccess();
    QWidget* seiteDatenwartungen();

    // Ties a widget to a setting: loaded on show, written back on change.
    void binde(QLineEdit* e, const QString& key);
    void binde(QPlainTextEdit* e, const QString& key);
    void binde(QCheckBox* e, const QString& key);
    void binde(QSpinBox* e, const QString& key);
    void binde(QComboBox* e, const QString& key);
    void binde(ToggleSwitch* e, const QString& key);
    void binde(RadioGroup* e, const QString& key);

    void oeffnen();
    void schliessen();
    void druckerFuellen();
    // With ersteWaehlen the first paper and bin, else the stored ones.
    void papierUndZufuhrFuellen(bool ersteWaehlen);
    void druckerSpeichern();
    void firmendatenFreigeben();

    QList<std::function<void()>> m_laden;
    FieldBinder* m_firmenBinder;
    FieldStyle* m_feldstil = nullptr;
    bool m_laedt = false;
    bool m_offen = false;
};

// The screen of the run (created at program start after dm_datenbank).
extern Tfrm_einstellungen* frm_einstellungen;

} // namespace zelvano
