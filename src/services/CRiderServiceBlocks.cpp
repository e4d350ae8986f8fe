// Blocked riders, the rider-group editor and bad outside riders.
#include "services/CRiderService.h"

namespace {

using Semi = CRiderService::tagSemiRider;
using Stop = CRiderService::tagRiderStop;
using Group = CRiderService::tagRiderGroup;
using Bad = CRiderService::tagBadOutsideRider;

// Columns are matched by position, so the entries must stay in the order in which the procedure
// returns them; the number beside a text member is the size passed for that column.
const CRowColumns<Semi> kSemiRow = {Col(&Semi::nRiderID), Col(&Semi::nCompany), Col(&Semi::nRiderNo),
                                    Col(&Semi::strName, 80), Col(&Semi::strPhone, 80)};
const CRowColumns<Stop> kStopRow = {Col(&Stop::nBlockID), Col(&Stop::nCompany), Col(&Stop::nRiderID),
                                    Col(&Stop::strReason, 1024), Col(&Stop::dtBlocked)};
const CRowColumns<Group> kGroupRow = {Col(&Group::nGroupID), Col(&Group::strName, 160)};
const CRowColumns<Bad> kBadRow = {Col(&Bad::nID),          Col(&Bad::strCompany, 160), Col(&Bad::strName, 160),
                                  Col(&Bad::strPhone, 160), Col(&Bad::strMemo, 160),    Col(&Bad::strOperator, 160),
                                  Col(&Bad::dtRegistered)};

// A value the caller takes as done, or a failure with the value as its code.
CResult<int> DoneWhen(const CResult<int>& r, bool done, const QString& refusal)
{
    // A failed call goes back untouched, so its own code and message survive. The done flag is
    // ignored here, because callers work it out from r.Value() before knowing whether the call
    // went through.
    if (r.CallFailed())
        return r;
    // The refused value goes in twice, as code and as value: ca_StopRiderDel answering 0 becomes
    // Fail(0, refusal, 0), so the caller can still read the raw answer.
    if (!done)
        return CResult<int>::Fail(r.Value(), refusal, r.Value());
    return r;
}

} // namespace

// The company comes from the application state, not from the caller, unlike BlockRider, which
// takes it as an argument.
CResult<std::vector<CRiderService::tagSemiRider>> CRiderService::BlockableRiders()
{
    return m_db.FetchAll(CDbCall("ca_SearchRiderFind (%d)", m_app.m_nCompanyCode), kSemiRow, OnFailure::Show);
}

// Turns the procedure's answer into a result with a message ready to show. Call failures and
// unlisted answers share one general text, but the code tells them apart.
CResult<int> CRiderService::BlockRider(int company, int riderKey, const QString& reason)
{
    const CResult<int> r =
        m_db.Exec(CDbCall(" ca_StopRiderAdd (%d,%d,'%s')", company, riderKey, reason), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), QStringLiteral("기사 차단에 실패했습니다."));
    // Only 1 means blocked. An answer of -1 (already blocked) or -2 (cannot be blocked) has its
    // own text, and anything else, 0 included, falls to the default with its value kept as the
    // code.
    switch (r.Value()) {
    case 1: return r;
    case -1: return CResult<int>::Fail(-1, QStringLiteral("이미 차단된 기사입니다."), -1);
    case -2: return CResult<int>::Fail(-2, QStringLiteral("차단할 수 없는 기사입니다."), -2);
    default: return CResult<int>::Fail(r.Value(), QStringLiteral("기사 차단에 실패했습니다."), r.Value());
    }
}

CResult<std::vector<CRiderService::tagRiderStop>> CRiderService::RiderBlocks(int kind)
{
    return m_db.FetchAll(CDbCall("ca_StopRiderSearch (%d,%d)", m_app.m_nCompanyCode, kind), kStopRow,
                         OnFailure::Show);
}

CResult<int> CRiderService::UnblockRider(int blockID)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_StopRiderDel (%d)", blockID), OnFailure::Show);
    // Exactly 1 counts as done, and the refusal text is left empty, so a caller that wants a
    // message must supply it.
    return DoneWhen(r, r.Value() == 1, QString());
}

CResult<std::vector<CRiderService::tagRiderGroup>> CRiderService::RiderGroupList()
{
    return m_db.FetchAll(CDbCall("ca_RiderGroupGet (%d)", m_app.m_nCompanyCode), kGroupRow, OnFailure::Show);
}

CResult<int> CRiderService::AddRiderGroup(const QString& name)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_RiderGroupAdd(%d,'%s')", m_app.m_nCompanyCode, name),
                                     OnFailure::Show);
    // Any positive answer is a success and is returned as it came; 0 or a negative one becomes a
    // failure.
    return DoneWhen(r, r.Value() > 0, QString());
}

CResult<int> CRiderService::RenameRiderGroup(int groupID, const QString& name)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_RiderGroupEdit(%d,'%s')", groupID, name), OnFailure::Show);
    return DoneWhen(r, r.Value() > 0, QString());
}

CResult<int> CRiderService::DeleteRiderGroup(int groupID)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_RiderGroupDel(%d)", groupID), OnFailure::Show);
    // Deleting requires exactly 1, while adding and renaming accept any positive answer.
    return DoneWhen(r, r.Value() == 1, QString());
}

CResult<std::vector<CRiderService::tagBadOutsideRider>> CRiderService::BadOutsideRiders()
{
    return m_db.FetchAll(CDbCall("ca_SelectBadOutsideRider (%d)", m_app.m_nCompanyCode), kBadRow,
                         OnFailure::Show);
}

// Works on a copy, since remove() edits in place: "010-1234-5678" gives "01012345678". Spaces and
// other separators stay.
QString CRiderService::PhoneWithoutDashes(const QString& phone)
{
    return QString(phone).remove(QLatin1Char('-'));
}

// Tests the shape of a number, at least 10 characters starting with "01": "01012345678" passes,
// "0212345678" fails on its prefix. Strip dashes first, because they count towards the length and
// "010-123-45" would pass with 8 digits.
bool CRiderService::IsBadRiderPhone(const QString& phoneWithoutDashes)
{
    return phoneWithoutDashes.size() >= 10 && phoneWithoutDashes.startsWith(QLatin1String("01"));
}

// Sends the phone exactly as given, so any dash removal or shape check has to happen before this
// call. DoneWhen is not used because one refusal needs its own text.
CResult<int> CRiderService::AddBadOutsideRider(const QString& company, const QString& name, const QString& phone,
                                               const QString& memo)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_AddBadOutsideRider(%d,'%s','%s','%s','%s',%d)", m_app.m_nCompanyCode, company, name,
                          phone, memo, m_app.m_nUserID),
                  OnFailure::Show);
    if (!r.CallFailed() && r.Value() > 0)
        return r;
    if (!r.CallFailed() && r.Value() == -2)
        return CResult<int>::Fail(-2, QStringLiteral("이미 등록된 정보가 있습니다."), -2);
    // Reached by a failed call and by every remaining answer; the code is the call's error in the
    // first case and the procedure's answer in the second.
    return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), QStringLiteral("등록 실패."), r.Value());
}

CResult<int> CRiderService::DeleteBadOutsideRider(int id)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelBadOutsideRider(%d)", id), OnFailure::Show);
    return DoneWhen(r, r.Value() > 0, QString());
}
