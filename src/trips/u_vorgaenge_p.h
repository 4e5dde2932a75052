#pragma once
// The inside of the trip screen: its widgets, data sets and the state its
// handlers share. Only the screen's own sources include this; tests reach
// the controls by their object names.

#include "trips/u_vorgaenge.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;
class Navigator;
class PickerLink;

// The pages of pc_vorgaenge, in their tab order.
enum class VorgangSeite { Vorgaenge = 0, Typen = 1 };

// The blank of the date fields: a trip without an end date.
inline const QDate KeinDatum(1900, 1, 1);

// Where the screen stands between two handlers.
struct VorgaengeZustand {
    // Opened on a show the program asked for; closing saves once.
    bool offen = false;
    // Opens the plan window of a trip; empty when no plan window exists.
    Tfrm_vorgaenge::PlanOeffner planOeffner;
};

struct Tfrm_vorgaengePrivate {
    // Builds the list area, the pages and the button rows into `fenster`.
    void aufbauen(QDialog* fenster);

    DataSet* tbl_vorgaenge = nullptr;
    DataSet* tbl_vorgangstypen = nullptr;

    // List area
    QPushButton* btn_alle_vorgaenge = nullptr;
    DataGrid* gr_vorgaenge = nullptr;
    DataGrid* gr_vorgangstypen = nullptr;

    QTabWidget* pc_vorgaenge = nullptr;
    // Page "Vorgänge"
    QSpinBox* ed_id_vg = nullptr;
    QLineEdit* ed_text_kurz = nullptr;
    QComboBox* cb_vorgangstyp = nullptr;
    QComboBox* cb_markierung = nullptr;
    QDateEdit* ed_datumzeit = nullptr;
    QDateEdit* ed_datumzeitbis = nullptr;
    QLineEdit* ed_buchungsnummer = nullptr;
    QCheckBox* cb_sichtbar = nullptr;
    QTabWidget* pc_details = nullptr;
    QTextEdit* me_text_lang = nullptr;
    QLineEdit* ed_sonstiges[5] = {};    // the user's labels of the free fields
    QLineEdit* ed_vg_sonstiges[5] = {}; // the free fields Sonstiges1..5
    QLineEdit* ed_marker[4] = {};       // legends of the markers 1 to 4
    // Page "Vorgangstypen"
    QSpinBox* ed_vorgangstyp = nullptr;
    QLineEdit* ed_typ_text_kurz = nullptr;

    // Buttons
    QPushButton* btn_neu = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    QPushButton* btn_kopieren = nullptr;
    Navigator* nav_vorgaenge = nullptr;
    QPushButton* btn_oeffnen = nullptr;
    QPushButton* btn_schliessen = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_uebergeben = nullptr;

    FieldBinder* vorgangBinder = nullptr;
    FieldBinder* typBinder = nullptr;
    FieldStyle* feldstil = nullptr;
    PickerLink* auswahl = nullptr;
    VorgaengeZustand zustand;
};

} // namespace zelvano
