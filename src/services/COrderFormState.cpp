/*
 * Moves the start and destination blocks between the order window's values, a stored order and
 * another form, and resets the form for the next call. Two tables of member pointers, one for each
 * end, let the same copying code serve both; Of picks the table. The place name and the unfound
 * text are not in the tables, so the methods that need them choose the member by end themselves.
 */
#include "services/COrderFormState.h"

#include "core/CObjOrder.h"
#include "core/TextHelpers.h"

namespace {
using F = COrderFormState;
using O = COrderFields;

// One end's members in the form and in the order.
struct EndMembers {
    // The tables below fill these pointers by position. Neighbours share a type, so two swapped
    // entries would still compile and quietly copy one field into another.
    QString F::*name, F::*dong, F::*dept, F::*contact, F::*tel, F::*tel2, F::*map, F::*code1, F::*code2;
    QString F::*addr1, F::*addr2, F::*addr3;
    int F::*x, F::*y, F::*dongId, F::*bizId, F::*customerId;
    QString O::*oName, O::*oPlace, O::*oDept, O::*oPerson, O::*oPhone, O::*oGuide, O::*oPhone2;
    int O::*oNo1, O::*oNo2, O::*oX, O::*oY;
};

// Keep each entry in the order of the declarations above and in step with kDest. A member added to
// EndMembers needs its entry in both tables.
const EndMembers kStart{
    &F::m_strStartName, &F::m_strStartDong, &F::m_strStartDept, &F::m_strStartContact, &F::m_strStartTel,
    &F::m_strStartTel2, &F::m_strStartMap, &F::m_strStartCode1, &F::m_strStartCode2,
    &F::m_strStartAddr1, &F::m_strStartAddr2, &F::m_strStartAddr3,
    &F::m_nStartX, &F::m_nStartY, &F::m_nStartDongId, &F::m_nStartBizId, &F::m_nStartCustomerId,
    &O::m_strStartName, &O::m_strStartPlace, &O::m_strStartDept, &O::m_strStartPerson, &O::m_strStartPhone,
    &O::m_strStartGuide, &O::m_strStartPhone2,
    &O::m_nStartNo1, &O::m_nStartNo2, &O::m_nStartX, &O::m_nStartY,
};
const EndMembers kDest{
    &F::m_strDestName, &F::m_strDestDong, &F::m_strDestDept, &F::m_strDestContact, &F::m_strDestTel,
    &F::m_strDestTel2, &F::m_strDestMap, &F::m_strDestCode1, &F::m_strDestCode2,
    &F::m_strDestAddr1, &F::m_strDestAddr2, &F::m_strDestAddr3,
    &F::m_nDestX, &F::m_nDestY, &F::m_nDestDongId, &F::m_nDestBizId, &F::m_nDestCustomerId,
    &O::m_strDestName, &O::m_strDestPlace, &O::m_strDestDept, &O::m_strDestPerson, &O::m_strDestPhone,
    &O::m_strDestGuide, &O::m_strDestPhone2,
    &O::m_nDestNo1, &O::m_nDestNo2, &O::m_nDestX, &O::m_nDestY,
};

const EndMembers& Of(F::End end) { return end == F::End::Start ? kStart : kDest; }
} // namespace

void COrderFormState::ResetValues(int shareKind, bool quickMode)
{
    // kept: m_nInvoiceState, m_nFareType (set by the caller), m_bDispatchFlag,
    // m_strCustAddr1/2 (never shown; a customer pick sets them), page flags.
    // The last customer's mileage goes: the next call may be anyone's.
    COrderFormState fresh;
    // What is not carried over here falls back to its default in the header, so a new member that
    // must outlive a reset needs a line of its own. The order id and the loaded state, rider and
    // version all return to 0.
    fresh.m_nInvoiceState = m_nInvoiceState;
    fresh.m_nFareType = m_nFareType;
    fresh.m_bDispatchFlag = m_bDispatchFlag;
    fresh.m_bFromPastList = m_bFromPastList;
    // With this cleared, an edit no longer counts as one with the consignment window shown, which
    // is what COrderEditRequest::Choose takes as its first argument.
    fresh.m_bConsignmentShown = false;
    fresh.m_strCustAddr1 = m_strCustAddr1;
    fresh.m_strCustAddr2 = m_strCustAddr2;
    fresh.m_bDiscount = m_bDiscount;
    fresh.m_bSurcharge = m_bSurcharge;
    fresh.m_bAutoReleaseLimit = m_bAutoReleaseLimit;
    fresh.m_bAutoShare = m_bAutoShare;
    fresh.m_strCompanyName = m_strCompanyName;
    fresh.m_nShareKind = shareKind;
    // These values come from the caller or are fixed, whatever the form held before.
    fresh.m_bCommission = quickMode;
    fresh.m_bCredit = true;
    *this = fresh;
}

