#pragma once
// The inside of the tab "Belegung": its controls and the state its handlers
// share. Tests reach the controls by their object names.

#include "plan/belegungsseite.h"

#include <QPoint>

class QCheckBox;
class QPushButton;

namespace zelvano {

class DataGrid;
class RadioGroup;

struct TBelegungSeitePrivate {
    int vorgang = 0;
    TBelegungAnbindung anbindung;
    DataSet* qry_objektbuchergrid = nullptr;
    DataGrid* gr_belegung = nullptr;
    QPushButton* btn_belegungloeschen = nullptr;
    QCheckBox* cb_kompakt = nullptr;
    RadioGroup* rg_druckbereich = nullptr;
    // [tab 1..3][anschauen, drucken, als PDF]
    QPushButton* btn_liste[3][3] = {};
    QPushButton* btn_alle[3] = {};
    QPushButton* btn_excelliste = nullptr;
    QPushButton* btn_email = nullptr;
    // where the left button went down on the list (a drag starts from there)
    QPoint druckpunkt;
    bool gedrueckt = false;
};

} // namespace zelvano
