#pragma once
// The appointments of the shared calendar (table Schedules): reading the
// days a planner shows, the days of a month that have appointments, and
// every change written at once in its own transaction. Two appointments
// never overlap: the check runs inside the writing transaction, serialised
// between workstations, so a row another workstation placed meanwhile is
// seen.

#include "platform/database.h"
#include "platform/planer_logik.h"

#include <QDate>
#include <QSet>
#include <functional>

namespace zelvano {

namespace termintexte {
inline const QString Ueberschneidung =
    QStringLiteral("Der Termin überschneidet sich mit einem anderen Termin. Termine eines Tages dürfen sich nicht "
                   "überschneiden.");
inline const QString Geloescht =
    QStringLiteral("Der Termin ist nicht mehr vorhanden; er wurde an einem anderen Arbeitsplatz gelöscht.");
inline const QString KeineZeit = QStringLiteral("Der Termin braucht einen Beginn vor seinem Ende.");
inline const QString BetreffZuLang = QStringLiteral("Der Betreff darf höchstens 50 Zeichen lang sein.");
} // namespace termintexte

// A change of an appointment that cannot be saved, with its German message.
class TerminFehler : public Fehler {
public:
    using Fehler::Fehler;
};

// The appointments touching the days from `von` up to (not including)
// `bis`, by start.
QList<PlanerTermin> TermineLesen(Connection& db, const QDate& von, const QDate& bis);
// The days from `von` up to (not including) `bis` that have an appointment
// (one over several days marks each of them).
QSet<QDate> TageMitTerminen(Connection& db, const QDate& von, const QDate& bis);
// One appointment, nothing when there is no row with that key.
std::optional<PlanerTermin> TerminLesen(Connection& db, const QString& schluessel);

// A new appointment for a range: a fresh unique key, the planner's symbol 0,
// rounded outline, the default colour, no text.
PlanerTermin NeuerTermin(const QDateTime& start, const QDateTime& ende);
// Writes a new appointment; refused (TerminFehler) when it overlaps another.
void TerminAnlegen(Connection& db, const PlanerTermin& t);
// Changes a stored appointment as it stands in the database now: `aendern`
// gets the row and changes it; all its fields are written back. A change of
// its times is refused when the appointment would overlap another, a row
// deleted meanwhile gives TerminFehler. Returns the row as written.
PlanerTermin TerminAendern(Connection& db, const QString& schluessel, const std::function<void(PlanerTermin&)>& aendern);
void TerminLoeschen(Connection& db, const QString& schluessel);

} // namespace zelvano
