#pragma once
// Trips, trip types and contingents: the work behind the trip screen and the
// shared functions other screens use for prices and availability.

#include "core/u_funktionen.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

namespace zelvano {

class DataSet;

namespace vorgangtexte {
inline const QString VorgangLoeschenFrage = QStringLiteral("Vorgang wirklich löschen?");
inline const QString VorgangstypLoeschenFrage = QStringLiteral("Vorgangstyp wirklich löschen?");
inline const QString MindestensEinTyp =
    QStringLiteral("mindestens ein Vorgangstyp muß vorhanden sein\r\rdamit Vorgänge angelegt werden können!");
inline const QString KeineVorgangsnummer = QStringLiteral("Neue Vorgangsnummer konnte nicht ermittelt werden!");
inline const QString KeinVorgangGewaehlt = QStringLiteral("kein Vorgang gewählt!");
// Followed by the engine's message; nothing of the copy was kept.
inline const QString KopieFehlgeschlagen = QStringLiteral("Die Kopie wurde nicht erstellt: ");
inline const QString ArtikelBereitsImKontingent = QStringLiteral("Artikel ist bereits im Kontingent dieses Vorgangs.");
} // namespace vorgangtexte

// The stored settings of the trip screen: group and keys in the settings store.
namespace vorgangseinstellungen {
inline const QString Gruppe = QStringLiteral("frm_vorgaenge");
// "ed_sonstiges1.Text" .. "ed_sonstiges5.Text", defaults "Sonstiges  1" (two blanks)
QString BezeichnungSonstiges(int nummer);
QString StandardBezeichnungSonstiges(int nummer);
// Legends of the markers 1 to 4: "ed_markergruen.Text", "ed_markerrot.Text",
// "ed_markergelb.Text", "ed_markerblau.Text", defaults "Markierung 1" .. "Markierung 4"
QString MarkerLegende(int marker);
QString MarkerLegendenFeld(int marker); // the control's name: "ed_markergruen" ..
QString StandardMarkerLegende(int marker);
} // namespace vorgangseinstellungen

// A copy or a new trip could not draw its number.
class VorgangsnummerFehler : public DbError {
public:
    using DbError::DbError;
};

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
// customers on its three plans (KundenLasche1..3, as AnzahlKundenAufLasche
// counts them), in one statement that the list can sort and filter by.
// Parameter :pfirma. Worded for the engine it runs on (both wordings work
// on either engine; each is the faster one where it is used).
QString VorgangslisteSql(Engine engine);
// A data set over the trip list in its connection's wording, whose edits go
// to Vorgaenge (the first "from" of a wording may be that of a count).
void VorgangslisteEinrichten(DataSet& vorgaenge);

// The next trip number: past the highest number any row carries, of a
// trip, a plan object, a contingent row, an assignment, a document position
// or a cash entry (1 when there is none), so that a new trip never takes
// over what a deleted one left behind. Used for new trips and for copies.
int NeueVorgangsnummer();
// Maximum plus one (1 for an empty table).
int NeueVorgangstypnummer();
// The lowest trip type number, or -1 when there is none.
int ErsterVorgangstyp();

// The values of a new trip: its number, the type, visible, no marker, start
// today (date only), every text empty; the list's counts 0.
void NeuenVorgangBelegen(DataSet& vorgaenge, int nummer, int typ, const QDate& heute);

// Copies a trip with its plan objects (status 0) and contingent rows under
// a new number, start date today, visible; all or nothing. Returns the new
// number. Throws VorgangsnummerFehler when no number could be drawn, else
// DbError.
int VorgangKopieren(int quelle);

// Writes the protocol row "Vorgang gelöscht: <nr>", then deletes the trip.
// Plan objects, contingent, assignments and documents stay.
void VorgangLoeschen(int vorgang);

// False (and nothing deleted) when it is the last type; else the protocol
// row "Vorgangstyp gelöscht: <nr>" and the delete.
bool VorgangstypLoeschen(int typ);

// The same on the current row of the screen's tables (the row leaves the
// list without reading it again). A new row that was never saved is only
// discarded; a pending edit is dropped first, so the protocol names the
// stored number.
void VorgangLoeschen(DataSet& vorgaenge);
void VorgangstypLoeschen(DataSet& typen);
// The type table holds at most one stored type: it may not be deleted.
bool LetzterVorgangstyp(DataSet& typen);

// The article picker's hand-over to a trip's contingent ("VK"): a new row
// with ID_VG, Verfuegbar 0, VerfuegbarVorlage 0, Menge1 and Menge2 1,
// DatumZeit now, Tischtyp -17 and Artikel, Name, Preis1 to Preis3,
// Einkaufspreis and MWST from the article. A trip holds each article once:
// false, and the existing row left as it is, when it is already there.
bool KontingentArtikelAufnehmen(int vorgang, const TArtikelDaten& artikel);

// A plan object of type `objekttyp` was created on the trip: each distinct
// article of Artikel1 to Artikel5 of the type that exists in Artikelstamm
// counts one more available (Verfuegbar + 1), or comes into the contingent
// with Verfuegbar 1 and the article's name, prices and VAT group. Only the
// row made for Artikel1 is invoiced with the type (Tischtyp); rows made for
// the others keep -17. Returns the number of articles counted. One statement
// per article, so that objects made at two workstations at once both count.
int KontingentFuerNeuesObjekt(int vorgang, int objekttyp);

} // namespace zelvano
