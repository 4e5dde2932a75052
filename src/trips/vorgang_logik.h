#pragma once
// Trips, trip types and contingents: the work behind the trip screen and the
// shared functions other screens use for prices and availability.

#include <QString>

namespace zelvano {

// The trip's prices of an article.
struct TPreisDaten {
    double Preis1 = 0, Preis2 = 0, Preis3 = 0;
};

// The prices of the trip's contingent row for the article; without such a
// row the article's own prices; all 0 for an unknown article.
TPreisDaten PreisDatenLesen(const QString& artikel, int vorgang);

// Lowers the available quantity of the trip's contingent row by `menge` (a
// negative quantity gives availability back; it may become negative).
// False when the trip holds no such article. One statement, so that two
// workstations invoicing at once never lose a change.
bool KontingentVerringern(int vorgang, const QString& artikel, double menge);

// The number of customers assigned to objects on one plan of a trip.
int AnzahlKundenAufLasche(int firma, int vorgang, int ort);

// The trip list: every trip with its type's name (VorgangstypSTR) and the
// customers on its three plans (KundenLasche1..3), counted in one statement.
// Parameter :pfirma.
QString VorgangslisteSql();

// Maximum plus one (1 for an empty table).
int NeueVorgangsnummer();
int NeueVorgangstypnummer();
// The lowest trip type number, or -1 when there is none.
int ErsterVorgangstyp();

// Copies a trip with its plan objects (status 0) and contingent rows under
// a new number, start date today, visible; all or nothing. Returns the new
// number. Throws DbError.
int VorgangKopieren(int quelle);

// Writes the protocol row "Vorgang gelöscht: <nr>", then deletes the trip.
// Plan objects, contingent, assignments and documents stay.
void VorgangLoeschen(int vorgang);

// False (and nothing deleted) when it is the last type; else the protocol
// row "Vorgangstyp gelöscht: <nr>" and the delete.
bool VorgangstypLoeschen(int typ);

} // namespace zelvano
