#pragma once
// The program's own failures. Everything the program raises itself (a
// database statement, a text that is no number, a document that cannot be
// stored, a printer or file that cannot be used) is a Fehler carrying the
// German message the user sees. A handler runs its work through abfangen():
// one place that turns such a failure into an error box over its screen.

#include <QString>
#include <stdexcept>
#include <utility>

class QWidget;

namespace zelvano {

class Fehler : public std::runtime_error {
public:
    explicit Fehler(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    // The German text for message boxes and protocol rows.
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Shows a failure's message as an error box over `fenster` (through the
// message seam, so tests read it).
void FehlerZeigen(const Fehler& f, QWidget* fenster);

// Runs one handler's work. A Fehler ends the work with its message shown
// over `fenster`; returns whether the work ran through.
template <typename Arbeit>
bool abfangen(QWidget* fenster, Arbeit&& arbeit) {
    try {
        std::forward<Arbeit>(arbeit)();
        return true;
    } catch (const Fehler& f) {
        FehlerZeigen(f, fenster);
        return false;
    }
}

} // namespace zelvano
