#pragma once
// The read-only list of the maintenance screens: a table view over a
// DataSet. A click on a column title sorts by that column ascending, a
// second click on the same title descending (any other click ascending
// again). It has its own filter row (one field per column, a prefix of the
// column's text), a context menu (copy cell or row, filter row on/off,
// clear the column filters), alternating row colours and an optional footer
// row with sums. The current row of the data set follows the selection and
// the selection follows the data set.

#include "platform/betrag.h"
#include "platform/datasetmodel.h"
#include "platform/pendingedit.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace zelvano {

enum class MarkerArt;

// A column that shows amounts right-aligned in that format.
DataSetModel::Column amountColumn(const QString& field, const QString& title);

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_ds; }
    DataSetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    void setColumns(const QList<DataSetModel::Column>& columns);
    // Draws this field's column with the marker symbols (of `art`).
    void setMarkerColumn(const QString& field);
    void setMarkerColumn(const QString& field, MarkerArt art);
    // Widths of the first columns in pixels (0 keeps the default); kept
    // when the data set reopens.
    void setColumnWidths(const QList<int>& widths);

    // Lets the user change cells (double click, F2 or typing); each change
    // is saved at once. Failures arrive as editFailed.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // What the screen saves before the grid moves to another row or
    // reorders (rights checks, its own messages).
    void setSaveHook(SaveHook hook) { m_saveHook = std::move(hook); }

    // A title click: ascending, or descending on the column that is sorted
    // ascending now.
    void sortByTitleClick(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The screen's condition on the rows; the column filters are added with
    // "and". A condition that cannot be applied leaves the list unfiltered
    // and returns false. Nothing is reopened when the condition stays.
    bool applyFilter(const QString& screenFilter);
    QString screenFilter() const { return m_screenFilter; }
    // The condition of the filter row ("" when it is empty).
    QString columnFilter() const;
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    QLineEdit* filterEdit(int column) const;
    // Empties the filter row; with `apply` the list is filtered anew.
    void clearColumnFilters(bool apply = true);

    // Fields whose column shows its sum in a footer row (over every row of
    // the data set's statement and filter); none hides the footer.
    void setSumFields(const QStringList& fields);
    QString footerText(int column) const;
    void updateFooter();

    // The context menu at a point of the view (built anew each time).
    QMenu* createContextMenu(const QPoint& viewportPos);
    void copyCell();
    void copyRow();

signals:
    // A changed cell could not be saved (the engine's message); the row
    // shows its stored values again.
    void editFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewRowChanged(const QModelIndex& current);
    void selectCurrentRow();
    void syncSortFromDataSet();
    void rebuildBars();
    void layoutBars();
    void columnFilterEdited();
    QString combinedFilter() const;
    int barX(int column) const;

    DataSet* m_ds = nullptr;
    DataSetModel* m_model = nullptr;
    QTableView* m_view;
    QWidget* m_filterBar;
    QWidget* m_footer;
    QList<QLineEdit*> m_filterEdits;
    QList<QLabel*> m_footerLabels;
    QStringList m_sumFields;
    QList<int> m_widths;
    QHash<int, QString> m_footerTexts;
    QList<QMetaObject::Connection> m_dsConnections;
    SaveHook m_saveHook;
    QString m_screenFilter;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_syncing = false;
    bool m_editable = false;
};

} // namespace zelvano
