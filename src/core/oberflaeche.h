#pragma once
// The common look of the menus: large buttons with an icon above the text,
// the program's icons (SVGs compiled into the program) and the colours of
// the heading band.

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace zelvano {

// One of the program's icons by name ("termine" is ":/zelvano/icons/termine.svg").
QIcon Symbol(const QString& name);

// A large menu button with its icon above the caption.
QToolButton* MenueKnopf(QWidget* parent, const QString& objectName, const QString& text, const QString& symbol);

// The style sheet of a menu window: heading band ("kopf") and menu buttons.
QString MenueStil();

} // namespace zelvano
