/*
 * Runs stored-procedure calls and plain SQL on one ODBC statement handle and delivers each row
 * into variables the caller has bound. Bindings are kept in a list of their own, so Prepare can
 * allocate a new handle after a reconnect and bind everything again. Run binds the arguments and
 * hands the text to RunText; Fetch then takes the first row alone and later rows from column
 * arrays filled a block at a time. Both paths leave a NULL column's target as it was, or repeat
 * the last text. Bound variables must outlive the fetching.
 */
#include "core/CDbStmt.h"

#include "core/CDbCall.h"
#include "core/CPloverApp.h"

#include <algorithm>
#include <cstring>

namespace {
// Where a binary column's own length lies in its buffer: after the data,
// aligned for an SQLLEN.
int BinaryLengthOffset(int bytes)
{
    // Rounds up to the next multiple of the alignment: with an 8-byte SQLLEN, 10 bytes of data put
    // the length at offset 16.
    const int a = int(alignof(SQLLEN));
    return (qMax(1, bytes) + a - 1) / a * a;
}

// The length indicator of a column: a binary column's own, else the one
// shared by every column.
template <class Binding>
SQLLEN* BinaryLength(const Binding& b, std::vector<std::vector<SQLWCHAR>>& buffers)
{
    auto* base = reinterpret_cast<unsigned char*>(buffers[b.textIndex].data());
    return reinterpret_cast<SQLLEN*>(base + BinaryLengthOffset(int(b.size)));
}

// ODBC fails a fetch that meets a NULL in a column without an indicator, so every column gets one.
// Sharing it is enough outside the blocks because only a binary column's length is read back
// there.
template <class Binding>
SQLLEN* IndicatorOf(const Binding& b, std::vector<std::vector<SQLWCHAR>>& buffers, SQLLEN* shared)
{
    return b.bytes ? BinaryLength(b, buffers) : shared;
}

// The arrays of a block: about this many bytes, at most this many rows.
constexpr size_t kBlockBytes = 256 * 1024;
constexpr size_t kBlockMaxRows = 512;

size_t AlignedSize(SQLLEN bytes)
{
    const size_t a = alignof(SQLLEN);
    return (size_t(qMax<SQLLEN>(1, bytes)) + a - 1) / a * a;
}

// The text of a wide buffer up to its terminator (or its end).
QString TextOf(const SQLWCHAR* buf, size_t chars)
{
    // A buffer filled to its end without a terminator gives all its characters; nothing past
    // `chars` is read.
    size_t len = 0;
    while (len < chars && buf[len] != 0)
        ++len;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), qsizetype(len));
}

// The pointer is into the string's own data, so the string must stay alive and unchanged while the
// driver uses it.
const SQLWCHAR* W(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }

// The return value a row function left, read and reset after its rows.
const char kReadReturnValue[] =
    "SELECT COALESCE(NULLIF(current_setting('corvantis.rv', true), ''), '0')::integer,"
    " set_config('corvantis.rv', '', false)";

// Parameter storage for one execution.
struct BoundArgs {
    std::vector<SQLINTEGER> ints;
    std::vector<SQLBIGINT> bigs;
    std::vector<double> doubles;
    std::vector<QString> texts;
    std::vector<SQLLEN> lengths;
};
} // namespace

CDbStmt::CDbStmt() : CDbStmt(*CPloverApp::Instance()) {}

CDbStmt::CDbStmt(CPloverApp& app) : m_app(&app) {}

CDbStmt::CDbStmt(SQLHDBC connection) : m_hOwnDbc(connection) {}

CDbStmt::~CDbStmt() { Release(); }

bool CDbStmt::IsLive() const
{
    // A handle counts as live only while the application's connection is the one it was allocated
    // on. With a connection passed in by the caller there is no generation to compare, so the
    // caller must keep that connection open.
    if (m_hStmt == SQL_NULL_HSTMT)
        return false;
    return !m_app || m_generation == m_app->ConnectionGeneration();
}

void CDbStmt::Release()
{
    if (IsLive())
        SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
    // A handle of a closed connection went with it; it is only forgotten.
    m_hStmt = SQL_NULL_HSTMT;
}

