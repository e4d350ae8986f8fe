/*
 * Opens an ODBC connection step by step: environment, connection handle, options, login, then the
 * binding to the operator's session. A failure after the first handle goes through Close, which
 * frees what exists so far, so a failed Open leaves the object empty and ready for another try.
 * The two handles and the connected flag tell Close what there is to undo.
 */
#include "document/CPrivateConnection.h"

#include "core/CDbConfig.h"

#include <sqlext.h>

namespace {
constexpr SQLINTEGER kBulkCopyAttr = 1219;
constexpr SQLINTEGER kBulkCopyOn = 1;
} // namespace

CPrivateConnection::~CPrivateConnection() { Close(); }

bool CPrivateConnection::Open(const CDbConfig& config, Use use)
{
    Close();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv))) {
        m_hEnv = SQL_NULL_HENV;
        return false;
    }
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))
        || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc))) {
        m_hDbc = SQL_NULL_HDBC;
        Close();
        return false;
    }
    // Set before connecting, because a login time-out has no effect on a login already made.
    SQLSetConnectAttr(m_hDbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(CDbConfig::LoginTimeout())), 0);
    SQLSetConnectAttr(m_hDbc, kBulkCopyAttr, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(kBulkCopyOn)),
                      SQL_IS_INTEGER);
    const QString cs = config.ConnectionString();
    const SQLRETURN rc = SQLDriverConnectW(m_hDbc, nullptr,
                                           const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(cs.utf16())),
                                           SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        Close();
        return false;
    }
    // Raised before the session is bound, so that a failed binding makes Close disconnect first.
    m_bConnected = true;
    // Once logged in, a connection of its own is bound to the operator's
    // session like the main one; one the server does not bind is no use.
    if (use == RunsCalls && !config.sessionToken.isEmpty() && config.ResumeSession(m_hDbc) != CDbConfig::SESSION_BOUND) {
        Close();
        return false;
    }
    return true;
}

void CPrivateConnection::Close()
{
    // ODBC wants a connection disconnected before it is freed, and freed before its environment.
    // The handles are nulled, so a second call does nothing.
    if (m_hDbc != SQL_NULL_HDBC) {
        if (m_bConnected)
            SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
    }
    if (m_hEnv != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        m_hEnv = SQL_NULL_HENV;
    }
    m_bConnected = false;
}
