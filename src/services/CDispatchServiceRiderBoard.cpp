// The dispatch groups the rider phone-in window reads for a rider's company.
#include "services/CDispatchService.h"

namespace {

const CRowColumns<CDispatchService::tagBaechaGroup> kGroupRow = {
    Col(&CDispatchService::tagBaechaGroup::nGroupID),
    Col(&CDispatchService::tagBaechaGroup::strName, 160),
};

} // namespace

CResult<std::vector<CDispatchService::tagBaechaGroup>> CDispatchService::BaechaGroupsOf(int company)
{
    return m_db.FetchAll(CDbCall("ca_GetBaechaGroup (%d)", company), kGroupRow, OnFailure::Show);
}