CDbStmt& CDbStmt::Add(Binding b)
{
    // Block arrays are laid out for the present list of bindings, so they are given up before the
    // list grows. Without a live handle the column is only noted, and Prepare binds it later.
    EndBlocks();
    b.column = m_nextColumn++;
    m_bindings.push_back(b);
    if (IsLive()) {
        const Binding& x = m_bindings.back();
        SQLBindCol(m_hStmt, SQLUSMALLINT(x.column), x.cType, x.address, x.size,
                   IndicatorOf(x, m_texts, &m_indicator));
    }
    return *this;
}

bool CDbStmt::Prepare()
{
    if (IsLive())
        return true;
    // Cleared first, so that EndBlocks restores the text buffers but makes no call on the old
    // handle.
    m_hStmt = SQL_NULL_HSTMT;
    EndBlocks(); // the arrays were bound on a handle that is gone
    const SQLHDBC dbc = m_app ? m_app->m_hDbc : m_hOwnDbc;
    if (dbc == SQL_NULL_HDBC)
        return false;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_hStmt))) {
        m_hStmt = SQL_NULL_HSTMT;
        return false;
    }
    m_generation = m_app ? m_app->ConnectionGeneration() : 0;
    // A new handle knows no columns: the whole list is bound again, with buffer addresses taken
    // afresh from their vectors.
    for (Binding& b : m_bindings) {
        if (b.text || b.bytes)
            b.address = m_texts[b.textIndex].data();
        SQLBindCol(m_hStmt, SQLUSMALLINT(b.column), b.cType, b.address, b.size,
                   IndicatorOf(b, m_texts, &m_indicator));
    }
    return true;
}

CDbStmt& CDbStmt::BindInt(int* target)
{
    return Add({0, SQL_C_SLONG, target, sizeof(int)});
}

CDbStmt& CDbStmt::BindInt64(qint64* target)
{
    return Add({0, SQL_C_SBIGINT, target, sizeof(qint64)});
}

CDbStmt& CDbStmt::BindShort(int* target)
{
    // The low half of the 32-bit field (little-endian): the high half keeps its content.
    return Add({0, SQL_C_SSHORT, target, sizeof(short)});
}

CDbStmt& CDbStmt::BindShort(short* target)
{
    return Add({0, SQL_C_SSHORT, target, sizeof(short)});
}

CDbStmt& CDbStmt::BindBit(unsigned char* target)
{
    return Add({0, SQL_C_BIT, target, 1});
}

CDbStmt& CDbStmt::BindBool(bool* target)
{
    // The driver writes a byte, which Fetch turns into the bool. It starts with the target's
    // value, so a NULL in the first row does not change the target.
    m_bits.push_back(*target ? 1 : 0);
    Binding b{0, SQL_C_BIT, &m_bits.back(), 1};
    b.boolTarget = target;
    return Add(b);
}

CDbStmt& CDbStmt::BindDouble(double* target)
{
    return Add({0, SQL_C_DOUBLE, target, sizeof(double)});
}

CDbStmt& CDbStmt::BindFloat(float* target)
{
    return Add({0, SQL_C_FLOAT, target, sizeof(float)});
}

CDbStmt& CDbStmt::BindTimestamp(SQL_TIMESTAMP_STRUCT* target)
{
    return Add({0, SQL_C_TYPE_TIMESTAMP, target, sizeof(SQL_TIMESTAMP_STRUCT)});
}

CDbStmt& CDbStmt::BindText(QString* target, int bytes)
{
    // The size is in bytes and includes the terminator: with two-byte wide characters, 64 bytes
    // hold 31 characters of text.
    const int chars = qMax(1, bytes / int(sizeof(SQLWCHAR)));
    std::vector<SQLWCHAR> buf(size_t(chars), 0);
    // The buffer starts with the target's text, so that a NULL keeps it.
    const int n = qMin(int(target->size()), chars - 1);
    std::memcpy(buf.data(), target->utf16(), size_t(n) * sizeof(SQLWCHAR));
    m_texts.push_back(std::move(buf));
    Binding b{0, SQL_C_WCHAR, nullptr, SQLLEN(chars) * SQLLEN(sizeof(SQLWCHAR))};
    b.text = target;
    b.textIndex = m_texts.size() - 1;
    b.address = m_texts.back().data();
    // Earlier text bindings keep their buffers: the vectors' data does not move.
    return Add(b);
}

