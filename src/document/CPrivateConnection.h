#pragma once
// A short ODBC connection of its own, opened the way the main connection is
// (ODBC 3, 2-second login time-out, bulk copy on, no prompt, bound to the
// operator's session once logged in) and closed when the object goes.
#include <sql.h>

struct CDbConfig;

class CPrivateConnection {
public:
    CPrivateConnection() = default;
    ~CPrivateConnection();
    CPrivateConnection(const CPrivateConnection&) = delete;
    CPrivateConnection& operator=(const CPrivateConnection&) = delete;

    enum Use { RunsCalls, CheckOnly };
    // False when any step fails (the session's binding too); what was
    // allocated is freed again. A check-only connection runs nothing, so it
    // is not bound to the session.
    bool Open(const CDbConfig& config, Use use = RunsCalls);
    void Close();
    SQLHDBC Dbc() const { return m_hDbc; }

private:
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    bool m_bConnected = false;
};
