// The server directory: addresses and ports of the other servers, read from
// the central database at start-up.
//
// Columns of ca_ServerInfo (the same assignment in the function):
//   1-5   first address part of msg, db, update, map, web server
//   6-10  second address part, same order
//   11-15 third address part
//   16-20 fourth address part
//   21-25 port
#include "core/CPloverApp.h"

#include "core/CDbStmt.h"

#include <sqlext.h>

namespace {
constexpr SQLINTEGER kBulkCopyAttr = 1219;
constexpr SQLINTEGER kBulkCopyOn = 1;
constexpr int kMaxDirectoryBoxes = 11;

// The handles of the short directory connection, freed on every way out.
struct ShortConnection {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;

    bool Open(const CDbConfig& config)
    {
        const QString connectionString = config.ConnectionString();
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
            env = SQL_NULL_HENV;
            return false;
        }
        if (!SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
            return false;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
            dbc = SQL_NULL_HDBC;
            return false;
        }
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(CDbConfig::LoginTimeout())), 0);
        SQLSetConnectAttr(dbc, kBulkCopyAttr, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(kBulkCopyOn)),
                          SQL_IS_INTEGER);
        const SQLRETURN rc =
            SQLDriverConnectW(dbc, nullptr,
                              const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(connectionString.utf16())),
                              SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        connected = SQL_SUCCEEDED(rc);
        // Read at start-up, before the login; later, as the operator's session.
        if (connected && !config.sessionToken.isEmpty())
            return config.ResumeSession(dbc) == CDbConfig::SESSION_BOUND;
        return connected;
    }

    ~ShortConnection()
    {
        if (dbc != SQL_NULL_HDBC) {
            if (connected)
                SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};
} // namespace

QString CPloverApp::tagServerAddr::Address() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(nIP[0]).arg(nIP[1]).arg(nIP[2]).arg(nIP[3]);
}

bool CPloverApp::LoadServerDirectory()
{
    m_bServerUnreachable = false;
    ShortConnection conn;
    if (!conn.Open(m_dbConfig)) {
        m_bServerUnreachable = !conn.connected;
        return false;
    }

    CDbStmt st(conn.dbc);
    tagServerAddr* entries[5] = {&m_msgServer, &m_dbServer, &m_updateServer, &m_mapServer, &m_webServer};
    for (int part = 0; part < 4; ++part)
        for (tagServerAddr* e : entries)
            st.BindShort(&e->nIP[size_t(part)]);
    for (tagServerAddr* e : entries)
        st.BindShort(&e->nPort);

    QStringList diagnostics;
    const SQLRETURN rc = st.Run(CDbCall("ca_ServerInfo(%d)", m_nCompanyCode), &diagnostics);
    if (!SQL_SUCCEEDED(rc)) {
        ShowDiagnosticBoxes(diagnostics, kMaxDirectoryBoxes);
        return false;
    }
    st.Fetch(); // no row: the entries stay as they were (0 at start-up)
    st.Close();
    return true;
}
