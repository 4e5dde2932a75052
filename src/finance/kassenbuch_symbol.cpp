/*
 * Draws the mark of a cash-book entry: a filled circle, green with a white plus for income, red
 * with a white minus for an expense. It is drawn either into a standalone pixmap or into a list
 * cell through the delegate. Both paths use symbolMalen, which saves the painter's state and
 * restores it afterwards.
 */
#include "finance/kassenbuch_symbol.h"

#include <QApplication>
#include <QPainter>

namespace zelvano {

namespace {

void symbolMalen(QPainter& p, const QRectF& r, Buchungsart art) {
    const bool ein = art == Buchungsart::Einnahme;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ein ? QColor(0, 150, 0) : QColor(200, 0, 0));
    p.drawEllipse(r);
    // The stroke is a seventh of the circle's width, but never thinner than 1.5.
    QPen strich(Qt::white, qMax(1.5, r.width() / 7.0));
    strich.setCapStyle(Qt::RoundCap);
    p.setPen(strich);
    const QPointF m = r.center();
    const double a = r.width() * 0.27;
    p.drawLine(QPointF(m.x() - a, m.y()), QPointF(m.x() + a, m.y()));
    if (ein)
        p.drawLine(QPointF(m.x(), m.y() - a), QPointF(m.x(), m.y() + a));
    p.restore();
}

} // namespace

QPixmap BuchungsSymbol(Buchungsart art, int groesse) {
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    // The half-pixel inset keeps the antialiased edge inside the pixmap.
    symbolMalen(p, QRectF(0.5, 0.5, groesse - 1.0, groesse - 1.0), art);
    return bild;
}

void BuchungsSymbolDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing the text makes the style draw only the cell's background and selection, and the
    // symbol takes the value's place.
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    const QVariant typ = index.data(Qt::EditRole);
    if (typ.isNull())
        return;
    // At most 14 pixels, with 2 pixels of margin on each side. A 20-pixel cell gives 14, a
    // 10-pixel cell gives 6, and a cell of 4 or less gets no symbol.
    const int g = qMin(14, qMin(option.rect.width(), option.rect.height()) - 4);
    if (g <= 0)
        return;
    const QRectF r(option.rect.center().x() - g / 2.0, option.rect.center().y() - g / 2.0, g, g);
    symbolMalen(*painter, r, typ.toInt() == 1 ? Buchungsart::Einnahme : Buchungsart::Ausgabe);
}

} // namespace zelvano
