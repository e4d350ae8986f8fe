/*
 * Loads values into one column of a PostgreSQL table through ODBC, batch by batch. Init looks the
 * table up in the catalogue, Bind remembers the caller's buffer, SendRow copies the value now in
 * it to a queue, and Done sends the rest and returns the row count. A full queue leaves through
 * FlushInts or Flush, as one array literal by way of InsertArray or, for text going into other
 * column types, as a parameter array by way of InsertBatch. A refused batch sets m_bFailed, which
 * blocks further rows until the next Init.
 */
#include "core/CBulkCopy.h"

#include "core/CPloverApp.h"

#include <QRegularExpression>
#include <sqlext.h>

#include <cstring>

namespace {
// The pointer holds only while the string lives unchanged, so temporaries must not be passed for
// buffers that ODBC reads later.
const SQLWCHAR* W(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b". Quoting also stops
// PostgreSQL from folding upper case to lower case.
QString Quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A statement handle freed on every way out.
struct Stmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    explicit Stmt(SQLHDBC dbc)
    {
        // A missing connection and a failed allocation both leave the null handle, so callers have
        // one thing to test.
        if (dbc == SQL_NULL_HDBC || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            h = SQL_NULL_HSTMT;
    }
    ~Stmt()
    {
        if (h != SQL_NULL_HSTMT) {
            SQLFreeStmt(h, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
};
} // namespace

// A batch size of 0 or less becomes 1, so that every row is sent on its own.
CBulkCopy::CBulkCopy(CPloverApp& app, int batchRows) : m_app(app), m_nBatchRows(qMax(1, batchRows)) {}

CBulkCopy::~CBulkCopy() { Abandon(); }

bool CBulkCopy::Fail(const QString& why)
{
    m_strError = why;
    return false;
}

int CBulkCopy::Init(const QString& table, int direction)
{
    // An earlier copy that was not finished loses its queued rows here; batches already sent are
    // not touched. It also leaves the object inactive if a check below fails.
    Abandon();
    m_strError.clear();
    static const QRegularExpression kIdentifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (direction != DB_IN || !kIdentifier.match(table).hasMatch()) {
        Fail(QStringLiteral("bad table"));
        return FAIL;
    }
    Stmt st(m_app.m_hDbc);
    if (st.h == SQL_NULL_HSTMT) {
        Fail(QStringLiteral("no connection"));
        return FAIL;
    }
    // The table's columns; a table that does not exist fails here.
    const QString sql = QStringLiteral(
        "SELECT a.attname::text, (t.typcategory = 'S')::int FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum");
    // Held in a variable because SQLBindParameter keeps just the address; the text and its length
    // are read when the statement executes. The size is given in characters, the length in bytes:
    // a 6-letter name is 8 characters with its quotes and 16 bytes.
    const QString quotedTable = Quoted(table);
    SQLLEN len = SQLLEN(quotedTable.size()) * SQLLEN(sizeof(SQLWCHAR));
    if (!SQL_SUCCEEDED(SQLBindParameter(st.h, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                        SQLULEN(quotedTable.size()), 0, const_cast<SQLWCHAR*>(W(quotedTable)),
                                        len, &len))
        || !SQL_SUCCEEDED(SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(W(sql)), SQL_NTS))) {
        Fail(QStringLiteral("catalogue"));
        return FAIL;
    }
    QStringList columns;
    std::vector<bool> textColumns;
    SQLWCHAR name[130];
    SQLLEN ind = 0;
    while (SQL_SUCCEEDED(SQLFetch(st.h))) {
        std::memset(name, 0, sizeof(name));
        if (SQL_SUCCEEDED(SQLGetData(st.h, 1, SQL_C_WCHAR, name, sizeof(name), &ind)) && ind != SQL_NULL_DATA) {
            SQLINTEGER text = 0;
            SQLLEN textInd = 0;
            SQLGetData(st.h, 2, SQL_C_SLONG, &text, 0, &textInd);
            // Dropped columns are skipped, so Bind's column number counts the remaining ones: with
            // the second of three dropped, the third is number 2. Both lists grow together and
            // share their index.
            columns << QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
            textColumns.push_back(textInd != SQL_NULL_DATA && text == 1);
        }
    }
    if (columns.isEmpty()) {
        Fail(QStringLiteral("no such table"));
        return FAIL;
    }
    m_strTable = table;
    m_columns = columns;
    m_textColumns = textColumns;
    m_nColumn = 0;
    m_pData = nullptr;
    m_batch.clear();
    m_nRowsSent = 0;
    m_bFailed = false;
    m_bActive = true;
    return SUCCEED;
}

// Takes one form of text only: UTF-16 ended by a two-byte zero, without a length prefix. The
// buffer is not copied, so it must stay alive while rows are sent. A refused call leaves the
// previous binding as it was.
int CBulkCopy::Bind(const char16_t* data, int prefixLength, int dataLength, const void* terminator,
                    int terminatorLength, int type, int column)
{
    if (!m_bActive || !data || prefixLength != 0 || dataLength != SQL_VARLEN_DATA || !terminator
        || terminatorLength != 2 || *static_cast<const char16_t*>(terminator) != u'\0'
        || (type != SQLNCHAR && type != SQLNVARCHAR) || column < 1 || column > m_columns.size()) {
        m_strError = QStringLiteral("bad binding");
        return FAIL;
    }
    m_pData = data;
    m_pInt = nullptr;
    m_nColumn = column;
    return SUCCEED;
}

int CBulkCopy::Bind(const qint32* data, int prefixLength, int dataLength, const void* terminator,
                    int terminatorLength, int type, int column)
{
    if (!m_bActive || !data || prefixLength != 0 || dataLength != 4 || terminator || terminatorLength != 0
        || type != SQLINT4 || column < 1 || column > m_columns.size()) {
        m_strError = QStringLiteral("bad binding");
        return FAIL;
    }
    m_pInt = data;
    // One of the two pointers is always cleared, since SendRow tells integers from text by which
    // one is set.
    m_pData = nullptr;
    m_nColumn = column;
    return SUCCEED;
}

int CBulkCopy::SendRow()
{
    if (!m_bActive || m_bFailed || m_nColumn == 0 || (!m_pData && !m_pInt))
        return FAIL;
    if (m_pInt) {
        // The value is copied now, so the caller may overwrite its variable for the next row.
        // SUCCEED may mean merely queued: with a batch size of 100, a bad first row shows up as
        // FAIL at the 100th call or in Done.
        m_intBatch.push_back(*m_pInt);
        if (int(m_intBatch.size()) >= m_nBatchRows && !FlushInts())
            return FAIL;
        return SUCCEED;
    }
    int n = 0;
    // The scan stops at kMaxChars even without a terminator; a longer text is cut there.
    while (n < kMaxChars && m_pData[n] != u'\0')
        ++n;
    m_batch << QString::fromUtf16(m_pData, n);
    if (m_batch.size() >= m_nBatchRows && !Flush())
        return FAIL;
    return SUCCEED;
}

// A batch refused: the copy fails with the driver's first message.
bool CBulkCopy::InsertFailed(void* stmt)
{
    m_bFailed = true;
    if (stmt == SQL_NULL_HSTMT)
        return Fail(QStringLiteral("no connection"));
    // Must run before the caller's Stmt goes out of scope, as the messages belong to that handle.
    const QStringList diag = CPloverApp::Diagnostics(SQL_HANDLE_STMT, stmt, 1);
    return Fail(diag.isEmpty() ? QStringLiteral("insert failed") : diag.front());
}

bool CBulkCopy::InsertBatch(qsizetype count, const std::function<bool(void* stmt)>& bind)
{
    Stmt st(m_app.m_hDbc);
    if (st.h == SQL_NULL_HSTMT)
        return InsertFailed(SQL_NULL_HSTMT);
    const SQLULEN rows = SQLULEN(count);
    // Starting from UNUSED makes a row the driver never reported count as refused.
    std::vector<SQLUSMALLINT> status(rows, SQL_PARAM_UNUSED);
    SQLULEN processed = 0;
    // Names cannot be parameters, so they are put into the statement quoted. The table's other
    // columns are not named and take their defaults.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                            .arg(Quoted(m_strTable), Quoted(m_columns[m_nColumn - 1]));
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_BIND_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0))
              && bind(st.h) && SQL_SUCCEEDED(SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(W(sql)), SQL_NTS));
    if (ok) {
        // The call as a whole can succeed with information while single rows failed, so each row's
        // status is checked, and then that all of them were processed.
        for (SQLULEN i = 0; i < rows; ++i)
            if (status[i] != SQL_PARAM_SUCCESS && status[i] != SQL_PARAM_SUCCESS_WITH_INFO)
                ok = false;
        ok = ok && processed == rows;
    }
    if (!ok)
        return InsertFailed(st.h);
    m_nRowsSent += qint64(rows);
    return true;
}

