/*
 * Runs SQL text straight through ODBC for the simulation's own needs. Rows does the main work:
 * Exec, Value and Transaction all go through it, while ValueWith has its own path because it binds
 * parameters. Each of these calls allocates its statement handle and frees it before returning,
 * and reads the diagnostics before that, since they go with the handle.
 */
#include "CLoadSql.h"

#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace {

// The pointer leads into the string's own buffer, so the string must outlive the call that uses it
// and stay unchanged.
const SQLWCHAR* Wide(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }

// Reads a column of any length in pieces. NULL gives an empty text, so callers cannot tell it from
// an empty string.
QString ColumnText(SQLHSTMT st, SQLUSMALLINT column)
{
    QString text;
    SQLWCHAR buf[1024];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(st, column, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc) || ind == SQL_NULL_DATA)
            break;
        const qsizetype max = qsizetype(sizeof(buf) / sizeof(SQLWCHAR)) - 1;
        // The driver reports the bytes left before this call, not those it copied, and the last
        // place in the buffer holds the terminator. A text of 3000 characters therefore comes as
        // 1023, 1023 and 954.
        const qsizetype chars = (ind == SQL_NO_TOTAL || ind / qsizetype(sizeof(SQLWCHAR)) > max)
                                    ? max
                                    : qsizetype(ind / sizeof(SQLWCHAR));
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), chars);
        // A cut piece returns SQL_SUCCESS_WITH_INFO, so plain SQL_SUCCESS marks the last one.
        if (rc == SQL_SUCCESS)
            break;
    }
    return text;
}

} // namespace

// Gives the first record only, as the five-character state and the message. It has to be called
// before another ODBC call on the same handle, which would replace the record.
QString CLoadSql::Diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLWCHAR state[6] = {0}, msg[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &native, msg, 1024, &len)))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(state)) + QLatin1Char(' ')
               + QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    return QStringLiteral("unknown ODBC error");
}

// `rows` and `error` may both be null. If no statement in the text returns columns, *rows stays as
// the caller passed it.
bool CLoadSql::Rows(SQLHDBC dbc, const QString& sql, QList<QStringList>* rows, QString* error)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) {
        if (error)
            *error = QStringLiteral("no statement: ") + Diagnostic(SQL_HANDLE_DBC, dbc);
        return false;
    }
    SQLRETURN rc = SQLExecDirectW(st, const_cast<SQLWCHAR*>(Wide(sql)), SQL_NTS);
    // SQL_NO_DATA is what an UPDATE or DELETE that matched no row may return, so it counts as
    // success.
    bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    // Several statements give several results: the rows are those of the
    // last one that has columns.
    while (ok && rc != SQL_NO_DATA) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st, &columns);
        if (columns > 0 && rows) {
            rows->clear();
            while (SQL_SUCCEEDED(SQLFetch(st))) {
                QStringList row;
                for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c)
                    row << ColumnText(st, c);
                rows->append(row);
            }
        }
        rc = SQLMoreResults(st);
        ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    }
    if (!ok && error)
        *error = Diagnostic(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return ok;
}

// Binds the parameters in order to the question marks in the text and gives the first column of
// the first row. A result without rows is still a success, with *value empty.
bool CLoadSql::ValueWith(SQLHDBC dbc, const QString& sql, const QStringList& params, QString* value,
                         QString* error)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) {
        if (error)
            *error = QStringLiteral("no statement: ") + Diagnostic(SQL_HANDLE_DBC, dbc);
        return false;
    }
    // The buffers stay put until the statement has run.
    const QStringList texts = params;
    // ODBC reads the lengths when the statement runs and not when they are bound, so the vector
    // gets its full size first and its elements do not move.
    std::vector<SQLLEN> lengths(size_t(texts.size()));
    bool ok = true;
    for (qsizetype i = 0; ok && i < texts.size(); ++i) {
        // The length is in bytes, so "abc" gives 6, while the column size below is in characters
        // and at least 1, even for an empty text.
        lengths[size_t(i)] = SQLLEN(texts[i].size() * qsizetype(sizeof(SQLWCHAR)));
        ok = SQL_SUCCEEDED(SQLBindParameter(st, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                            SQLULEN(std::max<qsizetype>(1, texts[i].size())), 0,
                                            const_cast<SQLWCHAR*>(Wide(texts[i])), lengths[size_t(i)],
                                            &lengths[size_t(i)]));
    }
    ok = ok && SQL_SUCCEEDED(SQLExecDirectW(st, const_cast<SQLWCHAR*>(Wide(sql)), SQL_NTS));
    if (ok && value) {
        value->clear();
        if (SQL_SUCCEEDED(SQLFetch(st)))
            *value = ColumnText(st, 1);
    }
    if (!ok && error)
        *error = Diagnostic(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return ok;
}

// Runs the whole text as one transaction: a failure in Rows rolls it back, and a commit that fails
// also gives false. Autocommit is switched on again on both paths, so later calls on the
// connection stand alone.
bool CLoadSql::Transaction(SQLHDBC dbc, const QString& sql, QList<QStringList>* rows, QString* error)
{
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                         SQL_IS_UINTEGER))) {
        if (error)
            *error = Diagnostic(SQL_HANDLE_DBC, dbc);
        return false;
    }
    const bool ok = Rows(dbc, sql, rows, error);
    const bool ended = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQLSMALLINT(ok ? SQL_COMMIT : SQL_ROLLBACK)));
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    // When Rows failed, *error already holds its reason, so just a failed commit writes one here.
    if (ok && !ended && error)
        *error = Diagnostic(SQL_HANDLE_DBC, dbc);
    return ok && ended;
}

bool CLoadSql::Exec(SQLHDBC dbc, const QString& sql, QString* error)
{
    return Rows(dbc, sql, nullptr, error);
}

// The fallback stands for a failed statement as well as for a result without rows; a caller that
// must tell them apart needs `error`. A NULL value gives an empty string and not the fallback.
QString CLoadSql::Value(SQLHDBC dbc, const QString& sql, const QString& fallback, QString* error)
{
    QList<QStringList> rows;
    if (!Rows(dbc, sql, &rows, error) || rows.isEmpty() || rows.first().isEmpty())
        return fallback;
    return rows.first().first();
}

// The host is fixed, so connections made from this stay on this machine whatever the environment
// says.
CDbConfig CLoadSql::Config(int port, const QString& database, const QString& user)
{
    CDbConfig c;
    c.host = QStringLiteral("127.0.0.1");
    c.port = port;
    c.database = database;
    c.user = user;
    // As the client connects (its default, or the scripts' setting).
    c.sslMode = qEnvironmentVariable("CORVANTIS_DB_SSLMODE", c.sslMode);
    return c;
}
