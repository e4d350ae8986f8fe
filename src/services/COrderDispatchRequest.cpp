/*
 * Turns the order form into one server call that saves and dispatches the order, and reads the
 * answer. Args lists the values, Call adds the row version and the procedure name, Run fetches the
 * single answer row, and Judge makes a verdict and message of it. ProcName and Args depend on the
 * same two choices, the path and whether the consignment window was shown, and must agree, because
 * the value list has to fit the procedure. Record stands apart: it copies the form into a
 * CObjOrder without calling the server.
 */
#include "services/COrderDispatchRequest.h"

#include "services/CServiceDb.h"
#include "core/TextHelpers.h"
#include "services/COrderEditRequest.h"


namespace {

using T = COrderNewRequest;

// Positions (1-based, in the 119 of the full form) of the blocks the shorter
// forms leave out.
constexpr int kConsignFirst = 74, kConsignLast = 82;
// These three are the partner share, the fixed car kind and the callback number. A value added or
// removed anywhere before a block in Args means moving its positions here too.
constexpr int kWindowFirst = 92, kWindowLast = 94;

} // namespace

// The two choices are independent and give four names. External and Keyboard share one, since they
// differ in how phone numbers are written and not in which values are sent.
QString COrderDispatchRequest::ProcName(Path path, bool consignmentShown)
{
    const QString base = consignmentShown ? QStringLiteral("ca_SOrderBaecha208") : QStringLiteral("ca_SOrderBaecha207");
    return path == Path::RiderWindow ? base + QStringLiteral("_1") : base;
}

std::vector<CDbCall::Arg> COrderDispatchRequest::Args(const COrderFormState& f, const tagContext& ctx,
                                                      const tagPath& p)
{
    const COrderNewRequest::tagContext& c = ctx.base;
    const bool keyboard = p.path == Path::Keyboard;
    // Phones go as digits, the happy-call number as typed; the keyboard
    // path does it the other way round.
    auto tel = [keyboard](const QString& t) { return keyboard ? t : StripPhone(t); };
    const QString happy = keyboard ? StripPhone(f.m_strHappyCall) : f.m_strHappyCall;
    // The list is positional, so the order of the values is the contract with the procedure. The
    // parts are read with value(), which gives an empty string for a missing index; an empty list
    // therefore still fills its four places.
    std::vector<CDbCall::Arg> a = {
        f.m_nOrderId, f.m_nCompanyId, f.m_nCustomerId, f.m_nRiderId, c.strUserName,
        f.m_strStartName, f.m_strStartDept, f.m_strStartContact, tel(f.m_strStartTel), f.m_strStartDong,
        f.m_strStartMap,
        f.m_strDestName, f.m_strDestDept, f.m_strDestContact, tel(f.m_strDestTel), f.m_strDestDong, f.m_strDestMap,
        f.m_strCustMemo, f.m_strRemark,
        ParseMoney(f.m_strFareBasic), ParseMoney(f.m_strFareDiscount), ParseMoney(f.m_strFareExtra),
        ParseMoney(f.m_strFareConsign), ParseMoney(f.m_strFareTotal), ParseMoney(f.m_strFareCustomer),
        int(f.m_bReleaseWait), f.m_nPayKind, f.m_nCarKind, f.m_nTruckTon, f.m_nTripKind, int(f.m_bExpress),
        ParseMoney(f.m_strReleaseMinutes), p.nOldState, QString(), f.m_nShareKind, f.m_strPhone,
        ctx.nLoginGroupCode, f.m_strCustName, c.nCenterCode, f.m_strVia,
        f.m_nStartX, f.m_nStartY, f.m_nDestX, f.m_nDestY, f.m_nTransferKind, f.m_nSurchargeKind,
        ParseMoney(f.m_strStartCode1), ParseMoney(f.m_strStartCode2), ParseMoney(f.m_strDestCode1),
        ParseMoney(f.m_strDestCode2), int(f.m_bPastOrder), f.m_nStartCustomerId, f.m_nDestCustomerId,
        f.m_strChargeMemo, int(f.m_bChargeCustomer), p.nNewState, int(f.m_bPickupReturn), int(f.m_bOtherRegion),
        f.m_nCreditKind, int(f.m_bNoCommission), tel(f.m_strStartTel2), tel(f.m_strDestTel2),
        T::TimeText(p.dtReserve), p.nReleaseMinutes, c.nDispatchGroup, p.nSmsWay,
        p.parts.value(0), p.parts.value(1), p.parts.value(2), p.parts.value(3),
        ctx.nCompanyCode, int(f.m_bReceiptTime), T::TimeText(c.dtReceipt),
        int(f.m_bConsignment),
    };
    // The block positions count on six texts here: 74 values stand before them and 39 after, which
    // makes the 119 of the full form.
    for (const QString& s : f.m_strConsign)
        a.emplace_back(s);
    a.insert(a.end(), {
        T::TimeText(f.m_dtConsign1), T::TimeText(f.m_dtConsign2), c.nUserID, int(f.m_fDistance), happy,
        f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo, int(f.m_bAutoReleaseLimit),
        int(f.m_bAutoShare), f.m_nPartnerShare, int(f.m_bFixCarKind), p.strCallback,
        c.nTruckKind, f.m_nLoadShare, c.nWeight, c.nVolume, f.m_nLoadMethod, f.m_nUnloadMethod,
        f.m_nLoadDay, f.m_nUnloadDay, ParseMoney(f.m_strLoadDays), ParseMoney(f.m_strUnloadDays),
        c.nLoadAmPm, c.nUnloadAmPm, c.nLoadHour, c.nUnloadHour, c.nLoadMinute, c.nUnloadMinute,
        f.m_strStartAddr1, f.m_strStartAddr2, f.m_strStartAddr3, f.m_strDestAddr1, f.m_strDestAddr2,
        f.m_strDestAddr3, int(f.m_bCommission), ParseMoney(f.m_strCommission), f.m_nInvoiceKind,
    });
    // The later block first, so that the earlier positions still hold.
    if (p.path != Path::RiderWindow)
        a.erase(a.begin() + (kWindowFirst - 1), a.begin() + kWindowLast);
    // Positions are 1-based and the end of erase is exclusive, so this removes indexes 73 to 81,
    // nine values: the consignment flag, the six texts and the two times. Had it run first,
    // positions 92 to 94 would hold what were values 101 to 103.
    if (!f.m_bConsignmentShown)
        a.erase(a.begin() + (kConsignFirst - 1), a.begin() + kConsignLast);
    // The rider window sends 119 values, or 110 without the consignment block; the other paths
    // send 116 or 107.
    return a;
}

