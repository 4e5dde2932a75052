#pragma once
// The symbols of income and expense rows: a green circle with a plus and a
// red circle with a minus, in the list's "M" column and in the legend.

#include "finance/kassenbuch_logik.h"

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zelvano {

QPixmap BuchungsSymbol(Buchungsart art, int groesse);

// Draws the "M" column: `Typ` 1 as the income symbol, 0 as the expense one.
class BuchungsSymbolDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zelvano
