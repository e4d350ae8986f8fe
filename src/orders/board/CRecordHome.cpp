/*
 * Makes a row of cells once and then writes the order's values into them as often as needed. The
 * constructor runs BuildCells before SetCells, because SetCells casts and fills cells that must
 * already exist; RefreshCells later repeats SetCells alone. Board column numbers pass through
 * ItemIndex, which allows for the fare cell that the shared list lacks. SetCells ends with
 * SetTimeFormats, which picks by state the times to show. GetItemMetrics works apart from this: it
 * reads the order at drawing time, so its colours do not wait for a refresh.
 */
#include "orders/board/CRecordHome.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemCreditResult.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemHomeIcons.h"
#include "controls/CMessageRecordItemIndex.h"
#include "controls/CMessageRecordItemOrderNum.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemShare.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/CMessageRecordItemTel.h"
#include "controls/DocLookup.h"
#include "core/CObjBaechaGroup.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/ColorRef.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {

// Serves as a date format too: it has no % field, so a cell with this format shows no part of the
// time it holds.
const QString kDash = QStringLiteral("-");
const QString kHourMinute = QStringLiteral("%H:%M");

QString LongTime(const QDateTime& t)
{
    return CReportRecordItemDateTime::FormatDateTime(t, QString::fromUtf8(CRecordHome::kLongFormat));
}

// A time the server actually set (the zero date stands for none).
bool IsSet(const QDateTime& t)
{
    return t.isValid() && t != COrderFields::ZeroDateTime();
}

// Trucks registered after this use the document's tonnage and body lists.
const QDateTime& TruckListsSince()
{
    static const QDateTime since(QDate(2017, 10, 16), QTime(2, 21, 0));
    return since;
}

QString SourceMark(int source)
{
    switch (source) {
    case 1: return QStringLiteral("(인)");
    case 2: return QStringLiteral("(앱)");
    case 3: return QStringLiteral("(플)");
    case 4: return QStringLiteral("(앱2)");
    default: return QString();
    }
}

// Folds the payment kind and its sub-kind into one number for the payment cell. Kind 2 with credit
// kind 1 gives 21, kind 3 with transfer kind 2 gives 32, and kind 1 stays 1. The ranges stay apart
// while the sub-kinds are below 10.
int PaymentValue(const CObjOrder& o)
{
    if (o.m_nPayKind == 2)
        return 20 + o.m_nCreditKind;
    if (o.m_nPayKind == 3)
        return 30 + o.m_nTransferKind;
    return o.m_nPayKind;
}

// The cast is unchecked, so the cell must be one that the default case of BuildCells made.
void SetText(CReportRecordItem* item, const QString& text)
{
    static_cast<CReportRecordItemText*>(item)->SetValue(text);
}

} // namespace

CRecordHome::CRecordHome(CObjOrder* order, bool forSharedList, CPloverDoc* doc)
    : m_pOrder(order), m_pDoc(doc), m_nOrderID(order ? order->m_nOrderID : 0), m_bForSharedList(forSharedList)
{
    // The application's document can be missing too, so m_pDoc may stay null; the lookups in this
    // class test it first.
    if (!m_pDoc) {
        CPloverApp* app = CPloverApp::Instance();
        m_pDoc = app ? app->m_pDoc : nullptr;
    }
    // With a null order the cells are still built, but SetCells returns at once and they keep
    // their blank starting values.
    BuildCells();
    SetCells();
}

// Example for the shared list: kDest (15) stays 15, kFare (18) gives -1 and kTotalFare (19)
// becomes 18. In the full board the number comes back unchanged.
int CRecordHome::ItemIndex(int column) const
{
    if (!m_bForSharedList || column < kFare)
        return column;
    return column == kFare ? -1 : column - 1;
}

// Takes a board column, not a position in the row. In the shared list kFare has no cell, so
// callers must leave it out, as SetCells does.
CReportRecordItem* CRecordHome::Cell(int column) const
{
    return GetItem(ItemIndex(column));
}

