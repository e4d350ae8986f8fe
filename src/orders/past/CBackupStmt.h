#pragma once
// A statement on a connection of its own (the backup database of past
// orders): the call is sent as the executors send it, every argument bound
// as a parameter, and the columns are bound by position with the same
// rules as CDbStmt (shared indicator, text cut to the bound size).
#include "core/CDbCall.h"

#include <QString>
#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <vector>

class CBackupStmt {
public:
    explicit CBackupStmt(SQLHDBC dbc) : m_hDbc(dbc) {}
    ~CBackupStmt();
    CBackupStmt(const CBackupStmt&) = delete;
    CBackupStmt& operator=(const CBackupStmt&) = delete;

    CBackupStmt& BindInt(int* target);
    CBackupStmt& BindShort(short* target);
    CBackupStmt& BindBool(bool* target);
    CBackupStmt& BindText(QString* target, int bytes);
    CBackupStmt& BindTimestamp(SQL_TIMESTAMP_STRUCT* target);

    // Runs the call; the ODBC return code. On a failure the diagnostic
    // records are in `diagnostics`.
    SQLRETURN Exec(const CDbCall& call, QStringList* diagnostics);
    bool Fetch();

private:
    struct Text {
        QString* target;
        std::vector<SQLWCHAR> buffer;
    };
    struct Col {
        SQLSMALLINT cType;
        void* address;
        SQLLEN size;
        Text* text = nullptr;
        unsigned char* bit = nullptr;
        bool* flag = nullptr;
    };
    SQLHDBC m_hDbc;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    SQLLEN m_indicator = 0;
    std::vector<Col> m_cols;
    std::deque<Text> m_texts;
    std::deque<unsigned char> m_bits;
};