CDbStmt& CDbStmt::BindBinary(QByteArray* target, int bytes)
{
    // The column's length has a place of its own after the data, so that
    // a row hands over exactly its bytes (cut at `bytes`), nothing left from
    // an earlier longer row.
    const int chars = BinaryLengthOffset(bytes) / 2 + int(sizeof(SQLLEN) / sizeof(SQLWCHAR));
    // With bytes = 10, an 8-byte SQLLEN and two-byte wide characters this is 16 / 2 + 4 = 12
    // elements: the data area takes bytes 0 to 15, the length 16 to 23.
    std::vector<SQLWCHAR> buf(size_t(chars), 0);
    std::memcpy(buf.data(), target->constData(), size_t(qMin(int(target->size()), bytes)));
    m_texts.push_back(std::move(buf));
    Binding b{0, SQL_C_BINARY, nullptr, SQLLEN(qMax(1, bytes))};
    b.bytes = target;
    b.textIndex = m_texts.size() - 1;
    b.address = m_texts.back().data();
    return Add(b);
}

CDbStmt& CDbStmt::BindReturn(int* target)
{
    // Only the address is kept; the next Run asks for the return value as parameter 1 and writes
    // it there.
    m_pReturn = target;
    return *this;
}

SQLRETURN CDbStmt::Run(const CDbCall& call, QStringList* diagnostics)
{
    // An invalid call never reaches the driver, and `diagnostics` stays untouched; the reason is
    // in call.Error().
    if (!call.IsValid())
        return SQL_ERROR;
    if (!Prepare()) {
        const SQLHDBC dbc = m_app ? m_app->m_hDbc : m_hOwnDbc;
        // Without a statement handle the records of the failure can only be on the connection.
        if (diagnostics && dbc != SQL_NULL_HDBC)
            *diagnostics = CPloverApp::Diagnostics(SQL_HANDLE_DBC, dbc, 16);
        return SQL_ERROR;
    }
    const SQLHSTMT h = m_hStmt;
    const auto& args = call.Args();
    const SQLUSMALLINT first = m_pReturn ? 2 : 1;
    BoundArgs b;
    // The driver is given the addresses of these elements and reads them at execution. Reserving
    // room for every argument keeps push_back from moving those already bound.
    b.ints.reserve(args.size());
    b.bigs.reserve(args.size());
    b.doubles.reserve(args.size());
    b.texts.reserve(args.size());
    // The extra last element is the return value's indicator.
    b.lengths.resize(args.size() + 1);
    SQLINTEGER returned = 0;
    if (m_pReturn) {
        b.lengths[args.size()] = 0;
        if (!SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &returned, 0,
                                            &b.lengths[args.size()])))
            return SQL_ERROR;
    }
    SQLUSMALLINT n = first;
    for (size_t i = 0; i < args.size(); ++i, ++n) {
        const CDbCall::Arg& a = args[i];
        SQLRETURN rc;
        b.lengths[i] = 0;
        if (const int* v = std::get_if<int>(&a)) {
            b.ints.push_back(*v);
            rc = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &b.ints.back(), 0,
                                  &b.lengths[i]);
        } else if (const qint64* v = std::get_if<qint64>(&a)) {
            b.bigs.push_back(*v);
            rc = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.bigs.back(), 0,
                                  &b.lengths[i]);
        } else if (const double* v = std::get_if<double>(&a)) {
            b.doubles.push_back(*v);
            rc = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.doubles.back(), 0,
                                  &b.lengths[i]);
        } else {
            // Shares the caller's text (no copy of a password is left behind);
            // only a text with a NUL, which would end it early on the wire, is copied.
            const QString& t = std::get<QString>(a);
            b.texts.push_back(t.contains(QChar(0)) ? QString(t).remove(QChar(0)) : t);
            const QString& s = b.texts.back();
            b.lengths[i] = SQLLEN(s.size()) * SQLLEN(sizeof(SQLWCHAR));
            rc = SQLBindParameter(h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                  SQLULEN(qMax<qsizetype>(1, s.size())), 0, const_cast<SQLWCHAR*>(W(s)),
                                  b.lengths[i], &b.lengths[i]);
        }
        if (!SQL_SUCCEEDED(rc)) {
            SQLFreeStmt(h, SQL_RESET_PARAMS);
            return rc;
        }
    }
    const SQLRETURN rc = RunText(call.Sql(m_pReturn != nullptr), diagnostics);
    // SQL_NO_DATA is no failure here: ODBC also gives it for a statement that changed no rows. A
    // NULL return value leaves the caller's variable alone.
    if (m_pReturn && (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) && b.lengths[args.size()] != SQL_NULL_DATA)
        *m_pReturn = int(returned);
    // The parameters point into `b` and `returned`, which end with this method, so the handle must
    // forget them. The result's rows can still be fetched.
    SQLFreeStmt(h, SQL_RESET_PARAMS);
    return rc;
}

