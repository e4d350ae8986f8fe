/*
 * Turns one order into a grid row by copying its values into cells in the order of the Item enum.
 * Both kinds of row get the same nineteen cells, so the indexes hold for either; they differ in
 * the date shown and in how the dispatch, pickup and completion times are written. Drawing uses
 * the state stored when the row was made, not the order itself.
 */
#include "orders/entry/CRecordToday.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/RowColours.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

namespace {

// 오토 to 트럭 for kinds 0 to 5; the order window's goods kinds 6 to 11 by
// their names; "-" for any other.
QString CarText(const CObjOrder& o)
{
    // Kinds from 6 read the name table from entry 1: kind 6 takes entry 1, kind 11 takes entry 6.
    if (o.m_nCarKind >= 6 && o.m_nCarKind <= 11)
        return ItemKindNames[o.m_nCarKind - 5];
    if (o.m_nCarKind < 0 || o.m_nCarKind > 5)
        return QStringLiteral("-");
    return GetCarTypeName(o.m_nCarKind);
}

CMessageRecordItemDate* FullTime(const QDateTime& t)
{
    return new CMessageRecordItemDate(t, QStringLiteral("%H:%M:%S"));
}

} // namespace

CRecordToday::CRecordToday(const CObjOrder& order, const CPloverDoc*) : CRecordToday(order, Kind::Today) {}

CRecordToday::CRecordToday(const CObjOrder& order, Kind kind) : m_nOrderID(order.m_nOrderID), m_nState(order.m_nState)
{
    SetCells(order, kind);
}

void CRecordToday::SetCells(const CObjOrder& o, Kind kind)
{
    const bool today = kind == Kind::Today;
    const int s = o.m_nState;
    // A today row shows the day of registration, a past row the day of receipt; the second
    // argument is the registration time for both.
    AddItem(RowCells::DayWithTooltip(today ? o.m_dtRegister : o.m_dtReceive, o.m_dtRegister));
    AddItem(new CMessageRecordItemCNumber(o.m_nOrderID));
    AddItem(new CMessageRecordItemCompany(o.m_nCompanyID, 0));
    AddItem(new CMessageRecordItemState(s, o.m_dtReceive, o.m_nStateDetail, 0));
    AddItem(new CReportRecordItemText(o.m_strStartName));
    AddItem(new CReportRecordItemText(o.m_strDestName));
    AddItem(new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide));
    AddItem(new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide));
    AddItem(new CReportRecordItemText(CarText(o)));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, o.m_nRiderCompanyID, o.m_strOutRiderName,
                                        o.m_strOutRiderPhone, o.m_strOutCarNo, 0));
    AddItem(new CMessageRecordItemCNumber(o.m_nTotalFare));
    AddItem(new CMessageRecordItemCNumber(o.m_nCustomerCharge));
    AddItem(RowCells::ConditionalTime(o.m_dtReserve, s == 1));
    if (today) {
        // The conditions follow the order's progress: state 3 meets only the dispatch one, state 5
        // dispatch and pickup, state 6 all three, and state 7 none.
        AddItem(RowCells::ConditionalTime(o.m_dtBaecha, s >= 3 && s <= 6));
        AddItem(RowCells::ConditionalTime(o.m_dtPickup, s == 5 || s == 6));
        AddItem(RowCells::ConditionalTime(o.m_dtComplete, s == 6));
    } else {
        AddItem(FullTime(o.m_dtBaecha));
        AddItem(FullTime(o.m_dtPickup));
        AddItem(FullTime(o.m_dtComplete));
    }
    AddItem(new CReportRecordItemText(o.m_strReceiver));
    AddItem(new CMessageRecordItemPayType(o.m_nPayKind, 1));
    AddItem(new CReportRecordItemText(o.m_strRemark));
}

void CRecordToday::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics* pItemMetrics)
{
    if (!pItemMetrics)
        return;
    if (m_nState == 2)
        pItemMetrics->bBold = true;
    const CPloverApp* app = CPloverApp::Instance();
    // The state must pass the row's own limit and the size of the colour table before it is used
    // as an index. State 8 thus leaves the background alone in a today row, whose limit is 7, but
    // colours a past row, whose limit is 9, if the table has at least nine entries.
    if (app && m_nState >= 0 && m_nState <= m_nLastColouredState && m_nState < int(app->m_clrRecord.size()))
        pItemMetrics->clrBackground = app->m_clrRecord[size_t(m_nState)];
}
