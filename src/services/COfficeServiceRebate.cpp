// Refund requests and their lists, virtual-account deposits, a company's
// bank account and the bank relay's results.
#include "services/COfficeService.h"

namespace {

using S = COfficeService::tagSendMoneyRow;
// Used for both SendMoneyList and VirtualMoneyList, so the two procedures must return the same
// nine columns in the same order. A change for one of them has to suit the other.
const CRowColumns<S> kSendMoneyRow = {Col(&S::nID),         Col(&S::strCompany, 80), Col(&S::strRider, 80),
                                      Col(&S::strRiderNo, 80), Col(&S::nAmount),     Col(&S::strText, 80),
                                      Col(&S::dtWhen),      Col(&S::nCompanyID),     Col(&S::nPending)};

using RC = COfficeService::tagRebateCompanyRow;
const CRowColumns<RC> kRebateCompanyRow = {Col(&RC::nCompanyID), Col(&RC::strName, 160)};

using B = COfficeService::tagBankInfo;
const CRowColumns<B> kBankRow = {Col(&B::nBankCode), Col(&B::strBank, 80), Col(&B::strAccount, 80),
                                 Col(&B::strHolder, 80)};

// The answer to a refund request: the code decides between success and refusal, and the message is
// the server's own wording for a refusal.
struct tagRequestResult {
    int nCode = 0;
    QString strMessage;
    QString strText1;
    QString strText2;
};
const CRowColumns<tagRequestResult> kRequestResultRow = {
    Col(&tagRequestResult::nCode), Col(&tagRequestResult::strMessage, 256), Col(&tagRequestResult::strText1, 40),
    Col(&tagRequestResult::strText2, 40)};

using Q = COfficeService::tagRebateRequestRow;
// Only the request time is bound as a time; the rest, the amount included, is text. A caller that
// wants to add up amounts must convert them first.
const CRowColumns<Q> kRequestRow = {Col(&Q::dtRequest),       Col(&Q::strRequestNo, 80), Col(&Q::strState, 80),
                                    Col(&Q::strAmount, 80),   Col(&Q::strBank, 80),      Col(&Q::strAccount, 80),
                                    Col(&Q::strHolder, 80),   Col(&Q::strResult, 80),    Col(&Q::strResultCode, 80)};

// The single text column that ca_SendMoneyUp returns when it accepts a bank answer.
struct tagMessageRow {
    QString strMessage;
};
const CRowColumns<tagMessageRow> kMessageRow = {Col(&tagMessageRow::strMessage, 40)};

} // namespace

// Starts at midnight of the first day, written to the minute and without seconds.
QString COfficeService::ListFrom(const QDate& first)
{
    return first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00");
}

// Ends in the last minute of the same day: 31 March 2024 gives 2024-03-31 23:59. Together with
// ListFrom a single day covers just itself, unlike LedgerTo, which runs on to the next morning.
QString COfficeService::ListTo(const QDate& last)
{
    return last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59");
}

// Takes the same five arguments in the same order as the virtual-account list below; only the
// procedure differs.
CDbCall COfficeService::SendMoneyListCall(int company, int chosen, int target, const QDate& first, const QDate& last)
{
    return CDbCall("ca_SendMoneyList (%d,%d, %d, '%s','%s')", company, chosen, target, ListFrom(first), ListTo(last));
}

CDbCall COfficeService::VirtualMoneyListCall(int company, int chosen, int target, const QDate& first,
                                             const QDate& last)
{
    return CDbCall("ca_VirtualMoneyList (%d,%d, %d, '%s','%s')", company, chosen, target, ListFrom(first),
                   ListTo(last));
}

// The returned rows have the same type as those of VirtualMoneyList, so one table can show either
// list.
CResult<std::vector<COfficeService::tagSendMoneyRow>> COfficeService::SendMoneyList(int company, int chosen,
                                                                                    int target, const QDate& first,
                                                                                    const QDate& last)
{
    return m_db.FetchAll(SendMoneyListCall(company, chosen, target, first, last), kSendMoneyRow, OnFailure::Show);
}

CResult<std::vector<COfficeService::tagSendMoneyRow>> COfficeService::VirtualMoneyList(int company, int chosen,
                                                                                       int target, const QDate& first,
                                                                                       const QDate& last)
{
    return m_db.FetchAll(VirtualMoneyListCall(company, chosen, target, first, last), kSendMoneyRow,
                         OnFailure::Show);
}

CResult<std::vector<COfficeService::tagRebateCompanyRow>> COfficeService::RebateCompanies(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetRebateCompany (%d)", company), kRebateCompanyRow, OnFailure::Show);
}

// Expects one row with the bank's code and name, the account and its holder; what FetchOne reports
// goes to the caller unchanged.
CResult<COfficeService::tagBankInfo> COfficeService::BankInfo(int company)
{
    return m_db.FetchOne(CDbCall("ca_GetBankInfoCom (%d)", company), kBankRow, OnFailure::Show);
}

// The outcome comes as a row and not as a return value, because a refusal brings its own message.
// The first argument of the procedure is fixed at 1.
CResult<int> COfficeService::RequestRebate(int company, int amount)
{
    const CResult<tagRequestResult> r =
        m_db.FetchOne(CDbCall("ca_SendMoneyIn1 (1, %d, %d)", company, amount), kRequestResultRow, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code(), QStringLiteral("환급 요청을 하지 못했습니다.\n\n잠시 후 다시 시도하세요."));
    // Only a negative code is a refusal, so 0 counts as success here, while most other calls ask
    // for at least 1. The refusal is shown in the server's words.
    if (r->nCode < 0)
        return CResult<int>::Fail(r->nCode, r->strMessage, r->nCode);
    return r->nCode;
}

CResult<std::vector<COfficeService::tagRebateRequestRow>> COfficeService::RebateRequests(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetSendMoneyList (%d)", company), kRequestRow, OnFailure::Show);
}

// There are three ways out: a row means that the answer was saved and holds the message, a failed
// call gets a general text, and a call that ran without returning a row is explained by its return
// value.
CResult<QString> COfficeService::SaveRelayResult(int requestNo, const QString& resultCode)
{
    const CResult<tagMessageRow> r =
        m_db.FetchOne(CDbCall("ca_SendMoneyUp (%d, '%s')", requestNo, resultCode), kMessageRow, OnFailure::Show);
    if (r)
        return r->strMessage;
    // This must be settled before the return value is read, since a call that failed has no return
    // value to explain it.
    if (r.CallFailed())
        return CResult<QString>::Fail(r.Code(), QStringLiteral("은행 응답을 저장하지 못했습니다."));
    // Reached only when the call ran but gave no row. It follows the fetch with no other call on
    // m_db in between, so the number belongs to this procedure.
    const int code = m_db.ReadReturnValue();
    switch (code) {
    case -1:
        return CResult<QString>::Fail(code, QStringLiteral("은행 응답의 형식이 올바르지 않습니다."));
    case -2:
        return CResult<QString>::Fail(code, QStringLiteral("이 회사의 환급 요청에 대한 응답은 저장할 수 없습니다."));
    // Covers every number but -1 and -2, 0 included: no refund request was found for the answer.
    default:
        return CResult<QString>::Fail(code, QStringLiteral("응답한 환급 요청을 찾을 수 없습니다."));
    }
}
