/*
 * Paints a checkable button as a rounded track with a round knob. The knob's side and colours
 * follow the checked, enabled and focus states. The size policy is fixed, and the width is about
 * twice the height.
 */
#include "platform/toggleswitch.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvano {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
    // For example, a font height of 16 gives h = 24 and a 52 × 24 hint.
    const int h = fontMetrics().height() + 8;
    return {h * 2 + 4, h};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = r.height() / 2;
    const QPalette& pal = palette();
    QColor track = isChecked() ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
    if (!isEnabled())
        track = pal.color(QPalette::Disabled, QPalette::Mid);
    // A focused switch gets a darker highlight outline; otherwise the track has no border.
    p.setPen(hasFocus() ? QPen(pal.color(QPalette::Highlight).darker(130), 1.5) : Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(r, radius, radius);
    const qreal d = r.height() - 4;
    // The knob is 4 smaller than the track height and inset by 2, so it sits at the right end when
    // checked and at the left otherwise.
    const qreal x = isChecked() ? r.right() - 2 - d : r.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::Base));
    p.drawEllipse(QRectF(x, r.top() + 2, d, d));
}

} // namespace zelvano
