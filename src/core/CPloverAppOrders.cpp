/*
 * Prepares a statement, runs the call on its handle through Execute, and clears m_bLastCallFailed
 * only on success.
 */
#include "core/CPloverApp.h"

#include "core/CDbStmt.h"

short CPloverApp::ExecDirect(CDbStmt& stmt, const CDbCall& call)
{
    m_bLastCallFailed = true;
    if (!m_bConnected || !call.IsValid() || !stmt.Prepare())
        return -1;
    const SQLRETURN rc = Execute(stmt.Handle(), call, nullptr);
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)
        m_bLastCallFailed = false;
    return rc;
}
