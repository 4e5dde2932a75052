#pragma once
// The controls and lists of the booking dialog. Only the dialog's own files
// include this; tests find the controls by their object names.

#include "plan/u_objektbuchungen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;

struct Tfrm_objektbuchungen::Private {
    // Creates the controls on `q` (u_objektbuchungen_aufbau.cpp).
    void aufbauen(QDialog* q);
    // Binds the form to the edited customer and sets the lists' columns.
    void felderAnbinden(QObject* q);

    DataSet* qry_kunden = nullptr;     // the object's customers
    DataSet* tbl_kunde = nullptr;      // the customer being edited
    DataSet* tbl_historie = nullptr;
    DataSet* qry_anmeldungen = nullptr;
    DataSet* qry_rechnungen = nullptr;

    // Customer form
    QLineEdit* ed_kunde = nullptr;
    QLineEdit* ed_name_ku = nullptr;
    QLineEdit* ed_zusatzname_ku = nullptr;
    QLineEdit* ed_strasse_hnr = nullptr;
    QComboBox* cb_land = nullptr;
    QLineEdit* ed_plz = nullptr;
    QLineEdit* ed_ort = nullptr;
    QLineEdit* ed_telefonprivat = nullptr;
    QLineEdit* ed_email1 = nullptr;
    QComboBox* cb_kundengruppe = nullptr;
    QLineEdit* ed_rechnungsempfaenger = nullptr;
    QPushButton* btn_rechnungsempfaenger = nullptr;
    QLabel* lbl_rechnungsempfaenger = nullptr;
    QLineEdit* ed_vermittler = nullptr;
    QPushButton* btn_vermittler = nullptr;
    QLabel* lbl_vermittler = nullptr;
    QPushButton* btn_kundeneu = nullptr;
    QPushButton* btn_speichern = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    QPushButton* btn_kundeholen = nullptr;

    // Right side
    QLabel* lbl_ueberschrift = nullptr;
    DataGrid* gr_kunden = nullptr;
    DataGrid* gr_historie = nullptr;
    QToolButton* btn_historie_einfuegen = nullptr;
    QToolButton* btn_historie_loeschen = nullptr;
    QToolButton* btn_historie_speichern = nullptr;
    QPlainTextEdit* me_historie = nullptr;
    DataGrid* gr_anmeldungen = nullptr;
    QPushButton* btn_anmeldebestaetigung = nullptr;
    DataGrid* gr_rechnungen = nullptr;
    QPushButton* btn_neuerechnung = nullptr;
    QPushButton* btn_rechnungaendern = nullptr;

    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;

    FieldBinder* m_kundeBinder = nullptr;
    FieldBinder* m_historieBinder = nullptr;
    FieldStyle* m_feldstil = nullptr;
};

} // namespace zelvano