// Adds the cells in the order of the Column enum, since a cell's position is its only link to its
// column. The values here are placeholders for SetCells, except the order number, which is final.
// The state and date cells are also kept in typed members, so that later code reaches them without
// a lookup or a cast.
void CRecordHome::BuildCells()
{
    const QDateTime none;
    for (int c = 0; c < kColumnCount; ++c) {
        // Nothing is added in its place, so the later cells move one to the left; ItemIndex makes
        // the same shift, and the two must change together.
        if (m_bForSharedList && c == kFare)
            continue;
        CReportRecordItem* item = nullptr;
        switch (c) {
        case kCheck: item = new CMessageRecordItemBOOL(0, 53, 0); break;
        case kUrgent: item = new CMessageRecordItemHomeIcons(CMessageRecordItemHomeIcons::kKindIcon, 0, 0); break;
        case kIndex: item = new CMessageRecordItemIndex(); break;
        // SetCells never writes this cell again, so the id given here has to be the right one.
        case kNumber: item = new CMessageRecordItemOrderNum(m_nOrderID, m_nOrderID); break;
        case kCompany: item = new CMessageRecordItemCompany(0, 0); break;
        case kState: item = m_pStateItem = new CMessageRecordItemState(0, none, 0, 0); break;
        case kDate: item = m_pDateItem = new CMessageRecordItemDate(none, kDash); break;
        case kReceived: item = m_pReceivedItem = new CMessageRecordItemDate(none, kDash); break;
        case kPhone: item = new CMessageRecordItemTel(QString(), QString()); break;
        case kStart:
        case kDest: item = new CMessageRecordItemStart(QString(), QString(), QString()); break;
        case kPayment: item = new CMessageRecordItemHomeIcons(CMessageRecordItemHomeIcons::kKindPayment, 0, 0); break;
        case kCardResult: item = new CMessageRecordItemCreditResult(0, 0); break;
        case kCar: item = new CMessageRecordItemCarType(0, 0, 0, 0); break;
        case kRider: item = new CMessageRecordItemRider(0, 0, QString(), QString(), QString(), 0); break;
        case kShare: item = new CMessageRecordItemShare(0, 0); break;
        case kDispatch: item = m_pDispatchItem = new CMessageRecordItemDate(none, kDash); break;
        case kProgress: item = m_pProgressItem = new CMessageRecordItemDate(none, kDash); break;
        case kPickup: item = m_pPickupItem = new CMessageRecordItemDate(none, kDash); break;
        case kComplete: item = m_pCompletedItem = new CMessageRecordItemDate(none, kDash); break;
        case kReservation: item = m_pReservationItem = new CMessageRecordItemDate(none, kDash); break;
        case kRegistered: item = m_pRegisteredItem = new CMessageRecordItemDate(none, kDash); break;
        case kUseCount: item = new CReportRecordItemNumber(0); break;
        // A new column without a case of its own becomes a text cell and can be filled with
        // SetText.
        default: item = new CReportRecordItemText(); break;
        }
        AddItem(item);
    }
}

// The marks are joined in a fixed order without separators: an express round trip gives
// "[급송][왕복]". An order with none of these traits gives an empty text.
QString CRecordHome::MethodText(const CObjOrder& o)
{
    QString s;
    if (o.m_nExpress)
        s += QStringLiteral("[급송]");
    if (o.m_bOtherRegion)
        s += QStringLiteral("[타]");
    if (o.m_bFetchBack)
        s += QStringLiteral("[찾]");
    if (o.m_nTripKind == 1)
        s += QStringLiteral("[왕복]");
    if (!o.m_strViaRoute.isEmpty())
        s += QStringLiteral("[경유]");
    return s;
}

// Surcharge codes are 0 "일반" to 5 "휴일", as the order window stores them.
QString CRecordHome::SurchargeText(int kind)
{
    return SurchargeKindNames[kind];
}

// The company id on the order wins; the rider's own company is looked up only when that id is 0.
// With rider 7 and company 0, the id comes from rider 7's record. A rider or company that the maps
// do not hold leaves the cell empty.
QString CRecordHome::RiderCompanyText() const
{
    const CObjOrder& o = *m_pOrder;
    if (!m_pDoc || (o.m_nRiderID == 0 && o.m_nRiderCompanyID == 0))
        return QString();
    int company = o.m_nRiderCompanyID;
    if (company == 0) {
        const CObjRider* rider = FindInMap(m_pDoc->m_mapRider, o.m_nRiderID);
        if (!rider)
            return QString();
        company = rider->m_nCompanyID;
    }
    const CObjCompany* c = FindInMap(m_pDoc->m_mapAllCompany, company);
    return c ? c->m_strName : QString();
}

