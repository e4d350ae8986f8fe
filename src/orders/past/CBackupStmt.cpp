/*
 * Runs one call on a given ODBC connection and copies its result rows into the caller's variables.
 * The Bind methods only record targets, and their order gives the column positions; Exec allocates
 * the statement, binds arguments and columns and executes; each Fetch then refreshes the targets.
 * Binding therefore has to come before Exec, and the targets must outlive the last Fetch.
 */
#include "orders/past/CBackupStmt.h"

#include "core/CPloverApp.h"

#include <cstring>

namespace {
// ODBC takes non-const pointers even for input. The result points into the string's own buffer, so
// the string must stay alive and unchanged while ODBC uses it.
SQLWCHAR* W(const QString& s) { return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16())); }
} // namespace

CBackupStmt::~CBackupStmt()
{
    if (m_hStmt != SQL_NULL_HSTMT) {
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
    }
}

CBackupStmt& CBackupStmt::BindInt(int* target)
{
    m_cols.push_back({SQL_C_SLONG, target, sizeof(int)});
    return *this;
}

CBackupStmt& CBackupStmt::BindShort(short* target)
{
    m_cols.push_back({SQL_C_SSHORT, target, sizeof(short)});
    return *this;
}

CBackupStmt& CBackupStmt::BindBool(bool* target)
{
    // The driver writes a one-byte bit here and Fetch turns it into the bool. A deque keeps the
    // addresses of its elements when it grows at the end, so the pointers kept in the column stay
    // valid.
    unsigned char& bit = m_bits.emplace_back(*target ? 1 : 0);
    Col c{SQL_C_BIT, &bit, 1};
    c.bit = &bit;
    c.flag = target;
    m_cols.push_back(c);
    return *this;
}

CBackupStmt& CBackupStmt::BindText(QString* target, int bytes)
{
    // Bytes become whole SQLWCHAR units, at least one. With two-byte units, 40 bytes give 20
    // units: 19 for text and one for the terminator ODBC writes.
    const int chars = qMax(1, bytes / int(sizeof(SQLWCHAR)));
    Text& t = m_texts.emplace_back(Text{target, std::vector<SQLWCHAR>(size_t(chars), 0)});
    Col c{SQL_C_WCHAR, t.buffer.data(), SQLLEN(chars) * SQLLEN(sizeof(SQLWCHAR))};
    c.text = &t;
    m_cols.push_back(c);
    return *this;
}

CBackupStmt& CBackupStmt::BindTimestamp(SQL_TIMESTAMP_STRUCT* target)
{
    m_cols.push_back({SQL_C_TYPE_TIMESTAMP, target, sizeof(SQL_TIMESTAMP_STRUCT)});
    return *this;
}

SQLRETURN CBackupStmt::Exec(const CDbCall& call, QStringList* diagnostics)
{
    if (m_hDbc == SQL_NULL_HDBC || !call.IsValid())
        return SQL_ERROR;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt))) {
        m_hStmt = SQL_NULL_HSTMT;
        if (diagnostics)
            *diagnostics = CPloverApp::Diagnostics(SQL_HANDLE_DBC, m_hDbc, 4);
        return SQL_ERROR;
    }
    const auto& args = call.Args();
    // ODBC reads bound arguments only at execution, so the values need storage that lasts until
    // then. The vectors get their full size up front, because growing them would move elements
    // already bound.
    std::vector<SQLINTEGER> ints(args.size());
    std::vector<SQLBIGINT> bigs(args.size());
    std::vector<double> doubles(args.size());
    std::vector<QString> texts(args.size());
    std::vector<SQLLEN> lengths(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN rc;
        if (const int* v = std::get_if<int>(&args[i])) {
            ints[i] = *v;
            rc = SQLBindParameter(m_hStmt, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &ints[i], 0, &lengths[i]);
        } else if (const qint64* v = std::get_if<qint64>(&args[i])) {
            bigs[i] = *v;
            rc = SQLBindParameter(m_hStmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &bigs[i], 0,
                                  &lengths[i]);
        } else if (const double* v = std::get_if<double>(&args[i])) {
            doubles[i] = *v;
            rc = SQLBindParameter(m_hStmt, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &doubles[i], 0,
                                  &lengths[i]);
        } else {
            texts[i] = std::get<QString>(args[i]);
            // Zero characters are dropped from the text. An empty text is bound with length 0,
            // which sends an empty string and not NULL, while its declared column size stays at
            // least 1.
            texts[i].remove(QChar(0));
            lengths[i] = SQLLEN(texts[i].size()) * SQLLEN(sizeof(SQLWCHAR));
            rc = SQLBindParameter(m_hStmt, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                  SQLULEN(qMax<qsizetype>(1, texts[i].size())), 0, W(texts[i]), lengths[i],
                                  &lengths[i]);
        }
        if (!SQL_SUCCEEDED(rc)) {
            if (diagnostics)
                *diagnostics = CPloverApp::Diagnostics(SQL_HANDLE_STMT, m_hStmt, 4);
            return rc;
        }
    }
    for (size_t i = 0; i < m_cols.size(); ++i)
        SQLBindCol(m_hStmt, SQLUSMALLINT(i + 1), m_cols[i].cType, m_cols[i].address, m_cols[i].size, &m_indicator);
    const QString sql = call.Sql(false);
    const SQLRETURN rc = SQLExecDirectW(m_hStmt, W(sql), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && diagnostics)
        *diagnostics = CPloverApp::Diagnostics(SQL_HANDLE_STMT, m_hStmt, 16);
    // Diagnostics are read first, because a further call on the handle discards them. The
    // parameters are then unbound, as they point into vectors that end with this method; the
    // column bindings stay for Fetch.
    SQLFreeStmt(m_hStmt, SQL_RESET_PARAMS);
    return rc;
}

bool CBackupStmt::Fetch()
{
    // False means no statement, no more rows or an error alike; the text and bool targets then
    // keep their values.
    if (m_hStmt == SQL_NULL_HSTMT || !SQL_SUCCEEDED(SQLFetch(m_hStmt)))
        return false;
    // Numbers and timestamps were written straight to their targets by SQLFetch; only texts and
    // bools go through a buffer and need copying.
    for (Col& c : m_cols) {
        if (c.text) {
            const std::vector<SQLWCHAR>& b = c.text->buffer;
            size_t n = 0;
            // Stops at the terminator, or at the end of the buffer if there is none.
            while (n < b.size() && b[n] != 0)
                ++n;
            *c.text->target = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.data()), qsizetype(n));
        } else if (c.flag) {
            *c.flag = *c.bit != 0;
        }
    }
    return true;
}
