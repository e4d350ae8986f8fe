#pragma once
// A statement on the main connection together with its column bindings.
// Columns are bound by position before the call and follow the program's
// rules: one length indicator shared by all columns (a NULL leaves the
// target as it was), a small integer fills only the low 16 bits of a 32-bit
// field, text is cut to the bound size in bytes (n/2 - 1 characters).
// The handle knows the connection it was made on: after a reconnect it is
// never used or freed again, and the next Exec makes a fresh one.
// A statement may also live on a connection of its own (the owner keeps that
// connection open while the statement lives) and may take the procedure's
// return value as an output parameter ("{? = call ...}").
// Rows after a result's first are fetched in blocks into arrays of the
// statement's own and handed to the targets one by one, under the same
// rules; the first row of a result is fetched alone.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sql.h>
#include <sqlext.h>
#include <deque>
#include <vector>

class CPloverApp;
class CDbCall;

class CDbStmt {
public:
    CDbStmt();                       // on the application's main connection
    explicit CDbStmt(CPloverApp& app);
    explicit CDbStmt(SQLHDBC connection); // on a connection of its own
    ~CDbStmt();
    CDbStmt(const CDbStmt&) = delete;
    CDbStmt& operator=(const CDbStmt&) = delete;

    // Bindings, in result column order (each call takes the next column).
    CDbStmt& BindInt(int* target);
    CDbStmt& BindInt64(qint64* target);
    CDbStmt& BindShort(int* target);          // low 16 bits of a 32-bit field
    CDbStmt& BindShort(short* target);
    CDbStmt& BindBit(unsigned char* target);
    CDbStmt& BindBool(bool* target);
    CDbStmt& BindDouble(double* target);
    CDbStmt& BindFloat(float* target);
    CDbStmt& BindTimestamp(SQL_TIMESTAMP_STRUCT* target);
    CDbStmt& BindText(QString* target, int bytes); // buffer of `bytes` bytes of wide characters
    CDbStmt& BindBinary(QByteArray* target, int bytes); // raw bytes, at most `bytes`
    CDbStmt& Skip(int columns = 1);                // leaves columns unbound
    int BoundColumns() const { return m_nextColumn - 1; }
    // The procedure's return value into *target: the call is sent as
    // "{? = call ...}" with it as output parameter 1 (a function that
    // returns an integer). The target is written when the call ran.
    CDbStmt& BindReturn(int* target);

    // Binds the call's arguments as parameters and executes it on this
    // statement (made on its connection when needed). Nothing is shown and
    // nothing reconnected: on a failure the statement's diagnostic records
    // go to `diagnostics` (up to 16, "SQLSTATE:%s, NativeError:%d, 진단정보:%s").
    SQLRETURN Run(const CDbCall& call, QStringList* diagnostics = nullptr);

    // After a Run that succeeded (rc its code): the procedure's return value.
    // A function that returns an integer gives one column named after it; a
    // function that returns rows leaves its value in a setting of the
    // connection (corv_set_return), read and reset here after its rows, which
    // are dropped. False when the value could not be read.
    bool TakeValue(const CDbCall& call, SQLRETURN rc, int& value);

    // Fetches the next row into the targets; false at the end or on an error.
    bool Fetch();
    // The rows of the current result as the driver counts them, to make room
    // for them; 0 when it does not tell.
    qsizetype RowCount() const;
    void Close();   // closes the cursor; the bindings stay
    SQLHSTMT Handle() const { return m_hStmt; }
    bool IsLive() const; // allocated on the current connection

private:
    friend class CPloverApp;
    SQLRETURN RunText(const QString& sql, QStringList* diagnostics);
    bool ReadSetting(int& value); // the value a row function left on the connection
    struct Binding {
        int column = 0;
        SQLSMALLINT cType = 0;
        void* address = nullptr;
        SQLLEN size = 0;
        QString* text = nullptr;            // for text: the target, buffer in m_texts
        size_t textIndex = 0;
        bool* boolTarget = nullptr;
        QByteArray* bytes = nullptr;          // for binary: the target, buffer in m_texts
        size_t blockOffset = 0;             // its array in m_block
        QString lastText = QString();       // for text in blocks: what a NULL repeats
    };

    bool Prepare();          // (re)allocates on the current connection and binds
    void Release();
    CDbStmt& Add(Binding b);
    bool StartBlocks();      // binds the arrays for the rows after the first
    void EndBlocks();        // back to one row into the targets
    bool FetchBlock();
    void TakeBlockRow(size_t row);

    CPloverApp* m_app = nullptr;     // the main connection, or
    SQLHDBC m_hOwnDbc = SQL_NULL_HDBC; // a connection of its own
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    int* m_pReturn = nullptr;
    quint64 m_generation = 0;
    int m_nextColumn = 1;
    SQLLEN m_indicator = 0;  // shared by every column, never read
    std::vector<Binding> m_bindings;
    std::vector<std::vector<SQLWCHAR>> m_texts;
    std::deque<unsigned char> m_bits;
    // The current result: rows handed over, and the block being handed over.
    qint64 m_rowsOfResult = 0;
    bool m_blocks = false;   // the arrays are bound
    bool m_endOfResult = false;
    size_t m_blockRows = 0;  // rows an array holds
    SQLULEN m_blockFetched = 0;
    size_t m_blockNext = 0;
    std::vector<unsigned char> m_block;
    std::vector<SQLLEN> m_blockInd;      // per binding, m_blockRows each
    std::vector<SQLUSMALLINT> m_blockStatus;
};
