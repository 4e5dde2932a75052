#pragma once
// The one way amounts and other decimal numbers are written for people:
// German notation with thousands separators (",0.00;-,0.00"), rounded half
// away from zero, never "-0,00". Grids, reports, exports and fields use it.

#include <QString>
#include <QVariant>

namespace zelvano {

// 1234.5 with 2 decimals: "1.234,50"; -1234.5: "-1.234,50".
QString formatZahl(double wert, int nachkommastellen);
// An amount with two decimals.
QString formatBetrag(double betrag);
// The same for a cell value; an empty cell stays empty, a text that is no
// number stays as it is.
QString formatBetragWert(const QVariant& wert);
// An amount followed by its currency: "1.234,50 €".
QString formatBetragWaehrung(double betrag, const QString& waehrung = QStringLiteral("€"));

} // namespace zelvano
