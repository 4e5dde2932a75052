#pragma once
// What the booking dialog of a plan object does on the database, without
// widgets: the statements of its lists, the positions a booking hands to
// document entry, the duplicate check of a new customer and removing a
// customer from the object and the customer master.

#include "core/u_funktionen.h"
#include "documents/erfassung_logik.h"
#include "plan/belegung_logik.h"

#include <QList>
#include <QString>
#include <optional>

namespace zelvano {

namespace objektbuchungstexte {
inline const QString Titel = QStringLiteral("Objektbuchungen");
// The heading above the object's customers, followed by the object number.
inline const QString Ueberschrift = QStringLiteral("Kunden zu Objekt Nr.: ");
inline const QString KeinRechnungsempfaenger = QStringLiteral("kein Rechnungsempfänger");
inline const QString KeinVermittler = QStringLiteral("kein Vermittler");
inline const QString KundeDoppelt =
    QStringLiteral("Kunde mit diesen Namen und Adresse existiert bereit!\r\rKundenanlage abbrechen?");
inline const QString KundeEntfernen = QStringLiteral(
    "Kunde wirklich aus dem Kundenstamm entfernen?\r\rSonst bitte in der Tischverwaltung/Belegung löschen!");
// A second hand-over to document entry while the first one's positions
// are still being entered there.
inline const QString BelegVerwerfen = QStringLiteral(
    "Im Belegformular werden noch Positionen erfasst, die nicht gespeichert sind.\r\rDiese verwerfen und den "
    "Beleg neu übernehmen?");
// Closing the dialog while document entry opened from it holds such
// positions (it is a window of the dialog and closes with it).
inline const QString BelegSchliessen = QStringLiteral(
    "Im Belegformular werden noch Positionen erfasst, die nicht gespeichert sind.\r\rBelegformular trotzdem "
    "schließen?");
// A number in "Rechn.empf." or "Vermittler" that is no customer number.
QString KeineKundennummer(const QString& feld);
// A bill recipient or intermediary that is not (or no longer) in the
// customer master.
QString KundeFehlt(const QString& feld, int kunde);
// An invoice for a bill recipient who was removed from the customer master.
QString RechnungsempfaengerFehlt(int kunde);
} // namespace objektbuchungstexte

namespace objektbuchungssql {
// The customers on one object (:pfirma, :pID_VG, :pOrt, :pTischnummer),
// with bill recipient, intermediary and tab (OrtLasche) of the assignment.
extern const QString kunden;
// One customer of the company (:pfirma, :pKunde).
extern const QString kunde;
// The articles of a booking: per assignment of the trip whose bill
// recipient is :pKunde, the contingent rows of the assigned object's type.
extern const QString artikel;
// The customer's registrations and invoices in the trip, one row per
// document (:pfirma, :pID_VG, :pKunde); the lists show them newest first
// (anmeldungenSortierung, rechnungenSortierung).
extern const QString anmeldungen;
extern const QString rechnungen;
inline const QString anmeldungenSortierung = QStringLiteral("Periode_an desc, Angebot_nr desc");
inline const QString rechnungenSortierung = QStringLiteral("Periode_re desc, Rechnung_nr desc");
} // namespace objektbuchungssql

// The "Kunde: " text of an invoice position for a seat whose customer is
// not the bill recipient: the number padded with blanks to 10 characters,
// the name, "   Strasse: " and the street, at most 200 characters.
QString KundeZeile(int kunde, const QString& name, const QString& strasse);

// The article name of an invoice position: the article's name, a blank and
// the seat number, trimmed; at most 50 characters, the seat number kept.
QString ArtikelNameMitObjekt(const QString& name, int tischnummer);

// The positions of a booking for document entry, read for the bill
// recipient `rechnungsempfaenger`: one per booked object and contingent
// article of its type whose article still exists. An invoice (`rechnung`)
// names the seat in each article name and, when the dialog's assignment
// (`kundeDerZuordnung`) is not the bill recipient himself, carries the
// "Kunde: " text of the customer on that seat. Throws DbError.
QList<TLokalePosition> BuchungsPositionen(int firma, int idVg, int rechnungsempfaenger, int kundeDerZuordnung,
                                          bool rechnung);

// Whether an existing customer equals a new one: name, street and
// postcode, each trimmed and joined with single blanks, are the same.
bool GleicheAdresse(const TKundenDaten& vorhanden, const QString& name, const QString& strasse, const QString& plz);

// A customer number typed into "Rechn.empf." or "Vermittler": a whole
// number, -1 for none; empty when the text is none.
std::optional<int> KundennummerFeld(const QString& text);

} // namespace zelvano
