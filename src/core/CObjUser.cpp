/*
 * Loads, resets and saves one operator. Load fills a copy and assigns it back once a row has
 * arrived, while Save sends the fields as a call built by SaveCall and takes the id from the
 * result. The longer SaveCall extends the argument list of the shorter one.
 */
#include "core/CObjUser.h"

#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"
#include "platform/MessageBox.h"

CObjUser::CObjUser(bool bound) : m_bBound(bound)
{
    m_dtJoin = m_dtRetire = QDateTime::currentDateTime();
}

void CObjUser::Clear()
{
    // The bound flag is the one value that survives the reset.
    const bool bound = m_bBound;
    *this = CObjUser(bound);
}

bool CObjUser::Load(CPloverApp& app)
{
    SQL_TIMESTAMP_STRUCT join{}, retire{};
    // Bound into a copy, so that a failed load leaves this operator as it was.
    CObjUser row(*this);
    // Created after the variables it is bound to, so it is destroyed before them.
    CDbStmt st(app);
    st.BindInt(&row.m_nUserID).BindInt(&row.m_nCompanyID);
    for (QString* t : {&row.m_strName, &row.m_strLoginID, &row.m_strTel, &row.m_strMobile, &row.m_strResidentNo,
                       &row.m_strAddress, &row.m_strBank, &row.m_strAccountNo})
        st.BindText(t, 80);
    st.BindText(&row.m_strMemo, 1024).BindTimestamp(&join).BindTimestamp(&retire);
    // Columns 14 to 27, in list order.
    for (int* f : {&row.m_bCol14, &row.m_bRightRiderAdmin, &row.m_bRightCustomerAdmin, &row.m_bRightSettlement,
                   &row.m_bRightOrderHistory, &row.m_bRightSendSms, &row.m_bRightShowCount,
                   &row.m_bRightShowAmount, &row.m_bRightRiderInfo, &row.m_bRightExcel,
                   &row.m_bRightRiderCharge, &row.m_bRightRiderCount, &row.m_bRightEditPastOrder,
                   &row.m_bRetired})
        BindBitLow(st, f);

    const short rc = app.Exec(st, CDbCall("ca_UserInfo1 (%d)", m_nUserID));
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    const bool found = st.Fetch();
    // Closed before the test, so both outcomes leave the statement closed.
    st.Close();
    if (!found)
        return false;
    row.m_dtJoin = ToOleDateTime(join);
    row.m_dtRetire = ToOleDateTime(retire);
    *this = row;
    return true;
}

namespace {
// Holds 27 placeholders and no closing parenthesis, so that each SaveCall can end the list itself.
const char kSaveFormat[] =
    "ca_UserSave ( %d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s',%d, %d , %d, "
    "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d";
} // namespace

CDbCall CObjUser::SaveCall(int actorID) const
{
    const QString fmt = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Arguments must match the placeholders one by one. The rights are not in Load's order:
    // m_bRightShowAmount follows m_bRightExcel here, but m_bRightShowCount there.
    return CDbCall(
        (QByteArray(kSaveFormat) + ") ").constData(),
        m_nUserID, m_nCompanyID, m_strName, m_strLoginID, m_strTel, m_strMobile, m_strResidentNo, m_strAddress,
        m_strBank, m_strAccountNo, m_strMemo, m_dtJoin.toString(fmt), m_dtRetire.toString(fmt), m_bCol14,
        m_bRightRiderAdmin, m_bRightCustomerAdmin, m_bRightSettlement, m_bRightOrderHistory, m_bRightSendSms,
        m_bRightShowCount, m_bRightRiderInfo, m_bRightExcel, m_bRightShowAmount, m_bRightRiderCharge,
        m_bRightRiderCount, m_bRightEditPastOrder, actorID);
}

CDbCall CObjUser::SaveCall(int actorID, int level) const
{
    // The level and the flag become arguments 28 and 29, matching the two placeholders added to
    // the format.
    std::vector<CDbCall::Arg> args = SaveCall(actorID).Args();
    args.emplace_back(level);
    args.emplace_back(m_bRetired != 0 ? 1 : 0);
    return CDbCall(QString::fromUtf8(kSaveFormat) + QStringLiteral(", %d, %d) "), std::move(args));
}

bool CObjUser::Save(CPloverApp& app)
{
    // The acting operator is the application's m_nUserID, not the one being saved.
    const int result = app.ExecReturn(SaveCall(app.m_nUserID));
    // A failed call is not a saved operator (its 0 is no id).
    if (app.LastCallFailed())
        return false;
    if (result == kLoginTaken) {
        ShowMessageBox(QStringLiteral("등록된 ID가 있습니다."), QStringLiteral("중복오류"), MB_OK | MB_ICONERROR);
        return false;
    }
    // A new operator with id 0 and a result of 57 becomes operator 57.
    m_nUserID = result;
    return true;
}
