/*
 * Private state of the employee screen: the employee data set, the list and search controls, the
 * two tab widgets with the data fields, the edit buttons with their navigator, and the binder and
 * field style. Every pointer starts as nullptr, so code that runs before the controls are created
 * finds null rather than an unset pointer. The Qt and platform classes are only declared ahead, so
 * a file that includes this header needs their own headers only when it uses them.
 */
#pragma once
// The controls and tables of the employee screen. Only the screen's own
// files include this; tests find the controls by their object names.

#include "masterdata/u_angestellte.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;
class LetterBar;
class Navigator;

struct Tfrm_angestellte::Private {
    DataSet* tbl_angestellte = nullptr;

    DataGrid* gr_angestellte = nullptr;
    QLineEdit* ed_suchen = nullptr;
    QPushButton* btn_alle = nullptr;
    LetterBar* pn_buchstaben = nullptr;

    QTabWidget* pc_angestellte = nullptr;
    // Tab "Angestelltendaten"
    QLineEdit* ed_id_ang = nullptr;
    QLineEdit* ed_benutzerlogin = nullptr;
    QLineEdit* ed_strasse = nullptr;
    QComboBox* cb_land = nullptr;
    QLineEdit* ed_plz = nullptr;
    QLineEdit* ed_ort = nullptr;
    QLineEdit* ed_telefon = nullptr;
    QLineEdit* ed_email = nullptr;
    QPushButton* btn_email = nullptr;
    QDateEdit* ed_geburtstag = nullptr;
    QLineEdit* ed_pin = nullptr;
    QCheckBox* cb_kassaeingeschraenkt = nullptr;
    QCheckBox* cb_vollerechte = nullptr;
    QTabWidget* pc_details = nullptr;
    // Index i of this array and index i of ed_sonstiges form one pair: the label edit and its
    // value edit.
    QLineEdit* ed_bezeichnung_sonstiges[5] = {};
    QLineEdit* ed_sonstiges[5] = {};
    QLineEdit* ed_blz = nullptr;
    QLineEdit* ed_bankname = nullptr;
    QLineEdit* ed_kontonummer = nullptr;
    QLineEdit* ed_iban = nullptr;
    QLineEdit* ed_swift = nullptr;

    // Buttons
    QPushButton* btn_neu = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    Navigator* nav_angestellte = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // m_binder and m_feldstil are the binder and the focus style that serve the employee fields.
    FieldBinder* m_binder = nullptr;
    FieldStyle* m_feldstil = nullptr;
};

} // namespace zelvano
