/*
 * Builds the 27 mm page footer band: a thin rule from x 15 to 190, then four rich-text boxes 42 mm
 * wide at a 44 mm pitch (x 15, 59, 103, 147), each filled at print time from its column Fusstext1
 * to Fusstext4.
 */
#include "documents/seitenfuss.h"

#include <QColor>

namespace zelvano {

using namespace report;

Band seitenfussMitFusstexten() {
    Band fuss(QStringLiteral("fuss_seite"), 27);
    fuss.line(QStringLiteral("lin_fuss"), QRectF(15, 0, 175, 0), 0.2);
    for (int i = 0; i < 4; ++i) {
        const QString spalte = QStringLiteral("Fusstext%1").arg(i + 1);
        Element& e = fuss.richText(QStringLiteral("re_fusstext%1").arg(i + 1), QRectF(15 + i * 44, 1.5, 42, 19),
                                   [spalte](const Context& c) { return c.text(spalte); });
        e.autoHeight = false;
        e.font.pointSize = 7;
        e.color = QColor(0x30, 0x30, 0x30);
    }
    fuss.fixedHeight = true;
    return fuss;
}

} // namespace zelvano
