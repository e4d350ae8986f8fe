#pragma once
// The one application object: the main database connection and its two
// executors, the logged-in operator, settings and shared services.
#include "core/CDbCall.h"
#include "core/CDbConfig.h"

#include <QStringList>
#include <sql.h>

class CDbStmt;


class CPloverApp {
public:
    CPloverApp();
    virtual ~CPloverApp();
    CPloverApp(const CPloverApp&) = delete;
    CPloverApp& operator=(const CPloverApp&) = delete;

    static CPloverApp* Instance();

    // --- main connection and executors ---
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    bool m_bConnected = true;
    CDbConfig m_dbConfig;

    bool ConnectDatabase();
    void DisconnectDatabase();
    void Reconnect();
    // Runs "{ call ...}" on the caller's statement; the ODBC return code, or -1
    // when the call was not run.
    short Exec(CDbStmt& stmt, const CDbCall& call);
    // The procedure's return value; 0 after a database failure or when not run,
    // -1 after an exception. LastCallFailed() tells the two zeros apart.
    int ExecReturn(const CDbCall& call);
    // The return value of a procedure that also returned rows, read after the fetch.
    int ReadReturnValue();
    bool LastCallFailed() const { return m_bLastCallFailed; }
    quint64 ConnectionGeneration() const { return m_nConnGeneration; }

    static bool FileExists(const QString& path);
    static QString FindExcelDriver();
    // The driver list walk of FindExcelDriver, on a NUL-separated list.
    static QString PickExcelDriver(const char* list, size_t size);

private:
    SQLRETURN Execute(SQLHSTMT h, const CDbCall& call, QStringList* diagnostics);

public:
    // "SQLSTATE:%s, NativeError:%d, 진단정보:%s" for the first records of a handle.
    static QStringList Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int maxRecords);
    // One box titled "진단 정보" per record, at most maxBoxes.
    static void ShowDiagnosticBoxes(const QStringList& diagnostics, int maxBoxes);

private:

    bool m_bLastCallFailed = false;
    quint64 m_nConnGeneration = 1;
};