CDbCall COrderDispatchRequest::Call(const COrderFormState& f, const tagContext& c, const tagPath& p)
{
    // The version is appended after Args has cut its blocks, so it is the last value in every
    // form, the 120th in the longest.
    std::vector<CDbCall::Arg> a = Args(f, c, p);
    // A stored order is saved only over the row version the window loaded.
    a.emplace_back(f.m_nOrderId != 0 ? f.m_nVersionSeen : 0);
    // The call has a single placeholder: ArrayText folds the whole list, version included, into
    // one argument.
    return CDbCall(ProcName(p.path, f.m_bConsignmentShown) + QStringLiteral(" ('%s')"),
                   {COrderEditRequest::ArrayText(a.begin(), a.end())});
}

namespace {
// Receives the answer before Run copies it into tagResult. n0 is the order ID or a negative
// refusal code, and n2 and n3 are the two amounts of the deposit refusal.
struct tagDispatchRow {
    int n0 = 0, n1 = 0, n2 = 0, n3 = 0;
    QString strReason;
};
} // namespace

COrderDispatchRequest::tagResult COrderDispatchRequest::Run(CPloverApp& app, const CDbCall& call)
{
    CServiceDb db(app);
    return Run(db, call);
}

COrderDispatchRequest::tagResult COrderDispatchRequest::Run(CServiceDb& db, const CDbCall& call)
{
    using R = tagDispatchRow;
    static const CRowColumns<R> kColumns = {Col(&R::n0), Col(&R::n1), Col(&R::n2), Col(&R::n3),
                                            Col(&R::strReason, 512)};
    const CResult<R> row = db.FetchOne(call, kColumns, OnFailure::Show);
    tagResult r;
    // Without a row the result keeps its defaults, and bRow false makes Judge answer Failed with
    // no message. FetchOne was already told to show a failure itself.
    if (row)
        r = {true, {row->n0, row->n1, row->n2, row->n3}, row->strReason};
    return r;
}

COrderDispatchRequest::tagVerdict COrderDispatchRequest::Judge(const tagResult& r, Path path)
{
    tagVerdict v;
    if (!r.bRow)
        return v;
    const bool plain = path != Path::RiderWindow;
    const int code = r.nCol[0];
    // Zero and above is the dispatched order's ID, negative numbers are refusals. An answer of
    // 1234 gives Dispatched with order 1234, and -200 goes on to the switch.
    if (code >= 0) {
        v.outcome = Outcome::Dispatched;
        v.nOrderId = code;
        return v;
    }
    v.outcome = Outcome::Refused;
    switch (code) {
    case kBadCustomer:
        v.strMessage = QStringLiteral("고객 정보가 올바르지 않습니다.");
        break;
    case kCardRider:
        v.strMessage = QStringLiteral("결재방법이 출발지/도착지카드 오더는 안드로이드 기사에게만 배차 가능합니다.\n"
                                      "확인 후 다시 시도하세요");
        break;
    case kRiderDeposit:
        v.strMessage = QStringLiteral("기사충전금이 부족합니다. 기사충전금:%1원, 기본충전금: %2")
                           .arg(FormatMoney(r.nCol[2]), FormatMoney(r.nCol[3]));
        break;
    case kCallMoney:
        // The same code reads differently by path: a failed dispatch on the plain paths, a shared
        // order that cannot be registered in the rider window.
        v.strMessage = plain ? QStringLiteral("회사 콜비가 30,000원 미만이어서 배차에 실패 했습니다.")
                             : QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.");
        break;
    default:
        // Takes kStateChanged and any negative code without a case of its own. The four refusals
        // above leave bReload false; here the board row is read again.
        v.bReload = true;
        v.bChangedElsewhere = code == kStateChanged;
        // In the rider window a changed order gets the general text below, with the server's
        // reason if there is one, yet bChangedElsewhere is set on both paths.
        if (code == kStateChanged && plain) {
            v.strMessage = QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요");
        } else {
            v.strMessage = QStringLiteral("배차에 실패하였습니다. \n오더를 확인해주세요.");
            // A rule of the dispatch itself (the rider off duty, blocked ...) says why.
            if (!r.strReason.isEmpty())
                v.strMessage += QStringLiteral("\n\n") + r.strReason;
        }
        break;
    }
    return v;
}

