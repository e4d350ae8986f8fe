/*
 * Builds one grid row for a shared order and decides how its cells are drawn. The constructor adds
 * the items once, resolving the fare text and the processing centre at that moment. GetItemMetrics
 * runs per cell and applies its rules in sequence, so a later colour replaces an earlier one.
 */
#include "orders/board/CRecordExGongU.h"

#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemHomeIcons.h"
#include "controls/CMessageRecordItemMoveType.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/ColorRef.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

namespace {

// Trucks registered after this use the document's tonnage and body lists.
const QDateTime kTruckListsSince(QDate(2017, 10, 16), QTime(2, 21, 0));
// A shared order still open after this long is drawn in red.
constexpr qint64 kLateSeconds = 120;

} // namespace

CRecordExGongU::CRecordExGongU(const CObjOrder& order, const CPloverDoc* doc) : m_order(order)
{
    const CObjOrder& o = m_order;
    AddItem(new CReportRecordItemText(QStringLiteral("*****")));
    m_pStateItem = new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0);
    // The pointer is kept because GetItemMetrics asks this item for its state to decide on bold
    // text.
    AddItem(m_pStateItem);
    AddItem(new CMessageRecordItemDate(o.m_dtReceive, QStringLiteral("%m/%d %H:%M")));
    AddItem(new CMessageRecordItemStart(o.m_strStartPhone, o.m_strStartPlace, o.m_strStartGuide));
    AddItem(new CMessageRecordItemStart(o.m_strDestPhone, o.m_strDestPlace, o.m_strDestGuide));
    AddItem(new CMessageRecordItemHomeIcons(CMessageRecordItemHomeIcons::kKindPayment, o.m_nPayKind, 0));
    AddItem(new CMessageRecordItemMoveType(o.m_nTripKind));
    // The last argument becomes 1 only for a registration strictly later than the cutoff; the
    // cutoff second itself gives 0.
    AddItem(new CMessageRecordItemCarType(o.m_nCarKind, o.m_nTruckTon, 0, o.m_dtRegister > kTruckListsSince ? 1 : 0));
    AddItem(new CReportRecordItemText(FareText(o)));
    AddItem(new CReportRecordItemText(ProcessingCenter(o, doc)));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, 0, QString(), QString(), QString(), 0));
}

// Share kind 1 shows the bare amount; each other kind, such as 2, puts the mark in front of it.
QString CRecordExGongU::FareText(const CObjOrder& order)
{
    const QString fare = FormatMoney(order.m_nTotalFare);
    return order.m_nShareKind == 1 ? fare : QStringLiteral("ⓖ ") + fare;
}

// Goes from the rider to the rider's company and on to that company's parent, whose name is the
// result. A miss at any step, such as an order without a known rider, gives an empty text.
QString CRecordExGongU::ProcessingCenter(const CObjOrder& order, const CPloverDoc* doc)
{
    if (!doc)
        return QString();
    const CObjRider* rider = FindInMap(doc->m_mapRider, order.m_nRiderID);
    const CObjCompany* company = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;
    const CObjCompany* head = company ? FindInMap(doc->m_mapAllCompany, company->m_nParentCode) : nullptr;
    return head ? head->m_strName : QString();
}

void CRecordExGongU::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!pDrawArgs || !pDrawArgs->pColumn)
        return;
    const CObjOrder& o = m_order;
    const int column = pDrawArgs->pColumn->GetItemIndex();
    if (m_pStateItem && m_pStateItem->GetState() == CMessageRecordItemState::kStateReceived)
        pItemMetrics->bBold = true;
    const CPloverApp* app = CPloverApp::Instance();
    // The state is used as an index into the colour table, so one outside it keeps the background
    // it came with.
    if (app && o.m_nState >= 0 && o.m_nState < int(app->m_clrRecord.size()))
        pItemMetrics->clrBackground = app->m_clrRecord[size_t(o.m_nState)];
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and not blue.
    if (column == kStart)
        pItemMetrics->clrForeground = ColorFromColorref(0x0000FF);
    // Placed after the state colour so that the green replaces it in this one column.
    if (column == kReceived && o.m_nTripKind == 1)
        pItemMetrics->clrBackground = ColorFromColorref(0x00FF00);
    // Measured against the clock at each drawing, so a row turns red without a reload: 120 seconds
    // is not yet late, 121 is. It applies to all columns, and an invalid registration time is left
    // out.
    if (o.m_dtRegister.isValid() && o.m_dtRegister.secsTo(QDateTime::currentDateTime()) > kLateSeconds)
        pItemMetrics->clrForeground = ColorFromColorref(0x0000FF);
}
