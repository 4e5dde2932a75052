/*
 * Reads the rows of a SQL statement into a window of rows held in memory and lets callers move
 * through them, edit them, insert and delete rows, and write each change back to the update table.
 * The rows come from a RowCursor. SqliteCursor steps a prepared statement. PgCursor pages a sorted
 * PostgreSQL list by limit and offset, or reads a held server cursor. QueryCursor reads a driver
 * result while a transaction is open. DataSet keeps m_rows as a window that starts at list
 * position m_base: a locate on a sorted list can place that window in the middle of the list by
 * counting the rows before the match, and loadBefore reads earlier rows back on demand. Inserts
 * and deletes report to the cursor through rowsShifted and dropLater, so later pages neither
 * repeat nor skip a row.
 */
#include "platform/dataset.h"
#include "platform/valuekind.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>

namespace zelvano {

// ---------------------------------------------------------------- cursors
//
// Where rows come from. SQLite steps a statement as rows are wanted. Qt's
// PostgreSQL driver reads whole results into memory, so there a server-side
// cursor hands out the rows page by page.

class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual QStringList fields() const = 0;
    // One flag per field, true where the column holds dates or times; readRow and rowValue use
    // these flags to turn such values into QDateTime.
    virtual QVector<bool> dateFields() const = 0;
    // Appends up to `count` rows; returns false when no more rows exist.
    virtual bool fetch(int count, QVector<QVector<QVariant>>& into) = 0;
    virtual bool atEnd() const = 0;
    // The data set stored a new row (+1) or deleted one of the rows read
    // (-1): a reader that counts its place in the list moves with it.
    virtual void rowsShifted(int) {}

    // Rows the data set stored after the reading began and already holds,
    // which the reader may still bring (by their key fields): dropped from
    // what is read when they come.
    void dropLater(QVector<int> keyFields, QVector<QVariant> keyValues) {
        // Each call replaces the list of key fields and adds one more key, so every held key is
        // compared through the field list of the latest call.
        m_laterFields = std::move(keyFields);
        m_later.push_back(std::move(keyValues));
    }
    // Removes, from `rows` starting at index `from`, each row whose key fields equal a held key.
    // Each held key removes at most one row and is then forgotten.
    void dropHeld(QVector<QVector<QVariant>>& rows, qsizetype from);

private:
    // Field indexes within a row that the held keys in m_later are compared on.
    QVector<int> m_laterFields;
    // Key values of rows already in the window that are still to be dropped when the reader brings
    // them.
    QVector<QVector<QVariant>> m_later;
};

namespace {

// Copies the first n columns of the query's current row. A value flagged as a date that is not
// null and not already a QDateTime goes through toDateTime. An empty `dates` vector (as loadBefore
// and locateByQuery pass) leaves every value as read, because value(i) on an empty vector yields
// false.
QVector<QVariant> readRow(const QSqlQuery& q, int n, const QVector<bool>& dates) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) {
        QVariant v = q.value(i);
        if (dates.value(i) && !v.isNull() && v.metaType().id() != QMetaType::QDateTime)
            v = toDateTime(v);
        row[i] = v;
    }
    return row;
}

// Wraps a QSqlQuery that has already run and reads it forward with next().
class QueryCursor : public RowCursor {
public:
    // Field names come from the query's record. With `sqlite` set, the date flags come from the
    // declared column type of the driver's statement handle. Otherwise they come from the field
    // type the driver reports.
    explicit QueryCursor(QSqlQuery q, bool sqlite) : m_q(std::move(q)) {
        const QSqlRecord rec = m_q.record();
        for (int i = 0; i < rec.count(); ++i)
            m_fields << rec.fieldName(i);
        m_dates.resize(m_fields.size());
        if (sqlite) {
            const QVariant h = m_q.result()->handle();
            sqlite3_stmt* stmt = nullptr;
            // The driver handle is only read as a statement pointer when the QVariant's type name
            // says it is one. Otherwise no declared types are read and every date flag stays
            // false.
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
                stmt = *static_cast<sqlite3_stmt* const*>(h.data());
            for (int i = 0; stmt && i < m_fields.size(); ++i) {
                const char* t = sqlite3_column_decltype(stmt, i);
                if (t) {
                    const QByteArray d = QByteArray(t).toLower();
                    // For example, a declared type "DATETIME" lowercases to "datetime" and counts
                    // as a date; "TEXT" does not.
                    m_dates[i] = d.contains("date") || d.contains("time");
                }
            }
        } else {
            for (int i = 0; i < rec.count(); ++i) {
                const int id = rec.field(i).metaType().id();
                m_dates[i] = id == QMetaType::QDateTime || id == QMetaType::QDate;
            }
        }
    }
    QStringList fields() const override { return m_fields; }
    QVector<bool> dateFields() const override { return m_dates; }
    // Appends up to `count` rows. At the first next() that finds no row, the query is finished to
    // release its result and the end is marked. That call returns false even when it appended rows
    // before reaching the end.
    bool fetch(int count, QVector<QVector<QVariant>>& into) override {
        const int n = static_cast<int>(m_fields.size());
        for (int i = 0; i < count; ++i) {
            if (!m_q.next()) {
                m_end = true;
                m_q.finish();
                return false;
            }
            into.push_back(readRow(m_q, n, m_dates));
        }
        return true;
    }
    bool atEnd() const override { return m_end; }

private:
    QSqlQuery m_q;
    QStringList m_fields;
    QVector<bool> m_dates;
    bool m_end = false;
};

// SQLite: the statement is stepped directly, one row per wanted row.
class SqliteCursor : public RowCursor {
public:
    // Each throw below comes after sqlite3_finalize, because a constructor that throws never
    // reaches the destructor that would otherwise release the statement.
    SqliteCursor(Connection& conn, const QString& sql, const Params& params) : m_db(conn.sqliteHandle()) {
        if (!m_db)
            throw DbError(QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
        // The rewrite yields text with positional placeholders plus the parameter names in
        // placeholder order, so a name used twice is bound twice.
        const PreparedSql prepared = rewriteNamedParameters(sql);
        const QByteArray text = prepared.sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_st, nullptr) != SQLITE_OK) {
            const QString err = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(m_st);
            m_st = nullptr;
            throw DbError(err);
        }
        // SQLite numbers its parameters from 1, hence i + 1. A name that is absent from `params`
        // fails before anything runs.
        for (int i = 0; i < prepared.names.size(); ++i) {
            const QString& name = prepared.names.at(i);
            if (!params.contains(name)) {
                sqlite3_finalize(m_st);
                m_st = nullptr;
                throw DbError(QStringLiteral("Parameter :%1 hat keinen Wert.").arg(name));
            }
            bind(i + 1, conn.toDb(params.value(name)));
        }
        // Field names and date flags come from the prepared statement itself, so they are known
        // even when the result holds no rows.
        const int n = sqlite3_column_count(m_st);
        for (int i = 0; i < n; ++i) {
            m_fields << QString::fromUtf8(sqlite3_column_name(m_st, i));
            const char* t = sqlite3_column_decltype(m_st, i);
            const QByteArray d = t ? QByteArray(t).toLower() : QByteArray();
            m_dates << (d.contains("date") || d.contains("time"));
        }
        // The first step runs the statement, so that errors show on opening.
        step();
    }
    // sqlite3_finalize accepts a null statement, which covers a cursor whose preparation failed.
    ~SqliteCursor() override { sqlite3_finalize(m_st); }
    QStringList fields() const override { return m_fields; }
    QVector<bool> dateFields() const override { return m_dates; }
    // The statement always points at the next unread row, because the constructor already took the
    // first step: each round copies that row and then steps. Example with 3 rows and fetch(5):
    // three rows are copied, the third step sets m_end, and the fourth round returns false.
    bool fetch(int count, QVector<QVector<QVariant>>& into) override {
        const int n = static_cast<int>(m_fields.size());
        for (int k = 0; k < count; ++k) {
            if (m_end)
                return false;
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = column(i);
            into.push_back(std::move(row));
            step();
        }
        return !m_end;
    }
    bool atEnd() const override { return m_end; }

