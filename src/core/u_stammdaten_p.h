#pragma once
// The master-data menu's buttons. Only the menu itself uses them; tests find
// them by their object names.

#include "core/u_stammdaten.h"

#include <QHash>
#include <QList>

class QToolButton;

namespace zelvano {

struct Tfrm_stammdaten::Teile {
    QToolButton* btn_kunden = nullptr;
    QToolButton* btn_artikel = nullptr;
    QToolButton* btn_angestellte = nullptr;
    QToolButton* btn_einstellungen = nullptr;
    QToolButton* btn_kundenbriefe = nullptr;
    QList<QToolButton*> knoepfe;
    QHash<QString, Oeffner> oeffner;

    // The button of that name; an unknown name is a programming error
    // (std::logic_error).
    QToolButton* knopf(const QString& name) const;
};

} // namespace zelvano
