/*
 * Builds and updates the rider pane's rows. One constructor works out the order state and last
 * time from the rider's orders, while the others take the state from the caller; all add the cells
 * in two steps, with the time settled before the second. The row holds the rider's id instead of a
 * pointer, and Refresh looks the rider up in the document each time. The last time lives in the
 * row and is written back to the rider's m_dtTime1, so building or refreshing a row also changes
 * the rider.
 */
#include "controls/CRecordPaneRiderInfo.h"

#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemRiderDetect.h"
#include "controls/DocLookup.h"
#include "controls/RowColours.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

#include <mutex>

namespace {

// The cast is unchecked: pass only a cell that was added as a CReportRecordItemText, not the tick
// or the rider cell.
CReportRecordItemText* TextCell(const CReportRecord& row, int cell)
{
    return static_cast<CReportRecordItemText*>(row.GetItem(cell));
}

} // namespace

// A null rider leaves the row without cells and with key 0, which Refresh recognises by the cell
// count.
CRecordPaneRiderInfo::CRecordPaneRiderInfo(CObjRider* rider)
{
    if (!rider)
        return;
    m_nRiderKey = rider->m_nRiderID;
    AddCells(*rider, rider->m_nOrderState);

    // The current order: the active one (3 to 5) picked up last, the first of
    // equal times; a completion after it moves only the time.
    CPloverDoc* doc = CCellSources::Current().GetDocument();
    // Declared outside the block below so that the lock lasts through the walk over the orders,
    // not just the map lookup.
    std::unique_lock<std::recursive_mutex> guard;
    const CObjRider* holder = rider;
    if (doc) {
        guard = std::unique_lock(doc->m_csSimpleOrder);
        // The active-rider entry's order list is preferred; without a document or an entry, the
        // passed rider's own list is walked.
        if (const CObjRider* active = FindInMap(doc->m_mapActiveRider, m_nRiderKey))
            holder = active;
    }
    const CObjSmplOrder* chosen = nullptr;
    for (const CObjSmplOrder* o : holder->m_listOrder) {
        if (!o)
            continue;
        if (o->m_nState >= 3 && o->m_nState <= 5) {
            // With pickups at 10:00, 10:20 and 10:20 the second order is chosen: it is later than
            // the first, and the third is not later than it. An order without a pickup time cannot
            // replace a chosen one.
            if (chosen && !Earlier(chosen->m_dtPickup, o->m_dtPickup))
                continue;
            chosen = o;
            m_nOrderState = o->m_nState;
            m_dtLast = o->m_dtPickup;
            rider->m_dtTime1 = o->m_dtPickup;
        } else if (o->m_nState == 6 && Earlier(m_dtLast, o->m_dtComplete)) {
            m_dtLast = o->m_dtComplete;
            rider->m_dtTime1 = o->m_dtComplete;
        }
    }
    if (guard.owns_lock())
        guard.unlock();

    // With no time found in the orders, the rider's own last time is used, then, for a rider on
    // duty, m_dtTime2, which ApplyDuty stamps when duty begins.
    if (IsZeroTime(m_dtLast))
        m_dtLast = rider->m_dtTime1;
    if (IsZeroTime(m_dtLast) && rider->m_nOnDuty) {
        m_dtLast = rider->m_dtTime2;
        rider->m_dtTime1 = m_dtLast;
    }
    AddTimeAndPhone(*rider);
}

CRecordPaneRiderInfo::CRecordPaneRiderInfo(int orderState, CObjRider* rider) : CRecordPaneRiderInfo(orderState, 0, rider)
{
}

// Trusts the caller's state and does not walk the orders; the time comes from the rider, with the
// duty start as fallback.
CRecordPaneRiderInfo::CRecordPaneRiderInfo(int orderState, int completed, CObjRider* rider)
    : m_nOrderState(orderState), m_bCompleted(completed)
{
    if (!rider)
        return;
    m_nRiderKey = rider->m_nRiderID;
    m_dtLast = rider->m_dtTime1;
    AddCells(*rider, orderState);
    if (IsZeroTime(m_dtLast) && rider->m_nOnDuty)
        m_dtLast = rider->m_dtTime2;
    AddTimeAndPhone(*rider);
}

