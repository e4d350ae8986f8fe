// The per-rider order report of the riders section.
#include "services/CRiderService.h"

namespace {
const CRowColumns<tagRiderLoadRow> kRiderLoadRow = {
    Col(&tagRiderLoadRow::nRiderID), Col(&tagRiderLoadRow::nCompany), Col(&tagRiderLoadRow::strName, 80),
    Col(&tagRiderLoadRow::nRiderNo), Col(&tagRiderLoadRow::strPda, 80),
};

using O = tagRiderOrderRow;
// Twenty columns matched by position. The customer, start and destination fields are spread
// through the list, so an entry moved for tidiness would put values under the wrong member.
const CRowColumns<O> kRiderOrderRow = {
    Col(&O::nOrderID),          Col(&O::dtOrder),           Col(&O::strCustomer, 80),   Col(&O::strGroup, 80),
    Col(&O::nPayKind),          Col(&O::nAmount),           Col(&O::nCharge),           Col(&O::strStart, 1024),
    Col(&O::strDest, 1024),     Col(&O::strRiderName, 80),  Col(&O::strRemark, 4096),   Col(&O::strStartCustomer, 80),
    Col(&O::strStartPhone, 80), Col(&O::strDestCustomer, 80), Col(&O::strDestPhone, 80), Col(&O::nCarKind),
    Col(&O::nCompany),          Col(&O::nFee),              Col(&O::strShare, 80),      Col(&O::strShareCompany, 80),
};
} // namespace

// Company and login both come from the caller; nothing is filled in from the application state.
CResult<std::vector<tagRiderLoadRow>> CRiderService::LoadRiderList(int company, int login)
{
    return m_db.FetchAll(CDbCall("ca_RiderLoad1 (%d,%d)", company, login), kRiderLoadRow, OnFailure::Show);
}

// The two days are plain integers passed on unchanged, so the caller must already have them in the
// form the procedure expects. No orders gives whatever FetchAll returns for an empty set, without
// a kNoRow check here.
CResult<std::vector<tagRiderOrderRow>> CRiderService::RiderOrders(int riderID, int fromDay, int toDay)
{
    return m_db.FetchAll(CDbCall("ca_ReportRiderDetail2_1 (%d,%d,%d)", riderID, fromDay, toDay), kRiderOrderRow,
                         OnFailure::Show);
}
