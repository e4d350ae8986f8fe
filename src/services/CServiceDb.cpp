/*
 * Runs procedure calls for the services, either on the application's main connection or on a
 * handle the caller supplied. On the main connection the application runs the call and answers a
 * failure; on a supplied handle that is done here, without a reconnect. Each call replaces the
 * stored diagnostics, call text and failure flag, so they describe the latest call and must be
 * read before the next one.
 */
#include "services/CServiceDb.h"

#include <exception>

CDbStmt CServiceDb::MakeStmt()
{
    // A supplied handle takes precedence: with one set, the main connection isn't used even if the
    // application is known.
    if (OnMain())
        return CDbStmt(*m_pApp);
    return CDbStmt(m_hOwnDbc);
}

bool CServiceDb::Run(CDbStmt& st, const CDbCall& call, OnFailure onFailure)
{
    m_diagnostics.clear();
    m_strLastCall = call.Text();
    if (OnMain()) {
        const short rc = m_pApp->Run(st, call, onFailure, &m_diagnostics);
        m_nLastRc = rc;
        m_bFailed = rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO;
        return !m_bFailed;
    }
    // A connection of the caller's: answered here, never by a reconnect of
    // the main connection.
    m_bFailed = true;
    SQLRETURN rc = SQL_ERROR;
    try {
        // The failure flag was set beforehand, so leaving through the exception still reports a
        // failed call.
        rc = st.Run(call, &m_diagnostics);
    } catch (const std::exception&) {
        return false;
    }
    m_nLastRc = rc;
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        m_bFailed = false;
        return true;
    }
    // OnFailure::Return matches neither branch: the records just stay in m_diagnostics for the
    // service to read.
    if (onFailure == OnFailure::Show)
        CPloverApp::ShowDiagnosticBoxes(m_diagnostics, 3);
    else if (onFailure == OnFailure::Log)
        for (const QString& d : std::as_const(m_diagnostics))
            qWarning("call failed: %s", qPrintable(d));
    return false;
}

CResult<int> CServiceDb::Exec(const CDbCall& call, OnFailure onFailure)
{
    m_diagnostics.clear();
    m_strLastCall = call.Text();
    if (!OnMain()) {
        CDbStmt st(m_hOwnDbc);
        int value = 0;
        if (!Run(st, call, onFailure))
            return CResult<int>::Fail(CResultCode::kCallFailed, QString(), 0);
        // Running the statement isn't enough: if the return value can't be taken from it, the call
        // counts as failed too.
        m_bFailed = !st.TakeValue(call, m_nLastRc, value);
        return m_bFailed ? CResult<int>::Fail(CResultCode::kCallFailed, QString(), value) : CResult<int>(value);
    }
    const int value = m_pApp->RunReturn(call, onFailure, &m_diagnostics);
    m_bFailed = m_pApp->LastCallFailed();
    return m_bFailed ? CResult<int>::Fail(CResultCode::kCallFailed, QString(), value) : CResult<int>(value);
}

CResult<int> CServiceDb::FetchEach(const CDbCall& call, OnFailure onFailure,
                                   const std::function<void(CDbStmt&)>& bind, const std::function<void()>& onRow)
{
    // The columns are bound before the call runs, so whatever bind points at must stay alive until
    // this method returns.
    CDbStmt st = MakeStmt();
    if (bind)
        bind(st);
    if (!Run(st, call, onFailure))
        return CResult<int>::Fail(CResultCode::kCallFailed, QString(), 0);
    int rows = 0;
    // Rows are counted even without a callback, and an empty result is a success with 0.
    while (st.Fetch()) {
        ++rows;
        if (onRow)
            onRow();
    }
    st.Close();
    return CResult<int>(rows);
}

int CServiceDb::ReadReturnValue()
{
    // On a supplied handle nothing is read. The 0 returned looks like a real answer, so the caller
    // must check LastCallFailed() to tell them apart.
    if (!OnMain()) {
        m_bFailed = true;
        return 0;
    }
    const int value = m_pApp->ReadReturnValue();
    m_bFailed = m_pApp->LastCallFailed();
    return value;
}
