// The office's operators.
#include "services/COfficeService.h"

namespace {

using O = COfficeService::tagOperatorRow;
const CRowColumns<O> kOperatorRow = {Col(&O::nUserID),        Col(&O::nCompanyID), Col(&O::strCompany, 80),
                                     Col(&O::strName, 80),    Col(&O::strLoginID, 80), Col(&O::bRetired),
                                     Col(&O::nLevel)};

// Refusals are errors on the server: logged, and told in one sentence.
CResult<int> SaveAnswer(const CResult<int>& r)
{
    if (!r)
        return CResult<int>::Fail(CResultCode::kCallFailed, QStringLiteral("직원 정보를 저장하지 못했습니다."));
    // A login ID already in use comes back as an ordinary value of a call that succeeded. It is
    // turned into a failure here, or a caller would take it for a saved operator.
    if (r.Value() == CObjUser::kLoginTaken)
        return CResult<int>::Fail(CObjUser::kLoginTaken, QStringLiteral("등록된 ID가 있습니다."));
    return r.Value();
}

} // namespace

CResult<CObjUser> COfficeService::LoadOperator(int userID)
{
    CObjUser user;
    // Load is handed only the app, so the ID to look up has to be in the object beforehand.
    user.m_nUserID = userID;
    if (user.Load(m_app))
        return user;
    // Load answers false both for a failed call and for a missing row. LastCallFailed tells them
    // apart, and has to be asked before another call is made.
    if (m_app.LastCallFailed())
        return CResult<CObjUser>::Fail(CResultCode::kCallFailed);
    return CResult<CObjUser>::Fail(CResultCode::kNoRow, QStringLiteral("직원 정보를 찾을 수 없습니다."));
}

CResult<int> COfficeService::SaveOperator(const CObjUser& user)
{
    return SaveAnswer(m_db.Exec(user.SaveCall(m_app.m_nUserID), OnFailure::Log));
}

CResult<int> COfficeService::SaveOperator(const CObjUser& user, int level)
{
    return SaveAnswer(m_db.Exec(user.SaveCall(m_app.m_nUserID, level), OnFailure::Log));
}

CResult<std::vector<COfficeService::tagOperatorRow>> COfficeService::OperatorList()
{
    const CResult<std::vector<tagOperatorRow>> r = m_db.FetchAll(CDbCall("ca_UserList"), kOperatorRow, OnFailure::Log);
    // The code of the failure is kept and only its text is replaced.
    if (!r)
        return CResult<std::vector<tagOperatorRow>>::Fail(
            r.Code(), QStringLiteral("접수자 목록을 읽지 못했습니다.\n잠시 후 다시 시도해 주십시오."));
    return r;
}
