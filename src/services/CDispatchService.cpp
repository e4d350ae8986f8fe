/*
 * Finds riders near an order, assigns an order to a rider and changes an order's state. Both ways
 * of dispatching build their own call and hand it to Dispatched, which turns the answer into a
 * result. Dispatches and state changes send along the state and rider the caller last saw;
 * ChangeState reports an order that has changed meanwhile as kStale.
 */
#include "services/CDispatchService.h"

namespace {

// Matched by position with the columns of ca_SearchRiderDistance5.
const CRowColumns<tagRiderDistanceRow> kRiderDistanceRow = {
    Col(&tagRiderDistanceRow::nRiderID),    Col(&tagRiderDistanceRow::nCompanyID),
    Col(&tagRiderDistanceRow::nRiderNo),    Col(&tagRiderDistanceRow::strName, 80),
    Col(&tagRiderDistanceRow::strPhone, 80), Col(&tagRiderDistanceRow::bConnected),
    Col(&tagRiderDistanceRow::nOrderCount), Col(&tagRiderDistanceRow::nX),
    Col(&tagRiderDistanceRow::nY),          Col(&tagRiderDistanceRow::bOnDuty),
    Col(&tagRiderDistanceRow::nHandset),
};

// The dispatch's answer: its result, three columns the client does not
// keep, and the reason of a refusal.
struct tagDispatchAnswer {
    int nResult = 0;
    QString strRefusal;
};
// Column 1 is the result, 2 to 4 are skipped and 5 is the refusal. Without the skip, strRefusal
// would be read from column 2.
const CRowColumns<tagDispatchAnswer> kDispatchAnswer = {
    Col(&tagDispatchAnswer::nResult), ColSkip<tagDispatchAnswer>(3), Col(&tagDispatchAnswer::strRefusal, 256)};

// A state change's answer: its result first.
struct tagStateAnswer {
    int nResult = 0;
};
// Binds only the first column, as ChangeState needs nothing else of the answer.
const CRowColumns<tagStateAnswer> kStateAnswer = {Col(&tagStateAnswer::nResult)};

} // namespace

CResult<std::vector<tagRiderDistanceRow>> CDispatchService::FindRiders(const QString& search, bool otherRiders,
                                                                       int radius, bool onDuty, int x, int y)
{
    // The order's start goes along, so that the server lists only riders in
    // the radius (nearest first).
    return m_db.FetchAll(CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", m_app.m_nCompanyCode, search,
                                 otherRiders ? 1 : 0, radius, onDuty ? 1 : 0, x, y),
                         kRiderDistanceRow, OnFailure::Show);
}

// Runs a dispatch call and judges its answer. Any procedure passed in must return the five columns
// of kDispatchAnswer.
CResult<int> CDispatchService::Dispatched(const CDbCall& call)
{
    const CResult<tagDispatchAnswer> r = m_db.FetchOne(call, kDispatchAnswer, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code());
    // The refusal's text decides, not the number: a filled text is a failure whatever nResult
    // holds, and with an empty text the number goes to the caller as a success, even if it is
    // negative.
    if (!r->strRefusal.isEmpty())
        return CResult<int>::Fail(r->nResult, r->strRefusal, r->nResult);
    return CResult<int>(r->nResult);
}

// The nSeenState and nCurrentRider of d must be what the user saw when choosing the rider, not
// freshly read values, so that the server can compare them with the order.
CResult<int> CDispatchService::DispatchByTerminal(const tagRiderDispatch& d)
{
    return Dispatched(CDbCall("ca_state0_6_209 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d,'%s')", d.nOrderID, d.nSeenState,
                              d.nTargetState, d.nCurrentRider, d.nRider, m_app.m_strUserName, d.bNoCommission ? 1 : 0,
                              d.dtReserve.toString(QStringLiteral("yyyy-MM-dd HH:mm")), d.nReleaseMin, 0,
                              d.strCallback));
}

// Sends up to four message parts. QStringList::value gives an empty string past the end, so two
// parts fill the first two places and leave the others empty; a fifth part would be dropped.
CResult<int> CDispatchService::DispatchBySms(const tagRiderDispatch& d, const QStringList& parts)
{
    return Dispatched(CDbCall("ca_Baecha_Sms109 (%d,%d,%d,%d,%d,'%s',%d,'%s','%s','%s','%s',%d,'%s')", d.nOrderID,
                              d.nSeenState, d.nTargetState, d.nCurrentRider, d.nRider, m_app.m_strUserName, 0,
                              parts.value(0), parts.value(1), parts.value(2), parts.value(3), m_app.m_nCompanyCode,
                              d.strCallback));
}

CResult<int> CDispatchService::ChangeState(const tagStateChange& c)
{
    // The two procedures take the same ten arguments in the same order, so one argument list
    // serves both and only the name depends on bRiderAnswers.
    const char* call = c.bRiderAnswers ? "ca_state0_6_301_Penalty (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)"
                                       : "ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)";
    const CResult<tagStateAnswer> r =
        m_db.FetchOne(CDbCall(call, c.nOrderID, c.nSeenState, c.nNewState, c.nSeenRider, c.nRider,
                              m_app.m_strUserName, c.bNoCommission ? 1 : 0, QString(), 0, 0),
                      kStateAnswer, OnFailure::Show);
    if (!r)
        return CResult<int>::Fail(r.Code());
    // The order was changed by someone else after the caller read it. The caller gets kStale as
    // the code and should reload the order before trying again.
    if (r->nResult == kStale) {
        // States 0, 2 and 8 get the first text and all others the second; the two differ only in a
        // blank.
        const bool back = c.nNewState == 0 || c.nNewState == 2 || c.nNewState == 8;
        return CResult<int>::Fail(kStale, back ? QStringLiteral("수정 작업 이전에 상태가 변경되었습니다. 오더를 확인해 주세요")
                                               : QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요"),
                                  kStale);
    }
    // Every number other than kStale goes on as a success, so the caller has to look at the value
    // itself.
    return CResult<int>(r->nResult);
}