// Puts the first character of the dispatch group's name and the intake mark before the customer
// name. Group "A1", intake kind 2 and customer "Shop" give "(A)(앱)Shop". A group that is not in
// the document adds nothing.
QString CRecordHome::CustomerText() const
{
    const CObjOrder& o = *m_pOrder;
    QString s;
    if (m_pDoc && o.m_nBaechaGroupID > 0) {
        if (const CObjBaechaGroup* g = FindInMap(m_pDoc->m_mapBaechaGroup, o.m_nBaechaGroupID))
            s = QLatin1Char('(') + g->m_strName.left(1) + QLatin1Char(')');
    }
    return s + SourceMark(o.m_nIntakeKind) + o.m_strCustomerName;
}

// Once m_pOrder is null the cells keep what they last showed and the count stands still. The first
// fill by the constructor is not counted.
void CRecordHome::RefreshCells()
{
    if (!m_pOrder)
        return;
    SetCells();
    ++m_nRefreshCount;
}

// Writes into the existing cells, so the pointers kept by BuildCells stay good. The share cell
// alone is replaced, and no member points to it.
void CRecordHome::SetCells()
{
    if (!m_pOrder)
        return;
    const CObjOrder& o = *m_pOrder;
    // The tick comes from the row's own m_bChecked, not from the order, so a refresh does not lose
    // it.
    static_cast<CMessageRecordItemBOOL*>(Cell(kCheck))->SetValue(m_bChecked, 53, o.m_nState);
    static_cast<CMessageRecordItemHomeIcons*>(Cell(kUrgent))->SetValue(CMessageRecordItemHomeIcons::kKindIcon,
                                                                       o.m_nExpress, 0);
    static_cast<CMessageRecordItemCompany*>(Cell(kCompany))->SetCompany(o.m_nCompanyID);
    m_pStateItem->SetValue(o.m_nState, o.m_dtReceive, o.m_nStateDetail, o.m_nShareKind);
    SetText(Cell(kCustomer), CustomerText());
    SetText(Cell(kCustomerDept), o.m_strCustomerDept);
    SetText(Cell(kCustomerPerson), o.m_strCustomerPerson);
    static_cast<CMessageRecordItemTel*>(Cell(kPhone))->SetText(FormatPhone(o.m_strCustomerPhone), QString());
    SetText(Cell(kStartDept), o.m_strStartDept);
    SetText(Cell(kStartPerson), o.m_strStartPerson);
    static_cast<CMessageRecordItemStart*>(Cell(kStart))->SetText(o.m_strStartPhone, o.m_strStartPlace,
                                                                  o.m_strStartGuide);
    static_cast<CMessageRecordItemStart*>(Cell(kDest))->SetText(o.m_strDestPhone, o.m_strDestPlace,
                                                                 o.m_strDestGuide);
    static_cast<CMessageRecordItemHomeIcons*>(Cell(kPayment))
        ->SetValue(CMessageRecordItemHomeIcons::kKindPayment, PaymentValue(o), o.m_bNoCommission ? 1 : 0);
    static_cast<CMessageRecordItemCreditResult*>(Cell(kCardResult))->SetValue(o.m_nPayKind, o.m_nCardResult);
    // Without this test the shared list would ask for the cell at index -1.
    if (!m_bForSharedList)
        SetText(Cell(kFare), FormatMoney(o.m_nCustomerCharge));
    SetText(Cell(kTotalFare), FormatMoney(o.m_nTotalFare));
    SetText(Cell(kMethod), MethodText(o));
    // The last argument is 1 only when the order was registered strictly after the limit; an order
    // registered at that very moment still gives 0.
    static_cast<CMessageRecordItemCarType*>(Cell(kCar))
        ->SetValue(o.m_nCarKind, o.m_nTruckTon, o.m_nTruckBody, o.m_dtRegister > TruckListsSince() ? 1 : 0);
    static_cast<CMessageRecordItemRider*>(Cell(kRider))
        ->SetRider(o.m_nRiderID, o.m_nRiderCompanyID, o.m_strOutRiderName, o.m_strOutRiderPhone, o.m_strOutCarNo, 0);
    SetText(Cell(kRiderCompany), RiderCompanyText());
    // The share cell keeps the partner flag it was made with: a new one follows the order.
    SetItem(ItemIndex(kShare), new CMessageRecordItemShare(o.m_nShareKind, o.m_bPartnerShare ? 1 : 0));
    SetText(Cell(kOperator), o.m_strReceiver);
    SetText(Cell(kVia), o.m_strViaRoute);
    SetText(Cell(kConsignFee), FormatMoney(o.m_nConsignFare));
    SetText(Cell(kExtraCharge), FormatMoney(o.m_nAddFare));
    SetText(Cell(kDiscount), FormatMoney(o.m_nDiscount));
    SetText(Cell(kDestDept), o.m_strDestDept);
    SetText(Cell(kDestPerson), o.m_strDestPerson);
    SetText(Cell(kRemark), o.m_strRemark);
    SetText(Cell(kStartCustomer), o.m_strStartName);
    SetText(Cell(kDestCustomer), o.m_strDestName);
    SetText(Cell(kSurcharge), SurchargeText(o.m_nSurchargeKind));
    SetText(Cell(kOutRiderName), o.m_strOutRiderName);
    SetText(Cell(kOutRiderPhone), o.m_strOutRiderPhone);
    SetText(Cell(kOutCarNo), o.m_strOutCarNo);
    static_cast<CReportRecordItemNumber*>(Cell(kUseCount))->SetValue(o.m_nUseCount);
    SetTimeFormats();
}

