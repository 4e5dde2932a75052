#pragma once
// The data-set layer: a statement or a whole table opened with named
// parameters, a current row, the states browse / edit / insert, filter and
// sort, locate, calculated fields and hooks. Rows are fetched lazily, so a
// data set over a large table opens at once; grids read it through
// DataSetModel, edit fields through FieldBinder.

#include "platform/database.h"

#include <QDateTime>
#include <QObject>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace zelvano {

class DataSet;
class RowCursor;

// One row of a data set, for calculated fields and other row-wise work.
class Row {
public:
    Row(DataSet& ds, int index) : m_ds(ds), m_index(index) {}
    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    int index() const { return m_index; }

private:
    DataSet& m_ds;
    int m_index;
};

enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
inline LocateOption operator|(LocateOption a, LocateOption b) {
    return static_cast<LocateOption>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool hasOption(LocateOption set, LocateOption o) { return (static_cast<int>(set) & static_cast<int>(o)) != 0; }

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(Connection& connection, QObject* parent = nullptr);
    ~DataSet() override;

    Connection& connection() const { return m_conn; }

    // What to open: a statement, or a whole table ("select * from <table>").
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void setTable(const QString& table);
    // The table that edits are written to; taken from the statement's first
    // "from" when not set.
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const;

    void setParam(const QString& name, const QVariant& value) { m_params.set(name, value); }
    Params& params() { return m_params; }

    // A condition written like an SQL WHERE clause; empty shows every row.
    // Changing it on an open data set reopens it.
    void setFilter(const QString& filter);
    QString filter() const { return m_filter; }
    // Text fields with an index that folds the letter case (see
    // db/schema_*.sql): a filter's prefix search "field like 'text%'" on
    // them reads that index instead of every row.
    void setCaseFoldedSearchFields(const QStringList& fields) { m_searchFields = fields; }
    // The filter as it runs: prefix searches on `fields` get the index range.
    static QString indexedPrefixSearch(const QString& filter, Engine engine, const QStringList& fields);
    // Field list "Name_KU;Ort" or "Name_KU DESC"; empty keeps the statement's
    // order. Changing it on an open data set reopens it.
    void setSort(const QString& fields);
    QString sort() const { return m_sort; }

    void addCalculatedField(const QString& name);
    std::function<void(Row&)> onCalcFields;
    // Hooks; a hook that throws stops the operation.
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterDelete;
    std::function<void(DataSet&)> afterScroll;
    std::function<void(DataSet&)> onNewRecord;

    void open();
    void close();
    // Reopens and goes back to the row with the same key where there is one.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // Fields
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    bool isDateField(int index) const;
    // Calculated fields come after the stored ones and are never written.
    bool isCalculatedField(int index) const { return index >= m_storedCount; }

    // Rows
    // Rows whose place is known: those read so far and, after a jump, the
    // rows before the jump's window (read again when wanted).
    int fetchedCount() const { return rowEnd(); }
    bool canFetchMore() const;
    void fetchMore(int count = 256);
    void fetchAll();
    int recordCount(); // fetches every row
    bool isEmpty();
    int currentIndex() const { return m_current; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int delta);
    bool moveTo(int index);
    bool locate(const QString& fields, const QVariantList& values, LocateOption options = LocateOption::None);

    // Values of the current row (calculated fields included).
    QVariant value(const QString& field) const;
    QVariant value(int index) const;
    QVariant rowValue(int row, int field) const;
    void setRowValue(int row, int field, const QVariant& value);
    QString asString(const QString& field) const;
    int asInt(const QString& field) const;
    double asDouble(const QString& field) const;
    bool asBool(const QString& field) const; // 1 = yes
    QDateTime asDateTime(const QString& field) const;
    bool isNull(const QString& field) const;
    // Changes a field of the current row; a browsing data set goes into edit.
    void setValue(const QString& field, const QVariant& value);

    void append();
    void edit();
    void post();
    void cancel();
    void remove();

signals:
    void opened();
    void closed();
    void rowsFetched(int first, int last);
    void rowInserted(int index);
    void rowRemoved(int index);
    void rowChanged(int index);
    void currentChanged(int index);
    void stateChanged(zelvano::DataSet::State state);
    // The rows were placed anew (a jump far into the list): views read
    // the row count and the rows again.
    void rowsReset();

private:
    friend class Row;
    QString effectiveSql(bool withSort = true) const;
    // The rows of `sql` in the order of `sort` (empty: as the statement
    // gives them).
    std::unique_ptr<RowCursor> makeCursor(const QString& sql, const Params& params, const QString& sort);
    QString whereClause(const QString& extra) const;
    int rowEnd() const { return m_base + static_cast<int>(m_rows.size()); }
    // The row at a place of the list, read first when it lies before the
    // window.
    QVector<QVariant>& rowRef(int index);
    void loadBefore();
    void rewind();
    struct SortKey {
        QString field;
        bool desc;
        // false once the list is known to hold no NULL in this field: the
        // conditions then leave out "or ... is null", which would keep the
        // engine from reading the field's index as a range.
        bool mayBeNull = true;
    };
    QVector<SortKey> sortKeys() const;
    void checkNulls(QVector<SortKey>& keys) const;
    QString orderCondition(const QVector<SortKey>& keys, const QVector<QVariant>& values, bool before, bool orEqual,
                           Params& params) const;
    std::optional<bool> locateByQuery(const QVector<int>& idx, const QVariantList& values);
    void fetchRows(int count);
    void computeCalcFields(int row);
    void setCurrent(int index, bool force = false);
    void setState(State s);
    int requireField(const QString& name) const;
    QStringList keyColumns(const QStringList& tableCols);
    QString whereForRow(const QVector<QVariant>& row, const QStringList& keys, Params& params) const;

    Connection& m_conn;
    QString m_sql;
    QString m_updateTable;
    QString m_filter;
    QString m_sort;
    QStringList m_searchFields;
    Params m_params;
    QStringList m_calcFields;

    State m_state = State::Inactive;
    QStringList m_fields;            // stored fields, then calculated ones
    int m_storedCount = 0;
    QVector<bool> m_dateField;
    QHash<QString, int> m_fieldIndex;  // lower-case name -> index
    // The rows read, a window of the list starting at place m_base (0 until
    // a jump places it further down).
    QVector<QVector<QVariant>> m_rows;
    int m_base = 0;
    QVector<QVariant> m_backup;       // the row before edit
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_silentFetch = false;
    // The sort fields as the last jump found them (with their NULL check),
    // for reading back the rows above its window.
    QVector<SortKey> m_jumpKeys;
    std::unique_ptr<RowCursor> m_cursor;
};

} // namespace zelvano
