/*
 * Reads, saves and deletes a company's salesmen and reads their settlement figures, with each
 * request turned into one procedure call on the service's database object. The two readers map
 * result columns into row structures and let a failed call show itself. Saving and deleting only
 * log a failed call and return a text for the window to show. In that text an answer from the
 * procedure is kept apart from a call that failed, and just the latter is looked up in the
 * diagnostics for the server's reason.
 */
#include "services/CSalesmanService.h"

#include "core/CRowColumns.h"
#include "core/ServerRefusals.h"
#include "core/TextHelpers.h"

namespace {
// The server's refusal in the operator's words (a right the operator lacks,
// another office's salesman), empty for any other failure.
QString RefusalOf(const CServiceDb& db)
{
    // The first record that yields a refusal text wins. The records are those of the latest call,
    // so this must run before the same database object is used again.
    for (const QString& record : db.Diagnostics())
        if (const QString text = ServerRefusalText(record); !text.isEmpty())
            return text;
    return QString();
}
} // namespace

CResult<std::vector<tagSalesmanRow>> CSalesmanService::Salesmen(int companyCode)
{
    using R = tagSalesmanRow;
    // Built once and shared by later calls. The entries follow the column order of the procedure's
    // result.
    static const CRowColumns<R> kColumns = {
        Col(&R::nSalesmanID),    Col(&R::nCompanyID), Col(&R::strName, 80),      Col(&R::strPhone, 40),
        Col(&R::strMemo, 1024),  Col(&R::nFee),       Col(&R::nFeeKind),         Col(&R::strLoginID, 80),
        Col(&R::strPassword, 80),
    };
    return m_db.FetchAll(CDbCall("ca_SearchSalesman (%d)", companyCode), kColumns, OnFailure::Show);
}

// The user id stands between the memo and the login, a place the edit call doesn't have; the edit
// call names the salesman instead of the company and sends no user.
CDbCall CSalesmanService::AddSalesmanCall(int companyCode, const tagSalesmanSave& s, int userId)
{
    return CDbCall("ca_AddSalesman(%d,'%s', '%s', '%s', %d, '%s', '%s',%d,%d)", companyCode, s.strName,
                   StripPhone(s.strPhone), s.strMemo, userId, s.strLoginID, s.strPassword, s.nFee, s.nFeeKind);
}

CDbCall CSalesmanService::EditSalesmanCall(const tagSalesmanSave& s)
{
    return CDbCall("ca_EditSalesman(%d,'%s', '%s', '%s', '%s', '%s',%d, %d)", s.nSalesmanID, s.strName,
                   StripPhone(s.strPhone), s.strMemo, s.strLoginID, s.strPassword, s.nFee, s.nFeeKind);
}

CResult<int> CSalesmanService::SaveSalesman(int companyCode, const tagSalesmanSave& s, int userId)
{
    const bool adding = s.nSalesmanID == 0;
    // Logged rather than shown, because the caller gets a text to show and the user would
    // otherwise be told twice.
    const CResult<int> r =
        m_db.Exec(adding ? AddSalesmanCall(companyCode, s, userId) : EditSalesmanCall(s), OnFailure::Log);
    if (r && r.Value() > 0)
        return r;
    // The procedure's answer if the call ran, otherwise the call's failure code.
    const int code = r ? r.Value() : r.Code();
    QString text;
    // A failed call is mapped to 1, which no case names, so it reaches the default branch. A real
    // 1 can't arrive here, since positive answers have already returned.
    switch (r ? r.Value() : 1) {
    case 0: text = QStringLiteral("영업사원을 찾을 수 없습니다."); break;
    case -1: text = QStringLiteral("수수료 구분(% 또는 원)을 선택하세요"); break;
    case -2: text = QStringLiteral("100%를 넘을 수 없습니다."); break;
    case -3: text = QStringLiteral("이름을 입력하세요"); break;
    default:
        text = adding ? QStringLiteral("영업사원을 등록하지 못했습니다.") : QStringLiteral("영업사원을 수정하지 못했습니다.");
        // why the server refused, when it said
        if (const QString refusal = r ? QString() : RefusalOf(m_db); !refusal.isEmpty())
            text += QStringLiteral("\n\n") + refusal;
        break;
    }
    return CResult<int>::Fail(code, text);
}

// Success is the answer 1 alone. Another answer, such as 0, fails with that number as code and the
// plain text; the server's reason is added just when the call itself failed.
CResult<int> CSalesmanService::DeleteSalesman(int salesmanId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_DelSalesman(%d)", salesmanId), OnFailure::Log);
    if (r && r.Value() == 1)
        return r;
    QString text = QStringLiteral("삭제작업이 실패했습니다.");
    if (const QString refusal = r ? QString() : RefusalOf(m_db); !refusal.isEmpty())
        text += QStringLiteral("\n\n") + refusal;
    return CResult<int>::Fail(r ? r.Value() : r.Code(), text);
}

CResult<std::vector<tagSalesData>> CSalesmanService::SalesData(int salesmanId, int firstDay, int lastDay)
{
    using R = tagSalesData;
    // Calls, amounts and commissions arrive as eight integers in this order; swapping two entries
    // would still run but put figures under the wrong heading.
    static const CRowColumns<R> kColumns = {
        Col(&R::nCashCalls),  Col(&R::nCreditCalls),  Col(&R::nCalls),          Col(&R::nCashAmount),
        Col(&R::nCreditAmount), Col(&R::nAmount),     Col(&R::nCashCommission), Col(&R::nCreditCommission),
    };
    return m_db.FetchAll(CDbCall("ca_GetSalesData (%d,%d,%d)", salesmanId, firstDay, lastDay), kColumns,
                         OnFailure::Show);
}
