#pragma once
// The trip's accounts in the plan window: its invoices with what the cash
// book received for each, its registration confirmations and its cash-book
// entries. The statements here are what the lists of the window open (with
// the parameter :ID_VG); colour marks are written through FarbmarkierungSetzen
// (documents/uebersicht_logik.h).

#include "documents/positionen.h"

#include <QString>

namespace zelvano {

namespace vorgangskontentexte {
inline const QString Hinweis = QStringLiteral("Zuerst Lieferschein in der Liste auswählen und dann entsprechenden Knopf klicken.");
} // namespace vorgangskontentexte

// One row per stored invoice (or registration) of the trip (Status 50 and
// above), with the customer's name and ObjektOrtStr: the caption of the
// plan tab its object lies on (1 to 3, else empty, at most 100 characters).
// The invoices carry besides
//   BezahltLautKasse  the cash-book payments on (Firma, Periode_re, Rechnung_nr),
//                     income minus expense, read grouped for the whole trip
//                     at once (the sum SummeZahlungenErmitteln gives one
//                     invoice), 0 without any;
//   Restbetrag        Rechnungsbetrag - BezahltLautKasse.
// Ordered by company, period and number, newest first.
QString VorgangsbelegeSql(Belegart art);

// The trip's cash-book entries, newest first, with
//   Umsatzsteuer       the tax contained in the amount: income
//                      Einnahme x MwSt / (MwSt + 100), expense its negative
//                      -Ausgabe x MwSt / (MwSt + 100); 0 for a rate of -100
//                      (no amount contains such a tax);
//   Geschaeftsvorfall  the first 200 characters of Buchungstext.
QString VorgangsausgabenSql();

// The payments of every invoice of the trip in one grouped read: rows
// Firma, Periode, Rechnungsnummer, Summe (what the invoice list joins).
QString VorgangszahlungenSql();


} // namespace zelvano
