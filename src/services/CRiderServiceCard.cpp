// The rider card's reads of CRiderService.
#include "services/CRiderService.h"

namespace {

using Card = CRiderService::tagRiderCard;

// Shared by both card reads, so ca_RiderInfo and ca_OtherRiderInfo must return the same eleven
// columns in this order. If several rows arrive the last one wins; an empty set fails with kNoRow,
// separate from a failed call.
CResult<Card> LastCard(CServiceDb& db, const CDbCall& call)
{
    static const CRowColumns<Card> kColumns = {
        Col(&Card::strCompany, 80), Col(&Card::strName, 80),    Col(&Card::nRiderNo),
        Col(&Card::strPda, 40),     Col(&Card::strMobile, 40),  Col(&Card::nBalance),
        ColCTime(&Card::dtRegistered), Col(&Card::strCompanyTel, 40), Col(&Card::strCarKind, 40),
        Col(&Card::nPosX),          Col(&Card::nPosY)};
    const auto rows = db.FetchAll(call, kColumns, OnFailure::Show);
    if (!rows)
        return CResult<Card>::Fail(rows.Code());
    if (rows->empty())
        return CResult<Card>::Fail(CResultCode::kNoRow);
    return rows->back();
}

} // namespace

CResult<CRiderService::tagRiderCard> CRiderService::RiderCard(int riderId)
{
    return LastCard(m_db, CDbCall("ca_RiderInfo (%d)", riderId));
}

// Takes an order id rather than a rider id, so the two card reads are not interchangeable.
CResult<CRiderService::tagRiderCard> CRiderService::OtherRiderCard(int orderId)
{
    return LastCard(m_db, CDbCall("ca_OtherRiderInfo (%d)", orderId));
}
