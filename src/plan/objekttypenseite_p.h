#pragma once
// The controls of the page "Objekttypen".

#include "plan/objekttypenseite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class Navigator;
class RadioGroup;

struct TObjekttypenSeite::Private {
    DataSet* tbl_objekttypen = nullptr;
    FieldBinder* binder = nullptr;

    DataGrid* gr_objekttypen = nullptr;
    QLineEdit* ed_typbezeichnung = nullptr;
    QLineEdit* ed_bildpfad = nullptr;
    QToolButton* btn_bildpfad = nullptr;
    RadioGroup* rg_format = nullptr;
    QPushButton* pn_farbe = nullptr;
    QCheckBox* cb_rot = nullptr;
    QComboBox* cb_anzahlrot = nullptr;
    QLineEdit* ed_artikel[4] = {};
    QToolButton* btn_artikel[4] = {};

    // The preview: a large object (caption, number "99", picture) and a small one ("1").
    QFrame* pn_vorschaugross = nullptr;
    QLabel* lbl_vorschautitel = nullptr;
    QLabel* lbl_vorschaunummer = nullptr;
    QLabel* img_vorschau = nullptr;
    QLabel* lbl_vorschauinfo1 = nullptr;
    QLabel* lbl_vorschauinfo2 = nullptr;
    QFrame* pn_vorschauklein = nullptr;
    QLabel* lbl_vorschauklein = nullptr;

    QPushButton* btn_neu = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    Navigator* nav_objekttypen = nullptr;

    // The picture path the preview was last loaded for.
    QString bildPfad;
    bool bildGeladen = false;
};

} // namespace zelvano
