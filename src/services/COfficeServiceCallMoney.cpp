// Call money: the group's balances, refunds, withdrawal requests, transfers
// and virtual charges; the call centre's settings.
#include "core/CObjCompany.h"
#include "core/ServerRefusals.h"
#include "services/COfficeService.h"

namespace {

using G = COfficeService::tagGroupCallMoneyRow;
// The entries carry no column names, so they pair with the result columns of
// ca_GetComGroupCallMoney2 by position. Moving an entry here without the same move in the
// procedure puts values into the wrong members.
const CRowColumns<G> kGroupRow = {Col(&G::nCompanyID), Col(&G::strName, 160), Col(&G::nBalance),
                                  Col(&G::nRefundRequest), Col(&G::nRefundable)};

using K = COfficeService::tagCompanyCost;
const CRowColumns<K> kCostRow = {Col(&K::strName, 80), Col(&K::nBalance)};

using N = COfficeService::tagCenterInfo;
// The memo comes before the fees in this row, while SaveCenterInfo sends it after them. The two
// orders belong to two procedures and must not be copied from one to the other.
const CRowColumns<N> kCenterRow = {Col(&N::nCompanyCode),    Col(&N::strName, 80),         Col(&N::strRepresentative, 80),
                                   Col(&N::strTel, 80),         Col(&N::strKeyPhone, 80),     Col(&N::strMemo, 256),
                                   Col(&N::nQuickCashFee),      Col(&N::nQuickCreditFee),     Col(&N::nTruckCashFee),
                                   Col(&N::nTruckCreditFee),    Col(&N::nRunningCost)};

using L = COfficeService::tagCompanyListRow;
const CRowColumns<L> kCompanyListRow = {Col(&L::nCompanyCode), Col(&L::strName, 80),   Col(&L::strRepresentative, 80),
                                        Col(&L::strTel, 80),       Col(&L::strMobile, 80), Col(&L::strKind, 40),
                                        Col(&L::nBalance),         Col(&L::strMemo, 256)};

// Shared by both failure branches of ChargeVirtualCallMoney, so a lost call and a refused charge
// read the same to the user.
const QString kChargeFailed = QStringLiteral("오류로 인하여 충전이 되지 않았습니다.");
// Used for the local check in SaveCenterInfo and for the server's own refusal, so both give the
// user the same words.
const QString kNoRightText = QStringLiteral("수정 권한이 없습니다!!");

} // namespace

CResult<std::vector<COfficeService::tagGroupCallMoneyRow>> COfficeService::GroupCallMoney(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetComGroupCallMoney2 (%d)", company), kGroupRow, OnFailure::Show);
}

// Only a return value of 1 means yes; 0, a negative or a larger number gives false. A failed call
// is logged without a diagnostic box and carries no text, and its value is false, so a caller that
// reads just the value treats the user as having no right.
CResult<bool> COfficeService::IsRebateApprover()
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_IsRebateApprover"), OnFailure::Log);
    if (r.CallFailed())
        return CResult<bool>::Fail(r.Code(), QString(), false);
    return r.Value() == 1;
}

// The state goes to the procedure as it is. Here it matters only for the wording of a refusal,
// because the procedure answers with the same kNoRight for an approval and for a cancellation.
CResult<int> COfficeService::SetRebateState(int company, int state, int center)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetRebateState (%d,%d,%d)", company, state, center), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code());
    switch (r.Value()) {
    case 1:
        return 1;
    // Nothing to process counts as a failure although its code is 0. Callers must therefore test
    // the result itself and not look for a non-zero code.
    case 0:
        return CResult<int>::Fail(0, QStringLiteral("처리할 환급 요청이 없습니다."), 0);
    // With kRebateApprove the user lacks the right to approve; with another state the text says
    // that only the requesting company's group may cancel.
    case kNoRight:
        return CResult<int>::Fail(r.Value(),
                                  state == kRebateApprove
                                      ? QStringLiteral("환급을 승인할 권한이 없습니다.")
                                      : QStringLiteral("요청한 회사의 그룹만 환급 요청을 취소할 수 있습니다."),
                                  r.Value());
    case kShortCallMoney:
        return CResult<int>::Fail(r.Value(), QStringLiteral("충전금이 모자라 환급을 승인할 수 없습니다."), r.Value());
    // An answer not listed above still ends as a failure, and its number is kept as both code and
    // value for the caller.
    default:
        return CResult<int>::Fail(r.Value(), QStringLiteral("환급 요청을 처리하지 못했습니다."), r.Value());
    }
}

