// The reads of the rider record dialog.
#include "services/CRiderService.h"

namespace {

const CRowColumns<tagBankRow> kBankRow = {Col(&tagBankRow::nBankCode), Col(&tagBankRow::strName, 80)};

const CRowColumns<CRiderService::tagRiderAccount> kAccountRow = {
    Col(&CRiderService::tagRiderAccount::strAccountNo, 80),
    Col(&CRiderService::tagRiderAccount::nBankCode),
    Col(&CRiderService::tagRiderAccount::strBankName, 80),
};

} // namespace

// The call takes no arguments, so the list does not depend on company or rider.
CResult<std::vector<tagBankRow>> CRiderService::VirtualAccountBanks()
{
    return m_db.FetchAll(CDbCall("ca_GetBankList"), kBankRow, OnFailure::Show);
}

CResult<CRiderService::tagRiderAccount> CRiderService::RiderAccount(int riderKey)
{
    CResult<std::vector<tagRiderAccount>> rows =
        m_db.FetchAll(CDbCall("ca_GetRidersAccount(%d)", riderKey), kAccountRow, OnFailure::Show);
    if (!rows)
        return CResult<tagRiderAccount>::Fail(rows.Code());
    // A row with an empty account number counts as no account and fails with kNoRow, just like an
    // empty set. A successful result therefore has a non-empty number. The emptiness test comes
    // first because back() needs at least one row.
    if (rows->empty() || rows->back().strAccountNo.isEmpty())
        return CResult<tagRiderAccount>::Fail(CResult<tagRiderAccount>::kNoRow);
    return rows->back();
}
