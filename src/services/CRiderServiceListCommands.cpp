// The rider list page's commands: delete, the balance totals and a rider's
// balance after a deposit.
#include "services/CRiderService.h"

namespace {
using Sum = CRiderService::tagRiderBalanceSum;
const CRowColumns<Sum> kSumRow = {Col(&Sum::nRiders), Col(&Sum::nBalance)};
} // namespace

QString CRiderService::DeleteFailedText() { return QStringLiteral("기사를 삭제하지 못했습니다."); }

// Each failure text starts with DeleteFailedText, and known refusals add their reason after a line
// break: -2 yields the general line, then that the rider is missing or already deleted. Other
// answers get the general line alone, with the answer as code.
CResult<int> CRiderService::DeleteRider(int riderKey, const QString& loginName)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_RiderDel(%d,'%s')", riderKey, loginName), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), DeleteFailedText());
    switch (r.Value()) {
    case 1: return r;
    case -1:
        return CResult<int>::Fail(-1, DeleteFailedText() + QStringLiteral("\n기사 관리 권한이 없습니다."), -1);
    case -2:
        return CResult<int>::Fail(-2, DeleteFailedText() + QStringLiteral("\n없거나 이미 삭제된 기사입니다."), -2);
    case -3:
        return CResult<int>::Fail(-3, DeleteFailedText() + QStringLiteral("\n다른 본사의 기사는 삭제할 수 없습니다."),
                                  -3);
    default: return CResult<int>::Fail(r.Value(), DeleteFailedText(), r.Value());
    }
}

// Sends the company asked about first and the application's own company second; swapping them
// would change the question.
CResult<CRiderService::tagRiderBalanceSum> CRiderService::RiderBalanceSum(int company)
{
    const CResult<std::vector<Sum>> rows =
        m_db.FetchAll(CDbCall("ca_RiderSumMisu (%d,%d)", company, m_app.m_nCompanyCode), kSumRow, OnFailure::Show);
    if (!rows)
        return CResult<Sum>::Fail(rows.Code());
    // Without a row there is no total, so this fails instead of reporting zero riders and a zero
    // balance.
    if (rows.Value().empty())
        return CResult<Sum>::Fail(CResultCode::kNoRow);
    return CResult<Sum>(rows.Value().back());
}