// The balance is the procedure's return value itself. No number is singled out as a refusal, so a
// negative one reaches the caller as it came.
CResult<int> COfficeService::CenterCallMoney(int company)
{
    return m_db.Exec(CDbCall("ca_GetCallMoney (%d)", company), OnFailure::Show);
}

// Only a return value of 1 is success. A refusal repeats the server's number as the value, while a
// failed call passes its code and text without a value of its own.
CResult<int> COfficeService::CallMoneyRequest(int company, int amount, const QString& name, const QString& contact)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_CallMoneyReq ( %d, %d, '%s','%s')", company, amount, name, contact), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), QStringLiteral("출금 요청을 하지 못했습니다."));
    switch (r.Value()) {
    case 1:
        return 1;
    case kShortCallMoney:
        return CResult<int>::Fail(r.Value(), QStringLiteral("현재 콜비잔액 보다 많은 금액을 입력 하였습니다."), r.Value());
    // The small negative codes belong to this one procedure. Here -1 stands for a missing amount
    // and -4 for a contact number that is too long, whereas in TransferCallMoney -4 concerns the
    // memo.
    case -1:
        return CResult<int>::Fail(r.Value(), QStringLiteral("출금요청 금액을 입력하세요."), r.Value());
    case -4:
        return CResult<int>::Fail(r.Value(), QStringLiteral("연락 번호가 너무 깁니다."), r.Value());
    default:
        return CResult<int>::Fail(r.Value(), QStringLiteral("출금 요청을 하지 못했습니다."), r.Value());
    }
}

// The money moves in a single procedure call, so there is no half-done state to undo here. The
// result is 1 on success; otherwise it is a failure whose text is ready to be shown as it stands.
CResult<int> COfficeService::TransferCallMoney(int sender, int receiver, int amount, const QString& memo)
{
    // A failed call is told in the one box of the window, with its reason
    // (a refusal of the server in its own words), not in diagnostic boxes.
    const CResult<int> r = m_db.Exec(CDbCall("ca_ChangeCallMoney (%d, %d, %d, '%s')", sender, receiver, amount, memo),
                                     OnFailure::Log);
    const QString notMoved = QStringLiteral("충전금을 이전하지 못했습니다.");
    const QString retry = QStringLiteral("잠시 후 다시 시도하세요.");
    if (r.CallFailed()) {
        // The diagnostics are held by m_db and not by the result, so they are read straight after
        // Exec, before another call is made on the same object.
        const QStringList& diagnostics = m_db.Diagnostics();
        // Just the first diagnostic is examined. An empty reason after this line means that there
        // was no diagnostic or that ServerRefusalText gave no text for it.
        QString reason = diagnostics.isEmpty() ? QString() : ServerRefusalText(diagnostics.first());
        // The fallback has two outcomes. With no diagnostics, or with a connection failure, the
        // user is asked to try again later; with another error the first diagnostic is shown
        // unchanged. The isEmpty test has to come first, as first() needs a list that is not
        // empty.
        if (reason.isEmpty())
            reason = diagnostics.isEmpty() || CPloverApp::IsConnectionFailure(diagnostics) ? retry
                                                                                          : diagnostics.first();
        return CResult<int>::Fail(r.Code(), notMoved + QStringLiteral("\n\n") + reason);
    }
    switch (r.Value()) {
    case 1:
        return 1;
    // This text stands alone, without the notMoved line that the other refusals begin with.
    case kShortCallMoney:
        return CResult<int>::Fail(r.Value(), QStringLiteral("출금 금액이 모자랍니다.\n\n현재 콜비를 확인하세요."),
                                  r.Value());
    case -1:
        return CResult<int>::Fail(r.Value(), notMoved + QStringLiteral("\n\n이전할 금액은 0원보다 커야 합니다."),
                                  r.Value());
    case -2:
        return CResult<int>::Fail(r.Value(), notMoved + QStringLiteral("\n\n충전금을 받을 수 없는 회사입니다."),
                                  r.Value());
    case -3:
        return CResult<int>::Fail(r.Value(), notMoved + QStringLiteral("\n\n로그인한 회사의 충전금만 이전할 수 있습니다."),
                                  r.Value());
    case -4:
        return CResult<int>::Fail(r.Value(), notMoved + QStringLiteral("\n\n메모가 너무 깁니다."), r.Value());
    // An unlisted number, 0 included, gives the general text with the advice to try again.
    default:
        return CResult<int>::Fail(r.Value(), notMoved + QStringLiteral("\n\n") + retry, r.Value());
    }
}