QString COrderFormState::CodeText(int code) { return code > 0 ? QString::number(code) : QString(); }

void COrderFormState::PlaceFromOrder(const CObjOrder& order, End end)
{
    const EndMembers& m = Of(end);
    // The address words and the dong, business-client and customer ids have no counterpart in the
    // order's half of the table, so they keep what the form held.
    this->*m.name = order.*m.oName;
    this->*m.dong = order.*m.oPlace;
    this->*m.dept = order.*m.oDept;
    this->*m.contact = order.*m.oPerson;
    this->*m.tel = order.*m.oPhone;
    this->*m.map = order.*m.oGuide;
    this->*m.tel2 = FormatPhone(order.*m.oPhone2);
    // A code of 0 or below becomes an empty text, so 12 shows as 12 and 0 as nothing.
    this->*m.code1 = CodeText(order.*m.oNo1);
    this->*m.code2 = CodeText(order.*m.oNo2);
    this->*m.x = order.*m.oX;
    this->*m.y = order.*m.oY;
    // a stored order's place: none of the block's searches stands for it
    (end == End::Start ? m_strStartUnfound : m_strDestUnfound).clear();
    (end == End::Start ? m_strStartPlaceName : m_strDestPlaceName).clear();
}

void COrderFormState::PlacesFromOrder(const CObjOrder& order)
{
    PlaceFromOrder(order, End::Start);
    PlaceFromOrder(order, End::Dest);
}

void COrderFormState::FaresFromOrder(const CObjOrder& order)
{
    // The form holds fares only as shown texts; HeadArgs reads them back through ParseMoney when a
    // request is built.
    m_strFareBasic = FormatMoney(order.m_nBasicFare);
    m_strFareExtra = FormatMoney(order.m_nAddFare);
    m_strFareDiscount = FormatMoney(order.m_nDiscount);
    m_strFareConsign = FormatMoney(order.m_nConsignFare);
    m_strFareTotal = FormatMoney(order.m_nTotalFare);
    m_strFareCustomer = FormatMoney(order.m_nCustomerCharge);
}

void COrderFormState::PlaceToOrder(CObjOrder& order, End end) const
{
    const EndMembers& m = Of(end);
    order.*m.oName = this->*m.name;
    order.*m.oPlace = this->*m.dong;
    order.*m.oDept = this->*m.dept;
    order.*m.oPerson = this->*m.contact;
    order.*m.oPhone = this->*m.tel;
    order.*m.oGuide = this->*m.map;
    // The second phone was formatted when the block was loaded and is not stripped here, so the
    // record may get a text other than the one it gave.
    order.*m.oPhone2 = this->*m.tel2;
    order.*m.oX = this->*m.x;
    order.*m.oY = this->*m.y;
}

void COrderFormState::PlacesToOrder(CObjOrder& order) const
{
    PlaceToOrder(order, End::Start);
    PlaceToOrder(order, End::Dest);
}

void COrderFormState::CopyPlace(const COrderFormState& from, End end)
{
    const EndMembers& m = Of(end);
    // Unlike the copy from an order, this one takes the address words and the ids too, so the
    // block arrives with the ids that belong to its texts.
    for (QString F::*text : {m.name, m.dong, m.dept, m.contact, m.tel, m.tel2, m.map, m.code1, m.code2, m.addr1,
                             m.addr2, m.addr3})
        this->*text = from.*text;
    for (int F::*value : {m.x, m.y, m.dongId, m.bizId, m.customerId})
        this->*value = from.*value;
    // The unfound text must travel with the dong: left behind, it would let PlaceUnfound judge the
    // new dong by the old block's search.
    if (end == End::Start) {
        m_strStartPlaceName = from.m_strStartPlaceName;
        m_strStartUnfound = from.m_strStartUnfound;
    } else {
        m_strDestPlaceName = from.m_strDestPlaceName;
        m_strDestUnfound = from.m_strDestUnfound;
    }
}

bool COrderFormState::PlaceUnfound(End end) const
{
    const QString& unfound = end == End::Start ? m_strStartUnfound : m_strDestUnfound;
    // The mark counts only while the dong still reads the same, so typing another dong lifts it
    // without clearing it, and typing the old one again brings it back. The empty test keeps a
    // blank dong from matching a blank mark.
    return !unfound.isEmpty() && unfound == (end == End::Start ? m_strStartDong : m_strDestDong);
}
