/*
 * Wraps one named Qt SQL connection to either a SQLite file or a PostgreSQL server and gives
 * callers a single way to run statements. Each statement passes through query(): on PostgreSQL
 * LIKE becomes ILIKE, then ":name" placeholders become "?" and are bound in order after toDb
 * converts the values. On SQLite, openSqlite installs a custom like() function so that LIKE folds
 * non-ASCII letters too. The flag m_inTransaction ties begin, commit, rollback and lockSeries
 * together, and Transaction drives them as a scope guard. The column and key caches are filled on
 * first use and cleared by close().
 */
#include "platform/database.h"
#include "platform/valuekind.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <sqlite3.h>

namespace zelvano {

// ---------------------------------------------------------------- Params

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values) {
    // Each pair goes through set(), so a name given twice keeps its last value because
    // QHash::insert replaces it.
    for (const auto& [name, value] : values)
        set(name, value);
}

// Strips one leading colon and lowercases the rest, so ":pFirma", "pFirma" and "PFIRMA" all become
// the key "pfirma".
QString Params::normalise(const QString& name) {
    QString n = name.startsWith(u':') ? name.mid(1) : name;
    return n.toLower();
}

void Params::set(const QString& name, const QVariant& value) { m_values.insert(normalise(name), value); }
bool Params::contains(const QString& name) const { return m_values.contains(normalise(name)); }
QVariant Params::value(const QString& name) const { return m_values.value(normalise(name)); }

// ---------------------------------------------------------------- helpers

static bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits may follow the first character, so ":p1" is the name "p1". A colon followed by a digit,
// as in "12:30", is not a parameter.
static bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Scans the text once, copying it to out.sql and replacing each ":name" outside quotes and "--"
// comments with "?". For example, "a = :pA and b = ':x'" becomes "a = ? and b = ':x'" with names
// ["pA"].
PreparedSql rewriteNamedParameters(const QString& sql) {
    PreparedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // copy a quoted literal or identifier unchanged
            const QChar quote = c;
            out.sql += c;
            ++i;
            while (i < n) {
                out.sql += sql.at(i);
                // A doubled quote inside a literal ('it''s') is copied as a pair and the scan
                // stays inside the literal; a single quote ends it.
                if (sql.at(i) == quote) {
                    if (i + 1 < n && sql.at(i + 1) == quote) {
                        out.sql += sql.at(++i);
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        // Comments run to the end of the line, so a colon inside them is not read as a parameter;
        // the newline itself is copied as well.
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                out.sql += sql.at(i++);
            if (i < n)
                out.sql += sql.at(i);
            continue;
        }
        if (c == u':') {
            // Both colons are copied together, so the type name after "::" is not taken for a
            // parameter name.
            if (i + 1 < n && sql.at(i + 1) == u':') { // PostgreSQL cast "::"
                out.sql += QStringLiteral("::");
                ++i;
                continue;
            }
            if (i + 1 < n && isIdentStart(sql.at(i + 1))) {
                qsizetype j = i + 1;
                while (j < n && isIdentChar(sql.at(j)))
                    ++j;
                out.names << sql.mid(i + 1, j - i - 1);
                out.sql += u'?';
                // Resets the index to the last character of the name, because the loop's ++i then
                // moves past it.
                i = j - 1;
                continue;
            }
        }
        out.sql += c;
    }
    return out;
}

// Replaces the whole word "like" in any case outside quoted text with "ilike". For example, "Name
// not LIKE 'a%'" becomes "Name not ilike 'a%'".
QString caseInsensitiveLike(const QString& sql) {
    // PostgreSQL's LIKE compares case-sensitively; ILIKE folds all letters.
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            out += c;
            while (++i < n) {
                out += sql.at(i);
                if (sql.at(i) == quote)
                    break;
            }
            continue;
        }
        // Both neighbours must be non-identifier characters, so column names such as "likes" or
        // "unlike_x" stay unchanged.
        if ((c == u'l' || c == u'L') && i + 4 <= n && sql.mid(i, 4).compare(QLatin1String("like"), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !isIdentChar(sql.at(i - 1))) && (i + 4 == n || !isIdentChar(sql.at(i + 4)))) {
            out += QStringLiteral("ilike");
            // Together with the loop's ++i this skips the remaining three letters of "like".
            i += 3;
            continue;
        }
        out += c;
    }
    return out;
}

