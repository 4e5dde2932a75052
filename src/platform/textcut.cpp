#include "platform/textcut.h"

#include <QTextBoundaryFinder>

namespace zelvano {

QString cutToWidth(const QString& text, qsizetype width) {
    // UTF-16 units are never fewer than code points.
    if (text.size() <= width)
        return text;
    if (width <= 0)
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;       // the last grapheme end that still fits
    qsizetype codePoints = 0;
    qsizetype from = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        for (qsizetype i = from; i < end; ++i)
            if (!text.at(i).isLowSurrogate())
                ++codePoints;
        if (codePoints > width)
            break;
        cut = end;
        from = end;
    }
    return text.left(cut);
}

} // namespace zelvano
