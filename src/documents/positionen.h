#pragma once
// Document positions and number series. A document is the set of rows of
// Artikelpositionen sharing company, period and number; there is no header
// table. Invoices ("RE") are numbered per company and invoice period,
// registration confirmations ("AN") per company and registration period.
// The preview copies rows into ArtikelpositionenVorschau, and the workstation
// keeps the positions being typed in its local Artikelpositionen.
//
// Numbers and row ids are the current maximum plus one. Drawn inside a
// writing transaction they are serialised between workstations (SQLite: the
// immediate transaction; PostgreSQL: an advisory lock held to the commit),
// and unique indexes on the document key stop any duplicate that slips by.

#include "platform/fehler.h"

#include <QList>
#include <QString>

namespace zelvano {

class DataSet;

enum class Belegart { Rechnung, Anmeldung };

// One stored document: company, kind, period and number (for
// registrations Periode_an and Angebot_nr).
struct TBelegSchluessel {
    int firma = 0;
    Belegart art = Belegart::Rechnung;
    int periode = 0;
    int nummer = 0;
};

// "RE" / "AN": the code the report shows in its hidden label and branches on.
QString BelegartKuerzel(Belegart art);
// "RECHNUNG" / "ANMELDUNG" in the column Identifikation.
QString BelegIdentifikation(Belegart art);

// Row states (Status).
namespace Positionsstatus {
constexpr int Beleg = 50;     // a stored invoice or registration
constexpr int Storno = 52;    // a cancellation
constexpr int Vorschau = -1;  // a preview row
} // namespace Positionsstatus

inline const QString kKeineZahlung = QStringLiteral("Keine Zahlung");

// A document operation failed.
class BelegFehler : public Fehler {
public:
    explicit BelegFehler(const QString& message) : Fehler(message) {}
};

// Colour marks of the overviews: the values offered for a kind (invoices 0
// to 7, registrations 0, 1 and 5), their default labels, and the labels as
// the user named them (kept in the settings store, group "Tfrm_rechnungen",
// invoice keys "ed_markerneutral_Text", "ed_markergruen_Text" ...).
QList<int> FarbmarkierungWerte(Belegart art);
QString FarbmarkierungStandardtext(Belegart art, int wert);
QString FarbmarkierungText(Belegart art, int wert);
void FarbmarkierungTextSetzen(Belegart art, int wert, const QString& text);

// The next free invoice number of the company and period (highest plus one,
// 1 for an empty period); -1 when the query gives no row. Inside a write
// transaction the series stays locked for other workstations until the
// commit; `sperren` false only reads it (a preview that shows the number
// without storing it must not hold up the others' saves).
int LetzteRechnungsnummer(int firma, int periode, bool sperren = true);
// The same for registrations.
int LetzteAngebotsnummer(int firma, int periode, bool sperren = true);
// The next row id of Artikelpositionen, ArtikelpositionenVorschau and of
// the local Artikelpositionen (1 for an empty table; -1 without a row).
int NeueIdArtikelpositionen();
int NeueIdArtikelpositionenVorschau();
int NeueIdArtikelpositionenLokal();

// Opens a gap in the local ids right behind `aktuellePosition`: every higher
// id goes up by one, highest first, so that no two rows ever share an id.
// The caller then inserts the new row with aktuellePosition + 1.
void LueckeFuerPositionLokal(int aktuellePosition);

// price x quantity x (100 - discount) / 100, rounded to the cent.
double PositionsBetrag(double preis, double menge, double rabatt);
// The amount of the current row of the open local table; 0 when it is not open.
double PositionsbetragBerechnen(const DataSet* lokaleTabelle);

// A local row with an article code must name an existing article; throws
// BelegFehler with "Position kann nicht abgespeichert werde!Artikel existiert
// nicht." otherwise. A blank code is fine (such rows are skipped on save).
void LokalePositionPruefen(const DataSet& lokaleTabelle);
// Installs that check as the table's beforePost hook: the row is not stored
// and the screen shows the message of the BelegFehler.
void LokalePositionenPruefungEinrichten(DataSet& lokaleTabelle);

} // namespace zelvano
