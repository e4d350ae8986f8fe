/*
 * Builds the two row kinds of the day history report by adding cells in a fixed order, so a cell's
 * position decides the column it appears in. An order row copies its order first and fills its
 * cells from that copy. A log row keeps its rider id and a pointer to its rider cell, so that
 * RefreshState can fill that one cell again later. When the report draws a log row, GetItemMetrics
 * supplies the striping and the warning colour.
 */
#include "orders/past/CRecordDayOrder.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemOrderNum.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemShare.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/CRecordReportOldOlderList.h"
#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"
#include "platform/ColorRef.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
const QString kTime = QStringLiteral("%H:%M");
} // namespace

CRecordDayOrder::CRecordDayOrder(const CObjOrder& order, CPloverDoc* doc, int riderGrade)
    : m_pOrder(std::make_unique<CObjOrder>(order))
{
    // The cells are filled from the row's own copy, the same object that Order() and OrderID()
    // read.
    const CObjOrder& o = *m_pOrder;
    QString riderCompany;
    // Without a document, with company id 0 or with an id not in the map, the name stays empty.
    // The last cell is still added, so the row keeps its 23 cells.
    if (doc && o.m_nRiderCompanyID)
        if (const CObjCompany* c = FindInMap(doc->m_mapAllCompany, o.m_nRiderCompanyID))
            riderCompany = c->m_strName;
    AddItem(new CMessageRecordItemOrderNum(o.m_nOrderID, o.m_nOrderID));
    AddItem(new CMessageRecordItemState(o.m_nState, o.m_dtReceive, o.m_nStateDetail, 0));
    AddItem(new CMessageRecordItemShare(o.m_nShareKind, o.m_bPartnerShare ? 1 : 0));
    AddItem(Text(CRecordReportOldOlderList::RouteText(o)));
    AddItem(new CMessageRecordItemCompany(o.m_nCompanyID, 0));
    AddItem(new CMessageRecordItemRider(o.m_nRiderID, o.m_nRiderCompanyID, o.m_strOutRiderName,
                                        o.m_strOutRiderPhone, o.m_strOutCarNo, 0));
    AddItem(new CMessageRecordItemCNumber(o.m_nTotalFare));
    AddItem(Text(CRecordReportOldOlderList::PaymentText(o)));
    // Grade 2 gives "2등급". A grade outside 1 to 3 gives an empty cell rather than no cell, because
    // leaving it out would shift the later cells one column to the left.
    AddItem(Text(riderGrade >= 1 && riderGrade <= 3 ? QStringLiteral("%1등급").arg(riderGrade) : QString()));
    AddItem(Text(FormatPhone(o.m_strCustomerPhone)));
    AddItem(Text(o.m_strCustomerName));
    AddItem(Text(o.m_strStartPlace + QLatin1Char(' ') + o.m_strStartName));
    AddItem(Text(o.m_strDestPlace + QLatin1Char(' ') + o.m_strDestName));
    AddItem(Text(o.m_strRemark));
    AddItem(Text(o.m_strReceiver));
    AddItem(new CMessageRecordItemDate(o.m_dtRegister, QStringLiteral("%m/%d")));
    AddItem(new CMessageRecordItemDate(o.m_dtReserve, kTime));
    AddItem(new CMessageRecordItemDate(o.m_dtReceive, kTime));
    AddItem(new CMessageRecordItemDate(o.m_dtBaecha, kTime));
    AddItem(new CMessageRecordItemDate(o.m_dtRun, kTime));
    AddItem(new CMessageRecordItemDate(o.m_dtComplete, kTime));
    AddItem(Text(o.m_strDestPlace));
    AddItem(Text(riderCompany));
}

// Defined here because the header only forward-declares CObjOrder, and unique_ptr needs the
// complete type to delete it.
CRecordDayOrder::~CRecordDayOrder() = default;

int CRecordDayOrder::OrderID() const { return m_pOrder->m_nOrderID; }

CRecordDayLog::CRecordDayLog(const QDateTime& time, int state, int riderID, const QString& operatorText,
                             const QString& description)
    : m_nRiderID(riderID)
{
    AddItem(new CMessageRecordItemDate(time, QStringLiteral("%Y-%m-%d %H:%M:%S")));
    AddItem(new CMessageRecordItemState(state, time, 0, 0));
    // The pointer is kept besides being added to the row, because RefreshState writes to this same
    // cell.
    m_pRiderItem = new CMessageRecordItemRider(riderID, 0, QString(), QString(), QString(), 0);
    AddItem(m_pRiderItem);
    AddItem(Text(operatorText));
    AddItem(Text(description));
}

void CRecordDayLog::RefreshState()
{
    // Passes the same values as the constructor did, so the cell changes only through what the
    // rider id now leads to.
    m_pRiderItem->SetRider(m_nRiderID, 0, QString(), QString(), QString(), 0);
}

void CRecordDayLog::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!pDrawArgs)
        return;
    // Rows count from 0, so rows 1, 3, 5 get the grey stripe and row 0 keeps its background.
    if (pDrawArgs->nRowIndex % 2 == 1)
        pItemMetrics->clrBackground = ColorFromColorref(RGB(245, 245, 245));
    // Tests the caption of the cell being drawn, so only the cell holding the word turns red, not
    // the whole row. The match is case-sensitive and independent of the stripe: a cell in row 3
    // can get both colours.
    if (pDrawArgs->pItem && pDrawArgs->pItem->GetCaption(pDrawArgs->pColumn).contains(QLatin1String("Undeliverable")))
        pItemMetrics->clrForeground = ColorFromColorref(RGB(255, 0, 0));
}
