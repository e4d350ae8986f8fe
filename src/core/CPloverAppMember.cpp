// The member check and the other values of the run read at start-up.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/ObjectLoader.h"
#include "platform/MessageBox.h"

namespace {

bool Succeeded(short rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Fetches id and name rows into one bound row and appends a copy of each to the list. What the
// list already holds stays, and a failed call adds nothing.
void LoadCostTypes(CPloverApp& app, const CDbCall& call, QVector<tagCostType>& list)
{
    tagCostType row;
    CDbStmt st(app);
    BindIdNameRow(st, &row.nID, &row.strName);
    if (!Succeeded(app.Exec(st, call)))
        return;
    while (st.Fetch())
        list.append(row);
    st.Close();
}

} // namespace

// Reads the company's record and decides whether the run may go on. It needs m_nCompanyCode, which
// ApplyLogin sets. False means no record or state 0; state 2 only warns.
bool CPloverApp::InitMember()
{
    CObjCompany& c = m_company;
    // The application's own members are read through locals and copied once a row has arrived, so
    // a failed call leaves them unchanged. The fields of m_company are bound directly instead.
    int state = m_nMemberState;
    int shareDefault = m_nShareDefault;
    int stateMode = m_nOrderStateMode, clientMode = m_nDefaultClientMode, priceType = m_nDefaultPriceType;
    bool shareRiders = m_bShareGroupRiders, riderFunctions = m_bRiderFunctions;
    QString merchant = m_strCardMerchantID;

    CDbStmt st(*this);
    // Binds and skips together count off the result columns: three binds and Skip(3) use up six,
    // so m_nGroupCode takes the seventh. A column added or dropped in the result needs the same
    // change here.
    st.BindShort(&state).BindShort(&c.m_nParentCode).BindInt(&c.m_nMemberValue).Skip(3);
    st.BindShort(&c.m_nGroupCode).Skip(1).BindShort(&c.m_nCol6).BindShort(&c.m_nCol7);
    st.BindInt(&c.m_nCol8).BindInt(&c.m_nCol9).BindShort(&c.m_nCol10).BindShort(&c.m_nOrderInitValue);
    st.BindShort(&c.m_nCol12).BindShort(&c.m_nCenterCode).Skip(1 + 5);
    st.BindInt(&c.m_nMasterCode).Skip(1).BindInt(&c.m_nLinkCode);
    st.BindText(&c.m_strTel, 80).Skip(1).BindText(&c.m_strName, 40).BindInt(&c.m_nShareGroupID);
    st.BindInt(&stateMode).BindInt(&clientMode).BindInt(&priceType);
    st.BindBool(&shareRiders).BindBool(&riderFunctions).BindShort(&c.m_nCompanyNo).Skip(2);
    st.BindText(&merchant, 256).BindShort(&shareDefault).BindText(&c.m_strCoaliName, 80).Skip(2);

    // Fetch runs only after a successful call, and a call that succeeds without a row counts as
    // failure too.
    bool ok = Succeeded(Exec(st, CDbCall("ca_InitMember (%d)", m_nCompanyCode))) && st.Fetch();
    st.Close();
    // Leaves the number without its separators: "02)123-4567" becomes "021234567".
    c.m_strTel.remove(QLatin1Char('-')).remove(QLatin1Char(')')).remove(QLatin1Char(' '));
    if (ok) {
        m_nMemberState = state;
        m_nShareDefault = shareDefault;
        m_nOrderStateMode = stateMode;
        m_nDefaultClientMode = clientMode;
        m_nDefaultPriceType = priceType;
        m_bShareGroupRiders = shareRiders;
        m_bRiderFunctions = riderFunctions;
        m_strCardMerchantID = merchant;
    }

    if (!ok) {
        AfxMessageBox(QStringLiteral(" 등록되지 않았거나 삭제되었습니다."), MB_OK);
        return false;
    }
    if (m_nMemberState == 0) {
        AfxMessageBox(QStringLiteral(" 현재 잠겨 있습니다.\n\n전화로 문의 바랍니다."), MB_OK);
        return false;
    }
    // A warning only: the operator can go on working, as with other states that are not 0.
    if (m_nMemberState == 2)
        AfxMessageBox(QStringLiteral("정지 상태입니다.문의 바랍니다."), MB_OK);
    return true;
}

void CPloverApp::LoadOrderRefreshTime()
{
    // A failed call answers 0; an interval under a second would make the
    // main window refresh without pause.
    m_nOrderRefreshTime = qMax(1, ExecReturn(CDbCall("ca_GetOrderRefreshTime")));
}

void CPloverApp::LoadCostItems()
{
    LoadCostTypes(*this, CDbCall("ca_GetCostItem (%d)", m_nCompanyCode), m_arrCostItems);
}

void CPloverApp::LoadNewCostTypes()
{
    LoadCostTypes(*this, CDbCall("ca_GetNewCostType (%d)", m_nCompanyCode), m_arrNewCostTypes);
}

// The result of the call is dropped, so a log entry that could not be written does not stop the
// search it belongs to.
void CPloverApp::WriteCuFindLog(int companyID, const QString& operatorName, int kind, int count)
{
    ExecReturn(CDbCall("ca_WriteCuFindLog (%d, '%s', %d, %d)", companyID, operatorName, kind, count));
}

// An empty answer means either that no row matched or that the call failed; the caller cannot tell
// these apart from the result alone.
QString CPloverApp::CheckCustomerDupAddr(int companyID, const QString& address)
{
    QString name;
    CDbStmt st(*this);
    st.BindText(&name, 256);
    if (!Succeeded(Exec(st, CDbCall("ca_CustomerDupAddr (%d, '%s')", companyID, address))))
        return QString();
    const bool found = st.Fetch();
    st.Close();
    return found ? name : QString();
}
