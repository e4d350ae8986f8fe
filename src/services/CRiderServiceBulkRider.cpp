// The bulk rider settings and bulk charge of CRiderService.
#include "services/CRiderService.h"

namespace {

QString CallFailedText() { return QStringLiteral("서버와 통신 중 오류가 발생했습니다."); }

} // namespace

// Builds the call without running it. The arguments are positional, so a new setting needs its
// place in the list and a matching placeholder in the format.
CDbCall CRiderService::ApplyAllRiderCall(int field, int riderKey, const tagRiderBulkSettings& s)
{
    // The cash and credit groups each list four rates and then their four units, but the subway
    // group lists all its rates, cash and credit, before all its units.
    std::vector<CDbCall::Arg> args = {
        field,
        riderKey,
        s.nBaechaGroup,
        s.nCarType,
        s.nViewRange,
        s.nOwnDelayMin,
        s.nOwnDelayCount,
        s.nShareDelayMin,
        s.nShareDelayCount,
        s.bLimit,
        s.bSmsRefuse,
        s.nPayKind,
        s.nWithdrawDay,
        s.nPayAmount,
        s.nDayDeduct,
        s.nExtraDeduct,
        s.nOwnCash,
        s.nOtherCash,
        s.nOwnTruckCash,
        s.nOtherTruckCash,
        s.nOwnCashUnit,
        s.nOtherCashUnit,
        s.nOwnTruckCashUnit,
        s.nOtherTruckCashUnit,
        s.nOwnCredit,
        s.nOtherCredit,
        s.nOwnTruckCredit,
        s.nOtherTruckCredit,
        s.nOwnCreditUnit,
        s.nOtherCreditUnit,
        s.nOwnTruckCreditUnit,
        s.nOtherTruckCreditUnit,
        s.nBaseCharge,
        s.nOwnLimit,
        s.nShareLimit,
        s.nOwnSubwayCash,
        s.nOtherSubwayCash,
        s.nOwnSubwayCredit,
        s.nOtherSubwayCredit,
        s.nOwnSubwayCashUnit,
        s.nOtherSubwayCashUnit,
        s.nOwnSubwayCreditUnit,
        s.nOtherSubwayCreditUnit,
        s.strLoginName,
        s.bInstantWithdraw,
    };
    QString format = QStringLiteral("ca_ApplyAllRider3 (");
    // The 43 integers run from field to nOtherSubwayCreditUnit; the login name and
    // bInstantWithdraw follow as '%s' and %d, making 45 arguments. Adding an integer before the
    // login name means raising 43 too.
    for (int i = 0; i < 43; ++i)
        format += QStringLiteral("%d,");
    format += QStringLiteral("'%s',%d)");
    return CDbCall(format, std::move(args));
}

QString CRiderService::ApplyRefusal(int code)
{
    switch (code) {
    case -1: return QStringLiteral("기사 정보 변경 권한이 없습니다.");
    case -2: return QStringLiteral("수수료 비율이 허용 범위를 넘었습니다.");
    case -3: return QStringLiteral("기사 정보를 찾을 수 없습니다.");
    case -4: return QStringLiteral("적용할 수 없는 값입니다.");
    default: return QStringLiteral("적용되지 않았습니다.");
    }
}

// An answer of 1 is the only success. A refusal such as -2 keeps its number as code and value and
// takes its text from ApplyRefusal, while a failed call gets the communication text instead.
CResult<int> CRiderService::ApplyAllRider(int field, int riderKey, const tagRiderBulkSettings& s)
{
    const CResult<int> r = m_db.Exec(ApplyAllRiderCall(field, riderKey, s), OnFailure::Log);
    if (!r)
        return CResult<int>::Fail(r.Code(), CallFailedText(), r.Value());
    if (r.Value() != 1)
        return CResult<int>::Fail(r.Value(), ApplyRefusal(r.Value()), r.Value());
    return r;
}

CResult<int> CRiderService::RiderBalance(int riderKey)
{
    // The five skipped columns are the company, name, number and two phones that LastCard reads
    // from the same procedure; the balance is the sixth.
    static const CRowColumns<tagRiderCard> kColumns = {
        ColSkip<tagRiderCard>(5), Col(&tagRiderCard::nBalance)};
    const auto rows = m_db.FetchAll(CDbCall("ca_RiderInfo (%d)", riderKey), kColumns, OnFailure::Log);
    if (!rows)
        return CResult<int>::Fail(rows.Code());
    // No row is a failure with its own code, so an unknown rider is not mistaken for a balance of
    // 0.
    if (rows->empty())
        return CResult<int>::Fail(CResultCode::kNoRow);
    return CResult<int>(rows->back().nBalance);
}
