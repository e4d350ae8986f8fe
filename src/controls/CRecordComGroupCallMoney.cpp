/*
 * Builds a company's row with its name and two money texts, and colours the refundable amount when
 * the row is drawn. The pending-refund flag is kept but has no cell.
 */
#include "controls/CRecordComGroupCallMoney.h"

#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

CRecordComGroupCallMoney::CRecordComGroupCallMoney(int companyID, const QString& name, int balance, int refundRequest,
                                                   int refundable)
    : m_nCompanyID(companyID), m_bRefundRequest(refundRequest != 0 ? 1 : 0), m_nBalance(balance),
      m_nRefundable(refundable)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(QStringLiteral("%1 원").arg(FormatMoney(balance))));
    // A refundable amount of 0 gives an empty text, but the cell is still added.
    AddItem(new CReportRecordItemText(refundable != 0 ? QStringLiteral("%1 원").arg(FormatMoney(refundable))
                                                      : QString()));
}

void CRecordComGroupCallMoney::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    // The base class goes first so that its row colours can't replace the blue set below.
    CRecordStriped::GetItemMetrics(pDrawArgs, pItemMetrics);
    if (RowColours::ItemIndex(pDrawArgs) == RefundableItem)
        pItemMetrics->clrForeground = QColor(0, 0, 255);
}
