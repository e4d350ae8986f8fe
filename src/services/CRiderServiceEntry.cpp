/*
 * Looks up a rider's company, name and number by id, taking the last row returned and reporting an
 * empty set as kNoRow, apart from a failed call.
 */
#include "services/CRiderService.h"

CResult<CRiderService::tagRiderInfo> CRiderService::FindRiderInfo(int riderId)
{
    static const CRowColumns<tagRiderInfo> kColumns = {Col(&tagRiderInfo::strCompany, 82),
                                                       Col(&tagRiderInfo::strName, 82), Col(&tagRiderInfo::nNumber)};
    const auto rows = m_db.FetchAll(CDbCall("ca_FindRiderInfo (%d)", riderId), kColumns, OnFailure::Show);
    if (!rows)
        return CResult<tagRiderInfo>::Fail(rows.Code());
    if (rows->empty())
        return CResult<tagRiderInfo>::Fail(CResultCode::kNoRow);
    return rows->back();
}
