#pragma once
// The controls of an overview tab (private to beleguebersicht.cpp).

#include "documents/beleguebersicht.h"

#include <QHash>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvano {

class RadioGroup;

struct TBelegUebersicht::Ui {
    RadioGroup* rg_anzeigen = nullptr; // "Rechnungen anzeigen" / "Anmeldungen anzeigen"
    DataGrid* gr_belege = nullptr;
    // The mark images (and the neutral panel) with the value they set, and
    // the edit boxes holding their labels.
    QHash<QLabel*, int> markierungen;
    QList<QLineEdit*> markierungstexte;
    QPushButton* btn_vorschau = nullptr;
    QPushButton* btn_drucken = nullptr;
    QPushButton* btn_mailen = nullptr;
    QPushButton* btn_pdf = nullptr;
    QPushButton* btn_exportieren = nullptr;
    QPushButton* btn_versionen = nullptr;
    // invoices only
    QPushButton* btn_einzahlung = nullptr;
    QPushButton* btn_auszahlung = nullptr;
    QPushButton* btn_storno = nullptr;
    QPushButton* btn_aendern = nullptr;
};

} // namespace zelvano
