/*
 * Runs a database call on a prepared statement and turns any std::exception into SQL_ERROR.
 */
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"

#include <exception>

short CPloverApp::ExecDirect(CDbStmt& stmt, const CDbCall& call)
{
    // Set before the checks, so an early return or exception leaves it true.
    m_bLastCallFailed = true;
    if (!m_bConnected || !call.IsValid())
        return SQL_ERROR;
    try {
        if (!stmt.Prepare())
            return SQL_ERROR;
        const SQLRETURN rc = stmt.Run(call);
        if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)
            m_bLastCallFailed = false;
        return rc;
    } catch (const std::exception&) {
        return SQL_ERROR;
    }
}
