#pragma once
// The work behind the overviews of stored invoices and registrations: the
// list statement with the payment state of each invoice, the date the list
// starts at, colour marks on a whole document and the cancellation of an
// invoice.
//
// The payment state is never stored in the document: the list sums the
// cash-book entries carrying the invoice's period and number. It reads them
// for all listed invoices at once, grouped in one subquery joined to the
// list, so that opening a long list costs one statement, not one per line.

#include "documents/positionen.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zelvano {

namespace uebersichtstexte {
inline const QString StornoFrage = QStringLiteral("Storno-Generierung starten?");
inline const QString StornoAbgeschlossen = QStringLiteral("Stornogenerierung abgeschlossen.");
inline const QString StornoHinweis = QStringLiteral("Storno von Rechnung Nr. ");
inline const QString StornoProtokoll = QStringLiteral("Fehler Rechnungsstorno: ");
inline const QString TransaktionZurueckgesetzt = QStringLiteral("Transaktion wurde zurückgesetzt!Fehler ");
inline const QString NummerGescheitert = QStringLiteral("Rechnungsnummer ermitteln gescheitert!");
inline const QString RechnungPdfAbgelegt = QStringLiteral("PDF wurde im Ordner abgelegt ");
QString AnmeldungPdfAbgelegt(const QString& ordner); // "PDf Anmeldebestätigung im Ordner <ordner> erstellt!"
inline const QString BelegNichtMehrVorhanden =
    QStringLiteral("Der Beleg wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Die Liste wird neu gelesen.");
inline const QString StornoBelegFehlt = QStringLiteral("Rechnung konnte nicht gefunden werden!");
} // namespace uebersichtstexte

// The overview's statement (parameters :pfirma and :pdatum): one line per
// document and VAT group, only documents whose customer and trip exist,
// newest number first. Beside the stored columns each line carries
// Kundenname (the customer's name, the walk-in name for customer 0),
// BezahltLautKasse (the invoice's cash-book entries, income minus expense)
// and Restbetrag (amount minus paid); a registration has neither of the
// last two (NULL).
QString UebersichtSql(Belegart art);

// The first document date the list shows: every document (30 December
// 1899) or those of the last 180 days before `heute`.
QDateTime BelegUebersichtAbDatum(bool alle, const QDate& heute);

// Sets the colour mark of every row of the document in one transaction.
// Returns the number of rows marked: 0 when the document no longer exists.
int FarbmarkierungSetzen(const TBelegSchluessel& beleg, int wert);

// Cancels an invoice: a new invoice in the invoice's own period with the
// next number (drawn under the series lock), its rows copies of the
// invoice's rows with quantities, amounts and VAT negated, dated today,
// status 52 and the note "Storno von Rechnung Nr. <n>". The invoice itself
// stays as it is. One transaction; on failure it is rolled back, the
// protocol row "Fehler Rechnungsstorno: ..." is written and a BelegFehler
// with "Transaktion wurde zurückgesetzt!Fehler ..." is thrown. Returns the
// cancellation's number.
int StornoErzeugen(const TBelegSchluessel& rechnung, const QDate& heute);

} // namespace zelvano
