#pragma once
// Marker values 1 to 8 drawn as one of eight small, distinct symbols
// (shipped SVGs); 0 and anything else draws nothing. Used for the "M"
// columns of the grids and for the marker drop-downs.

#include <QIcon>
#include <QStyledItemDelegate>

class QComboBox;

namespace zelvano {

inline constexpr int kMarkerCount = 8;

// The symbol of a marker value; a null icon for 0 and values out of range.
QIcon markerIcon(int value);
// The symbol drawn into a square of `size` pixels; a null image likewise.
QImage markerImage(int value, int size);

// Fills a drop-down with the entries 0 (no symbol) to 8, the value as item
// data, so that it binds to a marker field.
void fillMarkerCombo(QComboBox* box);

class MarkerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MarkerDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The marker value of a cell (the stored value, not the display text).
    static int markerValue(const QModelIndex& index);
};

} // namespace zelvano