// First puts every date cell back to a base format and tooltip, then opens those that the state
// calls for. The reset is needed because the cells are reused: an order that goes from state 6
// back to 2 would otherwise still show its dispatch and completion times.
void CRecordHome::SetTimeFormats()
{
    const CObjOrder& o = *m_pOrder;
    const int state = o.m_nState;
    // In state 1 the date and received cells both show the reservation time instead of the time of
    // receipt.
    const QDateTime& shown = state == 1 ? o.m_dtReserve : o.m_dtReceive;
    m_pDateItem->SetValue(shown, QStringLiteral("%m/%d"));
    m_pReceivedItem->SetValue(shown, kHourMinute);
    // The real time is stored even while the dash format hides it, so showing it later takes no
    // more than a change of format.
    m_pReservationItem->SetValue(o.m_dtReserve, kDash);
    m_pDispatchItem->SetValue(o.m_dtBaecha, kDash);
    m_pProgressItem->SetValue(o.m_dtRun, kDash);
    m_pPickupItem->SetValue(o.m_dtPickup, kDash);
    m_pCompletedItem->SetValue(o.m_dtComplete, kDash);
    m_pRegisteredItem->SetValue(o.m_dtRegister, kHourMinute);

    m_pDateItem->SetTooltip(LongTime(o.m_dtReceive));
    m_pRegisteredItem->SetTooltip(LongTime(o.m_dtRegister));
    for (CMessageRecordItemDate* item : {m_pReservationItem, m_pReceivedItem, m_pDispatchItem, m_pProgressItem,
                                         m_pPickupItem, m_pCompletedItem})
        item->SetTooltip(kDash);

    // Outside state 1, a reservation is still shown if the order was registered before its
    // reserved time. Both times must be set before they are compared, as a zero or invalid date
    // says nothing about which came first.
    if (state == 1) {
        m_pReservationItem->SetFormatString(kHourMinute);
        m_pReservationItem->SetTooltip(LongTime(o.m_dtReserve));
    } else if (IsSet(o.m_dtRegister) && IsSet(o.m_dtReserve) && o.m_dtRegister < o.m_dtReserve) {
        // Reserved, then received.
        m_pReservationItem->SetFormatString(kHourMinute);
        m_pReceivedItem->SetFormatString(kHourMinute);
        m_pReservationItem->SetTooltip(LongTime(o.m_dtReserve));
        m_pReceivedItem->SetTooltip(LongTime(o.m_dtReserve));
    } else {
        m_pReceivedItem->SetFormatString(kHourMinute);
        m_pReceivedItem->SetTooltip(LongTime(o.m_dtReceive));
    }
    auto show = [](CMessageRecordItemDate* item, const QDateTime& t) {
        item->SetFormatString(kHourMinute);
        item->SetTooltip(LongTime(t));
    };
    // The steps add up with the state: 3 shows the dispatch time, 4 adds the progress time, 5 the
    // pickup time and 6 the completion time. Outside 3 to 6 these four cells keep their dash.
    if (state >= 3 && state <= 6)
        show(m_pDispatchItem, o.m_dtBaecha);
    if (state >= 4 && state <= 6)
        show(m_pProgressItem, o.m_dtRun);
    // A pickup time that is not later than the receipt keeps its dash, even in state 5 or 6.
    if (state >= 5 && state <= 6 && o.m_dtPickup > o.m_dtReceive)
        show(m_pPickupItem, o.m_dtPickup);
    if (state == 6)
        show(m_pCompletedItem, o.m_dtComplete);
}