// Adds the first six cells; AddTimeAndPhone must follow to add the last two. Refresh addresses
// cells by position, so the order here must agree with the Cell constants.
void CRecordPaneRiderInfo::AddCells(const CObjRider& rider, int progressState)
{
    const bool onDuty = rider.m_nOnDuty != 0;
    AddItem(new CMessageRecordItemBOOL(m_bChecked ? 1 : 0, 7, 2));
    AddItem(new CMessageRecordItemRiderDetect(&rider));
    AddItem(new CReportRecordItemText(rider.m_strRegPlace));
    AddItem(new CReportRecordItemText(PlaceText(rider)));
    AddItem(new CReportRecordItemText(onDuty ? ProgressText(rider.m_strOrderText, progressState)
                                             : QStringLiteral("-")));
    AddItem(new CReportRecordItemText(rider.m_nOrderCount > 0 ? QStringLiteral("진행") : QStringLiteral("대기")));
}

void CRecordPaneRiderInfo::AddTimeAndPhone(CObjRider& rider)
{
    AddItem(new CReportRecordItemText(TimeText(rider.m_nOnDuty != 0)));
    rider.m_dtTime1 = m_dtLast;
    // The PDA's number is shown when there is one, otherwise the rider's other phone.
    AddItem(new CReportRecordItemText(
        FormatPhone(rider.m_strPdaPhone.isEmpty() ? rider.m_strPhone : rider.m_strPdaPhone)));
    TakeColours(rider);
}

// Copies what GetItemMetrics needs, so drawing does not look the rider up.
void CRecordPaneRiderInfo::TakeColours(const CObjRider& rider)
{
    m_nActiveOrders = rider.m_nOrderCount;
    m_bOnDuty = rider.m_nOnDuty != 0;
}

QString CRecordPaneRiderInfo::TimeText(bool onDuty) const
{
    if (IsZeroTime(m_dtLast) || !onDuty)
        return QStringLiteral("-");
    return m_dtLast.toString(QStringLiteral("HH:mm"));
}

// Null without a document, for key 0, or when the pane's map has no such rider.
CObjRider* CRecordPaneRiderInfo::FindRider() const
{
    const CPloverDoc* doc = CCellSources::Current().GetDocument();
    return doc && m_nRiderKey != 0 ? FindInMap(doc->m_mapPaneRider, m_nRiderKey) : nullptr;
}

void CRecordPaneRiderInfo::Refresh()
{
    if (GetItemCount() <= CellPhone)
        return;
    if (auto* check = dynamic_cast<CMessageRecordItemBOOL*>(GetItem(CellCheck)))
        check->SetValue(m_bChecked ? 1 : 0, 7, 2);
    CObjRider* rider = FindRider();
    m_bGone = rider == nullptr;
    if (!rider) {
        // Gone from the cache since the row was built: nothing of it is shown.
        for (int cell : {CellRegPlace, CellProgress, CellBusy, CellTime})
            TextCell(*this, cell)->SetValue(QStringLiteral("-"));
        TextCell(*this, CellPlace)->SetValue(QStringLiteral("(삭제)"));
        m_nActiveOrders = 0;
        m_bOnDuty = false;
        return;
    }
    CObjRider& r = *rider;
    const bool onDuty = r.m_nOnDuty != 0;
    // A state held by the row overrides the rider's; at 0 the rider keeps its own.
    if (m_nOrderState > 0)
        r.m_nOrderState = m_nOrderState;
    r.m_dtTime1 = m_dtLast;
    TextCell(*this, CellRegPlace)->SetValue(r.m_strRegPlace);
    TextCell(*this, CellPlace)->SetValue(PlaceText(r));
    if (r.m_nOrderState > 0)
        TextCell(*this, CellProgress)
            ->SetValue(onDuty ? ProgressText(r.m_strOrderText, r.m_nOrderState) : QStringLiteral("-"));
    TextCell(*this, CellBusy)->SetValue(r.m_nOrderCount > 0 ? QStringLiteral("진행") : QStringLiteral("대기"));
    if (IsZeroTime(m_dtLast))
        m_dtLast = r.m_dtTime1;
    if (IsZeroTime(m_dtLast) && onDuty)
        m_dtLast = r.m_dtTime2;
    // A later duty start replaces an older time: 09:40 with duty from 13:00 shows 13:00.
    if (Earlier(m_dtLast, r.m_dtTime2))
        m_dtLast = r.m_dtTime2;
    TextCell(*this, CellTime)->SetValue(TimeText(onDuty));
    r.m_dtTime1 = m_dtLast;
    TakeColours(r);
}

