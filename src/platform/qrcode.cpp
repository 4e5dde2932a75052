/*
 * Turns bytes into a printable QR picture. libqrencode encodes the data in byte mode at the chosen
 * correction level and picks the smallest fitting version. Each module becomes one grayscale
 * pixel, black when dark, inside a white border of kRuhezone modules.
 */
#include "platform/qrcode.h"

#include <qrencode.h>

#include <memory>

namespace zelvano {

namespace {

constexpr int kRuhezone = 4; // modules of white around the symbol

// Maps the program's correction levels onto libqrencode's. The return after the switch is reached
// only for a value outside the four enumerators.
QRecLevel stufe(QrFehlerkorrektur k) {
    switch (k) {
    case QrFehlerkorrektur::L:
        return QR_ECLEVEL_L;
    case QrFehlerkorrektur::M:
        return QR_ECLEVEL_M;
    case QrFehlerkorrektur::Q:
        return QR_ECLEVEL_Q;
    case QrFehlerkorrektur::H:
        return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

} // namespace

QImage QrCodeBild(const QByteArray& daten, QrFehlerkorrektur korrektur) {
    if (daten.isEmpty())
        return {};
    // The unique_ptr hands the result to QRcode_free on every return path. Version 0 lets the
    // library choose the smallest version that holds the data.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(daten.size()), reinterpret_cast<const unsigned char*>(daten.constData()), 0,
                          stufe(korrektur)),
        QRcode_free);
    if (!code)
        return {}; // too long for the largest version
    const int n = code->width;
    // A 21-module symbol gives a 29 by 29 picture: 21 plus 4 white modules on each side.
    QImage bild(n + 2 * kRuhezone, n + 2 * kRuhezone, QImage::Format_Grayscale8);
    bild.fill(255);
    for (int y = 0; y < n; ++y) {
        uchar* zeile = bild.scanLine(y + kRuhezone) + kRuhezone;
        // The library stores width × width bytes row by row, and only bit 0 decides dark or light.
        const unsigned char* module = code->data + static_cast<size_t>(y) * n;
        for (int x = 0; x < n; ++x)
            if (module[x] & 1) // bit 0: dark module
                zeile[x] = 0;
    }
    return bild;
}

} // namespace zelvano