// Null and invalid values map to Null. Bool counts as Integer, and every type not listed, dates
// and strings among them, counts as Text.
ValueKind valueKind(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return ValueKind::Null;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Real;
    case QMetaType::QByteArray:
        return ValueKind::Blob;
    default:
        return ValueKind::Text;
    }
}

// For example, O'Neil becomes 'O''Neil'.
QString sqlQuote(const QString& text) {
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Puts a backslash before each backslash, "%" and "_" so they match only themselves, then appends
// one "%" wildcard and quotes the result with sqlQuote.
QString likePrefix(const QString& expression, const QString& text) {
    QString pattern;
    pattern.reserve(text.size() + 4);
    bool escaped = false;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') {
            pattern += u'\\';
            escaped = true;
        }
        pattern += c;
    }
    QString condition = expression + QStringLiteral(" like ") + sqlQuote(pattern + u'%');
    if (escaped)
        condition += QStringLiteral(" escape '\\'");
    return condition;
}

// Both branches test the time part: when it is exactly midnight only the date is produced,
// otherwise the date plus hours and minutes.
QString shownDateSql(Engine engine, const QString& field) {
    if (engine == Engine::Postgres)
        return QStringLiteral("(case when to_char(%1, 'HH24:MI:SS') = '00:00:00' then to_char(%1, 'DD.MM.YYYY') "
                              "else to_char(%1, 'DD.MM.YYYY HH24:MI') end)")
            .arg(field);
    // Stored as "yyyy-MM-dd HH:mm:ss" text.
    return QStringLiteral("(case when strftime('%H:%M:%S', %1) = '00:00:00' then strftime('%d.%m.%Y', %1) "
                          "else strftime('%d.%m.%Y %H:%M', %1) end)")
        .arg(field);
}

