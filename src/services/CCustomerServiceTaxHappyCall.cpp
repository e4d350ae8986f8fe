// A business client's e-tax-invoice data and the bulk happy-call flags.
#include "services/CCustomerService.h"

namespace {

using T = CCustomerService::tagBizTaxInfo;
// The thirteen columns stand in the same order as the values SaveBizTaxInfo sends after the
// client's ID, so a change to one usually concerns the other.
const CRowColumns<T> kTaxRow = {
    Col(&T::strBizNo, 80),       Col(&T::strClientName, 80), Col(&T::strCeoName, 80), Col(&T::strBizType, 80),
    Col(&T::strBizItem, 80),     Col(&T::strDeptName, 80),   Col(&T::strContactName, 80),
    Col(&T::strMobile, 80),      Col(&T::strEmail, 80),      Col(&T::strAddress, 80),
    Col(&T::bSendMail),          Col(&T::bSmsOnIssue),       Col(&T::bSmsOnIssue2),
};

using H = CCustomerService::tagCuHappyCallRow;
// Matched by position. strTel gets 40 bytes, half of what the other texts have, which leaves room
// for 19 characters.
const CRowColumns<H> kHappyRow = {
    Col(&H::nCustomerID), Col(&H::strBizName, 80), Col(&H::strName, 80),     Col(&H::strDept, 80),
    Col(&H::strManager, 80), Col(&H::strTel, 40),  Col(&H::strBaseDong, 80), Col(&H::nNoDispatch),
    Col(&H::nNoComplete),
};

} // namespace

CResult<CCustomerService::tagBizTaxInfo> CCustomerService::LoadBizTaxInfo(int bizId)
{
    // Fetches all rows and not just one, because no row and several rows are both handled below.
    const CResult<std::vector<tagBizTaxInfo>> rows =
        m_db.FetchAll(CDbCall("ca_BizTaxLoad (%d)", bizId), kTaxRow, OnFailure::Show);
    if (!rows)
        return CResult<tagBizTaxInfo>::Fail(rows.Code());
    // A client without tax data gives a failure with kNoRow, so the caller can tell it from a
    // failed call by the code.
    if (rows->empty())
        return CResult<tagBizTaxInfo>::Fail(CResultCode::kNoRow);
    // If the procedure returns several rows, the last one wins.
    return rows->back();
}

// Overwrites the client's data with all thirteen values at once, so the caller should fill t
// completely, for example from LoadBizTaxInfo, and not just the fields that changed.
CResult<> CCustomerService::SaveBizTaxInfo(int bizId, const tagBizTaxInfo& t)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_SetBizTaxInfo (%d,'%s','%s','%s','%s',   '%s','%s','%s','%s','%s',  '%s', %d,%d,%d)", bizId,
                t.strBizNo, t.strClientName, t.strCeoName, t.strBizType, t.strBizItem, t.strDeptName,
                t.strContactName, t.strMobile, t.strEmail, t.strAddress, int(t.bSendMail), int(t.bSmsOnIssue),
                int(t.bSmsOnIssue2)),
        OnFailure::Show);
    if (!r)
        return CResult<>::Fail(r.Code());
    // The call went through but the procedure returned less than 1. That number becomes the
    // failure's code, together with a text; a failed call above brings only its code.
    if (r.Value() < 1)
        return CResult<>::Fail(r.Value(), QStringLiteral("거래처를 찾을 수 없어 저장하지 못했습니다."));
    return {};
}

// Builds the search call without running it; SearchCuHappyCall sends exactly this.
CDbCall CCustomerService::CuHappyCallSearchCall(int companyId, int kind, const QString& text)
{
    return CDbCall("ca_GetCuHappyCall (%d,%d,'%s')", companyId, kind, text);
}

CResult<std::vector<CCustomerService::tagCuHappyCallRow>>
CCustomerService::SearchCuHappyCall(int companyId, int kind, const QString& text)
{
    return m_db.FetchAll(CuHappyCallSearchCall(companyId, kind, text), kHappyRow, OnFailure::Show);
}

// Sets both flags of one customer in one call, so a caller changing one flag must pass the current
// value of the other. A bulk change takes one call per customer, each with its own result.
CResult<> CCustomerService::SetCuHappyCall(int customerId, int noDispatch, int noComplete)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetCuHappyCall (%d,%d,%d)", customerId, noDispatch, noComplete), OnFailure::Log);
    if (!r)
        return CResult<>::Fail(r.Code());
    // Zero or less is reported as a customer not found, with the procedure's number as the code.
    if (r.Value() < 1)
        return CResult<>::Fail(r.Value(), QStringLiteral("고객을 찾을 수 없습니다."));
    return {};
}
