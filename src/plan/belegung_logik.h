#pragma once
// Customers booked onto plan objects: one row of KundenZuVorgangsObjekt per
// customer on one object (company, trip, tab, object number, customer). The
// same customer may sit on any number of objects; on one object only once.
// No widgets: the tab "Belegung" of the plan window and the booking dialog
// build on these functions.

#include <QString>

namespace zelvano {

// One assignment. -1 stands for "not set" in Rechnungsempfaenger and
// Vermittler.
struct TZuordnung {
    int Firma = 0;
    int ID_VG = 0;
    int Ort = 0;
    int Tischnummer = 0;
    int Kunde = -1;
    int Rechnungsempfaenger = -1;
    int Vermittler = -1;
};

// Whether the customer is already on that object (company, trip, tab,
// object number, customer).
bool ZuordnungVorhanden(const TZuordnung& z);

// Adds the assignment as given. False (and nothing written) when the
// customer is already on the object. Throws DbError.
bool ZuordnungHinzufuegen(const TZuordnung& z);

// What the booking dialog writes after saving a customer: adds the
// assignment or sets bill recipient and intermediary of the existing one.
// A bill recipient of -1 becomes the customer's own number. Throws DbError.
void ZuordnungSchreiben(TZuordnung z);

// Removes the customer from the object. Returns the rows removed (0 when
// another workstation removed it meanwhile). Throws DbError.
int ZuordnungLoeschen(int firma, int idVg, int ort, int kunde, int tischnummer);

// The number of a stored invoice of the customer in the trip (positions
// with Rechnung_nr <> 0 and Status >= 50), the lowest period and number
// first; 0 when there is none.
int RechnungZumKundenImVorgang(int firma, int idVg, int kunde);

// The question asked before removing a customer who has such an invoice:
// "Es existiert eine Rechnung mit Nr <n> zum Kunden", two line breaks,
// "Kunde wirklich entfernen?".
QString RechnungVorhandenFrage(int rechnungNr);

// The automatic red status, on the database: when the object (trip, tab,
// number) exists, has status 0, its type has BeiXKundenAufRot set and at
// least AnzahlRotKunden customers of the company sit on it, its Status
// becomes 3. True when it was set now. Never turns an object back.
// Throws PlanFehler "Objekt kann nicht gefunden werden!" when the row
// vanished between reading and writing, DbError on a database failure.
bool ObjektRotPruefenDaten(int firma, int idVg, int ort, int tischnummer);

} // namespace zelvano