SQLRETURN CDbStmt::RunText(const QString& sql, QStringList* diagnostics)
{
    if (!Prepare())
        return SQL_ERROR;
    SQLFreeStmt(m_hStmt, SQL_CLOSE); // a cursor left open by the previous run
    // A new result starts row by row again, with the columns back on the callers' variables.
    EndBlocks();
    m_rowsOfResult = 0;
    m_endOfResult = false;
    const SQLRETURN rc = SQLExecDirectW(m_hStmt, const_cast<SQLWCHAR*>(W(sql)), SQL_NTS);
    // Read the records before any other call on the handle clears them.
    if (diagnostics && !SQL_SUCCEEDED(rc))
        *diagnostics = CPloverApp::Diagnostics(SQL_HANDLE_STMT, m_hStmt, 16);
    return rc;
}

bool CDbStmt::TakeValue(const CDbCall& call, SQLRETURN rc, int& value)
{
    // The value can arrive in two ways. A result of one column named after the function holds it
    // directly; otherwise it is read from the server setting by a second query on the same
    // connection.
    value = 0;
    const SQLHSTMT h = m_hStmt;
    SQLSMALLINT cols = 0;
    if (rc != SQL_NO_DATA && IsLive() && SQL_SUCCEEDED(SQLNumResultCols(h, &cols)) && cols == 1) {
        SQLCHAR name[130] = {0};
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(h, 1, name, sizeof(name), &nameLen, &type, &size, &digits, &nullable);
        QString fn = call.Name().toLower();
        // Drops a schema prefix: "dbo.ca_x" gives "ca_x". Without a dot lastIndexOf returns -1,
        // and mid(0) keeps the whole name.
        fn = fn.mid(fn.lastIndexOf(QLatin1Char('.')) + 1);
        if (QString::fromUtf8(reinterpret_cast<const char*>(name)) == fn) {
            SQLINTEGER v = 0;
            SQLLEN ind = 0;
            if (SQL_SUCCEEDED(SQLFetch(h)))
                SQLGetData(h, 1, SQL_C_SLONG, &v, 0, &ind);
            value = ind == SQL_NULL_DATA ? 0 : int(v);
            Close();
            return true;
        }
    }
    Close();
    // A separate statement, because BindInt in ReadSetting would otherwise add another column to
    // this object's bindings.
    CDbStmt read = m_app ? CDbStmt(*m_app) : CDbStmt(m_hOwnDbc);
    return read.ReadSetting(value);
}

bool CDbStmt::ReadSetting(int& value)
{
    value = 0;
    // Meant for a statement with no bindings yet, so that the value is column 1. The query's
    // second column, which empties the setting, is left unbound.
    BindInt(&value);
    const bool ok = SQL_SUCCEEDED(RunText(QString::fromLatin1(kReadReturnValue), nullptr)) && Fetch();
    Close();
    return ok;
}

CDbStmt& CDbStmt::Skip(int columns)
{
    // After a binding to column 1, Skip(2) makes the next one column 4.
    m_nextColumn += columns;
    return *this;
}

