#pragma once
// ANGESTELLTE: the employees, who are the users of the program. Opened
// modally from the master-data menu (offered to users with full rights).
// Saving is refused without full rights on every way of saving.

#include "platform/dataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zelvano {

class DataGrid;
class FieldBinder;
class FieldStyle;
class LetterBar;
class Navigator;

class Tfrm_angestellte : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_angestellte(QWidget* parent = nullptr);
    ~Tfrm_angestellte() override;

    // Saves a pending edit; false (with the message shown) when it could
    // not be saved and stays pending.
    bool angestelltenSpeichern();

    DataSet* tbl_angestellte;

    DataGrid* gr_angestellte;
    QLineEdit* ed_suchen;
    QPushButton* btn_alle;
    LetterBar* pn_buchstaben;

    QTabWidget* pc_angestellte;
    // Tab "Angestelltendaten"
    QLineEdit* ed_id_ang;
    QLineEdit* ed_benutzerlogin;
    QLineEdit* ed_strasse;
    QComboBox* cb_land;
    QLineEdit* ed_plz;
    QLineEdit* ed_ort;
    QLineEdit* ed_telefon;
    QLineEdit* ed_email;
    QPushButton* btn_email;
    QDateEdit* ed_geburtstag;
    QLineEdit* ed_pin;
    QCheckBox* cb_kassaeingeschraenkt;
    QTabWidget* pc_details;
    QLineEdit* ed_bezeichnung_sonstiges[5];
    QLineEdit* ed_sonstiges[5];
    QLineEdit* ed_blz;
    QLineEdit* ed_bankname;
    QLineEdit* ed_kontonummer;
    QLineEdit* ed_iban;
    QLineEdit* ed_swift;

    // Buttons
    QPushButton* btn_neu;
    QPushButton* btn_uebernehmen;
    QPushButton* btn_loeschen;
    QPushButton* btn_abbrechen;
    Navigator* nav_angestellte;
    QPushButton* btn_hilfe;
    QPushButton* btn_schliessen;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_alleClick();
    void btn_emailClick();
    void suchen();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void aufbauen();
    void oeffnen();
    void schliessen();
    void laenderFuellen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void fehler(const QString& text);

    FieldBinder* m_binder;
    FieldStyle* m_feldstil = nullptr;
    bool m_offen = false;
    // Whether the new employee was touched; an untouched one is discarded.
    bool m_neuBearbeitet = false;
};

// The screen of the run, created with the long-lived screens at start:
// frm_angestellte = new Tfrm_angestellte(...); the menu shows it with exec().
extern Tfrm_angestellte* frm_angestellte;

} // namespace zelvano
