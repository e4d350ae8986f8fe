/*
 * Builds the rows of rider tracking. Both order classes go through one template, so their rows
 * share the same four cells, and the caller's flag picks the time that the elapsed text counts
 * from. A rider row keeps a pointer to its rider, and Refresh writes the current values into the
 * cells the constructor laid out.
 */
#include "controls/CRecordDetect.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemIndex.h"
#include "controls/CMessageRecordItemRiderDetect.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/RowColours.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "platform/CReportRecordItemText.h"

namespace {

// The elapsed text is worked out once against the clock at construction, so a row shows a newer
// time only when it is built again.
template <class Order>
void AddOrderCells(CReportRecord& row, const Order& o, CMessageRecordItemState* state, const QDateTime& base)
{
    row.AddItem(state);
    row.AddItem(new CReportRecordItemText(o.m_strStartPlace));
    row.AddItem(new CReportRecordItemText(o.m_strDestPlace));
    row.AddItem(new CReportRecordItemText(
        CRecordDetectOrder::ElapsedText(o.m_nState, base, QDateTime::currentDateTime())));
}

} // namespace

// Whole minutes are split into hours and minutes: 5459 seconds give 90 minutes, shown as "01:30".
// An invalid time on either side counts as zero and shows "00:00".
QString CRecordDetectOrder::ElapsedText(int state, const QDateTime& base, const QDateTime& now)
{
    if (state == 6)
        return QStringLiteral("-");
    const qint64 minutes = base.isValid() && now.isValid() ? base.secsTo(now) / 60 : 0;
    return QString::asprintf("%02d:%02d", int(minutes / 60), int(minutes % 60));
}

CRecordDetectOrder::CRecordDetectOrder(const CObjOrder& o, int fromRegister)
    : m_nOrderID(o.m_nOrderID), m_nStartX(o.m_nStartX), m_nStartY(o.m_nStartY), m_pOrder(&o)
{
    AddOrderCells(*this, o, new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0),
                  fromRegister == 1 ? o.m_dtRegister : o.m_dtRun);
}

// m_pOrder stays null for this kind of order, so a reader of the row must test it first.
CRecordDetectOrder::CRecordDetectOrder(const CObjSmplOrder& o, int fromRegister)
    : m_nOrderID(o.m_nOrderID), m_nStartX(o.m_nStartX), m_nStartY(o.m_nStartY)
{
    AddOrderCells(*this, o, new CMessageRecordItemState(o.m_nState, o.m_dtRegister, 0, 0),
                  fromRegister == 1 ? o.m_dtRegister : o.m_dtRun);
}

// A null rider still gives a row of six cells, with id 0. The position flag needs just one
// coordinate above zero and is not taken again by Refresh.
CRecordDetectRiderInfo::CRecordDetectRiderInfo(const CObjRider* rider)
    : m_pRider(rider), m_nRiderID(rider ? rider->m_nRiderID : 0),
      m_bHasPosition(rider && (rider->m_nPosX > 0 || rider->m_nPosY > 0))
{
    AddItem(new CMessageRecordItemIndex());
    // Refresh changes the icon through this pointer, so cell 1 must stay the item added here.
    m_pRiderItem = static_cast<CMessageRecordItemRiderDetect*>(AddItem(new CMessageRecordItemRiderDetect(rider)));
    AddItem(new CReportRecordItemText(rider ? rider->m_strDong : QString()));
    AddItem(new CReportRecordItemText(rider ? rider->m_strOrderText : QString()));
    AddItem(new CMessageRecordItemCNumber(rider ? rider->m_nCount1 : 0));
    AddItem(new CMessageRecordItemCNumber(rider ? rider->m_nOrderCount : 0));
}

void CRecordDetectRiderInfo::Refresh()
{
    if (!m_pRider)
        return;
    m_pRiderItem->SetIconIndex(CMessageRecordItemRiderDetect::TrackingIcon(*m_pRider));
    // Indexes 2 to 5 follow the order of the AddItem calls in the constructor; change both
    // together.
    SetItem(2, new CReportRecordItemText(m_pRider->m_strDong));
    SetItem(3, new CReportRecordItemText(m_pRider->m_strOrderText));
    SetItem(4, new CMessageRecordItemCNumber(m_pRider->m_nCount1));
    SetItem(5, new CMessageRecordItemCNumber(m_pRider->m_nOrderCount));
}

void CRecordDetectRiderInfo::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