CResult<COfficeService::tagCompanyCost> COfficeService::CompanyCost(int company)
{
    return m_db.FetchOne(CDbCall("ca_GetCompanyCost (%d)", company), kCostRow, OnFailure::Show);
}

// A return value of 1 or more is success and is handed on unchanged. With 0 or -3, say, the caller
// gets the general charge text, with that number as both code and value.
CResult<int> COfficeService::ChargeVirtualCallMoney(int company, int user, int amount, int center, const QString& memo)
{
    const CResult<int> r = m_db.Exec(
        CDbCall("ca_SetCallMoneyV (%d, %d, %d, %d, '%s')", company, user, amount, center, memo), OnFailure::Show);
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), kChargeFailed);
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Value(), kChargeFailed, r.Value());
    return r.Value();
}

// True only when the parent code of the application's company equals the application's own company
// code. It reads nothing but the passed application object, so a window can ask before it offers
// saving.
bool COfficeService::MaySaveCenterInfo(const CPloverApp& app)
{
    return app.m_company.m_nParentCode == app.m_nCompanyCode;
}

// The right is checked twice: first locally, then by the procedure, which can still answer
// kNoRight. Only a positive return value is success.
CResult<int> COfficeService::SaveCenterInfo(const tagCenterInfo& c)
{
    // This stops before the database is touched. The value is 0 here, while the same refusal from
    // the server carries kNoRight as its value; the code is kNoRight in both cases.
    if (!MaySaveCenterInfo(m_app))
        return CResult<int>::Fail(kNoRight, kNoRightText, 0);
    // Only the key phone, the four fees, the memo and the running cost are sent along with the
    // company code. Changes to the name, representative or telephone in the structure are not
    // saved by this call.
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetCenterInfo1 (%d,'%s',%d, %d, %d, %d, '%s', %d)", c.nCompanyCode,
                                             c.strKeyPhone, c.nQuickCashFee, c.nQuickCreditFee, c.nTruckCashFee,
                                             c.nTruckCreditFee, c.strMemo, c.nRunningCost),
                                     OnFailure::Show);
    const QString notSaved = QStringLiteral("센터 정보를 저장하지 못했습니다.");
    if (r.CallFailed())
        return CResult<int>::Fail(r.Code(), notSaved);
    if (r.Value() > 0)
        return r.Value();
    if (r.Value() == kNoRight)
        return CResult<int>::Fail(r.Value(), kNoRightText, r.Value());
    // For -1 the text points at the key phone line and the memo, the two free texts sent by this
    // call. Other numbers, 0 among them, fall through to the plain text below.
    if (r.Value() == -1)
        return CResult<int>::Fail(r.Value(), notSaved + QStringLiteral("\n\n키폰라인과 메모의 길이를 확인하세요."),
                                  r.Value());
    return CResult<int>::Fail(r.Value(), notSaved, r.Value());
}

CResult<std::vector<COfficeService::tagCenterInfo>> COfficeService::CenterInfoList(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetCenterInfo (%d)", company), kCenterRow, OnFailure::Show);
}

// The second argument is fixed at 0, as it is in LoadCompanyInfo; callers choose only the company.
CResult<std::vector<COfficeService::tagCompanyListRow>> COfficeService::CompanyList(int company)
{
    return m_db.FetchAll(CDbCall("ca_CompanyInfo3 (%d,%d)", company, 0), kCompanyListRow, OnFailure::Show);
}
