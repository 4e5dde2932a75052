#include "platform/markerdelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, once.
static void initMarkerResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(markers);
        return true;
    }();
    Q_UNUSED(done);
}

namespace zelvano {

namespace {

QSvgRenderer* renderer(int value) {
    if (value < 1 || value > kMarkerCount)
        return nullptr;
    initMarkerResources();
    static QHash<int, QSvgRenderer*> cache;
    QSvgRenderer*& r = cache[value];
    if (!r)
        r = new QSvgRenderer(QStringLiteral(":/zelvano/markers/marker%1.svg").arg(value), qApp);
    return r->isValid() ? r : nullptr;
}

} // namespace

QImage markerImage(int value, int size) {
    QSvgRenderer* r = renderer(value);
    if (!r || size <= 0)
        return {};
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    r->render(&p, QRectF(0, 0, size, size));
    return img;
}

QIcon markerIcon(int value) {
    if (!renderer(value))
        return {};
    QIcon icon;
    for (int s : {16, 32})
        icon.addPixmap(QPixmap::fromImage(markerImage(value, s)));
    return icon;
}

void fillMarkerCombo(QComboBox* box) {
    box->clear();
    box->addItem(QString(), 0);
    for (int v = 1; v <= kMarkerCount; ++v)
        box->addItem(markerIcon(v), QString(), v);
}

MarkerDelegate::MarkerDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int MarkerDelegate::markerValue(const QModelIndex& index) {
    bool ok = false;
    const int v = index.data(Qt::EditRole).toInt(&ok);
    return ok ? v : 0;
}

void MarkerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Background and selection as every other cell, but no text.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    QSvgRenderer* r = renderer(markerValue(index));
    if (!r)
        return;
    const int side = qMin(12, qMin(opt.rect.width(), opt.rect.height()) - 2);
    if (side <= 0)
        return;
    const QRectF target(opt.rect.center().x() - side / 2.0 + 0.5, opt.rect.center().y() - side / 2.0 + 0.5, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    r->render(painter, target);
    painter->restore();
}

QSize MarkerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    Q_UNUSED(index);
    return QSize(20, qMax(18, option.fontMetrics.height() + 4));
}

} // namespace zelvano
