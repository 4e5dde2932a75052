/*
 * Draws small status markers for the values 1 to kMarkerCount in item views, combo boxes and
 * icons. markerFarbe gives fixed colours for some values of Vorgang and Beleg, drawn as round
 * bullets; other values take an SVG picture from the markers resource, loaded once per value and
 * cached. markerImage, markerIcon and fillMarkerCombo all draw through markerZeichnen.
 * MarkerDelegate paints the same marker centred in a cell and leaves out the cell's text and icon.
 */
#include "platform/markerdelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, once.
static void initMarkerResources() {
    // A static local is initialised only once, so the resource is registered on the first call
    // alone.
    static const bool done = [] {
        Q_INIT_RESOURCE(markers);
        return true;
    }();
    Q_UNUSED(done);
}

namespace zelvano {

namespace {

QSvgRenderer* renderer(int value) {
    // Values out of range return before the resources are touched.
    if (value < 1 || value > kMarkerCount)
        return nullptr;
    initMarkerResources();
    static QHash<int, QSvgRenderer*> cache;
    // operator[] adds an empty slot on first use, which the next line fills. Renderers are
    // parented to qApp and stay for the whole run. A file that fails to load stays cached and is
    // not loaded again.
    QSvgRenderer*& r = cache[value];
    if (!r)
        r = new QSvgRenderer(QStringLiteral(":/zelvano/markers/marker%1.svg").arg(value), qApp);
    return r->isValid() ? r : nullptr;
}

// A filled circle with a darker rim, centred in `target`.
void bulletZeichnen(QPainter* p, const QRectF& target, const QColor& farbe) {
    // For a 12 px target the rim is max(1, 0.75) = 1 px, and the circle is inset by 1.5 px on each
    // side, which leaves 9 px.
    const qreal rand = qMax<qreal>(1.0, target.width() / 16.0);
    const QRectF kreis = target.adjusted(target.width() / 8.0, target.height() / 8.0, -target.width() / 8.0,
                                         -target.height() / 8.0);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(farbe.darker(160), rand));
    p->setBrush(farbe);
    p->drawEllipse(kreis);
    p->restore();
}

// Draws a marker into `target`; false when the value has no picture.
bool markerZeichnen(QPainter* p, const QRectF& target, int value, MarkerArt art) {
    // A colour wins; the SVG is used only when there is none, which is always the case for
    // Allgemein.
    const QColor farbe = markerFarbe(value, art);
    if (farbe.isValid()) {
        bulletZeichnen(p, target, farbe);
        return true;
    }
    QSvgRenderer* r = renderer(value);
    if (!r)
        return false;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    r->render(p, target);
    p->restore();
    return true;
}

bool hatBild(int value, MarkerArt art) { return markerFarbe(value, art).isValid() || renderer(value); }

} // namespace

QColor markerFarbe(int value, MarkerArt art) {
    static const QColor gruen(0x38, 0x8e, 0x3c), rot(0xe5, 0x10, 0x10), gelb(0xfb, 0xd0, 0x2d), blau(0x19, 0x76, 0xd2);
    switch (art) {
    case MarkerArt::Allgemein:
        return {};
    case MarkerArt::Vorgang: {
        static const QColor farben[] = {gruen, rot, gelb, blau};
        // Only 1 to 4 have colours; other values fall back to the SVG in markerZeichnen.
        return value >= 1 && value <= 4 ? farben[value - 1] : QColor();
    }
    case MarkerArt::Beleg: {
        // The reminders grow darker from the first to the third; "not
        // recoverable" is the plain red.
        static const QColor farben[] = {gruen, QColor(0xf4, 0x8f, 0x8f), QColor(0xd0, 0x48, 0x48),
                                        QColor(0x8e, 0x12, 0x12), rot, gelb, blau};
        return value >= 1 && value <= 7 ? farben[value - 1] : QColor();
    }
    }
    return {};
}

QImage markerImage(int value, int size, MarkerArt art) {
    if (!hatBild(value, art) || size <= 0)
        return {};
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage is not cleared, so it is filled with transparent before drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    markerZeichnen(&p, QRectF(0, 0, size, size), value, art);
    return img;
}

QIcon markerIcon(int value, MarkerArt art) {
    if (!hatBild(value, art))
        return {};
    QIcon icon;
    // Sizes 16 and 32 let the icon pick the closer pixmap when it is scaled.
    for (int s : {16, 32})
        icon.addPixmap(QPixmap::fromImage(markerImage(value, s, art)));
    return icon;
}

void fillMarkerCombo(QComboBox* box, MarkerArt art) {
    box->clear();
    // The first item has data 0, the entry for no marker. Values without a picture still get an
    // item, with an empty icon.
    box->addItem(QString(), 0);
    for (int v = 1; v <= kMarkerCount; ++v)
        box->addItem(markerIcon(v, art), QString(), v);
}

MarkerDelegate::MarkerDelegate(QObject* parent, MarkerArt art) : QStyledItemDelegate(parent), m_art(art) {}

int MarkerDelegate::markerValue(const QModelIndex& index) {
    bool ok = false;
    const int v = index.data(Qt::EditRole).toInt(&ok);
    // Data that is not a number becomes 0, which has no picture under any art, so the cell stays
    // empty.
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

    const int wert = markerValue(index);
    if (!hatBild(wert, m_art))
        return;
    // The side is at most 12 and 2 px smaller than the cell's shorter side: a 20×18 cell gives 12
    // and a 10×8 cell gives 6.
    const int side = qMin(12, qMin(opt.rect.width(), opt.rect.height()) - 2);
    if (side <= 0)
        return;
    // In a 20×18 cell at 0,0 the centre is 9,8, so a 12 px marker starts at 3.5,2.5.
    const QRectF target(opt.rect.center().x() - side / 2.0 + 0.5, opt.rect.center().y() - side / 2.0 + 0.5, side, side);
    markerZeichnen(painter, target, wert, m_art);
}

QSize MarkerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    Q_UNUSED(index);
    // The width is fixed at 20 px; the height is the font height plus 4, never below 18.
    return QSize(20, qMax(18, option.fontMetrics.height() + 4));
}

} // namespace zelvano