private:
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is required because `b` is a local that
    // dies at the end of its case.
    void bind(int i, const QVariant& v) {
        switch (valueKind(v)) {
        case ValueKind::Null:
            sqlite3_bind_null(m_st, i);
            break;
        case ValueKind::Integer:
            sqlite3_bind_int64(m_st, i, v.toLongLong());
            break;
        case ValueKind::Real:
            sqlite3_bind_double(m_st, i, v.toDouble());
            break;
        case ValueKind::Blob: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValueKind::Text: {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(m_st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // Maps SQLite's storage class of the column to a QVariant; NULL and any other class give an
    // invalid QVariant.
    QVariant column(int i) const {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_st, i));
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
            // Date columns stay text here and become QDateTime when read
            // (rowValue): converting local times costs a time-zone check each.
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_st, i)));
        }
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_st, i)), sqlite3_column_bytes(m_st, i)));
        default:
            return {};
        }
    }
    // SQLITE_ROW leaves a row ready. SQLITE_DONE marks the end and resets the statement. Any other
    // result marks the end before throwing, so later fetches return false instead of stepping
    // again.
    void step() {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return;
        m_end = true;
        if (rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(m_st);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    QStringList m_fields;
    QVector<bool> m_dates;
    bool m_end = false;
};

// Gives each server cursor its own name (zc_1, zc_2, ...). Being atomic, increments from different
// threads never hand out the same number.
std::atomic<int> g_cursorNumber{0};

// On the server a sorted list is read a page at a time, each page one
// statement with a limit and an offset: the first screen costs what its rows
// cost, however long the list. Rows with equal sort values are ordered by the
// table's key (or the whole row), so that the pages fit together. Each page
// sees what is committed when it is read; the data set's own inserts and
// deletes move the reading position (rowsShifted). A list without a sort order
// keeps a cursor (held across transactions, which makes the server copy the
// result once).
class PgCursor : public RowCursor {
public:
    // `eindeutig` orders rows with equal sort values (the table's key, or
    // the whole row "zp").
    PgCursor(Connection& conn, const QString& sql, const Params& params, const QString& sort, const QString& eindeutig)
        : m_conn(conn) {
        // The statement text gets embedded in the paging statement or in DECLARE, so the
        // parameters are written in as literals through the connection's quoting.
        const QString inlined = inlineParameters(sql, params);
        if (!sort.isEmpty()) {
            // For example, sort "name" with key "id" gives "select * from (<statement>) zp order
            // by name, id"; each page then appends its limit and offset.
            m_paged = QStringLiteral("select * from (") + inlined + QStringLiteral(") zp order by ") + sort +
                      QStringLiteral(", ") + eindeutig;
            try {
                // A paged list reads its first 100 rows right away. Returning here leaves m_name
                // empty and m_open false, so the destructor closes nothing.
                fetchPage(kErsteSeite);
                return;
            } catch (const DbError&) {
                // a column the server cannot order by: the cursor reads it
                m_paged.clear();
                // Resetting the fields lets the cursor path take them from its own first result,
                // because fetchPage fills them only while they are empty.
                m_fields.clear();
                m_dates.clear();
                m_buffer.clear();
                m_end = false;
            }
        }
        // A fresh name for each cursor keeps it apart from other cursors still held on the same
        // connection.
        m_name = QStringLiteral("zc_%1").arg(++g_cursorNumber);
        try {
            // WITH HOLD keeps the cursor usable after the surrounding transaction ends.
            conn.execute(QStringLiteral("DECLARE ") + m_name + QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ") + inlined);
        } catch (const DbError&) {
            // The engine's text would quote the cursor statement; the user
            // should see the error of the statement as written.
            conn.query(sql, params);
            throw;
        }
        m_open = true;
        // The first page also tells the fields.
        fetchPage(0);
    }
    // Closes the server cursor only while it is still open and the connection is up. The result of
    // CLOSE is not checked.
    ~PgCursor() override {
        if (m_open && m_conn.isOpen()) {
            QSqlQuery q(m_conn.database());
            q.exec(QStringLiteral("CLOSE ") + m_name);
        }
    }
    QStringList fields() const override { return m_fields; }
    QVector<bool> dateFields() const override { return m_dates; }
    // Serves rows from the buffer. An empty buffer pulls a page of at least m_pageSize rows.
    // Example: after the first 100 rows have been handed out, fetch(100) asks for max(100, 200) =
    // 200 rows, and a paged list then doubles m_pageSize to 400.
    bool fetch(int count, QVector<QVector<QVariant>>& into) override {
        while (count > 0) {
            if (m_buffer.isEmpty()) {
                if (m_end)
                    return false;
                fetchPage(qMax(count, m_pageSize));
                if (m_buffer.isEmpty())
                    return false;
            }
            into.push_back(m_buffer.takeFirst());
            --count;
        }
        // True while rows may still come, either in the buffer or on the server.
        return !(m_end && m_buffer.isEmpty());
    }
    bool atEnd() const override { return m_end && m_buffer.isEmpty(); }
    // The data set keeps its own new row where the user made it and drops a
    // deleted one: the next page starts as far on, so that no row comes
    // twice and none is passed over.
    void rowsShifted(int delta) override {
        // Only the paged reading counts its own place; a held cursor's position lives on the
        // server. The offset never drops below 0.
        if (!m_paged.isEmpty())
            m_offset = qMax<qint64>(0, m_offset + delta);
    }

private:
    // Rows of a paged list's first page.
    static constexpr int kErsteSeite = 100;
    // Upper bound of the doubling page size.
    static constexpr int kGroesteSeite = 16384;

    // Walks the rewritten text. Quoted text is copied unchanged, so a '?' inside a literal is not
    // taken as a placeholder; every other '?' is replaced by the next name's value as a literal. A
    // doubled quote closes and reopens the quote: in 'it''s' the quote opens, closes after "it",
    // reopens, and closes after "s".
    QString inlineParameters(const QString& sql, const Params& params) const {
        const PreparedSql prepared = rewriteNamedParameters(sql);
        QString inlined;
        int k = 0;
        bool inQuote = false;
        QChar quote;
        for (QChar c : prepared.sql) {
            if (inQuote) {
                inlined += c;
                if (c == quote)
                    inQuote = false;
                continue;
            }
            if (c == u'\'' || c == u'"') {
                inQuote = true;
                quote = c;
                inlined += c;
                continue;
            }
            // A '?' beyond the number of names is copied as it stands.
            if (c == u'?' && k < prepared.names.size()) {
                const QString& name = prepared.names.at(k++);
                if (!params.contains(name))
                    throw DbError(QStringLiteral("Parameter :%1 hat keinen Wert.").arg(name));
                inlined += m_conn.literal(params.value(name));
                continue;
            }
            inlined += c;
        }
        return inlined;
    }

    // A count of INT_MAX means "the rest": the paged statement gets no limit, and the cursor path
    // uses FETCH FORWARD ALL.
    void fetchPage(int count) {
        const bool rest = count == std::numeric_limits<int>::max();
        QSqlQuery q;
        if (!m_paged.isEmpty()) {
            q = m_conn.query(m_paged + (rest ? QString() : QStringLiteral(" limit %1").arg(count)) +
                             QStringLiteral(" offset %1").arg(m_offset));
            // later pages grow: a long list is read in few statements
            m_pageSize = qMin(m_pageSize * 2, kGroesteSeite);
        } else {
            q = m_conn.query(rest ? QStringLiteral("FETCH FORWARD ALL FROM ") + m_name
                                  : QStringLiteral("FETCH FORWARD %1 FROM ").arg(count) + m_name);
        }
        // The fields are taken from the first result only; later pages return the same columns.
        if (m_fields.isEmpty()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                m_fields << rec.fieldName(i);
                const int id = rec.field(i).metaType().id();
                m_dates << (id == QMetaType::QDateTime || id == QMetaType::QDate);
            }
        }
        int got = 0;
        while (q.next()) {
            m_buffer.push_back(readRow(q, static_cast<int>(m_fields.size()), m_dates));
            ++got;
        }
        // The offset moves on by the rows received, so the next page starts right after them;
        // rowsShifted adjusts it further.
        m_offset += got;
        // The end is reached when fewer rows come than were asked for, or when the rest was asked
        // for. Example: 200 asked and 37 received. The held cursor is closed at once instead of
        // waiting for the destructor.
        if ((got < count || rest) && count > 0) {
            m_end = true;
            if (m_open) {
                QSqlQuery c(m_conn.database());
                c.exec(QStringLiteral("CLOSE ") + m_name);
                m_open = false;
            }
        }
    }

    Connection& m_conn;
    QString m_name;
    QString m_paged;
    qint64 m_offset = 0;
    // Starts at 200 and doubles after each paged page, up to kGroesteSeite.
    int m_pageSize = 200;
    QStringList m_fields;
    QVector<bool> m_dates;
    QList<QVector<QVariant>> m_buffer;
    bool m_end = false;
    bool m_open = false;
};

// Compares values for locate and for dropping held rows. A null equals only a null. If either side
// is numeric (bool included), both are compared as doubles: "5" equals 5, while "abc" against 5
// fails to convert and is unequal. With `partial`, `a` only has to start with `b`.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive, bool partial) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.metaType().id();
    const int tb = b.metaType().id();
    auto numeric = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt ||
               t == QMetaType::ULongLong || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Float ||
               t == QMetaType::Bool;
    };
    if (numeric(ta) || numeric(tb)) {
        bool oka = false, okb = false;
        const double da = a.toDouble(&oka);
        const double db = b.toDouble(&okb);
        if (oka && okb)
            return da == db;
        return false;
    }
    // Date-times are compared after both sides go through toDateTime, so a date stored as text
    // still matches a QDateTime.
    if (ta == QMetaType::QDateTime || tb == QMetaType::QDateTime)
        return toDateTime(a) == toDateTime(b);
    const QString sa = a.toString();
    const QString sb = b.toString();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (partial)
        return sa.startsWith(sb, cs);
    return sa.compare(sb, cs) == 0;
}

