/*
 * Shows one sent message as six cells, in the order ID, send time, callback, recipient, result and
 * text. The ID is kept twice, as a displayed number cell and in m_nSmsID, where code can read it
 * without going through the cell.
 */
#include "reports/CRecordSmsSendList.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordSmsSendList::CRecordSmsSendList(int smsID, const QDateTime& sent, const QString& callback,
                                       const QString& phone, const QString& result, const QString& message)
    : m_nSmsID(smsID)
{
    AddItem(new CMessageRecordItemCNumber(smsID));
    AddItem(new CMessageRecordItemDate(sent, QStringLiteral("%m월%d일 %H시%M분")));
    AddItem(new CReportRecordItemText(callback));
    AddItem(new CReportRecordItemText(phone));
    AddItem(new CReportRecordItemText(result));
    AddItem(new CReportRecordItemText(message));
}

void CRecordSmsSendList::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