bool CBulkCopy::InsertArray(qsizetype count, const QString& literal, const char* elementType)
{
    Stmt st(m_app.m_hDbc);
    if (st.h == SQL_NULL_HSTMT)
        return InsertFailed(SQL_NULL_HSTMT);
    // unnest turns the array into one row per element. Being a single statement, it inserts all of
    // the batch or nothing.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT unnest(?::%3[])")
                            .arg(Quoted(m_strTable), Quoted(m_columns[m_nColumn - 1]), QLatin1String(elementType));
    SQLLEN len = SQLLEN(literal.size()) * SQLLEN(sizeof(SQLWCHAR));
    // With -1 to start from, a row count the driver leaves unset or unknown cannot match and fails
    // the batch.
    SQLLEN inserted = -1;
    const bool ok = SQL_SUCCEEDED(SQLBindParameter(st.h, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR,
                                                   SQLULEN(qMax<qsizetype>(1, literal.size())), 0,
                                                   const_cast<SQLWCHAR*>(W(literal)), len, &len))
                    && SQL_SUCCEEDED(SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(W(sql)), SQL_NTS))
                    && SQL_SUCCEEDED(SQLRowCount(st.h, &inserted)) && inserted == SQLLEN(count);
    if (!ok)
        return InsertFailed(st.h);
    m_nRowsSent += qint64(count);
    return true;
}

