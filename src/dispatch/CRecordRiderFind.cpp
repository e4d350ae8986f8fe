/*
 * Builds the report rows for orders, for riders with their distance, and for one rider's orders
 * with a total line. The constructors turn the source's values into cells in a fixed column order;
 * GetItemMetrics then styles the row, by state for orders and by banding for the others. The
 * seven-cell rider rows share one helper, and the total row has the same width so that its figures
 * stand under those columns.
 */
#include "dispatch/CRecordRiderFind.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPdaType.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/RowColours.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {

const QColor kBand(245, 245, 245);

// The seven cells of a rider's order. `since` is the time the pickup must
// be later than to count.
void AddRiderOrderCells(CReportRecord& row, CMessageRecordItemState* state, const QDateTime& dispatch,
                        const QDateTime& pickup, const QDateTime& complete, const QDateTime& since, int s,
                        CMessageRecordItemStart* start, CMessageRecordItemStart* dest, int fare)
{
    // The column order matters beyond this function: SetTotal writes to cells 0, 2 and 6 of a row
    // of the same width.
    row.AddItem(state);
    row.AddItem(new CMessageRecordItemDate(dispatch, QStringLiteral("%H:%M")));
    // With since at 10:00 and a pickup at 10:25 the condition holds from state 5 on; in state 4,
    // or with a pickup at 10:00 or before, it fails.
    row.AddItem(RowCells::ConditionalTime(pickup, s >= 5 && pickup > since));
    row.AddItem(RowCells::ConditionalTime(complete, s >= 6));
    row.AddItem(start);
    row.AddItem(dest);
    row.AddItem(new CReportRecordItemText(FormatMoney(fare)));
}

// The seven cells from an order or a rider's order entry (same member names).
template <class Order>
void AddFullOrderCells(CReportRecord& row, const Order& o)
{
    AddRiderOrderCells(row, new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0),
                       o.m_dtBaecha, o.m_dtPickup, o.m_dtComplete, o.m_dtReceive, o.m_nState,
                       new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide),
                       new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide),
                       o.m_nTotalFare);
}

} // namespace

CRecordBaechaOrder::CRecordBaechaOrder(const CObjOrder& o, const CPloverDoc&)
    : m_nOrderID(o.m_nOrderID), m_nState(o.m_nState)
{
    AddItem(RowCells::DayWithTooltip(o.m_dtRegister, o.m_dtRegister));
    AddItem(new CMessageRecordItemCNumber(o.m_nOrderID));
    AddItem(new CMessageRecordItemCompany(o.m_nCompanyID, 0));
    // GetItemMetrics reads the state through this pointer without a null test, so the cell in
    // column 3 must live as long as the row and not be replaced alone.
    m_pStateItem = new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0);
    AddItem(m_pStateItem);
    AddItem(new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide));
    AddItem(new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, 0, QString(), QString(), QString(), 0));
    AddItem(new CMessageRecordItemCNumber(o.m_nTotalFare));
    AddItem(RowCells::ConditionalTime(o.m_dtReserve, o.m_nState == 1));
    AddItem(new CReportRecordItemText(o.m_strReceiver));
}

void CRecordBaechaOrder::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics* pItemMetrics)
{
    if (!pItemMetrics)
        return;
    // Asks the cell, not m_nState, so bold follows what the cell reports at each call, while the
    // colour below goes by the row's own m_nState.
    if (m_pStateItem->GetState() == CMessageRecordItemState::kStateReceived)
        pItemMetrics->bBold = true;
    const CPloverApp* app = CPloverApp::Instance();
    // The state is an index into the colour table. A negative one, one past the table's end or a
    // missing application leaves the background unchanged.
    if (app && m_nState >= 0 && m_nState < int(app->m_clrRecord.size()))
        pItemMetrics->clrBackground = app->m_clrRecord[size_t(m_nState)];
}

CRecordRiderDistance::CRecordRiderDistance(int riderID, int companyID, const QString& companyName,
                                           const QString& name, int riderNo, const QString& phone, int distance,
                                           int state, int handsetKind)
    : m_nRiderID(riderID), m_nCompanyID(companyID), m_nDistance(distance)
{
    AddItem(new CReportRecordItemText(companyName));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemNumber(riderNo));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CMessageRecordItemPdaType(handsetKind));
    // Dividing by 1000.0 keeps the fraction: 2340 becomes 2.34, which the format shows as 2.3.
    // m_nDistance keeps the undivided value.
    AddItem(new CReportRecordItemNumber(distance / 1000.0, QStringLiteral("%.1f")));
    AddItem(new CReportRecordItemNumber(state));
}

void CRecordRiderDistance::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, kBand);
}

CRecordRiderBaecha::CRecordRiderBaecha(const CObjSmplOrder& o) : m_nOrderID(o.m_nOrderID)
{
    // A short order passes its register time where the full orders pass the receive time, so its
    // pickup must be later than the registration to count. Its state detail is given as 0.
    AddRiderOrderCells(*this, new CMessageRecordItemState(o.m_nState, o.m_dtRegister, 0, 0), o.m_dtBaecha,
                       o.m_dtPickup, o.m_dtComplete, o.m_dtRegister, o.m_nState,
                       new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide),
                       new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide),
                       o.m_nTotalFare);
}

CRecordRiderBaecha::CRecordRiderBaecha(const CObjOrder& o) : m_nOrderID(o.m_nOrderID)
{
    AddFullOrderCells(*this, o);
}

CRecordRiderBaecha::CRecordRiderBaecha(const CObjDetectRiderOrder& o) : m_nOrderID(o.m_nOrderID)
{
    AddFullOrderCells(*this, o);
}

// The unnamed int only selects this overload, which makes four cells instead of seven. SetTotal
// does not fit such a row, as it writes to cell 6.
CRecordRiderBaecha::CRecordRiderBaecha(int, const CObjSmplOrder& o) : m_nOrderID(o.m_nOrderID)
{
    AddItem(new CMessageRecordItemState(o.m_nState, o.m_dtRegister, 0, 0));
    AddItem(new CReportRecordItemText(o.m_strStartPlace));
    AddItem(new CReportRecordItemText(o.m_strDestPlace));
    AddItem(new CReportRecordItemText(FormatMoney(o.m_nTotalFare)));
}

CRecordRiderBaecha::CRecordRiderBaecha(int count, int total)
{
    // SetTotal sets cells by index, so all seven are added before it runs.
    for (int i = 0; i < 7; ++i)
        AddItem(new CReportRecordItemText(QString()));
    SetTotal(count, total);
}

void CRecordRiderBaecha::SetTotal(int count, int total)
{
    SetItem(0, new CReportRecordItemText(QStringLiteral("합 계")));
    SetItem(2, new CReportRecordItemText(FormatMoney(count) + QStringLiteral("건")));
    // A total of 0 or less shows a dash. The count sits in the pickup column and the sum in the
    // fare column.
    SetItem(6, new CReportRecordItemText(total > 0 ? FormatMoney(total) : QStringLiteral("-")));
}

void CRecordRiderBaecha::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, kBand);
}
