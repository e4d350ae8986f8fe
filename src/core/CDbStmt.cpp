#include "core/CDbStmt.h"

#include "core/CPloverApp.h"

#include <cstring>

CDbStmt::CDbStmt() : CDbStmt(*CPloverApp::Instance()) {}

CDbStmt::CDbStmt(CPloverApp& app) : m_app(app) {}

CDbStmt::~CDbStmt() { Release(); }

bool CDbStmt::IsLive() const
{
    return m_hStmt != SQL_NULL_HSTMT && m_generation == m_app.ConnectionGeneration();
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
    b.column = m_nextColumn++;
    m_bindings.push_back(b);
    if (IsLive()) {
        const Binding& x = m_bindings.back();
        SQLBindCol(m_hStmt, SQLUSMALLINT(x.column), x.cType, x.address, x.size, &m_indicator);
    }
    return *this;
}

bool CDbStmt::Prepare()
{
    if (IsLive())
        return true;
    m_hStmt = SQL_NULL_HSTMT;
    if (m_app.m_hDbc == SQL_NULL_HDBC)
        return false;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_app.m_hDbc, &m_hStmt))) {
        m_hStmt = SQL_NULL_HSTMT;
        return false;
    }
    m_generation = m_app.ConnectionGeneration();
    for (Binding& b : m_bindings) {
        if (b.text || b.bytes)
            b.address = m_texts[b.textIndex].data();
        SQLBindCol(m_hStmt, SQLUSMALLINT(b.column), b.cType, b.address, b.size, &m_indicator);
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
    const int chars = (qMax(1, bytes) + 1) / 2;
    std::vector<SQLWCHAR> buf(size_t(chars), 0);
    std::memcpy(buf.data(), target->constData(), size_t(qMin(int(target->size()), bytes)));
    m_texts.push_back(std::move(buf));
    Binding b{0, SQL_C_BINARY, nullptr, SQLLEN(qMax(1, bytes))};
    b.bytes = target;
    b.textIndex = m_texts.size() - 1;
    b.address = m_texts.back().data();
    return Add(b);
}

CDbStmt& CDbStmt::Skip(int columns)
{
    m_nextColumn += columns;
    return *this;
}

bool CDbStmt::Fetch()
{
    if (!IsLive())
        return false;
    const SQLRETURN rc = SQLFetch(m_hStmt);
    if (!SQL_SUCCEEDED(rc))
        return false;
    for (Binding& b : m_bindings) {
        if (b.text) {
            const std::vector<SQLWCHAR>& buf = m_texts[b.textIndex];
            size_t len = 0;
            while (len < buf.size() && buf[len] != 0)
                ++len;
            *b.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf.data()), qsizetype(len));
        } else if (b.bytes) {
            *b.bytes = QByteArray(reinterpret_cast<const char*>(m_texts[b.textIndex].data()), qsizetype(b.size));
        } else if (b.boolTarget) {
            *b.boolTarget = *static_cast<unsigned char*>(b.address) != 0;
        }
    }
    return true;
}

void CDbStmt::Close()
{
    if (IsLive())
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
}
