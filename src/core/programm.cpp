#include "core/programm.h"

#include "core/sitzung.h"
#include "core/u_funktionen.h"
#include "platform/fehler.h"
#include "platform/seams.h"

#include <exception>

namespace zelvano {

TProgramm::TProgramm(int& argc, char** argv) : QApplication(argc, argv) {}

bool TProgramm::notify(QObject* empfaenger, QEvent* ereignis) {
    // Qt's event loop cannot carry an exception through: past this point it
    // would end the program.
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const Fehler& f) {
        UnbehandeltenFehlerMelden(f.message());
    } catch (const std::exception& e) {
        UnbehandeltenFehlerMelden(QString::fromUtf8(e.what()));
    } catch (...) {
        UnbehandeltenFehlerMelden(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

void UnbehandeltenFehlerMelden(const QString& text) {
    // The protocol first: the box waits for the user.
    Protokoll(QStringLiteral("Unbehandelter Fehler: ") + text);
    try {
        seam::error(QStringLiteral("Der Vorgang wurde abgebrochen:\r\r") + text, QApplication::activeWindow());
    } catch (...) {
        // Nothing more can be told to anyone.
    }
}

} // namespace zelvano