// A state above zero means on duty. The times restart only on the change from off to on, so a
// repeated report keeps the first start. The fields are set before Refresh, which reads the rider
// again by key.
void CRecordPaneRiderInfo::ApplyDuty(CObjRider& rider, int state, const QString& place, const QDateTime& now)
{
    const bool wasOn = rider.m_nOnDuty != 0;
    rider.m_strDong = place;
    rider.m_strRegPlace = place;
    m_bCompleted = state > 0 ? 1 : 0;
    rider.m_nOnDuty = state > 0 ? 1 : 0;
    if (rider.m_nOnDuty && !wasOn) {
        m_dtLast = now;
        rider.m_dtTime2 = now;
        rider.m_dtTime1 = now;
    }
    if (!place.isEmpty())
        rider.m_dtTime3 = now;
    Refresh();
}

// Later assignments win: states 3 to 5 replace a text colour set by MarkUndeliverable, and the
// on-duty background replaces the one for several orders.
void CRecordPaneRiderInfo::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!pItemMetrics)
        return;
    RowColours::MarkUndeliverable(pItemMetrics);
    switch (m_nOrderState) {
    case 3: pItemMetrics->clrForeground = QColor(0, 0, 255); break;
    case 4: pItemMetrics->clrForeground = QColor(255, 0, 0); break;
    case 5: pItemMetrics->clrForeground = QColor(253, 100, 30); break;
    default: break;
    }
    if (m_nActiveOrders > 1)
        pItemMetrics->clrBackground = QColor(2, 131, 214);
    if (m_bOnDuty)
        pItemMetrics->clrBackground = QColor(207, 226, 245);
}

// States 3 to 5 put a mark before the text and 6 puts one after it; any other state drops the text
// for "-".
QString CRecordPaneRiderInfo::ProgressText(const QString& progress, int state)
{
    switch (state) {
    case 3: return QStringLiteral("(배)%1").arg(progress);
    case 4: return QStringLiteral("(진)%1").arg(progress);
    case 5: return QStringLiteral("(픽)%1").arg(progress);
    case 6: return QStringLiteral("%1(완)").arg(progress);
    default: return QStringLiteral("-");
    }
}

// Off duty hides the place even when one is stored; on duty without a place shows "출근".
QString CRecordPaneRiderInfo::PlaceText(const CObjRider& rider)
{
    if (!rider.m_nOnDuty)
        return QStringLiteral("퇴근");
    return rider.m_strDong.isEmpty() ? QStringLiteral("출근") : rider.m_strDong;
}

// Midnight of 1899-12-30 is the zero of OLE Automation dates, so it counts as unset just like an
// invalid time.
bool CRecordPaneRiderInfo::IsZeroTime(const QDateTime& t)
{
    static const QDate day0(1899, 12, 30);
    return !t.isValid() || (t.date() == day0 && t.time() == QTime(0, 0));
}

// An unset time sorts before every real one, and nothing is earlier than an unset `b`, so two
// unset times give false.
bool CRecordPaneRiderInfo::Earlier(const QDateTime& a, const QDateTime& b)
{
    if (IsZeroTime(b))
        return false;
    return IsZeroTime(a) || a < b;
}
