#pragma once
// One connection to a database engine (SQLite file or PostgreSQL server) and
// the few things every caller needs from it: statements with named
// parameters, single values, transactions. Engine differences stay in here.

#include "platform/fehler.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

struct sqlite3;

namespace zelvano {

// A database failure with the engine's message.
class DbError : public Fehler {
public:
    explicit DbError(const QString& message) : Fehler(message) {}
};

enum class Engine { None, Sqlite, Postgres };

// Named parameters of a statement. Names are matched without regard to case
// and without the leading colon (":pFirma" and "pfirma" are the same).
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);
    void set(const QString& name, const QVariant& value);
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    static QString normalise(const QString& name);
    QHash<QString, QVariant> m_values;
};

// A statement with ":name" placeholders rewritten to positional ones; the
// names in order of appearance (a name may appear more than once).
struct PreparedSql {
    QString sql;
    QStringList names;
};
PreparedSql rewriteNamedParameters(const QString& sql);

// Rewrites LIKE to ILIKE outside literals (PostgreSQL).
QString caseInsensitiveLike(const QString& sql);

// Quotes text as an SQL string literal: enclosed in apostrophes, an
// apostrophe inside doubled.
QString sqlQuote(const QString& text);

// The condition that the text of `expression` begins with `text`, taken
// literally on both engines: "%" and "_" typed by a user are no wildcards and
// a backslash is an ordinary character (PostgreSQL's LIKE escapes with it by
// default). Every search and filter builds its LIKE here:
//   ("Name", "mei")   ->  Name like 'mei%'
//   ("Name", "x\")   ->  Name like 'x\\%' escape '\'
//   ("Name", "50%")   ->  Name like '50\%%' escape '\'
// The escape clause is added only where the text needs it.
QString likePrefix(const QString& expression, const QString& text);

// The text of a date column as grids show it: "dd.MM.yyyy", with " HH:mm"
// when the time is not midnight, as an expression of the engine (so that a
// filter "03.12" finds the third of December).
QString shownDateSql(Engine engine, const QString& field);

class Connection {
public:
    explicit Connection(QString connectionName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // SQLite file. `networkFolder` chooses the rollback journal (a file on a
    // share) instead of WAL. Throws DbError when the file cannot be opened;
    // a missing file is an error, the program never creates databases.
    void openSqlite(const QString& path, bool networkFolder = false);
    // PostgreSQL from a libpq connection description ("host=... dbname=...").
    void openPostgres(const QString& description);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_engine; }
    QString name() const { return m_name; }
    QSqlDatabase database() const;
    // The engine handle of an open SQLite connection (nullptr otherwise), for
    // reading rows without Qt's per-value copies.
    ::sqlite3* sqliteHandle() const;

    // Runs a statement that returns no rows; returns the number of rows
    // touched. Throws DbError.
    int execute(const QString& sql, const Params& params = {});
    // Runs a statement and returns the first column of its first row, or an
    // invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Prepares and executes a statement, ready to read. Throws DbError.
    QSqlQuery query(const QString& sql, const Params& params = {}, bool forwardOnly = true);

    // Transactions. Nesting is refused with a DbError rather than ignored.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Serialises drawing of "maximum plus one" numbers between workstations
    // inside the current write transaction (SQLite: the immediate transaction
    // already does; PostgreSQL: a transaction-scoped advisory lock).
    void lockSeries(qint64 key);

    // Column names of a table as the engine reports them, and its primary key.
    QStringList tableColumns(const QString& table);
    QStringList primaryKey(const QString& table);
    bool tableExists(const QString& table);

    // Binds a value the way this engine stores it (dates in SQLite as
    // "yyyy-MM-dd HH:mm:ss" text so that they compare and sort correctly).
    QVariant toDb(const QVariant& value) const;
    // A literal for the value, used where the engine cannot take parameters.
    QString literal(const QVariant& value) const;

private:
    void bind(QSqlQuery& q, const PreparedSql& prepared, const Params& params) const;
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;

    QString m_name;
    Engine m_engine = Engine::None;
    bool m_inTransaction = false;
    QHash<QString, QStringList> m_columnCache;
    QHash<QString, QStringList> m_keyCache;
};

// Begins on construction; rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_connection;
    bool m_done = false;
};

// Date and time values as read from either engine (SQLite hands back text).
QDateTime toDateTime(const QVariant& value);

} // namespace zelvano
