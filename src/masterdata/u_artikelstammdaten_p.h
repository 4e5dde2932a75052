/*
 * Private parts of the article screen: the article and group data sets, the filter and list
 * controls, the two detail tabs, the action buttons and the helper objects that bind fields, style
 * the focused field and link the picker. Each member starts as a null pointer, so every one must
 * be set before the screen uses it.
 */
#pragma once
// The controls and tables of the article screen. Only the screen's own
// files include this; tests find the controls by their object names.

#include "masterdata/u_artikelstammdaten.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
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
class LetterBar;
class Navigator;
class PickerLink;
class PictureBox;
class RichTextEditor;

struct Tfrm_artikelstammdaten::Private {
    // One data set for the articles and one for the article groups; the grids, binders and
    // navigator work on these two.
    DataSet* tbl_artikel = nullptr;
    DataSet* tbl_artikelgruppen = nullptr;

    // Filter panel, list area, letter bar
    QLineEdit* ed_suchen = nullptr;
    QComboBox* cb_gruppenfilter = nullptr;
    QPushButton* btn_alle = nullptr;
    // A second button next to btn_alle, kept apart so each can be placed in its own area.
    QPushButton* btn_alle_artikel = nullptr;
    DataGrid* gr_artikel = nullptr;
    DataGrid* gr_artikelgruppen = nullptr;
    LetterBar* pn_buchstaben = nullptr;

    // Top-level tabs of the screen; pc_artikelChange receives their index when the page changes.
    QTabWidget* pc_artikel = nullptr;
    // Tab "Artikeldaten"
    QLineEdit* ed_artikel = nullptr;
    QLineEdit* ed_name_ar = nullptr;
    RichTextEditor* re_beschreibung_ar = nullptr;
    QComboBox* cb_artikelgruppe = nullptr;
    QLineEdit* ed_suchbegriff = nullptr;
    QDoubleSpinBox* ed_preis1 = nullptr;
    QDoubleSpinBox* ed_preis2 = nullptr;
    QDoubleSpinBox* ed_preis3 = nullptr;
    QDoubleSpinBox* ed_einkaufspreis = nullptr;
    QComboBox* cb_einheit = nullptr;
    QComboBox* cb_mwst = nullptr;
    QCheckBox* cb_sichtbar = nullptr;
    QTabWidget* pc_details = nullptr;
    PictureBox* img_artikelbild = nullptr;
    QLineEdit* ed_bildpfad = nullptr;
    QPushButton* btn_bildpfad = nullptr;
    QCheckBox* cb_bildaufrechnung = nullptr;
    // Five fields each, numbered from zero; the empty braces set all ten pointers to null.
    QLineEdit* ed_bezeichnung_sonstiges[5] = {};
    QLineEdit* ed_sonstiges[5] = {};
    QLineEdit* ed_anlagedatum = nullptr;
    QLineEdit* ed_benutzerdatum = nullptr;
    QComboBox* cb_markierung = nullptr;
    QPlainTextEdit* me_einheiten = nullptr;
    // Tab "Artikelgruppen"
    QSpinBox* ed_artikelgruppe = nullptr;
    QLineEdit* ed_name_ag = nullptr;
    QCheckBox* cb_gruppennr_automatisch = nullptr;

    // Buttons
    QPushButton* btn_neu = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    Navigator* nav_artikel = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_uebergeben = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // One binder per table, so each detail tab is bound to its own data set.
    FieldBinder* m_artikelBinder = nullptr;
    FieldBinder* m_gruppenBinder = nullptr;
    FieldStyle* m_feldstil = nullptr;
    PickerLink* m_auswahl = nullptr;
    QGroupBox* m_filterPanel = nullptr;
};

} // namespace zelvano
