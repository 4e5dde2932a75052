#pragma once
// The controls of frm_belegversionen; only its .cpp includes this, tests
// find the controls by name.

#include "documents/u_belegversionen.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zelvano {

struct Tfrm_belegversionen::Ui {
    QLabel* lbl_beleg = nullptr;
    QTableWidget* gr_versionen = nullptr;
    QLabel* lbl_archivordner = nullptr;
    QPushButton* btn_oeffnen = nullptr;
    QPushButton* btn_schliessen = nullptr;
};

} // namespace zelvano
