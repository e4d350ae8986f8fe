/*
 * Builds and runs the requests around saving a new order: the customer and his position, the
 * spending limit and the order itself. The builders read the form and the context and return a
 * call with bound values; the Run methods send a call and hand back its answer row, which
 * RefusalMessage turns into text for an order. SaveCustomer writes the customer id into the form,
 * and the other calls read it from there when they are built, so a call built earlier carries the
 * old id. HeadArgs, AppendCargoArgs and TimeText also serve the edit requests, so a change to them
 * alters both.
 */
#include "services/COrderNewRequest.h"

#include "services/COrderEditRequest.h"

#include "core/TextHelpers.h"
#include "services/CServiceDb.h"

QString COrderNewRequest::TimeText(const QDateTime& t)
{
    // An invalid time becomes second 0 of 1970 UTC, shown in local time: 1970-01-01 09:00 on a
    // machine nine hours ahead of UTC. Seconds are dropped from the text.
    const QDateTime v = t.isValid() ? t : QDateTime::fromSecsSinceEpoch(0);
    return v.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString COrderNewRequest::DestHint(const QString& destMap)
{
    if (!destMap.contains(QLatin1Char('{')))
        return QString();
    // The text {a}{b}c splits into {a and {b and c, so the hint is c. {a}b has only two parts and
    // gives an empty hint.
    const QStringList parts = destMap.split(QLatin1Char('}'));
    return parts.size() >= 3 ? parts.at(2) : QString();
}

int COrderNewRequest::CustomerPayKind(int payKind, int creditKind)
{
    switch (payKind) {
    case 0:
    case 1:
        return 0;
    case 2:
        // Credit kinds 0 to 2 become 1 to 3. Others are clamped first, so 7 gives 3 and -1 gives
        // 1, and the result cannot run into the 4 used for kind 3.
        return 1 + qBound(0, creditKind, 2);
    case 3:
        return 4;
    case 5:
        return 5;
    // Kind 4 has no case of its own and ends here with the unknown kinds, as 0.
    default:
        return 0;
    }
}

QString COrderNewRequest::CustomerName(const COrderFormState& f, Action action)
{
    // "고객" is the window's stand-in for a caller not yet named, no name.
    const QString start = f.m_strStartName == NewCallerName() ? QString() : f.m_strStartName;
    // The order of the tests matters: a start name equal to the picked place's name gives way even
    // to an empty customer name, while one that is only the dong stays unless there is a customer
    // name to replace it.
    QString name;
    if (start.isEmpty())
        name = action == Action::Receive ? f.m_strCustName : start;
    // A start name the place pick filled in (the picked place's own name) is
    // no name of the caller's: he keeps his own, or none. A start name that
    // is only the dong gives way to a caller's name.
    else if (!f.m_strStartPlaceName.isEmpty() && start == f.m_strStartPlaceName)
        name = f.m_strCustName;
    else if (!f.m_strCustName.isEmpty() && start == f.m_strStartDong)
        name = f.m_strCustName;
    else
        name = start;
    return name == NewCallerName() ? QString() : name;
}

CDbCall COrderNewRequest::CustomerCall(const COrderFormState& f, Action action)
{
    // This one flag decides both whether the orderer's phone goes as digits and whether the 24th
    // argument is added, so the two change together.
    const bool digitsPhone = action == Action::Wait || action == Action::Inquiry;
    // The customer is saved from the start block: its second phone, department, contact, dong,
    // codes, directions and position. Only the hint comes from the destination. The order must
    // match the format text below, place for place.
    std::vector<CDbCall::Arg> a = {
        f.m_nCustomerId,
        f.m_nCompanyId,
        CustomerName(f, action),
        0,
        digitsPhone ? StripPhone(f.m_strPhone) : f.m_strPhone,
        action == Action::CardSave ? StripPhone(f.m_strStartTel2) : f.m_strStartTel2,
        0,
        f.m_strStartDept,
        f.m_strStartContact,
        DestHint(f.m_strDestMap),
        f.m_strStartDong,
        ParseMoney(f.m_strStartCode1),
        ParseMoney(f.m_strStartCode2),
        f.m_strStartMap,
        f.m_strRemark,
        CustomerPayKind(f.m_nPayKind, f.m_nCreditKind),
        1,
        1,
        QString(),
        QString(),
        0,
        f.m_nStartX,
        f.m_nStartY,
    };
    // The closing bracket is left off until the optional last argument has been added.
    QString format = QStringLiteral("ca_SetCustomerInfo10 (%d,%d,'%s',%d,'%s','%s',%d,'%s','%s','%s','%s',%d,%d,"
                                    "'%s','%s',%d,%d,%d,'%s','%s',%d,%d,%d");
    if (digitsPhone) {
        a.emplace_back(QString());
        format += QStringLiteral(",'%s'");
    }
    return CDbCall(format + QLatin1Char(')'), std::move(a));
}

CDbCall COrderNewRequest::CustomerPosCall(const COrderFormState& f, int userID)
{
    return CDbCall("ca_SetCustomerPos (%d,%d,%d,%d,%d,%d,'%s')", f.m_nCustomerId, f.m_nCompanyId, f.m_nStartX,
                   f.m_nStartY, f.m_nStartDongId, userID, f.m_strStartDong);
}

COrderNewRequest::tagPhones COrderNewRequest::Phones(Action action)
{
    tagPhones p;
    // The phones of both ends keep the default and go as digits for each action, and the orderer's
    // phone keeps its default and goes as typed.
    p.bTel2 = action == Action::CardSave || action == Action::Inquiry;
    p.bHappyCall = action != Action::CardSave;
    return p;
}

std::vector<CDbCall::Arg> COrderNewRequest::HeadArgs(const COrderFormState& f, const tagContext& c,
                                                     const tagPhones& p, const QDateTime& reserve)
{
    auto phone = [](bool digits, const QString& t) { return digits ? StripPhone(t) : t; };
    // The server gets these 62 values by position, without names. COrderEditRequest::Call cuts its
    // list at fixed places after them, so adding or removing one here means moving those cuts and
    // changing the procedures too.
    return {
        f.m_nOrderId, f.m_nCompanyId, c.nCenterCode, c.nGroupCode, f.m_nCustomerId, f.m_nRiderId,
        c.strUserName, phone(p.bPhone, f.m_strPhone), f.m_strCustName,
        f.m_nStartCustomerId, f.m_strStartName, f.m_strStartDept, f.m_strStartContact, f.m_strStartDong,
        f.m_strStartMap, phone(p.bTel2, f.m_strStartTel2), phone(p.bTel, f.m_strStartTel),
        f.m_nStartX, f.m_nStartY,
        f.m_nDestCustomerId, f.m_strDestName, f.m_strDestDept, f.m_strDestContact, f.m_strDestDong,
        f.m_strDestMap, phone(p.bTel2, f.m_strDestTel2), phone(p.bTel, f.m_strDestTel),
        f.m_nDestX, f.m_nDestY,
        f.m_strCustMemo, f.m_nState, TimeText(c.dtReceipt), TimeText(reserve),
        ParseMoney(f.m_strReleaseMinutes), int(f.m_bReleaseWait), f.m_strRemark,
        f.m_nPayKind, f.m_nCreditKind, f.m_nCarKind, f.m_nTruckTon, f.m_nTripKind, f.m_nSurchargeKind,
        int(f.m_bPickupReturn), f.m_nShareKind, f.m_strVia, int(f.m_bExpress), int(f.m_bOtherRegion),
        int(f.m_bNoCommission),
        ParseMoney(f.m_strFareBasic), ParseMoney(f.m_strFareExtra), ParseMoney(f.m_strFareDiscount),
        ParseMoney(f.m_strFareConsign), ParseMoney(f.m_strFareTotal), int(f.m_bChargeCustomer),
        ParseMoney(f.m_strFareCustomer), f.m_strChargeMemo,
        int(f.m_fDistance), c.nDispatchGroup,
        ParseMoney(f.m_strStartCode1), ParseMoney(f.m_strStartCode2), ParseMoney(f.m_strDestCode1),
        ParseMoney(f.m_strDestCode2),
    };
}

void COrderNewRequest::AppendCargoArgs(std::vector<CDbCall::Arg>& a, const COrderFormState& f, const tagContext& c)
{
    // These 25 values close the common part of the new and edit requests. Combo values without a
    // selection go as the -1 of the context.
    a.insert(a.end(), {
        c.nTruckKind, f.m_nLoadShare, c.nWeight, c.nVolume, f.m_nLoadMethod, f.m_nUnloadMethod,
        f.m_nLoadDay, f.m_nUnloadDay, ParseMoney(f.m_strLoadDays), ParseMoney(f.m_strUnloadDays),
        c.nLoadAmPm, c.nUnloadAmPm, c.nLoadHour, c.nUnloadHour, c.nLoadMinute, c.nUnloadMinute,
        f.m_strStartAddr1, f.m_strStartAddr2, f.m_strStartAddr3, f.m_strDestAddr1, f.m_strDestAddr2,
        f.m_strDestAddr3, int(f.m_bCommission), ParseMoney(f.m_strCommission), f.m_nInvoiceKind,
    });
}

std::vector<CDbCall::Arg> COrderNewRequest::OrderArgs(const COrderFormState& f, const tagContext& c, Action action)
{
    const tagPhones p = Phones(action);
    // Here the form's own reservation check decides, where an edit goes by its path; unchecked,
    // the zero time is sent.
    std::vector<CDbCall::Arg> a = HeadArgs(f, c, p, f.m_bReserve ? c.dtReserve : QDateTime());
    // The link code stands where an edit sends the past-order flag and the loaded state and rider,
    // so the two lists part after the head.
    a.insert(a.end(), {c.nLinkCode, f.m_nTransferKind, int(f.m_bConsignment)});
    for (const QString& s : f.m_strConsign)
        a.emplace_back(s);
    a.insert(a.end(), {
        TimeText(f.m_dtConsign1), TimeText(f.m_dtConsign2), c.nUserID, f.m_nDispatchDistance,
        f.m_nStartDongId, f.m_nDestDongId, p.bHappyCall ? StripPhone(f.m_strHappyCall) : f.m_strHappyCall,
        f.m_nFareType, f.m_strExtRiderName, f.m_strExtRiderTel, f.m_strExtCarNo,
        int(f.m_bAutoReleaseLimit), int(f.m_bAutoShare), int(f.m_bFixCarKind), c.nHeadOffice,
    });
    AppendCargoArgs(a, f, c);
    // Only Receive sends the use count, as value 112 at the very end; the others stop at 111.
    // OrderCall picks the procedure by the same test, and the two must agree.
    if (action == Action::Receive)
        a.emplace_back(f.m_nUseCount);
    return a;
}

CDbCall COrderNewRequest::OrderCall(const COrderFormState& f, const tagContext& c, Action action)
{
    const std::vector<CDbCall::Arg> a = OrderArgs(f, c, action);
    const QString list = COrderEditRequest::ArrayText(a.begin(), a.end());
    return action == Action::Receive ? CDbCall("ca_SOrderNew209 ('%s')", list) : CDbCall("ca_SOrderNew208 ('%s')", list);
}

CDbCall COrderNewRequest::LimitCall(const COrderFormState& f)
{
    // The amount checked is the customer's fare, read back from its shown text, not the total
    // fare.
    return CDbCall("ca_CheckLimitCost (%d,%d,%d, %d)", f.m_nCustomerId, f.m_nPayKind, ParseMoney(f.m_strFareCustomer),
                   f.m_nOrderId);
}

int COrderNewRequest::SaveCustomer(CPloverApp& app, COrderFormState& f, Action action)
{
    // The id is overwritten whatever the outcome, so after a failure the form no longer holds the
    // customer it had. A failure is only logged here, so the caller has to look at the returned
    // id.
    f.m_nCustomerId = CServiceDb(app).Exec(CustomerCall(f, action), OnFailure::Log).Value();
    return f.m_nCustomerId;
}

namespace {
// The columns are bound through member pointers, and C++ has none to a single array element, so
// the row is read into five ints and then copied into nCol.
struct tagOrderAnswer {
    int n0 = 0, n1 = 0, n2 = 0, n3 = 0, n4 = 0;
};
} // namespace

COrderNewRequest::tagResult COrderNewRequest::RunOrder(CPloverApp& app, const CDbCall& call)
{
    CServiceDb db(app);
    return RunOrder(db, call);
}

COrderNewRequest::tagResult COrderNewRequest::RunOrder(CServiceDb& db, const CDbCall& call)
{
    using A = tagOrderAnswer;
    static const CRowColumns<A> kColumns = {Col(&A::n0), Col(&A::n1), Col(&A::n2), Col(&A::n3), Col(&A::n4)};
    const CResult<A> row = db.FetchOne(call, kColumns, OnFailure::Show);
    tagResult r;
    r.bRow = row.Ok();
    // The row is read only after a successful fetch; otherwise the result keeps bRow false and
    // five zeros.
    if (r.bRow)
        r = {true, {row->n0, row->n1, row->n2, row->n3, row->n4}};
    return r;
}

COrderNewRequest::tagLimit COrderNewRequest::RunLimit(CPloverApp& app, const CDbCall& call)
{
    CServiceDb db(app);
    return RunLimit(db, call);
}

COrderNewRequest::tagLimit COrderNewRequest::RunLimit(CServiceDb& db, const CDbCall& call)
{
    static const CRowColumns<tagLimit> kColumns = {Col(&tagLimit::nResult), Col(&tagLimit::nLimit),
                                                   Col(&tagLimit::nUsed)};
    CResult<tagLimit> r = db.FetchOne(call, kColumns, OnFailure::Show);
    // The three columns fill the answer's numbers; bRow is no column, so it is set from the fetch.
    // Callers should test it before trusting a result of 0.
    r.Value().bRow = r.Ok();
    return r.Value();
}

QString COrderNewRequest::RefusalMessage(const tagResult& r)
{
    if (!r.bRow)
        return QStringLiteral("접수 실패 하였습니다.");
    // The codes are those of the new-order request and differ from the edit's: -200 is the rider's
    // deposit here but a bad customer in COrderEditRequest. The two sets must not be mixed.
    switch (r.nCol[0]) {
    case kSharedCallMoney:
        return QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.");
    case kBadCustomer:
        return QStringLiteral("고객 정보가 올바르지 않습니다.");
    case kCardRider:
        return QStringLiteral("결재방법이 출발지/도착지카드 오더는 안드로이드 기사에게만 배차 가능합니다.\n확인 후 다시 시도하세요");
    case kRiderDeposit:
        // The third and fourth columns carry the amounts for this message and the limit one.
        // Passing both to one arg call fills the two places together, so neither amount is
        // searched for a place mark.
        return QStringLiteral("기사충전금이 부족합니다. 기사충전금:%1원, 기본충전금: %2")
            .arg(FormatMoney(r.nCol[2]), FormatMoney(r.nCol[3]));
    case kLimitPassed:
        return QStringLiteral("이용합계금액 %1원이어서 제한금액 %2원을 넘었습니다.\n다시 접수해 주세요.")
            .arg(FormatMoney(r.nCol[2]), FormatMoney(r.nCol[3]));
    // Each code without a case gives an empty text, the positive ones included.
    default:
        return QString();
    }
}
