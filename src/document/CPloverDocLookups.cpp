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
    const QString env = qEnvironmentVariable("CORVANTIS_CALLMONEY_DB");
    if (!env.isEmpty())
        return env;
    return CProfile::GetProfileString(QStringLiteral("DATABASE"), QStringLiteral("CallMoneyDatabase"),
                                      m_app.m_dbConfig.database);
}

void CPloverDoc::RefreshCallMoney()
{
    std::lock_guard<std::recursive_mutex> lock(m_csConnection);
    CDbConfig config = m_app.m_dbConfig;
    config.database = CallMoneyDatabase();
    CPrivateConnection conn;
    if (!conn.Open(config))
        return;

    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, conn.Dbc(), &h)))
        return;
    SQLINTEGER balance = 0;
    SQLINTEGER company = m_app.m_nCompanyCode;
    SQLLEN balanceInd = 0;
    SQLLEN companyInd = 0;
    SQLBindParameter(h, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &balance, 0, &balanceInd);
    SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &company, 0, &companyInd);
    static const QString sql = QStringLiteral("{? = call ca_GetCallMoney1(?)}");
    const SQLRETURN rc = SQLExecDirectW(h, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                                        SQL_NTS);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA) {
        CPloverApp::Diagnostics(SQL_HANDLE_STMT, h, 2); // read, not shown
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    m_changes.Publish(CCallMoneyChange{int(balance)});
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
    if ((rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && st.Fetch())
        info.m_nCallState = state == QLatin1String("180") ? 0 : 1;
    st.Close();
    return info;
}

int CPloverDoc::FindRiderByPhone(const QString& phone)
{
    return m_app.ExecReturn(CDbCall("ca_SearchRiderByTel (%d,'%s',%d)", m_app.m_company.m_nGroupCode, phone,
                                    m_app.m_company.m_nCenterCode));
}
