/*
 * Sets a rider's state through one stored procedure, where only an answer of 1 succeeds and both
 * kinds of failure carry the same retry text.
 */
#include "services/CRiderService.h"

CResult<> CRiderService::SetRiderState(int riderID, int state, const QString& place)
{
    static const QString kFailed = QStringLiteral("상태 변경에 실패했습니다. 다시시도 하세요!");
    const CResult<int> r = m_db.Exec(CDbCall("ca_SetRiderState(%d,%d,'%s')", riderID, state, place), OnFailure::Log);
    if (!r)
        return CResult<>::Fail(r.Code(), kFailed);
    if (r.Value() != 1)
        return CResult<>::Fail(r.Value(), kFailed);
    return CResult<>();
}
