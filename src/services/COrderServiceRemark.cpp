// The order remark of COrderService (the rider notice's 적용).
#include "services/COrderService.h"

CResult<QString> COrderService::SetOrderRemark(int orderId, int userId, const QString& remark)
{
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_SetOrderRemark(%d, %d, '%s')", orderId, userId, remark), OnFailure::Show);
    // The call can work and still change nothing: that fails with code 0, while a failed call
    // keeps its own code.
    if (!r || r.Value() == 0)
        return CResult<QString>::Fail(r ? 0 : r.Code(), QStringLiteral("적요수정이 실패했습니다."));
    return CResult<QString>(QStringLiteral("적요수정이 완료되었습니다.."));
}
