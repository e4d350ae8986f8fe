/*
 * Runs the order window's procedures and shapes their answers: remarks, earlier and archived
 * orders, card payment, invoice, consignment, external rider and the state changes of the today
 * list. Reads go through column lists that fill a row struct by position, and where the row
 * differs from the type handed out, it is converted afterwards. Writes judge the number the server
 * returns, and the state changes share FirstColumn for this. Saves that carry a row version are
 * refused when the record changed in the meantime, and the caller then has to load it again.
 */
#include "services/COrderService.h"

namespace {

using O = CObjOrder;

// A row of "ca_GetOldCuOrder4": the order and the columns it keeps elsewhere.
struct tagNearRow : CObjOrder {
    // A written constructor keeps this from being an aggregate, so empty braces call it instead of
    // initialising the base and the members one by one.
    tagNearRow() {}
    // Held only until CustomerOrders copies them into the order: the first becomes the customer
    // name, the second the receiver.
    QString strOrderer2, strOrderer1;
    int nPartnerShare = 0;
};

// A row of "ca_GetOldOrderSelect".
struct tagPastRow : CObjOrder {
    // Written out for the same reason as in tagNearRow.
    tagPastRow() {}
    // Read as a number and turned into the order's flag by PastOrder, which also hands the number
    // itself on.
    int nPartnerShare = 0;
};

struct tagOneInt {
    int nValue = 0;
};

} // namespace

QString COrderService::ChangedElsewhereMessage()
{
    return QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요");
}

CResult<std::vector<COrderService::tagRemark>> COrderService::Remarks(int companyCode)
{
    // The text gets a far larger buffer than the names elsewhere, since a remark can be long.
    static const CRowColumns<tagRemark> kColumns = {Col(&tagRemark::nId), Col(&tagRemark::strText, 4096)};
    return m_db.FetchAll(CDbCall("ca_GetRemark2 (%d)", companyCode), kColumns, OnFailure::Show);
}

void COrderService::AddRemark(int companyId, const QString& text)
{
    // The result is dropped, so a failure reaches the log but not the caller.
    m_db.Exec(CDbCall("ca_OrderRemarkAdd(%d, '%s')", companyId, text), OnFailure::Log);
}

void COrderService::DeleteRemark(int remarkId)
{
    m_db.Exec(CDbCall("ca_DelRemark(%d)", remarkId), OnFailure::Log);
}

