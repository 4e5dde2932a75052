#pragma once
// The controls of the entry tab, made by one layout function per area.
// Only belegerfassung*.cpp include this; tests find the controls by name.

#include "documents/belegerfassung.h"

class QCalendarWidget;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace zelvano {

class DataGrid;

struct TBelegerfassung::Ui {
    // Header panel
    QFrame* pn_kopf = nullptr;
    QLineEdit* ed_kunde_re = nullptr;
    QLineEdit* ed_kundenname = nullptr;
    QLineEdit* ed_vorgang = nullptr;
    QLineEdit* ed_vorgangsname = nullptr;
    QLineEdit* ed_buchungsnummer = nullptr;
    QCalendarWidget* ed_datum_re = nullptr;
    QPushButton* btn_kopfdaten = nullptr;
    QPushButton* btn_neuerkunde = nullptr;
    QPushButton* btn_neuervorgang = nullptr;
    QPushButton* btn_xrechnung = nullptr;

    // Pickers
    QTabWidget* pc_auswahl = nullptr;
    QComboBox* cb_kundengruppe = nullptr;
    QLineEdit* ed_suche_kunde = nullptr;
    DataGrid* gr_kunden = nullptr;
    QComboBox* cb_artikelgruppe = nullptr;
    QLineEdit* ed_suche_artikel = nullptr;
    DataGrid* gr_artikel = nullptr;
    QComboBox* cb_vorgangstyp = nullptr;
    QLineEdit* ed_suche_vorgang = nullptr;
    DataGrid* gr_vorgaenge = nullptr;

    // Position editor
    QFrame* pn_position = nullptr;
    QLineEdit* ed_artikel = nullptr;
    QLineEdit* ed_artikelname = nullptr;
    QLineEdit* ed_einheit = nullptr;
    QDoubleSpinBox* ed_menge = nullptr;
    QComboBox* cb_preis = nullptr;
    QDoubleSpinBox* ed_rabatt = nullptr;
    QDoubleSpinBox* ed_gesamt = nullptr;
    QLineEdit* ed_text = nullptr;
    QComboBox* cb_mwst = nullptr;
    QPushButton* btn_positionanfuegen = nullptr;
    QPushButton* btn_positioneinfuegen = nullptr;
    QPushButton* btn_artikelerstellen = nullptr;
    QPushButton* btn_zusatztext = nullptr;
    DataGrid* gr_positionen = nullptr;

    // Footer panel
    QFrame* pn_fuss = nullptr;
    QPushButton* btn_drucken = nullptr;
    QPushButton* btn_ohnedruck = nullptr;
    QPushButton* btn_email = nullptr;
    QPushButton* btn_vorschau = nullptr;
    QPushButton* btn_abbruch = nullptr;
    QPushButton* btn_kopftext = nullptr;
    QPushButton* btn_abschlusstext = nullptr;
    QPushButton* btn_versionen = nullptr;
    QProgressBar* pb_fortschritt = nullptr;
    QToolButton* nav_positionen = nullptr; // the navigator's only button: delete

    // The whole tab: header and pickers side by side, the position editor,
    // the positions, the footer.
    void aufbauen(QWidget* seite);

private:
    QWidget* kopfBauen(QWidget* seite);
    QWidget* auswahlBauen(QWidget* seite);
    QWidget* positionBauen(QWidget* seite);
    QWidget* fussBauen(QWidget* seite);
};

} // namespace zelvano
