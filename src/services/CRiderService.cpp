/*
 * Looks up riders and their ledgers, books deposits and changes rider state through stored
 * procedures. Lookups pair a call with a column list that maps the result set onto a row struct by
 * position. Commands read the procedure's single integer answer and turn it into success or a
 * failure carrying a code and Korean text. Command failures are logged rather than shown, so the
 * caller decides what the operator sees.
 */
#include "services/CRiderService.h"

#include <utility>

namespace {

// Entries follow the order of the procedure's result columns, so moving one here without changing
// the procedure puts values in the wrong fields.
const CRowColumns<tagRiderFindRow> kFindRow = {
    Col(&tagRiderFindRow::nRiderID),     Col(&tagRiderFindRow::strCompany, 80), Col(&tagRiderFindRow::strName, 80),
    Col(&tagRiderFindRow::strNumber, 1024), Col(&tagRiderFindRow::bLeft),
};

// The skipped first column is the company, which tagRiderName has no field for; without the
// placeholder the name and number would each be read one column too early.
const CRowColumns<tagRiderName> kInfoRow = {
    ColSkip<tagRiderName>(),
    Col(&tagRiderName::strName, 80),
    Col(&tagRiderName::nNumber),
};

const CRowColumns<tagRiderCallCountRow> kCallCountRow = {
    Col(&tagRiderCallCountRow::nDay),  Col(&tagRiderCallCountRow::strText, 80), Col(&tagRiderCallCountRow::nValue),
    Col(&tagRiderCallCountRow::nCount), Col(&tagRiderCallCountRow::nFee),      Col(&tagRiderCallCountRow::nAmount),
};

const CRowColumns<tagRiderCoinRow> kCoinRow = {
    Col(&tagRiderCoinRow::dtWhen),           Col(&tagRiderCoinRow::nKind),        Col(&tagRiderCoinRow::nAmount),
    Col(&tagRiderCoinRow::nBalance),         Col(&tagRiderCoinRow::strMemo, 4096), Col(&tagRiderCoinRow::strCompany, 80),
    Col(&tagRiderCoinRow::strStart, 80),     Col(&tagRiderCoinRow::strDest, 80),  Col(&tagRiderCoinRow::nDay),
};

} // namespace

CResult<std::vector<tagRiderFindRow>> CRiderService::FindRiders(int companyId, int mode, const QString& text,
                                                                int riderNo)
{
    return m_db.FetchAll(CDbCall("ca_RiderAutoFind (%d,%d,'%s',%d)", companyId, mode, text, riderNo), kFindRow,
                         OnFailure::Show);
}

CResult<tagRiderName> CRiderService::RiderInfo(int riderKey)
{
    // The last row counts.
    CResult<std::vector<tagRiderName>> rows =
        m_db.FetchAll(CDbCall("ca_FindRiderInfo (%d)", riderKey), kInfoRow, OnFailure::Show);
    if (!rows)
        return CResult<tagRiderName>::Fail(rows.Code());
    // An empty result is not a failed call, so it gets its own code; this check also has to come
    // before back(), which is undefined on an empty vector.
    if (rows->empty())
        return CResult<tagRiderName>::Fail(CResultCode::kNoRow);
    return CResult<tagRiderName>(rows->back());
}

CResult<std::vector<tagRiderCallCountRow>> CRiderService::CallCounts(int fromDay, int toDay, int riderKey)
{
    return m_db.FetchAll(CDbCall("ca_FindCallCount2 (%d,%d,%d)", fromDay, toDay, riderKey), kCallCountRow,
                         OnFailure::Show);
}

CResult<tagRiderCoinLedger> CRiderService::CoinLedger(const QString& from, const QString& to, int riderKey,
                                                      const tagRiderCoinKinds& kinds)
{
    const CDbCall call("ca_FindCoinList2 ('%s','%s',%d, %d, %d, %d, %d, %d)", from, to, riderKey, kinds.nOut,
                       kinds.nIn, kinds.nOrder, kinds.nReorder, kinds.nDaily);
    // OnFailure::Return leaves the reporting to the branch below, which shows at most eleven of
    // the statement's records.
    CResult<std::vector<tagRiderCoinRow>> rows = m_db.FetchAll(call, kCoinRow, OnFailure::Return);
    if (!rows) {
        CPloverApp::ShowDiagnosticBoxes(m_db.Diagnostics(), 11);
        return CResult<tagRiderCoinLedger>::Fail(rows.Code());
    }
    tagRiderCoinLedger ledger;
    ledger.rows = std::move(rows.Value());
    // The balance is the procedure's return value, not a column, so it is read after the rows have
    // been fetched and before m_db runs another call.
    ledger.nBalance = m_db.ReadReturnValue();
    return CResult<tagRiderCoinLedger>(std::move(ledger));
}

QString CRiderService::DepositRefusal(int code)
{
    switch (code) {
    case kDepositNoRight: return QStringLiteral("기사 충전 권한이 없습니다.");
    case kDepositShort: return QStringLiteral("충전금이 부족합니다.");
    case kDepositOtherCompany: return QStringLiteral("타기사는 마이너스 충전할 수 없습니다.");
    case kDepositNoRider: return QStringLiteral("기사 정보를 찾을 수 없습니다.");
    case kDepositBadAmount: return QStringLiteral("입금할 수 없는 금액입니다.");
    case kDepositBadKind: return QStringLiteral("입금할 수 없는 구분입니다.");
    // Codes without a text, kDepositBooked among them, give an empty string, which Deposit takes
    // as the cue for its general message.
    default: return QString();
    }
}

CResult<int> CRiderService::Deposit(int riderKey, int kind, int amount, int companyCode, const QString& userName,
                                    const QString& memo)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_RiderInCoin ( %d, %d, %d,%d,'%s','%s')", riderKey, kind, amount,
                                             companyCode, userName, memo),
                                     OnFailure::Log);
    // A call that failed goes back as it is, so its code stays distinct from the procedure's
    // refusals.
    if (!r)
        return r;
    if (r.Value() == kDepositBooked)
        return r;
    // A refusal keeps the server's number as both code and value: -2 fails with code -2, value -2
    // and the 충전금 text, while an unlisted 0 fails with code 0 and the general text.
    const QString refusal = DepositRefusal(r.Value());
    return CResult<int>::Fail(r.Value(), refusal.isEmpty() ? QStringLiteral("입금하지 못했습니다.") : refusal,
                              r.Value());
}

QString CRiderService::StateFailedText() { return QStringLiteral("상태 변경에 실패했습니다. 다시시도 하세요!"); }

CResult<int> CRiderService::SetDuty(int riderKey, bool onDuty)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetRiderState(%d,%d,'%s',%d)", riderKey, onDuty ? 1 : 0, QString(), 1), OnFailure::Log);
    // Tests the value, not just whether the call ran, because the procedure reports refusal
    // through it: an answer of -1 fails with code -1. When the call itself failed, kCallFailed is
    // kept as the code instead.
    if (r.Value() <= 0)
        return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), StateFailedText(), r.Value());
    return CResult<int>(r.Value());
}

CResult<int> CRiderService::SetState(int riderKey, int state, const QString& place)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetRiderState(%d,%d,'%s')", riderKey, state, place), OnFailure::Log);
    // Stricter than SetDuty, although both run the same procedure: only 1 counts as success, so an
    // answer of 2 would pass there but fails here with code 2.
    if (r.Value() != 1)
        return CResult<int>::Fail(r.CallFailed() ? r.Code() : r.Value(), StateFailedText(), r.Value());
    return CResult<int>(r.Value());
}