CResult<std::vector<CObjOrder>> COrderService::CustomerOrders(int companyId, int customerId, int bizId)
{
    using R = tagNearRow;
    // Position decides which member a column fills, so this list has to change together with the
    // procedure. ColSkip holds the place of a column that is not kept; without it every later
    // column would land one member too early. The order's own members and the extra ones of
    // tagNearRow can be mixed, because the row inherits from CObjOrder.
    static const CRowColumns<R> kColumns = {
        Col(&O::m_nOrderID), Col(&O::m_nState), Col(&O::m_nShareKind), Col(&O::m_nCustomerID), Col(&O::m_nRiderID),
        Col(&O::m_nCompanyID), Col(&O::m_nBasicFare), Col(&O::m_nAddFare), Col(&O::m_nDiscount),
        Col(&O::m_nConsignFare), Col(&O::m_nTotalFare), Col(&O::m_nCustomerCharge),
        Col(&O::m_strCustomerPhone, 40), Col(&R::strOrderer2, 80), Col(&O::m_strStartPhone, 1024),
        Col(&O::m_strStartPlace, 1024), Col(&O::m_strStartGuide, 4096), Col(&O::m_strDestPlace, 1024),
        Col(&O::m_strDestGuide, 4096), Col(&R::strOrderer1, 80), Col(&O::m_nStateDetail),
        Col(&O::m_dtRegister), Col(&O::m_dtReserve), Col(&O::m_dtReceive), Col(&O::m_dtBaecha), Col(&O::m_dtRun),
        Col(&O::m_dtComplete), Col(&O::m_dtPickup),
        Col(&O::m_nExpress), ColSkip<R>(), Col(&O::m_nTripKind), Col(&O::m_nBizID), Col(&O::m_nCarKind),
        Col(&O::m_nPayKind), Col(&O::m_nTruckTon), ColSkip<R>(), Col(&O::m_strRemark, 4096),
        Col(&O::m_strCustomerMemo, 80),
        Col(&O::m_strStartName, 80), Col(&O::m_strStartDept, 80), Col(&O::m_strStartPerson, 80),
        Col(&O::m_strDestName, 80), Col(&O::m_strDestDept, 80), Col(&O::m_strDestPerson, 80),
        Col(&O::m_nStartX), Col(&O::m_nStartY), Col(&O::m_nDestX), Col(&O::m_nDestY), Col(&O::m_nStartCustomerID),
        Col(&O::m_nDestCustomerID),
        Col(&O::m_strStartPhone2, 40), Col(&O::m_strDestPhone, 40), Col(&O::m_strDestPhone2, 40),
        Col(&O::m_strOutRiderName, 80), Col(&O::m_strOutRiderPhone, 40), Col(&O::m_strOutCarNo, 80),
        Col(&O::m_nRiderCompanyID), Col(&R::nPartnerShare),
    };
    const auto rows = m_db.FetchAll(CDbCall("ca_GetOldCuOrder4 (%d,%d,%d)", companyId, customerId, bizId), kColumns,
                                    OnFailure::Show);
    std::vector<CObjOrder> orders;
    // Runs before the failure test on purpose of the result below: whatever rows the answer holds
    // are converted and can go along with a failure.
    for (const R& r : rows.Value()) {
        // Copies only the CObjOrder part of the row. The columns that tagNearRow adds are lost in
        // this copy, so the next lines carry them over by hand; a new extra column needs a line
        // here too.
        CObjOrder& o = orders.emplace_back(r);
        o.m_strCustomerName = r.strOrderer2;
        o.m_strReceiver = r.strOrderer1;
        o.m_bPartnerShare = r.nPartnerShare != 0;
    }
    // Hands on the code and message of the read, together with the orders converted so far.
    if (!rows)
        return CResult<std::vector<CObjOrder>>::Fail(rows.Code(), rows.Message(), std::move(orders));
    return orders;
}

