#pragma once
// The program's help: German HTML pages compiled into the program, shown in
// the help window at a numeric topic. Every "HILFE" button goes through
// HilfeZeigen, so tests see the requested topic through the seam.

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

namespace zelvano {

// The topics of the help pages.
namespace hilfethema {
inline constexpr int Termine = 1000;      // appointments and customer letters
inline constexpr int Hauptfenster = 2000; // main window, start and login
inline constexpr int Vorgaenge = 3000;    // trips, plans and bookings
inline constexpr int Einstellungen = 4000;
inline constexpr int Stammdaten = 5000;   // articles, customers, employees
inline constexpr int Belege = 6000;       // invoices and registrations
inline constexpr int Kassenbuch = 7000;
} // namespace hilfethema

// Shows the help at a topic (through the seam).
void HilfeZeigen(int thema, QWidget* parent = nullptr);
// Lets a "HILFE" button show its topic.
void HilfeAnbinden(QAbstractButton* knopf, int thema);

// The page of a topic inside the program ("qrc:/help/2000.html"); the index
// page for 0.
QString HilfeSeite(int thema);
// Every topic that has a page.
QList<int> HilfeThemen();

// Makes the compiled-in help pages and icons available (safe to call often).
void RessourcenLaden();
// Lets the desktop seam show help in the help window (program start).
void HilfeEinrichten();
// Closes the help window (program end).
void HilfeFreigeben();

} // namespace zelvano
