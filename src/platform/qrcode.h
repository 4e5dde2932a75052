#pragma once
// QR codes for printing: the symbol as a picture of one pixel per module,
// black on white, with the quiet zone of four modules around it that a
// scanner needs. The report layer paints such a picture square by square
// (Element::sharpPixels), so it stays crisp at any resolution.

#include <QByteArray>
#include <QImage>

namespace zelvano {

enum class QrFehlerkorrektur { L, M, Q, H };

// The symbol of `daten` taken as bytes (byte mode, so UTF-8 text keeps its
// bytes), in the smallest version that holds them. A null image when
// `daten` is empty or too long for any version.
QImage QrCodeBild(const QByteArray& daten, QrFehlerkorrektur korrektur = QrFehlerkorrektur::M);

} // namespace zelvano