CResult<COrderService::tagPastOrder> COrderService::PastOrder(int orderId)
{
    using R = tagPastRow;
    // Filled by position like the list in CustomerOrders, but in a different order and with more
    // columns, so entries cannot be copied from one list to the other unchecked. ColSkip with 3
    // passes over three columns in a row. The row version at the end belongs to the same row.
    static const CRowColumns<R> kColumns = {
        Col(&O::m_nOrderID), Col(&O::m_nCompanyID), Col(&O::m_strReceiver, 80), Col(&O::m_nCustomerID),
        Col(&O::m_nRiderID), Col(&O::m_strStartName, 80), Col(&O::m_strStartDept, 80),
        Col(&O::m_strStartPerson, 80), Col(&O::m_strStartPlace, 1024), Col(&O::m_strStartPhone, 40),
        Col(&O::m_strStartGuide, 4096), Col(&O::m_strDestName, 80), Col(&O::m_strDestDept, 80),
        Col(&O::m_strDestPerson, 80), Col(&O::m_strDestPlace, 1024), Col(&O::m_strDestPhone, 40),
        Col(&O::m_strDestGuide, 4096), Col(&O::m_strCustomerMemo, 80), Col(&O::m_strRemark, 4096),
        Col(&O::m_nReserveReleaseMin), Col(&O::m_nReserveToWait), Col(&O::m_nPayKind), Col(&O::m_nCarKind),
        Col(&O::m_nTruckTon), Col(&O::m_nTripKind), Col(&O::m_nExpress), Col(&O::m_nShareKind),
        Col(&O::m_nBasicFare), Col(&O::m_nAddFare), Col(&O::m_nDiscount), Col(&O::m_nConsignFare),
        Col(&O::m_nTotalFare), Col(&O::m_nCustomerCharge),
        Col(&O::m_dtRegister), Col(&O::m_dtReserve), Col(&O::m_dtReceive), Col(&O::m_dtBaecha), Col(&O::m_dtRun),
        Col(&O::m_dtComplete), Col(&O::m_dtPickup),
        Col(&O::m_nState), Col(&O::m_nStateDetail), Col(&O::m_strCustomerPhone, 40),
        Col(&O::m_strCustomerName, 80), Col(&O::m_strRef45, 40), Col(&O::m_strCustomerDept, 80),
        Col(&O::m_strCustomerPerson, 80), Col(&O::m_strViaRoute, 4096), Col(&O::m_nCommissionAmount),
        Col(&O::m_nStartX), Col(&O::m_nStartY), Col(&O::m_nDestX), Col(&O::m_nDestY), Col(&O::m_nRef54),
        Col(&O::m_nTransferKind), Col(&O::m_nSurchargeKind), Col(&O::m_nStartNo1), Col(&O::m_nStartNo2),
        Col(&O::m_nDestNo1), Col(&O::m_nDestNo2),
        Col(&O::m_bCustomerBill), Col(&O::m_nRef62), Col(&O::m_nBizID), ColSkip<R>(3),
        Col(&O::m_strViaDetail, 4096), Col(&O::m_nDistance), Col(&O::m_bFetchBack), Col(&O::m_bOtherRegion),
        Col(&O::m_bConsignInfo), Col(&O::m_bNoCommission), Col(&O::m_strStartPhone2, 40),
        Col(&O::m_strDestPhone2, 40), Col(&R::nPartnerShare), Col(&O::m_strOutRiderName, 80),
        Col(&O::m_strOutRiderPhone, 40), Col(&O::m_strOutCarNo, 80),
        Col(&O::m_nTruckBody), Col(&O::m_nTruckWeight), Col(&O::m_nTruckVolume), Col(&O::m_nLoadMethod),
        Col(&O::m_nUnloadMethod), Col(&O::m_nLoadDay), Col(&O::m_nUnloadDay), Col(&O::m_nLoadWhen),
        Col(&O::m_nUnloadWhen), Col(&O::m_nLoadTime1), Col(&O::m_nUnloadTime1), Col(&O::m_nLoadTime2),
        Col(&O::m_nUnloadTime2), Col(&O::m_nLoadKind), Col(&O::m_nRowVersion),
    };
    const CResult<R> row = m_db.FetchOne(CDbCall("ca_GetOldOrderSelect (%d)", orderId), kColumns, OnFailure::Show);
    // The row is cut down to its CObjOrder part, and the share, which that part does not hold, is
    // passed beside it. This happens before the test of row, so the failure below carries a
    // filled-in value as well.
    tagPastOrder past{row.Value(), row->nPartnerShare};
    past.order.m_bPartnerShare = past.nPartnerShare != 0;
    // Keeps the code of the read but replaces its message with the window's own text.
    if (!row)
        return CResult<tagPastOrder>::Fail(row.Code(), QStringLiteral("데이터를 불러오는데 실패했습니다."), past);
    return past;
}

QString COrderService::CardPaymentTID(int orderId)
{
    struct tagTid {
        QString strTid;
    };
    static const CRowColumns<tagTid> kColumns = {Col(&tagTid::strTid, 80)};
    // The last argument is the row to use when none comes, which is why strTid can be read without
    // testing the result. The text is copied into the return value before the temporary result
    // goes away.
    return m_db.FetchOne(CDbCall("ca_GetCardPaymentResult (%d)", orderId), kColumns, OnFailure::Show,
                         tagTid{QStringLiteral("0")})
        ->strTid;
}

COrderService::tagInvoiceAnswer COrderService::SendInvoice(int orderId, int userId)
{
    static const CRowColumns<tagInvoiceAnswer> kColumns = {Col(&tagInvoiceAnswer::nResult),
                                                           Col(&tagInvoiceAnswer::strMessage, 256)};
    // The result is not tested: without a row the value is a default tagInvoiceAnswer, whose -2
    // tells the caller that no answer came. A server code of 0 therefore stays distinct from a
    // missing one.
    return m_db.FetchOne(CDbCall("ca_SendInvoice(%d, %d)", orderId, userId), kColumns, OnFailure::Show).Value();
}