// Takes QDateTime values as they are, turns a QDate into the start of that day, and parses text.
// Empty text or text that cannot be parsed gives an invalid QDateTime.
QDateTime toDateTime(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    // Fast path for the stored form "yyyy-MM-dd HH:mm:ss" (grids read many).
    if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-' && (s.at(10) == u' ' || s.at(10) == u'T') &&
        s.at(13) == u':' && s.at(16) == u':') {
        // Reads a fixed number of decimal digits. A non-digit clears ok, so a malformed field
        // makes the fast path fall through to the ISO parsers.
        auto num = [&s](int from, int len, bool& ok) {
            int v = 0;
            for (int i = from; i < from + len; ++i) {
                const char16_t c = s.at(i).unicode();
                if (c < u'0' || c > u'9') {
                    ok = false;
                    return 0;
                }
                v = v * 10 + (c - u'0');
            }
            return v;
        };
        bool ok = true;
        const QDate d(num(0, 4, ok), num(5, 2, ok), num(8, 2, ok));
        const QTime t(num(11, 2, ok), num(14, 2, ok), num(17, 2, ok));
        if (ok && d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    QString t = s;
    // Qt's ISO parser expects "T" between the date and the time, so the stored blank is replaced
    // before parsing.
    if (t.size() > 10 && t.at(10) == u' ')
        t[10] = u'T';
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    // As a last resort the first ten characters are read as an ISO date, which gives midnight of
    // that day.
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// ---------------------------------------------------------------- SQLite LIKE
//
// Users expect "mei%" to find "Meier" and "ö%" to find "Öhlinger". SQLite's own
// LIKE folds only ASCII, so the connection gets a LIKE that folds all letters.

namespace {

// Matches LIKE without recursion. It remembers the last "%" (starP) and where the string stood
// there (starS); on a mismatch it retries with the "%" covering one more character. For "m%r"
// against "meier", the "r" fails at "e", "i" and "e", then matches the final "r", and the pattern
// ends exactly.
template <typename Ch, typename Fold>
bool likeMatch(const Ch* p, qsizetype pn, const Ch* s, qsizetype sn, Ch escape, bool hasEscape, Fold fold) {
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    while (si < sn) {
        if (pi < pn) {
            Ch pc = p[pi];
            // An escape character makes the next pattern character match only itself. When that
            // character differs from the string, the code falls through to backtracking.
            if (hasEscape && pc == escape && pi + 1 < pn) {
                if (fold(p[pi + 1]) == fold(s[si])) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (pc == Ch('%')) {
                starP = pi++;
                starS = si;
                continue;
            } else if (pc == Ch('_') || fold(pc) == fold(s[si])) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
            continue;
        }
        return false;
    }
    // Any trailing "%" can match nothing, so a pattern such as "abc%%" still matches "abc".
    while (pi < pn && p[pi] == Ch('%'))
        ++pi;
    return pi == pn;
}

bool isAscii(const unsigned char* t, int n) {
    for (int i = 0; i < n; ++i)
        if (t[i] & 0x80)
            return false;
    return true;
}

// SQLite passes the pattern as the first argument and the tested text as the second, plus an
// optional escape. A NULL operand gives NULL, as with the built-in LIKE.
void sqliteLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* pat = sqlite3_value_text(argv[0]);
    const int patLen = sqlite3_value_bytes(argv[0]);
    const auto* str = sqlite3_value_text(argv[1]);
    const int strLen = sqlite3_value_bytes(argv[1]);
    bool hasEscape = false;
    QString escapeText;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        escapeText = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        // Only an escape text of exactly one character is used; any other length is ignored.
        hasEscape = escapeText.size() == 1;
    }
    bool result;
    // When everything is ASCII, the bytes are matched directly with A to Z folded. Otherwise both
    // texts are decoded and case-folded as a whole, and the fold passed to likeMatch changes
    // nothing.
    if (isAscii(pat, patLen) && isAscii(str, strLen) && (!hasEscape || escapeText.at(0).unicode() < 128)) {
        auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
        result = likeMatch<unsigned char>(pat, patLen, str, strLen,
                                          hasEscape ? static_cast<unsigned char>(escapeText.at(0).unicode()) : 0,
                                          hasEscape, fold);
    } else {
        const QString p = QString::fromUtf8(reinterpret_cast<const char*>(pat), patLen).toCaseFolded();
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(str), strLen).toCaseFolded();
        auto fold = [](char16_t c) { return c; };
        result = likeMatch<char16_t>(reinterpret_cast<const char16_t*>(p.utf16()), p.size(),
                                     reinterpret_cast<const char16_t*>(s.utf16()), s.size(),
                                     hasEscape ? char16_t(escapeText.toCaseFolded().at(0).unicode()) : u'\0',
                                     hasEscape, fold);
    }
    sqlite3_result_int(ctx, result ? 1 : 0);
}

// Qt's SQLite driver returns its handle as a QVariant whose type is named "sqlite3*". Any other
// driver yields nullptr.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- Connection

Connection::Connection(QString connectionName) : m_name(std::move(connectionName)) {}

// Closes before removing the registration, so the named connection is no longer open when Qt drops
// it.
Connection::~Connection() {
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

// Returns nullptr unless the engine is SQLite, even while the connection is open.
sqlite3* Connection::sqliteHandle() const {
    return m_engine == Engine::Sqlite ? handleOf(database()) : nullptr;
}

bool Connection::isOpen() const { return m_engine != Engine::None && database().isOpen(); }

// Resets the engine, the transaction flag and both caches even when no database is registered
// under m_name.
void Connection::close() {
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_engine = Engine::None;
    m_inTransaction = false;
    m_columnCache.clear();
    m_keyCache.clear();
}

// Any earlier connection under this name is closed and unregistered first, so addDatabase
// registers a fresh one.
void Connection::openSqlite(const QString& path, bool networkFolder) {
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    // SQLite would create a missing file on open, so absence is checked beforehand and reported as
    // an error.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Die Datenbankdatei \"%1\" wurde nicht gefunden.").arg(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // The 10000 ms timeout lets statements wait for other writers. It is restored to this value
    // after the journal-mode switch below.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw DbError(db.lastError().text());
    m_engine = Engine::Sqlite;
    // Registering like() for two and three arguments replaces the engine's LIKE and LIKE ...
    // ESCAPE on this connection only.
    if (sqlite3* h = handleOf(db)) {
        sqlite3_create_function(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteLike, nullptr, nullptr);
        sqlite3_create_function(h, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteLike, nullptr, nullptr);
    }
    try {
        // Prove that the file really is a database (this also reads its
        // journal mode). Reading waits for writers through the busy timeout.
        scalar(QStringLiteral("select count(*) from sqlite_master"));
        execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // The journal mode belongs to the file: WAL (shared memory) on this
        // machine, the rollback journal in a network folder. Provisioning and
        // moving the file set it. Switching needs the file to itself and the
        // busy timeout does not wait for that, so a workstation connecting
        // while others connect or work must not depend on it: a file whose
        // mode does not fit is switched only when that succeeds at once.
        const bool wal = scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        // This branch is taken when the mode does not fit the location: WAL in a network folder,
        // or not WAL locally.
        if (wal == networkFolder) {
            sqlite3* h = handleOf(db);
            // A zero busy timeout makes the switch fail at once while the file is in use, instead
            // of waiting.
            if (h)
                sqlite3_busy_timeout(h, 0);
            try {
                scalar(networkFolder ? QStringLiteral("PRAGMA journal_mode=DELETE") : QStringLiteral("PRAGMA journal_mode=WAL"));
            } catch (const DbError&) {
                // in use elsewhere: a later start switches it
            }
            if (h)
                sqlite3_busy_timeout(h, 10000);
        }
    } catch (...) {
        // Closing here means a failed check leaves no half-open connection marked as SQLite before
        // the error is passed on.
        close();
        throw;
    }
}

void Connection::openPostgres(const QString& description) {
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    if (description.trimmed().isEmpty())
        throw DbError(QStringLiteral("Keine Verbindungsbeschreibung für den Datenbankserver."));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    // The whole description goes to libpq as it stands; Qt turns ';' into
    // blanks, so the description must not contain ';' of its own.
    db.setConnectOptions(description);
    // Qt may give an empty error text, so a fixed German message replaces it.
    if (!db.open()) {
        const QString err = db.lastError().text();
        throw DbError(err.isEmpty() ? QStringLiteral("Verbindung zum Datenbankserver fehlgeschlagen.") : err);
    }
    m_engine = Engine::Postgres;
    // Raises the threshold so the server sends only warnings and worse messages to the client.
    execute(QStringLiteral("SET client_min_messages TO warning"));
}

void Connection::fail(const QSqlError& error, const QString& sql) const {
    // The engine's own message is preferred over Qt's combined text, with a fixed text when both
    // are empty.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unbekannter Datenbankfehler");
    Q_UNUSED(sql);
    throw DbError(text);
}

QVariant Connection::toDb(const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        // For example, a midday QDateTime becomes "yyyy-MM-dd 12:00:00" text. A QDate gets "
        // 00:00:00" so it compares equal to a stored midnight.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return QString(value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    case QMetaType::Bool:
        // Truth values are stored as 1 or 0.
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString Connection::literal(const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // toDb has made a truth value a number already.
    const QVariant v = toDb(value);
    switch (valueKind(v)) {
    case ValueKind::Null:
        return QStringLiteral("NULL");
    case ValueKind::Integer:
        return v.toString();
    case ValueKind::Real:
        // Seventeen significant digits let any double be read back to the same value.
        return QString::number(v.toDouble(), 'g', 17);
    case ValueKind::Blob:
    case ValueKind::Text:
        break;
    }
    // Blobs and text, including the date text made by toDb, become quoted string literals.
    return sqlQuote(v.toString());
}

void Connection::bind(QSqlQuery& q, const PreparedSql& prepared, const Params& params) const {
    // Names are bound in the order they appear, so a name used twice is bound twice. A missing
    // name throws before the statement runs, and extra params are ignored.
    for (const QString& name : prepared.names) {
        if (!params.contains(name))
            throw DbError(QStringLiteral("Parameter :%1 hat keinen Wert.").arg(name));
        const QVariant v = toDb(params.value(name));
        q.addBindValue(v);
    }
}

QSqlQuery Connection::query(const QString& sql, const Params& params, bool forwardOnly) {
    if (!isOpen())
        throw DbError(QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    QSqlQuery q(database());
    q.setForwardOnly(forwardOnly);
    // LIKE is rewritten before the parameters, so a parameter name is never changed by the LIKE
    // rewriting.
    const PreparedSql prepared = rewriteNamedParameters(m_engine == Engine::Postgres ? caseInsensitiveLike(sql) : sql);
    // Without placeholders the statement runs directly without preparing; params are then not used
    // at all.
    if (prepared.names.isEmpty()) {
        if (!q.exec(prepared.sql))
            fail(q.lastError(), sql);
        return q;
    }
    if (!q.prepare(prepared.sql))
        fail(q.lastError(), sql);
    bind(q, prepared, params);
    if (!q.exec())
        fail(q.lastError(), sql);
    return q;
}

int Connection::execute(const QString& sql, const Params& params) {
    QSqlQuery q = query(sql, params);
    // Reports whatever the driver gives for rows affected.
    return q.numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    QSqlQuery q = query(sql, params);
    // No row gives an invalid QVariant. A row whose first column is NULL gives a null QVariant
    // instead.
    if (!q.next())
        return {};
    return q.value(0);
}

void Connection::begin() {
    // The nesting check runs before the open check, and the flag is set only after BEGIN
    // succeeded.
    if (m_inTransaction)
        throw DbError(QStringLiteral("Es läuft bereits eine Transaktion auf dieser Verbindung."));
    if (!isOpen())
        throw DbError(QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    if (m_engine == Engine::Sqlite) {
        // A deferred BEGIN could fail later with "database is locked"; take
        // the write lock now (the busy timeout lets us wait for it).
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        QSqlDatabase db = database();
        if (!db.transaction())
            fail(db.lastError(), QStringLiteral("BEGIN"));
    }
    m_inTransaction = true;
}

void Connection::commit() {
    if (!m_inTransaction)
        throw DbError(QStringLiteral("Es läuft keine Transaktion auf dieser Verbindung."));
    // A failed COMMIT triggers rollback(), which also clears the flag, and then the error is
    // passed on.
    try {
        if (m_engine == Engine::Sqlite) {
            execute(QStringLiteral("COMMIT"));
        } else {
            QSqlDatabase db = database();
            if (!db.commit())
                fail(db.lastError(), QStringLiteral("COMMIT"));
        }
    } catch (...) {
        rollback();
        throw;
    }
    m_inTransaction = false;
}

void Connection::rollback() {
    if (!m_inTransaction)
        return;
    // The flag is cleared before the ROLLBACK, and the ROLLBACK's own result is ignored, so the
    // connection is never left marked as in a transaction.
    m_inTransaction = false;
    if (m_engine == Engine::Sqlite) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        database().rollback();
    }
}

void Connection::lockSeries(qint64 key) {
    if (!m_inTransaction)
        throw DbError(QStringLiteral("Nummern werden nur innerhalb einer Transaktion vergeben."));
    // The advisory lock ends with the transaction. On SQLite nothing is needed, because BEGIN
    // IMMEDIATE already holds the write lock.
    if (m_engine == Engine::Postgres)
        scalar(QStringLiteral("select pg_advisory_xact_lock(:pkey)"), {{QStringLiteral("pkey"), key}});
}

QStringList Connection::tableColumns(const QString& table) {
    // The cache key is the lowercased name, and it lasts until close(). An empty result is cached
    // too, so tableExists keeps saying false for a table created later on the same open
    // connection.
    const QString k = table.toLower();
    auto it = m_columnCache.constFind(k);
    if (it != m_columnCache.constEnd())
        return *it;
    QStringList cols;
    // The name is lowercased for PostgreSQL, which folds unquoted identifiers to lowercase.
    const QSqlRecord rec = database().record(m_engine == Engine::Postgres ? table.toLower() : table);
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    m_columnCache.insert(k, cols);
    return cols;
}

QStringList Connection::primaryKey(const QString& table) {
    const QString k = table.toLower();
    auto it = m_keyCache.constFind(k);
    if (it != m_keyCache.constEnd())
        return *it;
    QStringList cols;
    // Uses the same key and name rules as tableColumns, in a cache of its own.
    const QSqlIndex idx = database().primaryIndex(m_engine == Engine::Postgres ? table.toLower() : table);
    for (int i = 0; i < idx.count(); ++i)
        cols << idx.fieldName(i);
    m_keyCache.insert(k, cols);
    return cols;
}

bool Connection::tableExists(const QString& table) { return !tableColumns(table).isEmpty(); }

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : m_connection(connection) { m_connection.begin(); }

Transaction::~Transaction() {
    if (!m_done)
        m_connection.rollback();
}

// The flag is set first. Connection::commit already rolls back when it fails, so the destructor
// must not try again.
void Transaction::commit() {
    m_done = true;
    m_connection.commit();
}

} // namespace zelvano
