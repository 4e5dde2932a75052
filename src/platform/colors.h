#pragma once
// Colours are stored as the integer 0x00BBGGRR, or as a system colour
// 0x80000000 + n (n a system colour index such as 15, the button face).
// Columns hold them as signed 32-bit integers; they become QColor only at
// the edge, where they are drawn.

#include <QColor>
#include <QString>

namespace zelvano {

// The QColor of a stored value; system colours come from the application's
// palette. An unknown system colour index gives an invalid QColor.
QColor farbeAusWert(qint64 wert);
// The stored value of a colour (always 0x00BBGGRR).
qint32 wertAusFarbe(const QColor& farbe);
// A stored value typed as text: decimal ("-2147483633", "16711680") or
// hexadecimal ("$00FF0000", "0x8000000F"). False when it is neither.
bool wertAusText(const QString& text, qint32* wert);

} // namespace zelvano
