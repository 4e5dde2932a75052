#pragma once
// VORGÄNGE: trips and trip types. Opened modally from the main menu, or
// without blocking as the trip picker of document entry (alsAuswahlZeigen,
// see vorgangsauswahl.h). The plan window of a trip is opened through a
// plan opener that the plan window registers; without one "Vorgang öffnen"
// is not shown.

#include "platform/dataset.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace zelvano {

class DataGrid;
class FieldBinder;
class FieldStyle;
class Navigator;
class PickerLink;

class Tfrm_vorgaenge : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_vorgaenge(QWidget* parent = nullptr);
    ~Tfrm_vorgaenge() override;

    // Opens the plan window of a trip and returns when it was closed.
    using PlanOeffner = std::function<void(QWidget* parent, int ID_VG)>;
    // With an opener "Vorgang öffnen" is shown and a double-click on the
    // trip list opens the plan; without one (null) neither is offered.
    void setPlanOeffner(PlanOeffner oeffner);

    // The picker: shows the screen without blocking, makes "Vorgang
    // übergeben" visible, sets the caller code and positions the list on
    // the caller's trip (when there is one).
    void alsAuswahlZeigen(const QString& aufruferCode, int vorgang = -1);
    void setAufruferCode(const QString& code);
    QString aufruferCode() const;
    // The trip with this number becomes the current row; false when the list
    // does not hold it.
    bool vorgangPositionieren(int vorgang);

    // Saves a pending edit of the trip or type table; false (with the
    // engine's message shown) when it could not be saved and stays pending.
    bool vorgangSpeichern();
    bool typSpeichern();

    DataSet* tbl_vorgaenge;
    DataSet* tbl_vorgangstypen;

    // List area
    QPushButton* btn_alle_vorgaenge;
    DataGrid* gr_vorgaenge;
    DataGrid* gr_vorgangstypen;

    QTabWidget* pc_vorgaenge;
    // Page "Vorgänge"
    QSpinBox* ed_id_vg;
    QLineEdit* ed_text_kurz;
    QComboBox* cb_vorgangstyp;
    QComboBox* cb_markierung;
    QDateEdit* ed_datumzeit;
    QDateEdit* ed_datumzeitbis;
    QLineEdit* ed_buchungsnummer;
    QCheckBox* cb_sichtbar;
    QTabWidget* pc_details;
    QTextEdit* me_text_lang;
    QLineEdit* ed_sonstiges[5];        // the user's labels of the free fields
    QLineEdit* ed_vg_sonstiges[5];     // the free fields Sonstiges1..5
    QLineEdit* ed_marker[4];           // legends of the markers 1 to 4
    // Page "Vorgangstypen"
    QSpinBox* ed_vorgangstyp;
    QLineEdit* ed_typ_text_kurz;

    // Buttons
    QPushButton* btn_neu;
    QPushButton* btn_uebernehmen;
    QPushButton* btn_loeschen;
    QPushButton* btn_abbrechen;
    QPushButton* btn_kopieren;
    Navigator* nav_vorgaenge;
    QPushButton* btn_oeffnen;
    QPushButton* btn_schliessen;
    QPushButton* btn_hilfe;
    QPushButton* btn_uebergeben;

    // Handlers (also driven by the keys F6 and F8).
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();
    void btn_kopierenClick();
    void btn_oeffnenClick();
    void btn_uebergebenClick();
    void btn_alle_vorgaengeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool typenSeiteAktiv() const;
    void aufbauen();
    void anbinden();
    void pc_vorgaengeChange(int index);
    void oeffnen();
    void schliessen();
    void typenlisteFuellen();
    QString typName(const QVariant& typ) const;
    void vorgaengeNeuLesen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    bool speichernAktiveTabelle();
    void fehler(const QString& text);

    FieldBinder* m_vorgangBinder;
    FieldBinder* m_typBinder;
    FieldStyle* m_feldstil = nullptr;
    PickerLink* m_auswahl;
    PlanOeffner m_planOeffner;
    bool m_offen = false;
};

// The screen of the run, created with the long-lived screens at start
// (after dm_datenbank). The main menu shows it with exec(); document entry
// uses alsAuswahlZeigen.
extern Tfrm_vorgaenge* frm_vorgaenge;

} // namespace zelvano
