#pragma once
// A table model over a DataSet for grids. Rows arrive lazily as the view
// scrolls (canFetchMore/fetchMore); the current row follows the selection
// through the view, not through the model.

#include "platform/dataset.h"

#include <QAbstractTableModel>
#include <functional>

namespace zelvano {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        // Optional text for the display role; default formatting otherwise.
        std::function<QString(const QVariant&)> format;
        Qt::Alignment alignment = {};
    };

    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_ds; }
    // Shows these columns in this order; without it every field is shown.
    void setColumns(const QList<Column>& columns);
    QList<Column> columns() const { return m_columns; }
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Sorting goes to the data set, which reopens in the new order.
    void sort(int column, Qt::SortOrder order) override;

    // An editable model lets the view change stored fields; each changed
    // cell is posted at once through the data set, so the database holds
    // it when the editor closes. A refused post is cancelled and reported
    // through editFailed.
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Default text of a value: dates "dd.MM.yyyy" (with time when it has one),
    // numbers in German notation.
    static QString displayText(const QVariant& value, bool dateField);

signals:
    void editFailed(const QString& message);

private:
    void rebuild();
    DataSet* m_ds;
    QList<Column> m_columns;
    QVector<int> m_fieldOfColumn;
    int m_rows = 0;
    bool m_fetching = false;
    bool m_editable = false;
};

} // namespace zelvano
