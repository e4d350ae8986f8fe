// The operator's login: the login call, the identity and rights it gives,
// the per-operator profile values.
#include "core/CPloverApp.h"

#include "core/CDbStmt.h"
#include "core/SecretText.h"
#include "platform/CProfile.h"

#include <QDialog>
#include <limits>

int CPloverApp::RunModal(QDialog& dlg)
{
    return dlg.exec();
}

void CPloverApp::ForgetPassword()
{
    WipeText(m_strPassword);
}

// Drops the rights flags only; the user level, names, ids and session token of an earlier login
// stay as they were.
void CPloverApp::ClearRights()
{
    m_bRightRiderAdmin = m_bRightCustomerAdmin = m_bRightSettlement = false;
    m_bRightFlag5 = m_bRightFlag6 = m_bRightFlag7 = false;
    m_bRightSendSms = m_bRightShowCount = m_bRightShowAmount = m_bRightFlag11 = m_bRightExcel = false;
    m_bPcApproved = false;
    m_bRightRiderCharge = m_bRightRiderCount = m_bRightEditPastOrder = m_bAllCompanies = false;
}

// Sends the login and reports how it went: 1 when a row was fetched, 0 when the call succeeded
// without a row, -1 when it failed on a live connection, LOGIN_NO_SERVER when no connection could
// be had. It changes no rights itself; ApplyLogin takes them from the row.
int CPloverApp::LoginAuth(const QString& id, const QString& password, tagLoginRow& row,
                          QStringList* diagnostics)
{
    CDbStmt st(*this);
    // The binds follow the order of the result columns, so moving one shifts the values of those
    // after it into the wrong fields.
    st.BindInt(&row.nResult);
    st.BindBool(&row.bRiderAdmin).BindBool(&row.bCustomerAdmin).BindBool(&row.bSettlement);
    st.BindBool(&row.bFlag5).BindBool(&row.bFlag6).BindBool(&row.bFlag7);
    st.BindBool(&row.bSendSms).BindBool(&row.bShowCount).BindBool(&row.bShowAmount);
    st.BindBool(&row.bFlag11).BindBool(&row.bExcel).BindBool(&row.bPcApproved);
    st.BindShort(&row.nLevel).BindFloat(&row.fRate).BindBool(&row.bSpecialLogin).BindInt(&row.nUserID);
    st.BindBool(&row.bRiderCharge).BindText(&row.strUserName, 80);
    st.BindBool(&row.bRiderCount).BindBool(&row.bEditPastOrder).BindText(&row.strKept, 80);
    st.BindBool(&row.bAllCompanies).BindText(&row.strSessionToken, 130);

    const CDbCall call("ca_LoginAuth6 ('%s','%s','%s','%s',%d)", id, password, m_strInstallID,
                       m_strComputerName, m_nServer);
    // Reconnect gives no result here; m_bConnected tells whether it worked.
    if (!m_bConnected || m_hDbc == SQL_NULL_HDBC) {
        Reconnect();
        if (!m_bConnected)
            return LOGIN_NO_SERVER;
    }
    QStringList records;
    SQLRETURN rc = st.Run(call, &records);
    // Only a lost connection earns a second send. A failure for another reason, with the
    // connection alive, goes on to the -1 below.
    if (!SQL_SUCCEEDED(rc) && (IsConnectionFailure(records) || ConnectionDead())) {
        // The connection was lost while the window stood open: make it again
        // and send the login once more on the new one.
        Reconnect();
        if (!m_bConnected)
            return LOGIN_NO_SERVER;
        // Cleared so that the next test and the diagnostics see the second attempt alone.
        records.clear();
        rc = st.Run(call, &records);
        if (!SQL_SUCCEEDED(rc) && (IsConnectionFailure(records) || ConnectionDead())) {
            // The connection is renewed for a later try, but this login is not sent a third time.
            Reconnect();
            return LOGIN_NO_SERVER;
        }
    }
    if (!SQL_SUCCEEDED(rc)) {
        if (diagnostics)
            *diagnostics = records.mid(0, 11);
        st.Close();
        return -1;
    }
    const bool fetched = st.Fetch();
    st.Close();
    // A fetched row is not yet an accepted login: row.nResult is left for the caller to judge.
    return fetched ? 1 : 0;
}

void CPloverApp::ApplyLogin(const tagLoginRow& row, const QString& id)
{
    m_bRightRiderAdmin = row.bRiderAdmin;
    m_bRightCustomerAdmin = row.bCustomerAdmin;
    m_bRightSettlement = row.bSettlement;
    m_bRightFlag5 = row.bFlag5;
    m_bRightFlag6 = row.bFlag6;
    m_bRightFlag7 = row.bFlag7;
    m_bRightSendSms = row.bSendSms;
    m_bRightShowCount = row.bShowCount;
    m_bRightShowAmount = row.bShowAmount;
    m_bRightFlag11 = row.bFlag11;
    m_bRightExcel = row.bExcel;
    m_bPcApproved = row.bPcApproved;
    m_nUserLevel = row.nLevel;
    m_fLoginRate = row.fRate;
    m_bRightRiderCharge = row.bRiderCharge;
    m_strUserName = row.strUserName;
    m_bRightRiderCount = row.bRiderCount;
    m_bRightEditPastOrder = row.bEditPastOrder;
    m_bAllCompanies = row.bAllCompanies;

    m_bSpecialLogin = row.bSpecialLogin;
    // Must follow the copies above, because a level over 0 overrides what the row granted. With
    // nLevel 1 and bRiderAdmin true, the rider right ends false, while settlement keeps the value
    // of the row.
    if (m_nUserLevel > 0)
        m_bRightRiderAdmin = m_bRightCustomerAdmin = m_bRightFlag5 = m_bRightFlag6 = false;
    m_nCompanyCode = row.nResult;
    m_nUserID = row.nUserID;
    // A special login for "abc" becomes "$abc". LoadOperatorProfile uses this name as its key, so
    // it has to be set before that call.
    m_strLoginName = m_bSpecialLogin ? QStringLiteral("$") + id : id;
    // The server bound this connection to the operator's session; later
    // connections (reconnects, worker connections) bind with the token.
    m_dbConfig.sessionToken = row.strSessionToken;
    LoadOperatorProfile();
}

// Values are kept per login name, so a special login has settings apart from those of the plain
// id.
void CPloverApp::LoadOperatorProfile()
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // A company id (-1: none), a dispatch group id, a switch.
    m_nBasicCoID = CProfile::GetProfileInt(QStringLiteral("BasicCoID"), m_strLoginName, -1, -1, kMax);
    m_nDefaultBaechaGroup = CProfile::GetProfileInt(QStringLiteral("DefaultBaechaGroup"), m_strLoginName, 0, 0, kMax);
    m_nSetSMSBaecha = CProfile::GetProfileInt(QStringLiteral("SetSMSBaecha"), m_strLoginName, 0, 0, 1);
}
