/*
 * Runs the office's basic stored procedures: charge balance, center search, password changes and
 * the incoming-call list. Each method formats its arguments into one CDbCall and hands it to m_db
 * with a failure mode. Some return that result as it is, while the password methods and
 * SaveIncomingCall translate the server's number into a success or a coded failure.
 */
#include "services/COfficeService.h"

namespace {

const CRowColumns<tagCenterRow> kCenterRow = {
    Col(&tagCenterRow::nCenterID), Col(&tagCenterRow::strName, 162), Col(&tagCenterRow::strRepresentative, 162),
    Col(&tagCenterRow::strTel, 82), Col(&tagCenterRow::strFax, 82),
};

} // namespace

CResult<int> COfficeService::ChargeBalance(int company)
{
    return m_db.Exec(CDbCall("ca_GetCallMoney1 (%d)", company), OnFailure::Log);
}

CResult<std::vector<tagCenterRow>> COfficeService::FindCenters(int company, int companyNo)
{
    // The one call here that asks for OnFailure::Show; the others only log.
    return m_db.FetchAll(CDbCall("ca_SearchCenter (%d, %d)", company, companyNo), kCenterRow, OnFailure::Show);
}

CResult<int> COfficeService::ChangePassword(int userID, const QString& oldPwd, const QString& newPwd)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_ChangePwd (%d, '%s', '%s')", userID, oldPwd.trimmed(), newPwd.trimmed()), OnFailure::Log);
    // Must come before the switch, whose default would report a failed call as a wrong old
    // password.
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), QStringLiteral("비밀번호를 변경하지 못했습니다.\n\n잠시 후 다시 시도하세요."));
    switch (r.Value()) {
    case kPasswordChanged:
        return CResult<int>(r.Value(), QStringLiteral("변경되었습니다"));
    case kPasswordLocked:
        return CResult<int>::Fail(
            r.Value(), QStringLiteral("로그인 실패가 많아 이 아이디는 잠시 잠겼습니다.\n잠시 후 다시 시도해 주세요."),
            r.Value());
    case kPasswordUnfit:
        return CResult<int>::Fail(
            r.Value(), QStringLiteral("사용할 수 없는 비밀번호입니다.\n\n4자 이상, 너무 길지 않게 입력하세요."), r.Value());
    // Takes every value without a case, 0 included, so a new server code needs its own case to
    // avoid the mismatch text.
    default:
        return CResult<int>::Fail(r.Value(), QStringLiteral("기존비밀번호가 일치하지 않습니다."), r.Value());
    }
}

CResult<int> COfficeService::InitPassword(int userID, const QString& newPwd, int byUserID)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_InitPwd (%d, '%s', %d)", userID, newPwd, byUserID), OnFailure::Log);
    if (r.Value() == 1)
        return CResult<int>(1, QStringLiteral("변경되었습니다"));
    // The message stays empty, so the caller words the failure. A server answer of 0 gives code 0
    // and value 0.
    return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), QString(), r.Value());
}

CResult<int> COfficeService::SaveIncomingCall(int company, const QString& userName, const QString& caller,
                                              const QString& time, const QString& line, const QString& agent)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_CallListSave3 (%d,'%s','%s','%s','%s','%s')", company, userName,
                                             caller, time, line, agent),
                                     OnFailure::Log);
    // A failed save (0, or -1 after an exception) gives no record.
    if (r.Value() <= 0)
        return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), QString(), 0);
    // Only a positive id gets here; an answer of -1 leaves above as a failure whose value is 0.
    return CResult<int>(r.Value());
}

CResult<int> COfficeService::SetIncomingCallTaker(int company, const QString& userName, const QString& caller,
                                                  const QString& line, const QString& agent)
{
    return m_db.Exec(
        CDbCall("ca_CallListUserUpdate(%d,'%s','%s','%s','%s')", company, userName, caller, line, agent),
        OnFailure::Log);
}