// Runs for one cell at a time. The rules go from general to particular and a later one overwrites
// an earlier one, so their order is their priority: the state colour, then the company or express
// tint, then the marks of single columns. A row without an order leaves the metrics as they came.
void CRecordHome::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!m_pOrder || !pDrawArgs || !pDrawArgs->pColumn)
        return;
    const CObjOrder& o = *m_pOrder;
    const int column = pDrawArgs->pColumn->GetItemIndex();
    CPloverApp* app = CPloverApp::Instance();
    // A COLORREF holds blue in its high byte and red in its low one, so 0x0000FF is red and
    // 0xFF0000 is blue.
    auto colour = [](COLORREF c) { return ColorFromColorref(c); };

    // Bold follows the state cell as last filled, while the background below reads the order
    // itself; the two can differ until RefreshCells runs.
    if (m_pStateItem && m_pStateItem->GetState() == CMessageRecordItemState::kStateReceived)
        pItemMetrics->bBold = true;
    // A state outside the colour table keeps the background that the grid passed in.
    if (app && o.m_nState >= 0 && o.m_nState < int(app->m_clrRecord.size()))
        pItemMetrics->clrBackground = app->m_clrRecord[size_t(o.m_nState)];
    // An order of another company tints two cells and leaves the rest in the state colour. It is
    // tested first, so such an order never gets the express tint, which covers the whole row.
    if (!m_bForSharedList) {
        if (o.m_bOtherCompany) {
            if (column == kCompany || column == kState)
                pItemMetrics->clrBackground = colour(0x80FF80);
        } else if (o.m_nExpress) {
            pItemMetrics->clrBackground = colour(0xFFE6C4);
        }
    }
    // Marks the date cell when the rider's company is not among our own, over any express tint. A
    // rider missing from the map changes nothing, as the company is then unknown.
    if (o.m_nRiderID > 0 && column == kDate && m_pDoc) {
        const CObjRider* rider = FindInMap(m_pDoc->m_mapRider, o.m_nRiderID);
        if (rider && !m_pDoc->m_mapOurCompany.count(rider->m_nCompanyID))
            pItemMetrics->clrBackground = colour(0xFFC080);
    }
    if ((o.m_nShareKind == 3 || o.m_nShareKind == 4) && column == kRiderCompany)
        pItemMetrics->clrBackground = colour(0xD7A564);
    if (o.m_nPayKind > 1 && column == kCustomer)
        pItemMetrics->clrForeground = colour(0x0000FF);
    if (o.m_nTripKind == 1 && column == kNumber)
        pItemMetrics->clrBackground = colour(0x00FF00);
    // Both coordinates must be 0 to colour the place; a single 0 does not count. The destination
    // below follows the same rule.
    if (o.m_nStartX == 0 && o.m_nStartY == 0 && column == kStart)
        pItemMetrics->clrForeground = colour(0xFF0000);
    if (o.m_nDestX == 0 && o.m_nDestY == 0 && column == kDest)
        pItemMetrics->clrForeground = colour(0xFF0000);
    // Comes last so that it wins over the other text rules. RefreshCells does not clear the flag,
    // so the mark outlives a change of the order.
    if (m_bShareNoticed && (column == kRider || column == kRiderCompany)) {
        pItemMetrics->clrForeground = colour(0x0000FF);
        pItemMetrics->bBold = true;
    }
}