CResult<COrderService::tagConsignment> COrderService::ReadConsignment(int orderId)
{
    using R = tagConsignment;
    // Six single members stand in for the array of tagConsignment, because a pointer to member can
    // name a whole member but not one element of an array.
    struct tagRow {
        QString t0, t1, t2, t3, t4, t5;
        QDateTime dtDeparts, dtArrives;
    };
    // The sixth text has a much larger buffer than the other five, so the order of the entries
    // matters for the length too.
    static const CRowColumns<tagRow> kColumns = {
        Col(&tagRow::t0, 82),    Col(&tagRow::t1, 82), Col(&tagRow::t2, 82),        Col(&tagRow::t3, 82),
        Col(&tagRow::t4, 82),    Col(&tagRow::t5, 4098), Col(&tagRow::dtDeparts), Col(&tagRow::dtArrives),
    };
    const CResult<tagRow> row = m_db.FetchOne(CDbCall("ca_GetConsignment (%d)", orderId), kColumns, OnFailure::Show);
    // Only the code goes on, so a caller can tell kNoRow, an order without a consignment, from a
    // failed call.
    if (!row)
        return CResult<R>::Fail(row.Code());
    R c;
    // Back from single members to the array: t0 becomes element 0 and t5 element 5, the order
    // callers index by.
    c.strText = {row->t0, row->t1, row->t2, row->t3, row->t4, row->t5};
    c.dtDeparts = row->dtDeparts;
    c.dtArrives = row->dtArrives;
    return c;
}

CResult<int> COrderService::StoreConsignment(const tagConsignmentSave& c)
{
    // The version is an extra last argument, sent only when the window loaded one. With nVersion 7
    // the call has thirteen arguments and ends in 7; with 0 it has twelve, and no version is given
    // to compare. A change to the other arguments must be made in both forms.
    const CResult<int> r =
        c.nVersion > 0
            ? m_db.Exec(CDbCall("ca_SetConsignment (%d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d, %d)",
                                c.nOrderId, c.nUserId, c.strInvoiceNo, c.strStart, c.strDest, c.strBus, c.strCarNo,
                                c.strMemo, c.strDeparts, c.strArrives, c.strLoginName, c.nDetails, c.nVersion),
                        OnFailure::Log)
            : m_db.Exec(CDbCall("ca_SetConsignment (%d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d)",
                                c.nOrderId, c.nUserId, c.strInvoiceNo, c.strStart, c.strDest, c.strBus, c.strCarNo,
                                c.strMemo, c.strDeparts, c.strArrives, c.strLoginName, c.nDetails),
                        OnFailure::Log);
    // Only this value gets a text of its own; any other result, a failed call included, is
    // returned as it came.
    if (r.Value() == kChangedElsewhere)
        return CResult<int>::Fail(kChangedElsewhere, ChangedElsewhereMessage(), r.Value());
    return r;
}

CResult<int> COrderService::SetExtRiderInfo(int orderId, int userId, const QString& name, const QString& phone,
                                            const QString& carNo, int version)
{
    // Chooses between two forms as StoreConsignment does: version 3 is sent as a sixth argument,
    // version 0 leaves five.
    const CResult<int> r =
        version > 0 ? m_db.Exec(CDbCall("ca_SetExtRiderInfo (%d, %d, '%s','%s','%s', %d)", orderId, userId, name,
                                        phone, carNo, version),
                                OnFailure::Log)
                    : m_db.Exec(CDbCall("ca_SetExtRiderInfo (%d, %d, '%s','%s','%s')", orderId, userId, name, phone,
                                        carNo),
                                OnFailure::Log);
    // Must come before the next test, because -400 is below 1 too and would otherwise get the
    // general failure text.
    if (r.Value() == kChangedElsewhere)
        return CResult<int>::Fail(kChangedElsewhere, ChangedElsewhereMessage(), r.Value());
    // Takes in failed calls and server values of 0 and below. If the call worked, the code is the
    // server's value, for example 0; otherwise it is the code of the call.
    if (r.Value() < 1)
        return CResult<int>::Fail(r.Ok() ? r.Value() : r.Code(), QStringLiteral("수정에 실패 했습니다!!"), r.Value());
    return r;
}

