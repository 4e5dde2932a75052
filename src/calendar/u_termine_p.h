#pragma once
// The controls of the appointment calendar. Only the screen's own file
// includes this; tests find the controls by their object names.

#include "calendar/u_termine.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zelvano {

class Planer;

struct Tfrm_termine::Private {
    Planer* planer = nullptr;
    QCalendarWidget* mc_kalender = nullptr;
    QSpinBox* ed_tageszeit_ab = nullptr;
    QSpinBox* ed_tageszeit_bis = nullptr;
    QCheckBox* cb_ganzehoehe = nullptr;
    QPushButton* btn_einstellungen = nullptr;
    QLabel* lb_hinweis = nullptr;
    QPushButton* btn_aktualisieren = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;
};

} // namespace zelvano