bool CBulkCopy::FlushInts()
{
    if (m_intBatch.empty())
        return true;
    // The batch as one array literal in one statement: a round trip per
    // batch, not per row.
    QString literal;
    // Room for about eight characters a number; just an estimate, as the string grows when needed.
    literal.reserve(qsizetype(m_intBatch.size()) * 8 + 2);
    literal += QLatin1Char('{');
    for (size_t i = 0; i < m_intBatch.size(); ++i) {
        if (i)
            literal += QLatin1Char(',');
        literal += QString::number(m_intBatch[i]);
    }
    literal += QLatin1Char('}');
    // The values 7 and -1 go out as {7,-1}. The queue is emptied only after success.
    const bool ok = InsertArray(qsizetype(m_intBatch.size()), literal, "integer");
    if (ok)
        m_intBatch.clear();
    return ok;
}

bool CBulkCopy::Flush()
{
    if (!FlushInts())
        return false;
    if (m_batch.isEmpty())
        return true;
    // Into a text column as one array literal (each value quoted, its
    // backslashes and quotes escaped); other columns take the values row by
    // row as before, converted by the server.
    if (m_textColumns[size_t(m_nColumn - 1)]) {
        QString literal;
        literal += QLatin1Char('{');
        for (qsizetype i = 0; i < m_batch.size(); ++i) {
            if (i)
                literal += QLatin1Char(',');
            literal += QLatin1Char('"');
            for (QChar c : m_batch[i]) {
                if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
                    literal += QLatin1Char('\\');
                literal += c;
            }
            literal += QLatin1Char('"');
        }
        literal += QLatin1Char('}');
        const bool ok = InsertArray(m_batch.size(), literal, "text");
        if (ok)
            m_batch.clear();
        return ok;
    }
    const size_t rows = size_t(m_batch.size());
    // Column-wise binding needs cells of equal width, so the longest value plus its terminator
    // sets it. For "ab" and "abcd" the width is 5, the buffer holds 10 units, the second value
    // starts at unit 5, and the lengths are 4 and 8 bytes.
    int width = 1;
    for (const QString& s : m_batch)
        width = qMax(width, int(s.size()) + 1);
    std::vector<SQLWCHAR> values(rows * size_t(width), 0);
    std::vector<SQLLEN> lengths(rows);
    for (size_t i = 0; i < rows; ++i) {
        const QString& s = m_batch[qsizetype(i)];
        std::memcpy(values.data() + i * size_t(width), s.utf16(), size_t(s.size()) * sizeof(SQLWCHAR));
        lengths[i] = SQLLEN(s.size()) * SQLLEN(sizeof(SQLWCHAR));
    }
    // values and lengths are bound by address and outlive the execution, because InsertBatch runs
    // the statement before it returns.
    const bool ok = InsertBatch(m_batch.size(), [&](void* stmt) {
        return SQL_SUCCEEDED(SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(width - 1),
                                              0, values.data(), SQLLEN(width) * SQLLEN(sizeof(SQLWCHAR)),
                                              lengths.data()));
    });
    if (ok)
        m_batch.clear();
    return ok;
}

// Returns the rows of all batches sent since Init, 0 if there were none, or -1 when a batch was
// refused or no copy is active. A second call therefore gives -1.
int CBulkCopy::Done()
{
    if (!m_bActive)
        return -1;
    // After a refused batch nothing more is sent; the rows still queued are discarded below.
    const bool ok = !m_bFailed && Flush();
    m_bActive = false;
    m_batch.clear();
    m_intBatch.clear();
    return ok ? int(m_nRowsSent) : -1;
}

// Queued rows are dropped unsent, also when the object is destroyed without Done. m_strError is
// kept, so the reason of a failure can still be read.
void CBulkCopy::Abandon()
{
    m_bActive = false;
    m_batch.clear();
    m_intBatch.clear();
    m_pData = nullptr;
    m_pInt = nullptr;
    m_nColumn = 0;
}