namespace {
// Column 1 of a state procedure: kNoRow without a row, kCallFailed after a
// failed call (which has been shown).
CResult<int> FirstColumn(CServiceDb& db, const CDbCall& call)
{
    static const CRowColumns<tagOneInt> kColumns = {Col(&tagOneInt::nValue)};
    const CResult<tagOneInt> r = db.FetchOne(call, kColumns, OnFailure::Show);
    // Passes on the code without a text, so each caller adds the message that fits its own
    // command.
    if (!r)
        return CResult<int>::Fail(r.Code());
    return r->nValue;
}
} // namespace

QString COrderService::StaleStateMessage()
{
    // The same words as kStaleText of the board's commands; a change to one should be made to the
    // other.
    return QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요");
}

CResult<int> COrderService::ChangeRunningState(int orderId, int oldState, int newState, int riderId,
                                               const QString& userName, bool noCommission)
{
    // The rider's id fills two places of the call, the flag goes as 1 or 0, and the last three
    // arguments are fixed.
    const CResult<int> r =
        FirstColumn(m_db, CDbCall("ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)", orderId, oldState, newState,
                                  riderId, riderId, userName, noCommission ? 1 : 0, QString(), 0, 0));
    // Only the stale code becomes a refusal here. Other values count as an answer and go back as
    // ok, and a failed read keeps its code and has no text.
    if (r && r.Value() == kStaleOrder)
        return CResult<int>::Fail(kStaleOrder, StaleStateMessage(), kStaleOrder);
    return r;
}

CResult<int> COrderService::DuplicateOrder(int orderId, const QString& userName, int mode)
{
    const CResult<int> r = FirstColumn(m_db, CDbCall("ca_OrderDup_101 (%d,'%s',%d)", orderId, userName, mode));
    // Asks r first, so that the value is looked at only when a row came; the missing row is
    // handled by the next test.
    if (r && r.Value() == -100)
        return CResult<int>::Fail(-100, QStringLiteral("신규 복사에 실패하였습니다\n\n 다시 시도하여 주십시오."), -100);
    if (!r)
        return CResult<int>::Fail(r.Code(), QStringLiteral("접수 실패 하였습니다."));
    return r;
}

// Differs from the board's overload in the last parameter: the operator's name is given by the
// caller here, while the other takes it from the application object. Leaving out the argument
// would silently choose the other one.
CResult<int> COrderService::CancelWithReason(int orderId, int oldState, int riderId, int reasonIndex,
                                             const QString& reason, const QString& userName)
{
    const CResult<int> r = FirstColumn(m_db, CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", orderId,
                                                     oldState, 7, riderId, reasonIndex, reason, userName, 0));
    // Every value of 0 and below is taken as stale, not just kStaleOrder: 0 fails with code 0 and
    // -10000 with code -10000, both with the same text.
    if (r && r.Value() <= 0)
        return CResult<int>::Fail(r.Value(), StaleStateMessage(), r.Value());
    return r;
}

CResult<int> COrderService::WithdrawHandover(int orderId)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_OrderPushCancel(%d)", orderId), OnFailure::Log);
    // Folding a failed call into -2 lets one switch settle every case, but the caller then sees -2
    // and not the code of the call.
    const int pushed = r ? r.Value() : -2; // a call that failed withdrew nothing
    switch (pushed) {
    case 0:
        return CResult<int>::Fail(0, QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다."));
    case -1:
        return CResult<int>::Fail(-1, QStringLiteral("이미 오더넘김이 취소되었습니다.."), -1);
    case -2:
        return CResult<int>::Fail(-2, QStringLiteral("오더 넘김취소를 실패하였습니다."), -2);
    // Anything other than the three codes above counts as withdrawn, and the number is returned as
    // the ok value.
    default:
        return pushed;
    }
}
