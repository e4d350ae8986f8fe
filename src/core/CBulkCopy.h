#pragma once
// Bulk copy into a server table on the application's main connection, in the
// steps of the SQL Server client library: Init (table, direction in), Bind
// (program buffer to a server column), SendRow per row, Done. Rows are
// collected and sent one statement per batch: integers, and texts into a text
// column, as one array unnested by the server (the driver would send an
// array-bound INSERT row by row); texts into other columns array-bound.
// Results follow the library: SUCCEED / FAIL, Done gives the rows copied or -1.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CPloverApp;

class CBulkCopy {
public:
    static constexpr int SUCCEED = 1;
    static constexpr int FAIL = 0;
    static constexpr int DB_IN = 1;
    static constexpr int SQLNCHAR = 239;      // national character
    static constexpr int SQLNVARCHAR = 231;
    static constexpr int SQLINT4 = 56;        // 4-byte integer
    static constexpr int SQL_VARLEN_DATA = -10;
    static constexpr int kMaxChars = 4000;    // longest value read from a bound buffer

    explicit CBulkCopy(CPloverApp& app, int batchRows = 1000);
    ~CBulkCopy();
    CBulkCopy(const CBulkCopy&) = delete;
    CBulkCopy& operator=(const CBulkCopy&) = delete;

    // Starts a copy into `table` (a plain identifier of an existing table).
    int Init(const QString& table, int direction = DB_IN);
    // Binds a wide-character buffer read up to its terminator (a wide NUL of
    // two bytes, no length prefix) to server column `column` (from 1).
    int Bind(const char16_t* data, int prefixLength, int dataLength, const void* terminator, int terminatorLength,
             int type, int column);
    // Binds a 4-byte integer variable (type SQLINT4, data length 4, no
    // prefix or terminator) to server column `column` (from 1).
    int Bind(const qint32* data, int prefixLength, int dataLength, const void* terminator, int terminatorLength,
             int type, int column);
    // Takes the bound buffer's current value as one row.
    int SendRow();
    // Sends what is left and ends the copy: the rows copied, -1 on a failure.
    int Done();
    // Ends an unfinished copy without sending the rows held.
    void Abandon();

    bool IsActive() const { return m_bActive; }
    qint64 RowsSent() const { return m_nRowsSent; }
    const QString& Error() const { return m_strError; }

private:
    bool Flush();
    bool FlushInts();
    // One prepared insert of `count` rows into the bound column, its
    // parameter array bound by `bind` (on the statement handle); every row
    // must be taken.
    bool InsertBatch(qsizetype count, const std::function<bool(void* stmt)>& bind);
    // One insert of the `count` elements of the array literal `literal` of
    // `elementType` into the bound column; every element must be taken.
    bool InsertArray(qsizetype count, const QString& literal, const char* elementType);
    bool Fail(const QString& why);
    bool InsertFailed(void* stmt); // no statement: no connection

    CPloverApp& m_app;
    int m_nBatchRows;
    bool m_bActive = false;
    bool m_bFailed = false;
    QString m_strTable;
    QStringList m_columns;   // server column names in order
    std::vector<bool> m_textColumns; // per column: of a string type
    int m_nColumn = 0;       // bound server column, 0 = none
    const char16_t* m_pData = nullptr;
    const qint32* m_pInt = nullptr;
    QStringList m_batch;
    std::vector<qint32> m_intBatch;
    qint64 m_nRowsSent = 0;
    QString m_strError;
};