bool CDbStmt::Fetch()
{
    if (!IsLive())
        return false;
    // The first row alone (a caller may want no more), the others in blocks.
    if (m_blocks || (m_rowsOfResult > 0 && !m_endOfResult && StartBlocks())) {
        // StartBlocks leaves both counters at 0, so the first pass fetches a block at once; later
        // a new one is fetched when the last is used up.
        if (m_blockNext >= m_blockFetched && !FetchBlock())
            return false;
        TakeBlockRow(m_blockNext++);
        ++m_rowsOfResult;
        return true;
    }
    // Reached for the first row, and for later ones when StartBlocks declines. The driver writes
    // plain numbers straight into the caller's variables; texts, binaries and bools are passed on
    // below.
    const SQLRETURN rc = SQLFetch(m_hStmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_endOfResult = true;
        return false;
    }
    ++m_rowsOfResult;
    for (Binding& b : m_bindings) {
        if (b.text) {
            const std::vector<SQLWCHAR>& buf = m_texts[b.textIndex];
            *b.text = TextOf(buf.data(), buf.size());
        } else if (b.bytes) {
            const SQLLEN length = *BinaryLength(b, m_texts);
            if (length == SQL_NULL_DATA)
                continue;
            // SQL_NO_TOTAL, or more than the buffer: the data was cut at its size
            const SQLLEN n = length < 0 || length > b.size ? b.size : length;
            *b.bytes = QByteArray(reinterpret_cast<const char*>(m_texts[b.textIndex].data()), qsizetype(n));
        } else if (b.boolTarget) {
            *b.boolTarget = *static_cast<unsigned char*>(b.address) != 0;
        }
    }
    return true;
}

qsizetype CDbStmt::RowCount() const
{
    // Zero stands for a failed call, no rows and a driver that reports -1 for unknown alike;
    // larger counts are capped at 4194304.
    SQLLEN rows = 0;
    if (!IsLive() || !SQL_SUCCEEDED(SQLRowCount(m_hStmt, &rows)) || rows <= 0)
        return 0;
    return qsizetype(qMin<SQLLEN>(rows, SQLLEN(1) << 22));
}

bool CDbStmt::StartBlocks()
{
    if (m_bindings.empty())
        return false;
    size_t rowBytes = 0;
    for (const Binding& b : m_bindings)
        rowBytes += AlignedSize(b.size) + sizeof(SQLLEN);
    // A single 4-byte integer takes 8 + 8 bytes a row, which would allow 16384 rows and is capped
    // at 512. A text of 8000 bytes takes 8008, which gives 32 rows. A row above 128 KiB gives
    // fewer than two, and blocks would gain nothing.
    const size_t rows = qBound<size_t>(1, kBlockBytes / rowBytes, kBlockMaxRows);
    if (rows < 2)
        return false;
    size_t offset = 0;
    for (Binding& b : m_bindings) {
        b.blockOffset = offset;
        offset += AlignedSize(b.size * SQLLEN(rows)); // a column's cells lie b.size apart
    }
    m_blockRows = rows;
    if (m_block.size() < offset)
        m_block.resize(offset);
    // All arrays get their final size before their addresses go to the driver below; a later
    // resize could move them.
    m_blockInd.resize(m_bindings.size() * rows);
    m_blockStatus.resize(rows);
    m_blockFetched = 0;
    m_blockNext = 0;
    const SQLHSTMT h = m_hStmt;
    // Set before the attributes, so that EndBlocks does its work and undoes a set-up that failed
    // halfway.
    m_blocks = true;
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(rows), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &m_blockFetched, 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, m_blockStatus.data(), 0));
    for (size_t k = 0; ok && k < m_bindings.size(); ++k) {
        // The last text is carried over from the single-row buffer: a NULL in the block's first
        // row then repeats the text of the row before it.
        Binding& b = m_bindings[k];
        if (b.text)
            b.lastText = TextOf(m_texts[b.textIndex].data(), m_texts[b.textIndex].size());
        // Each cell has its own indicator: column k owns the `rows` entries from k * rows on.
        ok = SQL_SUCCEEDED(SQLBindCol(h, SQLUSMALLINT(b.column), b.cType, m_block.data() + b.blockOffset, b.size,
                                      &m_blockInd[k * rows]));
    }
    if (!ok)
        EndBlocks(); // row by row, as before
    return ok;
}

