/*
 * Feeds the rider control map with area lists, a dong's map point and the dispatch of a waiting
 * order. The three lists share one row layout, and the id picked at one level is the argument of
 * the next, down to AreaDongPoint. DispatchFromMap stands apart from that chain and sorts the
 * server's answer into accepted, accepted without a row, refused, or failed.
 */
#include "services/CDispatchService.h"

namespace {

using Area = CDispatchService::tagAreaItem;
const CRowColumns<Area> kAreaRow = {Col(&Area::strName, 40), Col(&Area::nID)};

struct tagPoint {
    int nX = 0;
    int nY = 0;
};
const CRowColumns<tagPoint> kPointRow = {Col(&tagPoint::nX), Col(&tagPoint::nY)};

// Four numbers the map does not keep, then the refusal text.
struct tagMapDispatchAnswer {
    QString strRefusal;
};
const CRowColumns<tagMapDispatchAnswer> kMapDispatchAnswer = {ColSkip<tagMapDispatchAnswer>(4),
                                                              Col(&tagMapDispatchAnswer::strRefusal, 128)};

} // namespace

CResult<std::vector<Area>> CDispatchService::AreaProvinces()
{
    return m_db.FetchAll(CDbCall("ca_GetCi"), kAreaRow, OnFailure::Show);
}

CResult<std::vector<Area>> CDispatchService::AreaDistricts(int provinceID)
{
    return m_db.FetchAll(CDbCall("ca_GetGu (%d)", provinceID), kAreaRow, OnFailure::Show);
}

CResult<std::vector<Area>> CDispatchService::AreaDongs(int districtID)
{
    // The id goes as the quoted number the call's text has.
    return m_db.FetchAll(CDbCall("ca_GetDong ('%s')", QString::number(districtID)), kAreaRow, OnFailure::Show);
}

CResult<QPoint> CDispatchService::AreaDongPoint(int dongID)
{
    const CResult<tagPoint> r = m_db.FetchOne(CDbCall("ca_GetDongPoi (%d)", dongID), kPointRow, OnFailure::Show);
    if (!r)
        return CResult<QPoint>::Fail(r.Code());
    return QPoint(r->nX, r->nY);
}

// The state sent is the literal 3, so d.nTargetState has no effect here, nor do the reservation
// and callback fields.
CResult<bool> CDispatchService::DispatchFromMap(const tagRiderDispatch& d)
{
    // The server records the session's operator; the name goes along as the
    // call's contract has it.
    const CResult<tagMapDispatchAnswer> r =
        m_db.FetchOne(CDbCall("ca_state0_6_207 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)", d.nOrderID, d.nSeenState, 3,
                              d.nCurrentRider, d.nRider, m_app.m_strUserName, d.bNoCommission ? 1 : 0, QString(), 0, 0),
                      kMapDispatchAnswer, OnFailure::Show);
    if (!r) {
        // A call that ran without an answer row counts as a success with false; other codes go on
        // as failures.
        if (r.Code() == CResult<bool>::kNoRow)
            return false;
        return CResult<bool>::Fail(r.Code());
    }
    // The text alone decides: empty means accepted. The -1 is set here and is not a server code.
    if (!r->strRefusal.isEmpty())
        return CResult<bool>::Fail(-1, r->strRefusal);
    return true;
}
