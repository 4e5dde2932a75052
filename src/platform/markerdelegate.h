#pragma once
// Marker values 1 to 8 drawn as one of eight small, distinct symbols
// (shipped SVGs: red, orange, yellow, green, blue, purple, black, teal);
// 0 and anything else draws nothing. Used for the "M" columns of the grids
// and for the marker drop-downs. Trips and documents name their markers by
// colour (the legends "ed_markergruen" ...): their values are drawn as
// bullets of those colours.

#include <QIcon>
#include <QStyledItemDelegate>

class QComboBox;

namespace zelvano {

inline constexpr int kMarkerCount = 8;

// Which meaning a marker value has.
enum class MarkerArt {
    Allgemein, // the eight symbols
    Vorgang,   // trips: 1 green, 2 red, 3 yellow, 4 blue; 5 to 8 the symbols
    Beleg,     // documents: 1 green, 2 to 4 shades of red (reminders 1 to 3),
               // 5 red, 6 yellow, 7 blue; 8 the symbol
};

// The colour of a bullet marker; invalid where the value is drawn as a
// symbol (or not at all).
QColor markerFarbe(int value, MarkerArt art);

// The symbol of a marker value; a null icon for 0 and values out of range.
QIcon markerIcon(int value, MarkerArt art = MarkerArt::Allgemein);
// The symbol drawn into a square of `size` pixels; a null image likewise.
QImage markerImage(int value, int size, MarkerArt art = MarkerArt::Allgemein);

// Fills a drop-down with the entries 0 (no symbol) to 8, the value as item
// data, so that it binds to a marker field.
void fillMarkerCombo(QComboBox* box, MarkerArt art = MarkerArt::Allgemein);

class MarkerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MarkerDelegate(QObject* parent = nullptr, MarkerArt art = MarkerArt::Allgemein);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The marker value of a cell (the stored value, not the display text).
    static int markerValue(const QModelIndex& index);

private:
    MarkerArt m_art;
};

} // namespace zelvano
