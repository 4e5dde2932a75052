#pragma once
// What a menu button opens. The code that builds the long-lived screens
// registers one opener per button; an opener shows its screen modally and
// returns when the screen has been closed. A button without an opener is not
// shown at all: a screen that is not part of the program yet has no button.

#include <functional>

class QWidget;

namespace zelvano {

using Oeffner = std::function<void(QWidget* parent)>;

} // namespace zelvano
