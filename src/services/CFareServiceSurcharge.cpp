/*
 * Reads, counts, saves and deletes a company's surcharges by way, by time and by day, one stored
 * procedure for each task. The list readers return their rows directly, and the other methods pass
 * the raw answer through Count, SetResult or DelResult, so the three kinds of surcharge follow the
 * same rules for success and failure. SurchargeMessage gives the text for the codes that the last
 * two refuse.
 */
#include "services/CFareService.h"

namespace {
struct tagCount {
    int n = 0;
};

// A count of 0 is a success with the value 0. A failed call and an answer without a row both fail,
// with the code of the fetch and no text.
CResult<int> Count(CServiceDb& db, const CDbCall& call)
{
    static const CRowColumns<tagCount> kColumns = {Col(&tagCount::n)};
    const CResult<tagCount> r = db.FetchOne(call, kColumns, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code());
    return CResult<int>(r->n);
}

// Only the answer 1 means saved. -2 fails with the text about missing rights and 5 with the
// general one, while 0 fails with an empty text, so callers have to test the result and not the
// text. The call's own failure is tested first, because the value is the procedure's answer only
// if the call ran.
CResult<> SetResult(const CResult<int>& r)
{
    if (r.CallFailed())
        return CResult<>::Fail(CResultCode::kCallFailed);
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value(), CFareService::SurchargeMessage(r.Value()));
    return CResult<>();
}

// Keeps three outcomes apart: 1 is ok with true, 0 or a number above 1 is ok with false, and a
// negative answer fails with its code and text. Callers need both the result and its value to know
// that a row went away.
CResult<bool> DelResult(const CResult<int>& r)
{
    if (r.CallFailed())
        return CResult<bool>::Fail(CResultCode::kCallFailed, QString(), false);
    if (r.Value() < 0)
        return CResult<bool>::Fail(r.Value(), CFareService::SurchargeMessage(r.Value()), false);
    return CResult<bool>(r.Value() == 1);
}
} // namespace

// -1 tells that the same surcharge was saved first elsewhere, -2 that the user may not change the
// table, -3 that the day, time or kind is not valid. 0 and 1 have no text.
QString CFareService::SurchargeMessage(int code)
{
    switch (code) {
    case -1:
        return QStringLiteral("다른 곳에서 같은 할증이 먼저 저장되었습니다.\n다시 저장해 주세요.");
    case -2:
        return QStringLiteral("요금표를 수정할 권한이 없습니다.");
    case -3:
        return QStringLiteral("요일, 시간 또는 구분이 올바르지 않습니다.");
    case 0:
    case 1:
        return QString();
    default:
        return QStringLiteral("저장에 실패하였습니다.");
    }
}

// The row brings the three amounts first and then their three units. SetCostByWay sends each
// amount followed by its unit, so the two orders must not be copied from one another.
CResult<std::vector<CFareService::tagCostByWay>> CFareService::CostByWay(int company)
{
    using R = tagCostByWay;
    static const CRowColumns<R> kColumns = {Col(&R::nRoundTrip),     Col(&R::nVia),     Col(&R::nExpress),
                                            Col(&R::nRoundTripUnit), Col(&R::nViaUnit), Col(&R::nExpressUnit)};
    return m_db.FetchAll(CDbCall("ca_GetCostByWay (%d)", company), kColumns, OnFailure::Show);
}

// Each row starts with its id, which SetCostByTime does not send.
CResult<std::vector<CFareService::tagCostByTime>> CFareService::CostByTime(int company)
{
    using R = tagCostByTime;
    static const CRowColumns<R> kColumns = {Col(&R::nID),     Col(&R::nStart), Col(&R::nEnd),
                                            Col(&R::nAmount), Col(&R::nUnit),  Col(&R::nKind)};
    return m_db.FetchAll(CDbCall("ca_GetCostByTime (%d)", company), kColumns, OnFailure::Show);
}

CResult<std::vector<CFareService::tagCostByDay>> CFareService::CostByDay(int company)
{
    using R = tagCostByDay;
    static const CRowColumns<R> kColumns = {Col(&R::nID), Col(&R::nWeekDay), Col(&R::nAmount), Col(&R::nUnit)};
    return m_db.FetchAll(CDbCall("ca_GetCostByDay (%d)", company), kColumns, OnFailure::Show);
}

CResult<int> CFareService::CostByWayCount(int company)
{
    return Count(m_db, CDbCall("ca_GetCostByWayTest (%d)", company));
}

CResult<int> CFareService::CostByTimeCount(int company, int start, int end, int kind)
{
    return Count(m_db, CDbCall("ca_GetCostByTimeTest (%d,%d,%d,%d)", company, start, end, kind));
}

CResult<int> CFareService::CostByDayCount(int company, int weekDay)
{
    return Count(m_db, CDbCall("ca_GetCostByDayTest (%d,%d)", company, weekDay));
}

// existing goes out as 1 or 0 and is not checked here, so the caller has to know beforehand
// whether the company already has the entry.
CResult<> CFareService::SetCostByWay(int company, const tagCostByWay& r, bool existing)
{
    return SetResult(m_db.Exec(CDbCall("ca_SetCostByWay (%d,%d,%d,%d,%d,%d,%d,%d)", company, r.nRoundTrip,
                                       r.nRoundTripUnit, r.nVia, r.nViaUnit, r.nExpress, r.nExpressUnit,
                                       existing ? 1 : 0),
                               OnFailure::Show));
}

CResult<> CFareService::SetCostByTime(int company, const tagCostByTime& r, bool existing)
{
    return SetResult(m_db.Exec(CDbCall("ca_SetCostByTime (%d,%d,%d,%d,%d,%d,%d)", company, r.nStart, r.nEnd,
                                       r.nAmount, r.nUnit, r.nKind, existing ? 1 : 0),
                               OnFailure::Show));
}

// The row is named by company and weekday; nID stays out of the call.
CResult<> CFareService::SetCostByDay(int company, const tagCostByDay& r, bool existing)
{
    return SetResult(m_db.Exec(CDbCall("ca_SetCostByDay (%d,%d,%d,%d,%d)", company, r.nWeekDay, r.nAmount, r.nUnit,
                                       existing ? 1 : 0),
                               OnFailure::Show));
}

// Takes the company, since the rows of CostByWay carry no id. The time and day deletions take an
// id and no company.
CResult<bool> CFareService::DelCostByWay(int company)
{
    return DelResult(m_db.Exec(CDbCall("ca_DelCostByWay(%d)", company), OnFailure::Show));
}

CResult<bool> CFareService::DelCostByTime(int id)
{
    return DelResult(m_db.Exec(CDbCall("ca_DelCostByTime(%d)", id), OnFailure::Show));
}

CResult<bool> CFareService::DelCostByDay(int id)
{
    return DelResult(m_db.Exec(CDbCall("ca_DelCostByDay(%d)", id), OnFailure::Show));
}
