/*
 * Shows one number while keeping the order id beside it, and compares group headings as text.
 */
#include "controls/CMessageRecordItemOrderNum.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemOrderNum::CMessageRecordItemOrderNum(int shownNumber, int orderId)
    : CReportRecordItemNumber(shownNumber, QStringLiteral("%0.f")), m_nShownNumber(shownNumber), m_nOrderId(orderId)
{
    SetTooltip(QString::number(orderId));
}

int CMessageRecordItemOrderNum::CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    // A missing item sorts before this one.
    if (!pItem)
        return 1;
    // Text order puts heading "10" before "9", unlike the numeric order of the cells.
    const int r = QString::compare(GetGroupCaption(pColumn), pItem->GetGroupCaption(pColumn), Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void CMessageRecordItemOrderNum::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemNumber::DoPropExchange(pPX);
    // These follow the base's data; storing and loading share this order.
    pPX->Exchange(m_nShownNumber);
    pPX->Exchange(m_nOrderId);
}
