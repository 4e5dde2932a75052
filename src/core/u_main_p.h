#pragma once
// The main window's controls. Only the window itself uses them; tests find
// them by their object names.

#include "core/u_main.h"

#include <QHash>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zelvano {

class FieldStyle;

struct Tfrm_main::Teile {
    // Login
    QComboBox* ed_benutzer = nullptr;
    QLineEdit* ed_passwort = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_hilfe = nullptr;
    FieldStyle* feldstil = nullptr;
    // Main menu, in the order of its grid
    QToolButton* btn_stammdaten = nullptr;
    QToolButton* btn_kalender = nullptr;
    QToolButton* btn_buchungen = nullptr;
    QToolButton* btn_anmeldungen = nullptr;
    QToolButton* btn_rechnungen = nullptr;
    QToolButton* btn_auswertungen = nullptr;
    QList<QToolButton*> menue;
    QLabel* statusBenutzer = nullptr;

    QHash<QString, Oeffner> oeffner;
    // The login name stored by the last run.
    QString gespeicherterBenutzer;

    // The menu button of that name; an unknown name is a programming error
    // (std::logic_error).
    QToolButton* menueKnopf(const QString& name) const;
};

} // namespace zelvano
