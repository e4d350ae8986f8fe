// The order calls of the main frame's windows and its send-log reader.
#include "services/COrderService.h"

namespace {

using tagCallLocationRow = COrderService::tagCallLocationRow;
// The entries stand in the order of the procedure's columns; moving one would put a text or number
// into the wrong member.
const CRowColumns<tagCallLocationRow> kCallLocationRow = {
    Col(&tagCallLocationRow::nCompanyID),   Col(&tagCallLocationRow::strStart, 80),
    Col(&tagCallLocationRow::strDest, 80),  Col(&tagCallLocationRow::strText1, 80),
    Col(&tagCallLocationRow::strText2, 80), Col(&tagCallLocationRow::strText3, 80),
    Col(&tagCallLocationRow::strText4, 80), Col(&tagCallLocationRow::dtWhen),
};

const CRowColumns<SENDLOG> kSendLogRow = {Col(&SENDLOG::nLogID), Col(&SENDLOG::nValueA), Col(&SENDLOG::nValueB),
                                          Col(&SENDLOG::nType)};

} // namespace

CResult<std::vector<COrderService::tagCallLocationRow>> COrderService::CallLocations(int group, int company)
{
    // Group comes first here, while ca_GetSendLog below takes the company first. Both are plain
    // ints, so the compiler would not notice a swap.
    return m_db.FetchAll(CDbCall("ca_GetAllCallLocate3 (%d,%d)", group, company), kCallLocationRow, OnFailure::Show);
}

CResult<std::vector<SENDLOG>> COrderService::ReadSendLog(SQLHDBC connection, int company, int group, int afterLogID)
{
    // A static method has no m_db, so the given connection is wrapped for this one call and the
    // service's own connection stays out of it.
    CServiceDb db(connection);
    return db.FetchAll(CDbCall("dbo.ca_GetSendLog (%d,%d,%d) ", company, group, afterLogID), kSendLogRow,
                       OnFailure::Return);
}
