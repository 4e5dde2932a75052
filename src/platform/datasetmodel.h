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

    // Default text of a value: dates "dd.MM.yyyy" (with time when it has one),
    // numbers in German notation.
    static QString displayText(const QVariant& value, bool dateField);

private:
    void rebuild();
    DataSet* m_ds;
    QList<Column> m_columns;
    QVector<int> m_fieldOfColumn;
    int m_rows = 0;
    bool m_fetching = false;
};

} // namespace zelvano