// Rows read on opening: about a screenful of a grid.
constexpr int kErsteSeite = 100;

// Captures the first identifier after a word "from", case-insensitive. For example, "select a from
// kunde k join ..." yields "kunde". The expression is built once.
const QRegularExpression& fromTableRe() {
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Accepts a plain identifier only: a letter or underscore, then letters, digits or underscores.
const QRegularExpression& identRe() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// The range of an index that holds every value starting with `prefix` in
// any letter case: ASCII letters compare folded (the search indexes fold
// them), the first letter whose other cases lie outside ASCII (an umlaut)
// widens the range to span all of its cases, and what follows it is left to
// the condition itself. Empty when no useful range exists.
struct PrefixRange {
    // Inclusive lower end.
    QString low;
    QString high; // exclusive
};

// ASCII letters are lowered, so "Ab" gives the range ["ab", "ac"). The first non-ASCII letter ends
// the prefix: its lowest and highest case form bound the range. For "Mü" the forms Ü and ü give
// the range from "mÜ" up to "m" followed by U+00FD. A surrogate, or a case form at or above
// U+D7FF, stops the prefix at the ASCII head.
PrefixRange prefixRange(const QString& prefix) {
    QString head;
    for (const QChar c : prefix) {
        if (c.isSurrogate())
            break;
        if (c.unicode() < 0x80) {
            head += c.toLower();
            continue;
        }
        char16_t lo = c.unicode(), hi = c.unicode();
        for (const QChar v : {c.toLower(), c.toUpper(), c.toTitleCase(), c.toCaseFolded()}) {
            lo = std::min(lo, v.unicode());
            hi = std::max(hi, v.unicode());
        }
        if (hi >= 0xD7FF)
            break;
        return {head + QChar(lo), head + QChar(char16_t(hi + 1))};
    }
    // No range exists for an empty head or one ending in U+007F, whose successor would leave
    // ASCII.
    if (head.isEmpty() || head.back().unicode() >= 0x7F)
        return {};
    QString high = head;
    high.back() = QChar(char16_t(high.back().unicode() + 1));
    return {head, high};
}

// The prefix of a pattern "text%" without other wildcards, unescaped;
// nothing when the pattern is any other.
std::optional<QString> likePrefix(const QString& pattern, QChar escape, bool hasEscape) {
    if (!pattern.endsWith(u'%'))
        return std::nullopt;
    QString out;
    const qsizetype n = pattern.size() - 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (hasEscape && c == escape) {
            if (++i >= n)
                return std::nullopt;
            out += pattern.at(i);
            continue;
        }
        if (c == u'%' || c == u'_' || (!hasEscape && c == u'\\'))
            return std::nullopt;
        out += c;
    }
    // A run of escape characters just before the final '%' decides what it is. With escape '!',
    // "ab!!%" has a run of two, so the '%' stays a wildcard and the prefix is "ab!".
    if (hasEscape && n > 0 && pattern.at(n - 1) == escape) {
        // "...\%" ends in an escaped percent sign, not a wildcard.
        qsizetype k = n - 1, run = 0;
        while (k >= 0 && pattern.at(k) == escape) {
            ++run;
            --k;
        }
        if (run % 2 == 1)
            return std::nullopt;
    }
    return out;
}

// Drops the outer quotes and undoubles inner ones: "'it''s'" gives "it's".
QString unquote(const QString& literal) {
    return literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

} // namespace

