/*
 * DataSetModel mirrors a DataSet as a flat table for views. The constructor connects the data
 * set's signals: opening, closing and a jump rebuild the whole model, while fetched, inserted,
 * removed and changed rows are reported to the views row by row. m_fieldOfColumn maps each view
 * column to a field index of the data set, and m_rows counts the rows the views know; data, flags
 * and setData read through both. An edit goes back through the data set: setData makes the row
 * current, sets the field and posts at once. m_fetching keeps a view from starting a second fetch
 * while the rows of one are being inserted.
 */
#include "platform/datasetmodel.h"

#include <QLocale>

namespace zelvano {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_ds(dataSet) {
    connect(m_ds, &DataSet::opened, this, [this] { rebuild(); });
    connect(m_ds, &DataSet::closed, this, [this] { rebuild(); });
    connect(m_ds, &DataSet::rowsReset, this, [this] { rebuild(); });
    connect(m_ds, &DataSet::rowsFetched, this, [this](int first, int last) {
        // Only rows that continue right after the last known row can be inserted as a range; with
        // m_rows at 256, rows 256..511 are inserted, while rows starting anywhere else mean the
        // list was placed anew and the model is rebuilt.
        if (first != m_rows)
            return rebuild();
        // Saved and restored rather than cleared, so a fetch started by fetchMore stays marked
        // until fetchMore itself ends.
        const bool wasFetching = m_fetching;
        m_fetching = true;
        beginInsertRows({}, first, last);
        m_rows = last + 1;
        endInsertRows();
        m_fetching = wasFetching;
    });
    connect(m_ds, &DataSet::rowInserted, this, [this](int at) {
        beginInsertRows({}, at, at);
        ++m_rows;
        endInsertRows();
    });
    connect(m_ds, &DataSet::rowRemoved, this, [this](int at) {
        beginRemoveRows({}, at, at);
        --m_rows;
        endRemoveRows();
    });
    connect(m_ds, &DataSet::rowChanged, this, [this](int row) {
        // Skips a row the views do not know yet, and a model without columns, where columnCount()
        // - 1 would give column -1.
        if (row >= 0 && row < m_rows && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    rebuild();
}

void DataSetModel::setColumns(const QList<Column>& columns) {
    m_columns = columns;
    rebuild();
}

// With no column list every field becomes a column; a listed field the data set lacks maps to -1,
// and data returns nothing for it. A closed data set leaves no rows and no columns.
void DataSetModel::rebuild() {
    const bool wasFetching = m_fetching;
    m_fetching = true;
    beginResetModel();
    m_fieldOfColumn.clear();
    if (m_ds->isOpen()) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < m_ds->fieldNames().size(); ++i)
                m_fieldOfColumn << i;
        } else {
            for (const Column& c : m_columns)
                m_fieldOfColumn << m_ds->fieldIndex(c.field);
        }
        // Only the rows read so far; the rest arrive through fetchMore as the view scrolls.
        m_rows = m_ds->fetchedCount();
    } else {
        m_rows = 0;
    }
    endResetModel();
    m_fetching = wasFetching;
}

int DataSetModel::fieldOfColumn(int column) const { return m_fieldOfColumn.value(column, -1); }

int DataSetModel::columnOfField(const QString& field) const {
    const int f = m_ds->fieldIndex(field);
    // -1 both for an unknown field and for a field that has no column.
    return f < 0 ? -1 : static_cast<int>(m_fieldOfColumn.indexOf(f));
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fieldOfColumn.size());
}

QString DataSetModel::displayText(const QVariant& value, bool dateField) {
    if (value.isNull() || !value.isValid())
        return {};
    static const QLocale german(QLocale::German, QLocale::Germany);
    // A value at midnight shows only the day; any other time adds hours and minutes.
    if (dateField || value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = toDateTime(value);
        // A value that does not convert to a date is shown as its own text.
        if (!dt.isValid())
            return value.toString();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    if (value.metaType().id() == QMetaType::Double)
        return german.toString(value.toDouble(), 'g', 15);
    return value.toString();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // Rows beyond m_rows are not known to the views yet.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return {};
    const QVariant v = m_ds->rowValue(index.row(), field);
    // The entries of m_columns line up with the view columns one to one, so the column number
    // picks the entry.
    const Column* col = m_columns.isEmpty() ? nullptr : &m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (col && col->format)
            return col->format(v);
        return displayText(v, m_ds->isDateField(field));
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (col && col->alignment)
            return QVariant::fromValue(col->alignment);
        // Numbers without an alignment of their own are right-aligned; other values keep the
        // view's default.
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Int ||
            v.metaType().id() == QMetaType::LongLong)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles of the column list first; otherwise the field's own name.
    if (!m_columns.isEmpty() && section < m_columns.size())
        return m_columns.at(section).title;
    const int f = fieldOfColumn(section);
    return f >= 0 ? m_ds->fieldNames().value(f) : QVariant();
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_ds->isOpen() && m_ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    // Views may ask again while rows are being inserted; one fetch at a time.
    if (parent.isValid() || m_fetching)
        return;
    m_fetching = true;
    // The rowsFetched signal raised inside this call inserts the rows while m_fetching is still
    // true.
    m_ds->fetchMore(256);
    m_fetching = false;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int field = fieldOfColumn(index.column());
    // Only an editable model, and never for calculated fields, which are not written.
    if (m_editable && index.isValid() && field >= 0 && !m_ds->isCalculatedField(field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= m_rows)
        return false;
    const int field = fieldOfColumn(index.column());
    const QVariant old = m_ds->rowValue(index.row(), field);
    QVariant v = value;
    // An emptied cell of a number or date column, or one that was empty,
    // becomes NULL rather than an empty text the column cannot hold.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty() &&
        (old.isNull() || old.metaType().id() != QMetaType::QString))
        v = QVariant();
    // Both nullness and value must match; an unchanged cell returns true without moving, editing
    // or posting.
    if (v.isNull() == old.isNull() && v == old)
        return true;
    try {
        // Making the row current is what lets setValue and post act on it; when the move fails
        // nothing is changed.
        if (!m_ds->moveTo(index.row()))
            return false;
        m_ds->setValue(m_ds->fieldNames().at(field), v);
        m_ds->post();
    } catch (const DbError& e) {
        // A failed set or post can leave the data set in edit; cancel puts the row back before the
        // failure is reported.
        if (m_ds->isEditing())
            m_ds->cancel();
        emit editFailed(e.message());
        return false;
    }
    return true;
}

void DataSetModel::sort(int column, Qt::SortOrder order) {
    const int f = fieldOfColumn(column);
    if (f < 0 || f >= m_ds->fieldNames().size())
        return;
    // The field name with " DESC" for a descending order; the data set reopens in that order.
    m_ds->setSort(m_ds->fieldNames().at(f) + (order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString()));
}

} // namespace zelvano
