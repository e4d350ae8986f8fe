#include "core/CDbStmt.h"
#include "core/CPloverApp.h"

#include <exception>

// The reads of the document and the panes that run beside the user's work
// (the single-order reload that follows other clients among them): a lost
// connection is made again without a word and the read tried once more, so
// that no message box waits in their way and the board goes on following
// the server once it answers again. Only reads use it: a retry repeats the call.
short CPloverApp::ExecDirect(CDbStmt& stmt, const CDbCall& call)
{
    m_bLastCallFailed = true;
    if (!call.IsValid())
        return SQL_ERROR;
    try {
        if (!m_bConnected)
            Reconnect();
        if (!m_bConnected || !stmt.Prepare())
            return SQL_ERROR;
        QStringList diagnostics;
        SQLRETURN rc = stmt.Run(call, &diagnostics);
        if (!SQL_SUCCEEDED(rc) && (IsConnectionFailure(diagnostics) || ConnectionDead())) {
            Reconnect();
            if (!m_bConnected || !stmt.Prepare())
                return rc;
            rc = stmt.Run(call);
        }
        if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO)
            m_bLastCallFailed = false;
        return rc;
    } catch (const std::exception&) {
        return SQL_ERROR;
    }
}
