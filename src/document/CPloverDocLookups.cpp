// Small lookups of the document: the call-money balance, one web caller-ID
// record and the rider behind a phone number.
#include "document/CPloverDoc.h"

#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "document/CPrivateConnection.h"
#include "document/CallerInfo.h"
#include "platform/CProfile.h"

#include <sqlext.h>

QString CPloverDoc::CallMoneyDatabase() const
{
    // The environment variable wins over the profile entry; one set to an empty text counts as not
    // set.
    const QString env = qEnvironmentVariable("CORVANTIS_CALLMONEY_DB");
    if (!env.isEmpty())
        return env;
    return CProfile::GetProfileString(QStringLiteral("DATABASE"), QStringLiteral("CallMoneyDatabase"),
                                      m_app.m_dbConfig.database);
}

void CPloverDoc::RefreshCallMoney()
{
    std::lock_guard<std::recursive_mutex> lock(m_csConnection);
    // A copy of the main settings with only the database changed, so the main connection is
    // untouched. If opening or the call fails, no notice goes out.
    CDbConfig config = m_app.m_dbConfig;
    config.database = CallMoneyDatabase();
    CPrivateConnection conn;
    if (!conn.Open(config))
        return;

    int balance = 0;
    {
        CDbStmt st(conn.Dbc());
        st.BindReturn(&balance);
        QStringList diagnostics; // read, not shown
        // SQL_NO_DATA is accepted as well, because the balance comes as the procedure's return
        // value and needs no row.
        const SQLRETURN rc = st.Run(CDbCall("ca_GetCallMoney1(%d)", m_app.m_nCompanyCode), &diagnostics);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)
            return;
        st.Close();
    }
    // Sent after the statement is closed, with the recursive lock still held.
    m_changes.Publish(CCallMoneyChange{balance});
}

CallerInfo CPloverDoc::GetWebCti(int webCtiID)
{
    CallerInfo info;
    QString state;
    CDbStmt st(m_app);
    st.BindText(&info.m_strPhone, 40)
        .BindText(&info.m_strLine, 40)
        .BindText(&info.m_strExtension, 40)
        .BindText(&state, 40);
    const short rc = m_app.Exec(st, CDbCall("ca_GetWebCti (%d)", webCtiID));
    // Without a row the call state keeps the default of CallerInfo; with one, "180" gives 0 and
    // any other text gives 1.
    if ((rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && st.Fetch())
        info.m_nCallState = state == QLatin1String("180") ? 0 : 1;
    st.Close();
    return info;
}

int CPloverDoc::FindRiderByPhone(const QString& phone)
{
    // The rider id is the procedure's return value, so no row is fetched.
    return m_app.ExecReturn(CDbCall("ca_SearchRiderByTel (%d,'%s',%d)", m_app.m_company.m_nGroupCode, phone,
                                    m_app.m_company.m_nCenterCode));
}