// A prefix search "field like 'text%'" in a filter gets an index range in
// front of it: the case-insensitive like cannot use an index itself. The
// range selects a superset of what the like selects, so the like still
// decides. Search columns carry an index that folds the case: SQLite
// "(field COLLATE NOCASE)", PostgreSQL "(lower(field) text_pattern_ops)".
QString DataSet::indexedPrefixSearch(const QString& filter, Engine engine, const QStringList& fields) {
    // Other engines, or a data set without search fields, get the filter unchanged.
    if ((engine != Engine::Sqlite && engine != Engine::Postgres) || fields.isEmpty())
        return filter;
    // Matches "field like '...'" with an optional escape clause, anchored where the current word
    // starts.
    static const QRegularExpression likeRe(
        QStringLiteral("\\G([A-Za-z_][A-Za-z0-9_]*)\\s+like\\s+('(?:[^']|'')*')(?:\\s+escape\\s+('(?:[^']|'')*'))?"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype i = 0;
    const qsizetype n = filter.size();
    QString lastWord;
    while (i < n) {
        const QChar c = filter.at(i);
        // Quoted text is copied whole, so nothing inside a literal or a quoted name is rewritten.
        // An unclosed quote copies the rest of the filter.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && filter.at(j) != c)
                ++j;
            out += filter.mid(i, j + 1 - i);
            i = j + 1;
            lastWord.clear();
            continue;
        }
        // A word starts at a letter or underscore that does not follow a letter, digit or
        // underscore, so a match can never begin in the middle of an identifier.
        const bool wordStart = (c.isLetter() || c == u'_') && (i == 0 || !(filter.at(i - 1).isLetterOrNumber() || filter.at(i - 1) == u'_'));
        if (wordStart) {
            const auto m = likeRe.match(filter, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            // "not field like ..." must stay as it is: the range would bind
            // to the "not".
            if (m.hasMatch() && fields.contains(m.captured(1), Qt::CaseInsensitive) &&
                lastWord.compare(QLatin1String("not"), Qt::CaseInsensitive) != 0) {
                // Example for SQLite: "name like 'ab%'" becomes "name >= 'ab' collate nocase and
                // name < 'ac' collate nocase and name like 'ab%'".
                const QString esc = m.captured(3).isEmpty() ? QString() : unquote(m.captured(3));
                const auto prefix = likePrefix(unquote(m.captured(2)), esc.isEmpty() ? QChar() : esc.at(0), esc.size() == 1);
                const PrefixRange r = prefix ? prefixRange(*prefix) : PrefixRange{};
                // An escape clause that is not exactly one character, or a pattern without a
                // usable range, is copied as written.
                if ((!m.captured(3).isEmpty() && esc.size() != 1) || r.low.isEmpty()) {
                    out += m.captured(0);
                } else {
                    const QString f = m.captured(1);
                    if (engine == Engine::Sqlite)
                        out += QStringLiteral("%1 >= %2 collate nocase and %1 < %3 collate nocase and ")
                                   .arg(f, sqlQuote(r.low), sqlQuote(r.high));
                    else
                        out += QStringLiteral("lower(%1) ~>=~ %2 and lower(%1) ~<~ %3 and ")
                                   .arg(f, sqlQuote(r.low), sqlQuote(r.high));
                    out += m.captured(0);
                }
                // Continues after the whole like expression, escape clause included.
                i = m.capturedEnd(0);
                lastWord.clear();
                continue;
            }
            // Any other word is copied whole and remembered, so a like right after a "not" can be
            // recognized.
            qsizetype j = i;
            while (j < n && (filter.at(j).isLetterOrNumber() || filter.at(j) == u'_'))
                ++j;
            lastWord = filter.mid(i, j - i);
            out += lastWord;
            i = j;
            continue;
        }
        // Anything besides white space between words breaks the link between a "not" and the next
        // word.
        if (!c.isSpace())
            lastWord.clear();
        out += c;
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------- Row

QVariant Row::value(const QString& field) const { return m_ds.rowValue(m_index, m_ds.requireField(field)); }

// Writes straight into the row's storage without a state change or a signal. requireField throws
// for an unknown name.
void Row::setValue(const QString& field, const QVariant& value) {
    m_ds.rowRef(m_index)[m_ds.requireField(field)] = value;
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(Connection& connection, QObject* parent) : QObject(parent), m_conn(connection) {}

DataSet::~DataSet() = default;

// An open data set is closed first, and the new statement is not opened.
void DataSet::setSql(const QString& sql) {
    if (isOpen())
        close();
    m_sql = sql;
}

// The update table is set after setSql, because setSql closes the set and replaces only the
// statement.
void DataSet::setTable(const QString& table) {
    setSql(QStringLiteral("select * from ") + table);
    m_updateTable = table;
}

// Without an explicit table, the first table named after "from" in the statement is used; none
// gives an empty string.
QString DataSet::updateTable() const {
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    const auto m = fromTableRe().match(m_sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Trimming makes a filter of only white space count as empty. An open set is read anew at once.
void DataSet::setFilter(const QString& filter) {
    m_filter = filter.trimmed();
    if (isOpen())
        open();
}

// For example, "name; datum desc" becomes "name, datum DESC". An invalid item throws before m_sort
// changes.
void DataSet::setSort(const QString& fields) {
    // Only field names and ASC/DESC: the list becomes part of the statement.
    QStringList parts;
    for (QString item : fields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QStringList words = item.simplified().split(u' ');
        if (words.isEmpty() || !identRe().match(words.at(0)).hasMatch())
            throw DbError(QStringLiteral("Ungültiges Sortierfeld: %1").arg(item));
        QString part = words.at(0);
        if (words.size() > 1) {
            const QString dir = words.at(1).toUpper();
            if (dir != QLatin1String("DESC") && dir != QLatin1String("ASC"))
                throw DbError(QStringLiteral("Ungültige Sortierrichtung: %1").arg(item));
            part += u' ' + dir;
        }
        parts << part;
    }
    m_sort = parts.join(QStringLiteral(", "));
    if (isOpen())
        open();
}

// A name is added once, in any letter case. The field itself only appears at the next open.
void DataSet::addCalculatedField(const QString& name) {
    if (!m_calcFields.contains(name, Qt::CaseInsensitive))
        m_calcFields << name;
}

// Wrapping the statement as "zq" lets filter and sort refer to the result's column names. open and
// rewind pass false, because makeCursor appends the sort order itself.
QString DataSet::effectiveSql(bool withSort) const {
    if (m_filter.isEmpty() && m_sort.isEmpty())
        return m_sql;
    QString s = QStringLiteral("select * from (") + m_sql + QStringLiteral(") zq");
    if (!m_filter.isEmpty())
        s += QStringLiteral(" where ") + indexedPrefixSearch(m_filter, m_conn.engine(), m_searchFields);
    if (withSort && !m_sort.isEmpty())
        s += QStringLiteral(" order by ") + m_sort;
    return s;
}

// Everything is reset before the cursor is made. When making it fails on a set that was open,
// `closed` tells views to drop their rows. The first page is read silently, because `opened` makes
// views read the set anew anyway.
void DataSet::open() {
    const bool wasOpen = isOpen();
    m_cursor.reset();
    m_rows.clear();
    m_base = 0;
    m_backup.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_current = -1;
    m_state = State::Inactive;
    try {
        m_cursor = makeCursor(effectiveSql(false), m_params, m_sort);
    } catch (...) {
        if (wasOpen)
            emit closed();
        throw;
    }
    m_fields = m_cursor->fields();
    m_dateField = m_cursor->dateFields();
    m_storedCount = static_cast<int>(m_fields.size());
    for (const QString& c : m_calcFields) {
        m_fields << c;
        m_dateField << false;
    }
    for (int i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields.at(i).toLower(), i);
    m_state = State::Browse;
    m_silentFetch = true;
    fetchRows(kErsteSeite);
    m_silentFetch = false;
    emit opened();
    m_current = -1;
    setCurrent(m_rows.isEmpty() ? -1 : 0, true);
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit stateChanged(m_state);
}

// Releases the cursor and rows but keeps fields, statement, filter and sort, so open can follow
// directly.
void DataSet::close() {
    if (m_state == State::Inactive)
        return;
    m_cursor.reset();
    m_rows.clear();
    m_base = 0;
    m_backup.clear();
    m_current = -1;
    m_state = State::Inactive;
    emit closed();
    emit stateChanged(m_state);
}

// Remembers the current row by its key values, reopens, and finds the row again. Without a current
// row the key list stays empty and the set stays on its first row.
void DataSet::refresh() {
    if (!isOpen()) {
        open();
        return;
    }
    const QStringList keys = m_current >= 0 ? keyColumns(m_conn.tableColumns(updateTable())) : QStringList();
    QVariantList keyValues;
    for (const QString& k : keys)
        keyValues << value(k);
    open();
    if (!keys.isEmpty() && !keyValues.isEmpty())
        locate(keys.join(u';'), keyValues);
}

// Case-insensitive lookup; -1 for an unknown name.
int DataSet::fieldIndex(const QString& name) const { return m_fieldIndex.value(name.toLower(), -1); }

// An index out of range counts as not a date.
bool DataSet::isDateField(int index) const { return m_dateField.value(index); }

int DataSet::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Feld '%1' nicht gefunden.").arg(name));
    return i;
}

bool DataSet::canFetchMore() const { return m_cursor && !m_cursor->atEnd(); }

// Example: a held key (id 7) and newly read rows with ids 5, 7 and 9. The row with id 7 is
// removed, the key is forgotten, and the loop ends because no keys are left.
void RowCursor::dropHeld(QVector<QVector<QVariant>>& rows, qsizetype from) {
    for (qsizetype r = from; r < rows.size() && !m_later.isEmpty();) {
        auto held = std::find_if(m_later.begin(), m_later.end(), [&](const QVector<QVariant>& key) {
            for (int k = 0; k < m_laterFields.size(); ++k)
                if (!sameValue(rows[r].value(m_laterFields[k]), key.value(k), false, false))
                    return false;
            return true;
        });
        if (held == m_later.end()) {
            ++r;
            continue;
        }
        m_later.erase(held);
        rows.removeAt(r);
    }
}

// Positions here are list positions; a window row's index is its position minus m_base. Rows just
// read first lose those the set already holds, then get room for calculated fields before these
// are computed.
void DataSet::fetchRows(int count) {
    if (!m_cursor || m_cursor->atEnd())
        return;
    const int before = rowEnd();
    m_cursor->fetch(count, m_rows);
    m_cursor->dropHeld(m_rows, before - m_base);
    const int after = rowEnd();
    for (int r = before; r < after; ++r) {
        if (m_storedCount < m_fields.size())
            m_rows[r - m_base].resize(m_fields.size());
        computeCalcFields(r);
    }
    // Only a fetch that is not silent reports the new rows, as the range of their list positions.
    if (after > before && !m_silentFetch)
        emit rowsFetched(before, after - 1);
}

// An inserted row keeps its place; fetching would append rows behind it while it is unposted.
void DataSet::fetchMore(int count) {
    if (m_state == State::Insert)
        return; // the inserted row stays where it is until posted
    fetchRows(count);
}

// INT_MAX asks each cursor for all remaining rows in one call.
void DataSet::fetchAll() {
    while (canFetchMore())
        fetchRows(std::numeric_limits<int>::max());
}

// Reads every row to count them.
int DataSet::recordCount() {
    fetchAll();
    return fetchedCount();
}

bool DataSet::isEmpty() { return rowEnd() == 0; }

// Runs only when a handler is set and calculated fields exist.
void DataSet::computeCalcFields(int row) {
    if (!onCalcFields || m_calcFields.isEmpty())
        return;
    Row r(*this, row);
    onCalcFields(r);
}

// `force` announces the same index again. afterScroll runs only in Browse, so it never fires on a
// row being inserted.
void DataSet::setCurrent(int index, bool force) {
    if (index == m_current && !force)
        return;
    m_current = index;
    emit currentChanged(index);
    if (afterScroll && m_state == State::Browse)
        afterScroll(*this);
}

void DataSet::setState(State s) {
    if (s == m_state)
        return;
    m_state = s;
    emit stateChanged(s);
}

// Rejects only an inactive data set; Edit and Insert pass.
static void requireBrowse(const DataSet& ds) {
    if (ds.state() == DataSet::State::Inactive)
        throw DbError(QStringLiteral("Die Datenmenge ist nicht geöffnet."));
}

// A pending edit is posted first. A window that starts mid-list (after a locate jump) is read
// again from the first row.
void DataSet::first() {
    requireBrowse(*this);
    if (isEditing())
        post();
    if (m_base > 0)
        rewind();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

// Reads every remaining row to reach the last one.
void DataSet::last() {
    requireBrowse(*this);
    if (isEditing())
        post();
    fetchAll();
    setCurrent(rowEnd() - 1);
    m_eof = true;
    m_bof = rowEnd() == 0;
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

// When the target lies past the rows read, it reads up to the target plus another page. Example:
// 100 rows read, current 99, delta 1: target 100, so 100 - 100 + 1 + 100 = 101 rows are asked for.
// The target is then clamped, which sets eof or bof.
void DataSet::moveBy(int delta) {
    requireBrowse(*this);
    if (isEditing())
        post();
    if (rowEnd() == 0) {
        m_bof = m_eof = true;
        return;
    }
    int target = m_current + delta;
    if (delta > 0 && target >= rowEnd())
        fetchRows(target - rowEnd() + 1 + kErsteSeite);
    m_bof = m_eof = false;
    if (target >= rowEnd()) {
        target = rowEnd() - 1;
        m_eof = true;
    }
    if (target < 0) {
        target = 0;
        m_bof = true;
    }
    setCurrent(target);
}

// Returns false for a position outside the list. rowRef reads earlier rows back when the position
// lies before the window. m_eof stays false even at the last row.
bool DataSet::moveTo(int index) {
    requireBrowse(*this);
    if (isEditing())
        post();
    while (index >= rowEnd() && canFetchMore())
        fetchRows(index - rowEnd() + 1 + kErsteSeite);
    if (index < 0 || index >= rowEnd())
        return false;
    rowRef(index);
    m_bof = index == 0;
    m_eof = false;
    setCurrent(index);
    return true;
}

// `fields` separates names with ';' and needs one value per name. Posting happens only once a
// match is found, so a failed locate leaves an edit pending.
bool DataSet::locate(const QString& fields, const QVariantList& values, LocateOption options) {
    requireBrowse(*this);
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbError(QStringLiteral("Locate: Anzahl der Felder und Werte verschieden."));
    QVector<int> idx;
    for (const QString& n : names)
        idx << requireField(n.trimmed());
    const bool ci = hasOption(options, LocateOption::CaseInsensitive);
    const bool partial = hasOption(options, LocateOption::PartialKey);
    const auto trifft = [&](int r) {
        for (int k = 0; k < idx.size(); ++k)
            if (!sameValue(m_rows[r][idx[k]], values.at(k), ci, partial))
                return false;
        return true;
    };
    // The rows read so far first; a list with more rows than those is
    // asked for the row and placed there, not read up to it.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (trifft(r)) {
            if (isEditing())
                post();
            m_bof = m_eof = false;
            setCurrent(m_base + r);
            return true;
        }
    }
    // Nothing is left to read and the window starts at the list's first row, so every row has been
    // checked.
    if (!canFetchMore() && m_base == 0)
        return false;
    // The query jump only runs for exact, case-sensitive matches, and never while a row is being
    // inserted, since the jump replaces the window.
    if (!ci && !partial && m_state != State::Insert) {
        if (const std::optional<bool> found = locateByQuery(idx, values))
            return *found;
    }
    // The window starts mid-list, so searching on means reading again from the list's first row.
    if (m_base > 0) {
        if (isEditing())
            post();
        rewind();
    }
    int r = 0;
    for (;;) {
        for (; r < m_rows.size(); ++r) {
            if (trifft(r)) {
                if (isEditing())
                    post();
                m_bof = m_eof = false;
                setCurrent(r);
                return true;
            }
        }
        if (!canFetchMore())
            return false;
        // Reads 1024 more rows per round until a match or the end.
        fetchRows(1024);
    }
}

// SQLite gets the sort order appended to the statement. Outside a transaction, PostgreSQL gets a
// PgCursor with statement and sort order apart, so it can page. Inside a transaction a plain query
// reads the sorted result.
std::unique_ptr<RowCursor> DataSet::makeCursor(const QString& sql, const Params& params, const QString& sort) {
    const QString sorted = sort.isEmpty() ? sql : sql + QStringLiteral(" order by ") + sort;
    if (m_conn.engine() == Engine::Sqlite)
        return std::make_unique<SqliteCursor>(m_conn, sorted, params);
    if (!m_conn.inTransaction()) {
        // Rows of one table are told apart by its key (cheap to sort by);
        // other statements by the whole row.
        QString eindeutig = QStringLiteral("zp");
        // Only a statement of exactly "select * from <table>" gets the table's key as tiebreaker,
        // because only then are the key columns surely among the columns of "zp".
        static const QRegularExpression eineTabelle(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+[A-Za-z_][A-Za-z0-9_]*\\s*$"),
                                                     QRegularExpression::CaseInsensitiveOption);
        // The test uses m_sql rather than `sql`, which may carry a filter or a jump condition
        // around it.
        if (!sort.isEmpty() && eineTabelle.match(m_sql).hasMatch()) {
            const QStringList schluessel = m_conn.primaryKey(updateTable());
            if (!schluessel.isEmpty())
                eindeutig = schluessel.join(QStringLiteral(", "));
        }
        return std::make_unique<PgCursor>(m_conn, sql, params, sort, eindeutig);
    }
    return std::make_unique<QueryCursor>(m_conn.query(sorted, params, true), false);
}

// "select * from (<statement>) zq where <filter> and <extra>", the filter as
// it runs.
QString DataSet::whereClause(const QString& extra) const {
    // Example: extra "name is null" with a filter gives "select * from (<statement>) zq where
    // (<filter>) and (name is null)".
    QString s = QStringLiteral("select * from (") + m_sql + QStringLiteral(") zq where ");
    if (!m_filter.isEmpty())
        s += u'(' + indexedPrefixSearch(m_filter, m_conn.engine(), m_searchFields) + QStringLiteral(") and ");
    return s + u'(' + extra + u')';
}

// Parses m_sort as setSort wrote it: "name, datum DESC" gives name ascending and datum descending.
QVector<DataSet::SortKey> DataSet::sortKeys() const {
    QVector<SortKey> keys;
    for (const QString& part : m_sort.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QStringList words = part.split(u' ');
        keys.push_back({words.at(0), words.value(1) == QLatin1String("DESC")});
    }
    return keys;
}

// Asks the list whether a sort field holds NULLs at all (most sort fields
// never do, and an indexed one answers at once).
void DataSet::checkNulls(QVector<SortKey>& keys) const {
    // One "limit 1" query per sort field, within the set's filter.
    for (SortKey& k : keys) {
        QSqlQuery q = m_conn.query(whereClause(k.field + QStringLiteral(" is null")) + QStringLiteral(" limit 1"), m_params);
        k.mayBeNull = q.next();
    }
}

// The rows that come before (or after) a row with these sort values, in the
// order of the sort: lexicographic over the sort fields, with NULLs where
// the engine puts them (SQLite first when ascending, PostgreSQL last).
QString DataSet::orderCondition(const QVector<SortKey>& keys, const QVector<QVariant>& values, bool before,
                                bool orEqual, Params& params) const {
    // Example, PostgreSQL, sort a then b ascending, values (1, 2), `before` set: "(a < :zo0) or (a
    // = :zo0 and b < :zo1)". With `before` cleared and `orEqual` set it becomes "(a > :zo0) or (a
    // = :zo0 and b >= :zo1)".
    const bool sqlite = m_conn.engine() == Engine::Sqlite;
    QStringList alternatives;
    QStringList equal;
    for (int i = 0; i < keys.size(); ++i) {
        const QString p = QStringLiteral("zo%1").arg(i);
        // SQLite puts NULLs first ascending and last descending; PostgreSQL does the reverse.
        const bool nullsFirst = sqlite ? !keys.at(i).desc : keys.at(i).desc;
        // Example: PostgreSQL ascending (NULLs last) with `before` set: every non-null value lies
        // before a null, so "a is not null" is an alternative.
        if (values.at(i).isNull()) {
            // NULLs sit together at one end: every other value lies on the
            // far side of them.
            if (before != nullsFirst)
                alternatives << (equal + QStringList{keys.at(i).field + QStringLiteral(" is not null")})
                                    .join(QStringLiteral(" and "));
            equal << keys.at(i).field + QStringLiteral(" is null");
            continue;
        }
        params.set(p, values.at(i));
        // Ascending with `before` set, or descending with it cleared, means "less than".
        const bool less = before != keys.at(i).desc;
        // The row itself, when wanted, joins the last field's comparison:
        // one range over the field's index instead of a range or a match.
        const bool inclusive = orEqual && i == keys.size() - 1;
        QString term = keys.at(i).field + (less ? QStringLiteral(" <") : QStringLiteral(" >")) +
                       (inclusive ? QStringLiteral("= :") : QStringLiteral(" :")) + p;
        // When NULLs lie on the side being asked for and the field may hold them, the null rows
        // join the comparison.
        if (nullsFirst == before && keys.at(i).mayBeNull)
            term = u'(' + term + QStringLiteral(" or ") + keys.at(i).field + QStringLiteral(" is null)");
        alternatives << (equal + QStringList{term}).join(QStringLiteral(" and "));
        equal << keys.at(i).field + QStringLiteral(" = :") + p;
        if (inclusive)
            orEqual = false;
    }
    // `orEqual` still set means no comparison took the row in; this happens when the last field's
    // value is null, so the chain of equalities itself is added.
    if (orEqual)
        alternatives << equal.join(QStringLiteral(" and "));
    // No alternative means no row qualifies, for example one null field with NULLs on the far
    // side. "1 = 0" selects nothing.
    if (alternatives.isEmpty())
        return QStringLiteral("1 = 0");
    return u'(' + alternatives.join(QStringLiteral(") or (")) + u')';
}

// A position before the window loads earlier pages until it is covered. A position past the window
// is not checked here; callers check it.
QVector<QVariant>& DataSet::rowRef(int index) {
    while (index < m_base)
        loadBefore();
    return m_rows[index - m_base];
}

// Reads the page of rows just before the window, by the sort values of its
// first row.
void DataSet::loadBefore() {
    // When the sort has not changed since the jump, the jump's keys are used so that their null
    // flags from checkNulls carry over.
    QVector<SortKey> keys = sortKeys();
    bool sameSort = keys.size() == m_jumpKeys.size();
    for (int i = 0; sameSort && i < keys.size(); ++i)
        sameSort = keys.at(i).field == m_jumpKeys.at(i).field && keys.at(i).desc == m_jumpKeys.at(i).desc;
    if (sameSort)
        keys = m_jumpKeys;
    QVector<int> keyIdx;
    for (const SortKey& k : keys)
        keyIdx << fieldIndex(k.field);
    QVector<QVariant> first;
    for (int i : keyIdx)
        first << m_rows.first().value(i);
    Params params = m_params;
    // Selects the rows strictly before the window's first row and reads them in reverse sort
    // order, nearest first, with a limit starting at 512.
    const QString cond = orderCondition(keys, first, true, false, params);
    QStringList reversed;
    for (const SortKey& k : keys)
        reversed << k.field + (k.desc ? QString() : QStringLiteral(" DESC"));
    for (int limit = 512;; limit *= 4) {
        QSqlQuery q = m_conn.query(whereClause(cond) + QStringLiteral(" order by ") + reversed.join(QStringLiteral(", ")) +
                                       QStringLiteral(" limit ") + QString::number(limit),
                                   params);
        QVector<QVector<QVariant>> page;
        while (q.next())
            page.push_back(readRow(q, m_storedCount, {}));
        // A full page is trimmed. Example: the limit is 512 and all 512 rows share their sort
        // values; the page trims to nothing, and the next round asks for 2048.
        bool complete = page.size() < limit;
        if (!complete) {
            // Rows sharing the last sort values may go on beyond the page:
            // those are left for the next page.
            auto sameKeys = [&](const QVector<QVariant>& a, const QVector<QVariant>& b) {
                for (int i : keyIdx)
                    if (!sameValue(a.value(i), b.value(i), false, false))
                        return false;
                return true;
            };
            const QVector<QVariant> last = page.last();
            while (!page.isEmpty() && sameKeys(page.last(), last))
                page.removeLast();
            if (page.isEmpty())
                continue;
        }
        // A page that reaches the list's start is cut or padded to exactly m_base rows, so the
        // positions views already hold stay valid.
        if (complete && page.size() != m_base) {
            // The list changed since the jump placed it; the places stay
            // as the views know them (a refresh places the rows anew).
            page.resize(m_base);
        }
        const int n = static_cast<int>(page.size());
        // The page runs backwards from the window: the nearest row first.
        for (int k = 0; k < n; ++k) {
            QVector<QVariant> row = page.at(k);
            row.resize(m_fields.size());
            m_rows.prepend(std::move(row));
        }
        // The window now starts n rows earlier; the calculated fields of the new rows are computed
        // at their list positions.
        m_base -= n;
        for (int r = m_base; r < m_base + n; ++r)
            computeCalcFields(r);
        return;
    }
}

// Starts the window at the list's first row again.
void DataSet::rewind() {
    // A fresh cursor on the statement from its start; rowsReset tells views the window was
    // replaced.
    m_cursor = makeCursor(effectiveSql(false), m_params, m_sort);
    m_rows.clear();
    m_base = 0;
    m_silentFetch = true;
    fetchRows(kErsteSeite);
    m_silentFetch = false;
    emit rowsReset();
}

// Finds the row by a query, counts the rows before it and places the window
// there: no row before it is read. Nothing when the list has no sort order
// to place by (then the rows are read up to the match).
std::optional<bool> DataSet::locateByQuery(const QVector<int>& idx, const QVariantList& values) {
    // Gives no answer when the list has no sort order, a sort or located field is calculated, a
    // located value is null, or the match's sort value is null. Example, sorted by name: locating
    // id 7 finds "Meier". 230 rows sort before it, so m_base becomes 230 and the cursor reads from
    // "name >= 'Meier'" on.
    QVector<SortKey> keys = sortKeys();
    if (keys.isEmpty())
        return std::nullopt;
    QVector<int> keyIdx;
    for (const SortKey& k : keys) {
        const int i = fieldIndex(k.field);
        if (i < 0 || i >= m_storedCount)
            return std::nullopt;
        keyIdx << i;
    }
    Params params = m_params;
    QStringList match;
    for (int k = 0; k < idx.size(); ++k) {
        // A calculated field cannot appear in the query, and a null would never match "=".
        if (idx[k] >= m_storedCount || values.at(k).isNull())
            return std::nullopt;
        const QString p = QStringLiteral("zl%1").arg(k);
        match << m_fields.at(idx[k]) + QStringLiteral(" = :") + p;
        params.set(p, values.at(k));
    }
    QSqlQuery q = m_conn.query(whereClause(match.join(QStringLiteral(" and "))) + QStringLiteral(" limit 1"), params);
    if (!q.next())
        return false;
    const QVector<QVariant> found = readRow(q, m_storedCount, {});
    q.finish();
    QVector<QVariant> sortValues;
    for (int i : keyIdx) {
        if (found.value(i).isNull())
            return std::nullopt;
        sortValues << found.value(i);
    }
    // A pending edit is posted before the window is replaced, while its row still sits in the
    // window.
    if (isEditing())
        post();
    // The null flags must be known before building the conditions, so that rows with null sort
    // values are counted and read in their place; m_jumpKeys keeps them for loadBefore.
    checkNulls(keys);
    m_jumpKeys = keys;
    Params countParams = m_params;
    const QString before = orderCondition(keys, sortValues, true, false, countParams);
    const QString count = QStringLiteral("select count(*) from (") + whereClause(before) + QStringLiteral(") zn");
    const int place = m_conn.scalar(count, countParams).toInt();
    Params windowParams = m_params;
    const QString from = orderCondition(keys, sortValues, false, true, windowParams);
    // The window's cursor uses the set's own sort, so its rows come in the same order the count
    // assumed.
    m_cursor = makeCursor(whereClause(from), windowParams, m_sort);
    m_rows.clear();
    m_base = place;
    m_silentFetch = true;
    fetchRows(kErsteSeite);
    m_silentFetch = false;
    emit rowsReset();
    // Rows with the same sort values come in any order: the match is among
    // the first of them.
    for (int r = 0;; ++r) {
        if (r >= m_rows.size()) {
            if (!canFetchMore())
                break;
            fetchRows(kErsteSeite);
            continue;
        }
        bool same = true;
        for (int k = 0; k < idx.size() && same; ++k)
            same = sameValue(m_rows[r][idx[k]], values.at(k), false, false);
        if (same) {
            m_bof = m_eof = false;
            setCurrent(m_base + r, true);
            return true;
        }
    }
    // The match was not found in the window (the list changed after the query), so the last row
    // read becomes current and the call returns false.
    setCurrent(rowEnd() > 0 ? rowEnd() - 1 : -1, true);
    return false;
}

// A position or field out of range gives an invalid QVariant. Date text that does not parse is
// returned as text.
QVariant DataSet::rowValue(int row, int field) const {
    if (row < 0 || row >= rowEnd() || field < 0 || field >= m_fields.size())
        return {};
    // Rows before a jump's window are read again when a view wants them.
    const QVariant& v = const_cast<DataSet*>(this)->rowRef(row)[field];
    if (m_dateField.value(field) && v.metaType().id() == QMetaType::QString) {
        const QDateTime dt = toDateTime(v);
        if (dt.isValid())
            return dt;
    }
    return v;
}

// Stores without changing state and without a signal; out-of-range positions are ignored.
void DataSet::setRowValue(int row, int field, const QVariant& value) {
    if (row < 0 || row >= rowEnd() || field < 0 || field >= m_fields.size())
        return;
    rowRef(row)[field] = value;
}

// No current row gives an invalid QVariant.
QVariant DataSet::value(int index) const {
    if (m_current < 0)
        return {};
    return rowValue(m_current, index);
}

QVariant DataSet::value(const QString& field) const {
    const int i = requireField(field);
    return value(i);
}

// Doubles print with 15 significant digits, so 0.1 + 0.2 shows as "0.3".
QString DataSet::asString(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Doubles are truncated toward zero: 2.9 gives 2, and -2.9 gives -2.
int DataSet::asInt(const QString& field) const {
    const QVariant v = value(field);
    if (v.metaType().id() == QMetaType::Double)
        return static_cast<int>(v.toDouble());
    return v.toInt();
}

double DataSet::asDouble(const QString& field) const { return value(field).toDouble(); }
// Only the value 1 is true; 2 is false.
bool DataSet::asBool(const QString& field) const { return asInt(field) == 1; }
QDateTime DataSet::asDateTime(const QString& field) const { return toDateTime(value(field)); }
bool DataSet::isNull(const QString& field) const { return value(field).isNull(); }

// In Browse the row is first copied to the backup by edit(), so post can find the changed fields
// and cancel can restore them.
void DataSet::setValue(const QString& field, const QVariant& value) {
    const int i = requireField(field);
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Die Datenmenge ist nicht geöffnet."));
    if (m_state == State::Browse)
        edit();
    rowRef(m_current)[i] = value;
    emit rowChanged(m_current);
}

// Inserts an empty row after the current one, or at the end when there is none. onNewRecord can
// fill defaults before stateChanged and rowChanged reach the views.
void DataSet::append() {
    requireBrowse(*this);
    if (isEditing())
        post();
    QVector<QVariant> row(m_fields.size());
    const int at = m_current < 0 ? rowEnd() : m_current + 1;
    m_rows.insert(at - m_base, row);
    m_backup.clear();
    emit rowInserted(at);
    m_state = State::Insert;
    m_current = at;
    emit currentChanged(at);
    if (onNewRecord)
        onNewRecord(*this);
    emit stateChanged(m_state);
    emit rowChanged(at);
}

// The copy in m_backup is what post compares against and what finds the stored row, and it is what
// cancel restores.
void DataSet::edit() {
    requireBrowse(*this);
    if (isEditing())
        return;
    if (m_current < 0)
        throw DbError(QStringLiteral("Kein Datensatz zum Bearbeiten vorhanden."));
    m_backup = rowRef(m_current);
    setState(State::Edit);
}

// An inserted row is removed and the row after it, or the new last row, becomes current. Setting
// m_current to -2 makes setCurrent announce the change even when the index stays the same.
void DataSet::cancel() {
    if (m_state == State::Insert) {
        const int at = m_current;
        m_rows.removeAt(at - m_base);
        m_state = State::Browse;
        emit rowRemoved(at);
        int next = at;
        if (next >= rowEnd())
            next = rowEnd() - 1;
        m_current = -2;
        setCurrent(next);
        emit stateChanged(m_state);
    } else if (m_state == State::Edit) {
        rowRef(m_current) = m_backup;
        m_backup.clear();
        setState(State::Browse);
        emit rowChanged(m_current);
    }
}

// The table's primary key; without one, every table column the data set holds.
QStringList DataSet::keyColumns(const QStringList& tableCols) {
    const QString table = updateTable();
    QStringList keys = m_conn.primaryKey(table);
    if (keys.isEmpty()) {
        // No key: a row is found by all of its stored values.
        for (const QString& c : tableCols)
            if (hasField(c))
                keys << c;
    }
    return keys;
}

// A null key value becomes "is null", because "= null" matches no row. Example: keys id and nr
// with values (7, null) give "id = :zk0 and nr is null".
QString DataSet::whereForRow(const QVector<QVariant>& row, const QStringList& keys, Params& params) const {
    QStringList parts;
    int n = 0;
    for (const QString& k : keys) {
        const int i = fieldIndex(k);
        if (i < 0)
            throw DbError(QStringLiteral("Schlüsselfeld '%1' fehlt in der Datenmenge.").arg(k));
        const QVariant v = row.value(i);
        if (v.isNull()) {
            parts << k + QStringLiteral(" is null");
        } else {
            const QString p = QStringLiteral("zk%1").arg(n++);
            parts << k + QStringLiteral(" = :") + p;
            params.set(p, v);
        }
    }
    return parts.join(QStringLiteral(" and "));
}

// On failure the state stays Edit or Insert, so the caller can correct the row or cancel.
void DataSet::post() {
    if (!isEditing())
        return;
    if (beforePost)
        beforePost(*this);
    const QString table = updateTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("Diese Datenmenge kann nicht gespeichert werden."));
    const QStringList tableCols = m_conn.tableColumns(table);
    if (tableCols.isEmpty())
        throw DbError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(table));
    QVector<QVariant>& row = rowRef(m_current);
    Params params;
    // Only table columns the set stores with non-null values are written; none at all gives
    // "default values".
    if (m_state == State::Insert) {
        QStringList cols, holders;
        int n = 0;
        for (const QString& c : tableCols) {
            const int i = fieldIndex(c);
            if (i < 0 || i >= m_storedCount || row[i].isNull())
                continue;
            const QString p = QStringLiteral("zv%1").arg(n++);
            cols << c;
            holders << u':' + p;
            params.set(p, row[i]);
        }
        const QStringList keys = m_conn.primaryKey(table);
        QStringList missingKeys;
        for (const QString& k : keys)
            if (fieldIndex(k) >= 0 && row[fieldIndex(k)].isNull())
                missingKeys << k;
        QString sql = cols.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                     : QStringLiteral("insert into %1 (%2) values (%3)")
                                           .arg(table, cols.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
        // A key column left null is assumed to be drawn by the engine. "returning" reads it back
        // into the row, so the row can be found again later.
        if (!missingKeys.isEmpty()) {
            // The engine draws the key (an identity column): read it back.
            sql += QStringLiteral(" returning ") + missingKeys.join(QStringLiteral(", "));
            QSqlQuery q = m_conn.query(sql, params);
            if (q.next())
                for (int k = 0; k < missingKeys.size(); ++k)
                    row[fieldIndex(missingKeys.at(k))] = q.value(k);
        } else {
            m_conn.execute(sql, params);
        }
        // Example: the new row sorts before the last row read, so rowsShifted(1) makes the next
        // page start one place further on. Otherwise its key is held so that it is dropped when
        // the reader brings it.
        if (m_cursor && !m_cursor->atEnd()) {
            // The list holds the new row where the user made it. Among the
            // rows still to be read it would come a second time: it is
            // dropped when it comes. Before the last row read it pushes the
            // rows still to be read one place on.
            const QStringList keyNames = keyColumns(tableCols);
            QVector<int> keyFields;
            QVector<QVariant> keyValues;
            for (const QString& k : keyNames) {
                keyFields << fieldIndex(k);
                keyValues << row.value(fieldIndex(k));
            }
            // The last row read other than the new row itself.
            int last = rowEnd() - 1;
            if (last == m_current)
                --last;
            const QVector<SortKey> keys = sortKeys();
            bool before = false;
            if (last >= 0 && !keys.isEmpty()) {
                QVector<QVariant> lastValues;
                for (const SortKey& k : keys)
                    lastValues << rowRef(last).value(fieldIndex(k.field));
                Params where = m_params;
                const QString neu = whereForRow(row, keyNames, where);
                const QString vorher = orderCondition(keys, lastValues, true, false, where);
                QSqlQuery q = m_conn.query(whereClause(neu + QStringLiteral(" and ") + vorher) + QStringLiteral(" limit 1"), where);
                before = q.next();
            }
            // A key column missing from the data set (-1) rules out dropping the row later.
            if (before)
                m_cursor->rowsShifted(1);
            else if (!keyFields.contains(-1))
                m_cursor->dropLater(keyFields, keyValues);
        }
    } else {
        QStringList sets;
        int n = 0;
        for (const QString& c : tableCols) {
            const int i = fieldIndex(c);
            if (i < 0 || i >= m_storedCount)
                continue;
            const QVariant& now = row[i];
            const QVariant& before = m_backup.value(i);
            // Skips columns that are null on both sides or equal, so only changed columns are
            // written.
            if (now.isNull() == before.isNull() && (now.isNull() || now == before))
                continue;
            const QString p = QStringLiteral("zv%1").arg(n++);
            sets << c + QStringLiteral(" = :") + p;
            params.set(p, now);
        }
        if (!sets.isEmpty()) {
            // The backup finds the stored row, so a change to a key column still updates the right
            // row.
            const QString where = whereForRow(m_backup, keyColumns(tableCols), params);
            const int touched = m_conn.execute(
                QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), where), params);
            if (touched == 0)
                throw DbError(QStringLiteral("Der Datensatz wurde zwischenzeitlich geändert oder gelöscht."));
        }
    }
    m_backup.clear();
    computeCalcFields(m_current);
    setState(State::Browse);
    emit rowChanged(m_current);
    if (afterPost)
        afterPost(*this);
}

// An inserted row is only discarded. An edit is cancelled first, so the delete uses the stored
// values.
void DataSet::remove() {
    requireBrowse(*this);
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_current < 0)
        throw DbError(QStringLiteral("Kein Datensatz zum Löschen vorhanden."));
    if (beforeDelete)
        beforeDelete(*this);
    const QString table = updateTable();
    const QStringList tableCols = m_conn.tableColumns(table);
    if (tableCols.isEmpty())
        throw DbError(QStringLiteral("Tabelle '%1' nicht gefunden.").arg(table));
    Params params;
    const QString where = whereForRow(rowRef(m_current), keyColumns(tableCols), params);
    m_conn.execute(QStringLiteral("delete from %1 where %2").arg(table, where), params);
    // A deleted row was already read, so the paged reading steps its offset back by one.
    if (m_cursor && m_current < rowEnd())
        m_cursor->rowsShifted(-1);
    const int at = m_current;
    m_rows.removeAt(at - m_base);
    emit rowRemoved(at);
    int next = at;
    // The row after the deleted one slides into its place. If the deleted row was last, up to 64
    // more rows are read before the new last row is chosen.
    if (next >= rowEnd()) {
        fetchRows(64);
        if (next >= rowEnd())
            next = rowEnd() - 1;
    }
    // -2 makes setCurrent announce the row now at this index.
    m_current = -2;
    m_eof = rowEnd() == 0;
    setCurrent(next);
    if (afterDelete)
        afterDelete(*this);
}

} // namespace zelvano
