#pragma once
// The application object of the running program. Its notify() is the last
// guard of every handler: a failure that a handler let through does not end
// the program; the user reads its German message and the protocol keeps a
// row of it.

#include <QApplication>

namespace zelvano {

class TProgramm : public QApplication {
public:
    TProgramm(int& argc, char** argv);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// What the guard does with a failure that escaped a handler: shows `text`
// over the active window and appends the protocol row
// "Unbehandelter Fehler: <text>". Never throws.
void UnbehandeltenFehlerMelden(const QString& text);

} // namespace zelvano
