/*
 * Reads and writes business clients, the customers attached to them and the candidates for joining
 * them, with one database call per method. Loads map result columns to struct fields by position
 * and hand back the executor's result as it is. Writes check two things in turn: whether the call
 * ran, and which number the server answered. Both outcomes end up in one CResult, whose failure
 * code comes from the call or from that number. The two calls with long argument lists are built
 * by methods of their own, which the executing methods then run.
 */
#include "services/CCustomerService.h"

namespace {

// The 41 placeholders are matched to the list in SaveBizClientCall by position alone. Slots 2 to
// 6, 8 and 10 to 14 are quoted text, the rest are numbers, so a slot added here needs its argument
// at the same place there.
const char kSaveFormat[] =
    "ca_BizAdd1 (%d,'%s','%s','%s','%s','%s',%d,'%s',%d,'%s','%s','%s','%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
    "%d,%d,%d, %d, %d, %d, %d, %d,  %d,%d,%d,%d,%d,%d,%d,%d)";
// 23 placeholders: the customer id, seven flags, nine numbers, five quoted texts and the user id,
// in the order SetCustomerManagerCall passes them.
const char kMemberChangeFormat[] =
    "ca_SetCustomerManager(%d, %d,%d,%d,%d,%d,%d,%d, %d,%d, %d, %d, %d,%d,%d,%d,%d,'%s','%s', '%s', '%s', '%s', %d)";

} // namespace

CResult<CCustomerService::tagBizClient> CCustomerService::BizClient(int companyId, int bizId)
{
    using R = tagBizClient;
    // The entries must stay in the order of the columns the call returns, since none of them names
    // its column. The table holds member pointers and no row data, so one static copy serves every
    // call.
    static const CRowColumns<R> kColumns = {
        Col(&R::nBizID),            Col(&R::nCompanyID),        Col(&R::strName, 82),
        Col(&R::strOwner, 82),      Col(&R::strManager, 82),    Col(&R::strTel, 82),
        Col(&R::strFax, 82),        Col(&R::nDiscountKind),     Col(&R::nDiscount),
        Col(&R::nDiscountBase),     Col(&R::nTradeKind),        Col(&R::strDong, 82),
        Col(&R::nDistanceFare),     Col(&R::strRegDate, 82),    Col(&R::strRegUser, 82),
        Col(&R::nMileage),          Col(&R::nMileageBase),      Col(&R::nMileageAmount),
        Col(&R::nMileageUnit),      Col(&R::nMileagePayKinds),  Col(&R::nLimitAmount),
        Col(&R::nLimitMode),        Col(&R::nLimitDay),         Col(&R::strAddress, 4096),
        Col(&R::nLotMain),          Col(&R::nLotSub),           Col(&R::nPosX),
        Col(&R::nPosY),             Col(&R::nDongCode),         Col(&R::strMapText, 4096),
        Col(&R::strMemo, 4096),     Col(&R::strSummary, 4096),  Col(&R::nTaxMode),
        Col(&R::nCouponMode),       Col(&R::nQuickCouponBase),  Col(&R::nQuickCouponValue),
        Col(&R::nQuickDC),          Col(&R::nQuickDCUnit),      Col(&R::nCargoCouponBase),
        Col(&R::nCargoCouponValue), Col(&R::nCargoDC),          Col(&R::nCargoDCUnit),
    };
    return m_db.FetchOne(CDbCall("ca_BizInfoLoad (%d, %d)", companyId, bizId), kColumns, OnFailure::Show);
}

CDbCall CCustomerService::SaveBizClientCall(const tagBizClient& c, const QString& userName)
{
    // This order is not that of the load: nBizID is 27th here and first there. strRegDate and
    // strRegUser are loaded but not sent, and userName fills slot 14. Many neighbours are plain
    // numbers, so two swapped entries would still compile and reach the server in each other's
    // place.
    std::vector<CDbCall::Arg> a = {
        c.nCompanyID,        c.strName,           c.strOwner,         c.strManager,       c.strTel,
        c.strFax,            c.nDiscount,         c.strDong,          c.nMileage,         c.strAddress,
        c.strMapText,        c.strMemo,           c.strSummary,       userName,           c.nQuickCouponBase,
        c.nQuickCouponValue, c.nQuickDC,          c.nCargoCouponBase, c.nCargoCouponValue, c.nCargoDC,
        c.nTaxMode,          c.nCouponMode,       c.nTradeKind,       c.nDiscountKind,    c.nQuickDCUnit,
        c.nCargoDCUnit,      c.nBizID,            c.nDistanceFare,    c.nDiscountBase,    c.nMileageBase,
        c.nMileageAmount,    c.nMileagePayKinds,  c.nMileageUnit,     c.nDongCode,        c.nPosX,
        c.nPosY,             c.nLotMain,          c.nLotSub,          c.nLimitAmount,     c.nLimitDay,
        c.nLimitMode,
    };
    return CDbCall(QString::fromUtf8(kSaveFormat), std::move(a));
}

