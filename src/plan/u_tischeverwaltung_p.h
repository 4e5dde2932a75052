#pragma once
// The inside of the plan window: its widgets, data sets and the state its
// handlers share. Only the window's own sources include this; tests reach
// the controls by their object names.

#include "plan/u_tischeverwaltung.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace zelvano {

class DataSet;
class TBelegungSeite;
class FieldBinder;
class TKontingentSeite;
class TObjekttypenSeite;
class TVorgangsausgabenSeite;
class TVorgangsbelegSeite;
class TPlanAnsicht;
class ToggleSwitch;

struct TischeverwaltungZustand {
    int vorgang = 0;
    // Opened on the first show; closing runs once.
    bool angezeigt = false;
    bool geschlossen = false;
    Tfrm_tischeverwaltung::ObjektKlick objektKlick;
};

struct Tfrm_tischeverwaltungPrivate {
    TPlanDokument* dokument = nullptr;
    TPlanLeinwand* leinwand = nullptr;
    // The trip row, edited in place.
    DataSet* tbl_vorgang = nullptr;
    FieldBinder* vorgangBinder = nullptr;

    // Upper half: the plans and "Einstellungen"
    QTabWidget* pc_orte = nullptr;
    QWidget* ts_lasche[3] = {};
    QWidget* ts_einstellungen = nullptr;
    QTabWidget* pc_einstellungen = nullptr;
    QWidget* ts_diverses = nullptr;
    QWidget* ts_objekttypen = nullptr;
    TObjekttypenSeite* objekttypen = nullptr;
    QLineEdit* ed_grafikpfad[3] = {};
    QPushButton* btn_grafik[3] = {};
    QLineEdit* ed_bezeichnung[3] = {};
    QLineEdit* ed_status[3] = {};
    QPushButton* btn_uebernehmen = nullptr;

    // Lower half: the trip and its lists
    QLabel* lbl_vorgangstyp = nullptr;
    QLabel* lbl_text_kurz = nullptr;
    QLabel* lbl_status[3] = {};
    QTabWidget* pc_unten = nullptr;
    TBelegungSeite* belegung = nullptr;
    TVorgangsbelegSeite* ts_rechnungen = nullptr;
    TVorgangsausgabenSeite* ts_ausgaben = nullptr;
    TKontingentSeite* ts_artikel = nullptr;
    TVorgangsbelegSeite* ts_anmeldungen = nullptr;

    // Footer
    ToggleSwitch* sw_fixieren = nullptr;
    QPushButton* btn_neuesobjekt = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // The object menu
    QMenu* pm_objekt = nullptr;
    QAction* mi_loeschen = nullptr;
    QAction* mi_normalstatus = nullptr;
    QAction* mi_status[3] = {};
    QAction* mi_obenunten = nullptr;
    QAction* mi_linksrechts = nullptr;

    TischeverwaltungZustand zustand;
};

} // namespace zelvano
