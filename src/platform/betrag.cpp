/*
 * Formats numbers and amounts the German way: comma as decimal separator, fixed decimals, rounded
 * first. formatBetrag and the variant and currency forms all go through formatZahl.
 */
#include "platform/betrag.h"

#include <QLocale>
#include <cmath>

namespace zelvano {

QString formatZahl(double wert, int nachkommastellen) {
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    const double faktor = std::pow(10.0, nachkommastellen);
    // Rounding to the wanted decimals happens here, not in QLocale; 1234.5 with two decimals
    // becomes "1.234,50".
    double gerundet = std::round(wert * faktor) / faktor;
    if (gerundet == 0)
        gerundet = 0; // no "-0,00"
    return deutsch.toString(gerundet, 'f', nachkommastellen);
}

QString formatBetrag(double betrag) { return formatZahl(betrag, 2); }

QString formatBetragWert(const QVariant& wert) {
    // Invalid and null values give empty text; values that cannot be read as numbers are shown as
    // their own text.
    if (!wert.isValid() || wert.isNull())
        return {};
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? formatBetrag(d) : wert.toString();
}

QString formatBetragWaehrung(double betrag, const QString& waehrung) {
    // The currency follows after one space, for example "12,50 EUR".
    return formatBetrag(betrag) + u' ' + waehrung;
}

} // namespace zelvano
