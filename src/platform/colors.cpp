#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace zelvano {

namespace {
QColor systemfarbe(int index) {
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 1: // desktop
    case 12: // application workspace
        return p.color(QPalette::Dark);
    case 2: // active caption
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 3: // inactive caption
    case 16: // button shadow
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 4: // menu
    case 15: // button face
    case 0: // scroll bar
    case 10: // active border
    case 11: // inactive border
        return p.color(QPalette::Button);
    case 5: // window
        return p.color(QPalette::Base);
    case 6: // window frame
    case 21: // 3D dark shadow
        return p.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
    case 18: // button text
    case 9: // caption text
    case 19: // inactive caption text
        return p.color(QPalette::WindowText);
    case 14: // highlighted text
        return p.color(QPalette::HighlightedText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    default:
        return {};
    }
}
} // namespace

QColor farbeAusWert(qint64 wert) {
    const quint32 v = static_cast<quint32>(wert);
    if (v & 0x80000000u)
        return systemfarbe(static_cast<int>(v & 0xFFu));
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

qint32 wertAusFarbe(const QColor& farbe) {
    return static_cast<qint32>(static_cast<quint32>(farbe.red()) | (static_cast<quint32>(farbe.green()) << 8) |
                               (static_cast<quint32>(farbe.blue()) << 16));
}

bool wertAusText(const QString& text, qint32* wert) {
    QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL)
        return false;
    if (wert)
        *wert = static_cast<qint32>(static_cast<quint32>(v));
    return true;
}

} // namespace zelvano