void CDbStmt::EndBlocks()
{
    if (!m_blocks)
        return;
    m_blocks = false;
    m_blockFetched = 0;
    m_blockNext = 0;
    // A NULL text after this repeats what the last row held.
    for (Binding& b : m_bindings) {
        if (!b.text)
            continue;
        // The buffer has at least one element, so size() - 1 cannot wrap, and one place is left
        // for the terminator.
        std::vector<SQLWCHAR>& buf = m_texts[b.textIndex];
        const size_t n = qMin(size_t(b.lastText.size()), buf.size() - 1);
        std::memcpy(buf.data(), b.lastText.utf16(), n * sizeof(SQLWCHAR));
        buf[n] = 0;
        b.lastText = QString();
    }
    if (!IsLive())
        return;
    const SQLHSTMT h = m_hStmt;
    // The single-row buffers hold one value each. With the block's array size still set, the next
    // fetch would write past them.
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(1), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    for (const Binding& b : m_bindings)
        SQLBindCol(h, SQLUSMALLINT(b.column), b.cType, b.address, b.size, IndicatorOf(b, m_texts, &m_indicator));
}

bool CDbStmt::FetchBlock()
{
    m_blockFetched = 0;
    m_blockNext = 0;
    if (m_endOfResult)
        return false;
    // Marked as absent beforehand, so a status entry the driver does not fill cannot pass for a
    // row.
    std::fill(m_blockStatus.begin(), m_blockStatus.end(), SQLUSMALLINT(SQL_ROW_NOROW));
    const SQLRETURN rc = SQLFetch(m_hStmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_blockFetched = 0;
        m_endOfResult = true;
        return false;
    }
    // The rows before one that failed, as one by one.
    size_t n = qMin<size_t>(m_blockFetched, m_blockRows);
    // If 100 rows arrive and the one at index 40 has an error, 40 are handed out and the result
    // then counts as ended.
    for (size_t i = 0; i < n; ++i) {
        if (m_blockStatus[i] == SQL_ROW_ERROR || m_blockStatus[i] == SQL_ROW_NOROW) {
            n = i;
            m_endOfResult = true;
            break;
        }
    }
    m_blockFetched = n;
    if (n == 0)
        m_endOfResult = true;
    return n > 0;
}

void CDbStmt::TakeBlockRow(size_t row)
{
    const size_t rows = m_blockRows;
    for (size_t k = 0; k < m_bindings.size(); ++k) {
        Binding& b = m_bindings[k];
        const SQLLEN ind = m_blockInd[k * rows + row];
        // Cells of a column lie b.size apart: row 3 of a 4-byte column starts 12 bytes after the
        // column's offset.
        const unsigned char* cell = m_block.data() + b.blockOffset + size_t(b.size) * row;
        if (b.text) {
            // A NULL keeps lastText, so the target gets the previous row's text again, just as on
            // the single-row path.
            if (ind != SQL_NULL_DATA)
                b.lastText = TextOf(reinterpret_cast<const SQLWCHAR*>(cell), size_t(b.size) / sizeof(SQLWCHAR));
            *b.text = b.lastText;
        } else if (b.bytes) {
            if (ind == SQL_NULL_DATA)
                continue;
            // A negative length (SQL_NO_TOTAL) or one above the cell size means the data was cut,
            // so the full cell is taken.
            const SQLLEN n = ind < 0 || ind > b.size ? b.size : ind;
            *b.bytes = QByteArray(reinterpret_cast<const char*>(cell), qsizetype(n));
        } else {
            // A NULL leaves the target as it was.
            if (ind != SQL_NULL_DATA)
                std::memcpy(b.address, cell, size_t(b.size));
            if (b.boolTarget)
                *b.boolTarget = *static_cast<unsigned char*>(b.address) != 0;
        }
    }
}

void CDbStmt::Close()
{
    // The handle and the bindings stay, so the same object can run another call without binding
    // its columns again.
    EndBlocks();
    m_rowsOfResult = 0;
    m_endOfResult = false;
    if (IsLive())
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
}