CObjOrder COrderDispatchRequest::Record(const COrderFormState& f, int centerCode)
{
    CObjOrder o;
    o.m_nOrderID = f.m_nOrderId; // 0 for a new order
    o.m_nCompanyID = f.m_nCompanyId;
    // The centre code comes from the caller, not from the form.
    o.m_nRef62 = centerCode;
    o.m_nBaechaGroupID = f.m_nDispatchGroup;
    // The short members narrow the form's ints, so these values have to fit 16 bits.
    o.m_nState = short(f.m_nState);
    o.m_nRiderID = f.m_nRiderId;
    o.m_nCarKind = short(f.m_nCarKind);
    o.m_nTruckTon = short(f.m_nTruckTon);
    o.m_nTripKind = short(f.m_nTripKind);
    o.m_nSurchargeKind = f.m_nSurchargeKind;
    o.m_nBizID = f.m_nBizId;
    o.m_bFetchBack = f.m_bPickupReturn;
    o.m_bOtherRegion = f.m_bOtherRegion;
    o.m_nReserveToWait = short(f.m_bReleaseWait);
    o.m_bConsignInfo = f.m_bConsignment;
    o.m_nExpress = short(f.m_bExpress);
    o.m_bNoCommission = f.m_bNoCommission;
    o.m_bAutoReleaseDistance = f.m_bAutoReleaseLimit;
    o.m_bAutoShare = f.m_bAutoShare;
    o.m_bFixedCarKind = f.m_bFixCarKind;
    o.m_nTransferKind = f.m_nTransferKind;
    // The cast drops the fraction, as Args does for the same field: 3.7 becomes 3.
    o.m_nDistance = int(f.m_fDistance);
    o.m_nPayKind = short(f.m_nPayKind);
    o.m_nFareType = f.m_nFareType;
    o.m_nCreditKind = f.m_nCreditKind;
    f.PlacesToOrder(o);
    o.m_nBaechaDistance = f.m_nDispatchDistance;
    o.m_strCustomerMemo = f.m_strCustMemo;
    o.m_strHappyCallPhone = f.m_strHappyCall;
    o.m_strOutRiderName = f.m_strExtRiderName;
    o.m_strOutRiderPhone = f.m_strExtRiderTel;
    o.m_strOutCarNo = f.m_strExtCarNo;
    o.m_strRemark = f.m_strRemark;
    // The form holds the fares as typed text, and ParseMoney makes the numbers, as it does in
    // Args.
    o.m_nBasicFare = ParseMoney(f.m_strFareBasic);
    o.m_nAddFare = ParseMoney(f.m_strFareExtra);
    o.m_nDiscount = ParseMoney(f.m_strFareDiscount);
    o.m_nConsignFare = ParseMoney(f.m_strFareConsign);
    o.m_nTotalFare = ParseMoney(f.m_strFareTotal);
    o.m_nCustomerCharge = ParseMoney(f.m_strFareCustomer);
    // The charge memo goes to m_strViaDetail and the via text to m_strViaRoute; the similar names
    // are easily swapped.
    o.m_strViaDetail = f.m_strChargeMemo;
    o.m_strViaRoute = f.m_strVia;
    // the orderer, for the dispatch text
    o.m_nCustomerID = f.m_nCustomerId;
    o.m_strCustomerName = f.m_strCustName;
    o.m_strCustomerDept = f.m_strCustDept;
    o.m_strCustomerPerson = f.m_strCustContact;
    o.m_strCustomerPhone = f.m_strPhone;
    return o;
}

bool COrderDispatchRequest::ReceiptDateNotPast(const QDate& receipt, const QDate& today)
{
    // Year, month and day become one number that sorts like the date: within a year, 31 January
    // ends in 0131 and 1 February in 0201. An invalid QDate has zero for all three parts, so it
    // counts as past against a valid today.
    auto n = [](const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    return n(receipt) >= n(today);
}
