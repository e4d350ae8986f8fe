/*
 * Builds the rows of the money lists in two forms that share one layout of six cells: an entry
 * with its amount and time, and a total. The constructors must keep the same cell count and order,
 * or the sum would leave the amount column.
 */
#include "reports/CRecordSendMoneyList.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordSendMoneyList::CRecordSendMoneyList(int id, const QString& company, const QString& rider,
                                           const QString& riderNo, int amount, const QString& text,
                                           const QDateTime& when)
    : m_nID(id)
{
    AddItem(new CReportRecordItemText(company));
    AddItem(new CReportRecordItemText(rider));
    AddItem(new CReportRecordItemText(riderNo));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CReportRecordItemText(text));
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%Y/%m/%d %H:%M")));
}

CRecordSendMoneyList::CRecordSendMoneyList(int sum)
{
    // The empty cells keep the sum in the fourth place, under the amounts. m_nID keeps its default
    // of 0, so the total carries no request ID.
    AddItem(new CReportRecordItemText(QStringLiteral("합  계")));
    AddItem(new CReportRecordItemText(QString()));
    AddItem(new CReportRecordItemText(QString()));
    AddItem(new CMessageRecordItemCNumber(sum));
    AddItem(new CReportRecordItemText(QString()));
    AddItem(new CReportRecordItemText(QString()));
}

void CRecordSendMoneyList::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