CResult<int> CCustomerService::SaveBizClient(const tagBizClient& c, const QString& userName)
{
    const CResult<int> r = m_db.Exec(SaveBizClientCall(c, userName), OnFailure::Show);
    // The executor has already shown this failure, so the text stays empty. The value 0 keeps it
    // apart from the -1 of a duplicate name.
    if (!r)
        return CResult<int>::Fail(r.Code(), QString(), 0);
    if (r.Value() == -1)
        return CResult<int>::Fail(-1, QStringLiteral("동일한 거래처명이 존재합니다."), -1);
    // -1 has been handled above, so this catches 0 and the other negative answers; 1 and more goes
    // back unchanged.
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Value(), QStringLiteral("거래처를 저장하지 못했습니다."), r.Value());
    return r;
}

CResult<std::vector<CCustomerService::tagBizMember>> CCustomerService::BizMembers(int companyId, int bizId)
{
    using R = tagBizMember;
    static const CRowColumns<R> kColumns = {
        Col(&R::nCustomerID),    Col(&R::strName, 80),  Col(&R::strTel, 80),   Col(&R::strDept, 80),
        Col(&R::strPosition, 80), Col(&R::strDeal, 80), Col(&R::strMemo, 2048),
    };
    return m_db.FetchAll(CDbCall("ca_BizCustomerLoad (%d, %d)", companyId, bizId), kColumns, OnFailure::Show);
}

CResult<int> CCustomerService::ExcludeBizMember(int customerId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_BizCustomerExclude(%d)", customerId), OnFailure::Show);
    // Only 1 counts as done. An answer of 2 fails with code 2 and value 2, while a call that did
    // not run fails with its own code.
    if (!r || r.Value() != 1)
        return CResult<int>::Fail(r ? r.Value() : r.Code(), QString(), r.Value());
    return r;
}

CDbCall CCustomerService::SetCustomerManagerCall(const tagMemberChange& m)
{
    // The flags come as one block before the values they are named after. nDiscount, the dong
    // code, the position and the lot numbers travel without a flag.
    return CDbCall(kMemberChangeFormat, m.nCustomerID, m.bDiscountKind, m.bDiscountBase, m.bTradeKind, m.bAddress,
                   m.bMapText, m.bMemo, m.bSummary, m.nDiscountKind, m.nDiscount, m.nDiscountBase, m.nTradeKind,
                   m.nDongCode, m.nPosX, m.nPosY, m.nLotMain, m.nLotSub, m.strLotDong, m.strAddress, m.strMapText,
                   m.strMemo, m.strSummary, m.nUserID);
}

CResult<int> CCustomerService::SetCustomerManager(const tagMemberChange& m)
{
    const CResult<int> r = m_db.Exec(SetCustomerManagerCall(m), OnFailure::Show);
    if (!r || r.Value() != 1)
        return CResult<int>::Fail(r ? r.Value() : r.Code(), QString(), r.Value());
    return r;
}

CResult<std::vector<CCustomerService::tagBizCandidate>> CCustomerService::FindBizCandidates(const QString& text,
                                                                                            int companyId, int bizId)
{
    using R = tagBizCandidate;
    static const CRowColumns<R> kColumns = {
        Col(&R::nCustomerID),      Col(&R::strName, 80),       Col(&R::strTel, 80),  Col(&R::strBizName, 160),
        Col(&R::strBaseDong, 160), Col(&R::strAddress, 2048), Col(&R::strDept, 160),
    };
    return m_db.FetchAll(CDbCall("ca_GetCustomerInfo2 ('%s',%d, %d)", text, companyId, bizId), kColumns,
                         OnFailure::Show);
}

CResult<int> CCustomerService::MoveCustomerToBiz(int bizId, int customerId)
{
    // The client id goes first and the customer id second; both are ints, so the compiler would
    // not notice a swap.
    const CResult<int> r = m_db.Exec(CDbCall("ca_ChangeCustomerGroup(%d, %d)", bizId, customerId), OnFailure::Show);
    if (!r || r.Value() != 1)
        return CResult<int>::Fail(r ? r.Value() : r.Code(), QString(), r.Value());
    return r;
}
