#pragma once
// The controls of "Objekte anlegen".

#include "plan/u_tischerzeugen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zelvano {

struct Tfrm_tischerzeugen::Private {
    QLineEdit* ed_objektnummer = nullptr;
    QComboBox* cb_objekttyp = nullptr;
    QPushButton* btn_hinzufuegen = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // "Reihe anlegen"
    QGroupBox* gb_reihe = nullptr;
    QSpinBox* sp_von = nullptr;
    QSpinBox* sp_bis = nullptr;
    QSpinBox* sp_links = nullptr;
    QSpinBox* sp_oben = nullptr;
    QSpinBox* sp_abstand = nullptr;
    QRadioButton* rb_quer = nullptr;
    QRadioButton* rb_runter = nullptr;
    QPushButton* btn_reihe = nullptr;

    // The window the dialog was made for, and the modal window it was shown
    // above (while that runs, the dialog belongs to it).
    QPointer<QWidget> eigentuemer;
    QPointer<QWidget> modalerAufrufer;
};

} // namespace zelvano
