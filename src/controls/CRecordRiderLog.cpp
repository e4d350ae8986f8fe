/*
 * Builds the six cells of one log entry and keeps no members of its own, so the values live on
 * only in the cells.
 */
#include "controls/CRecordRiderLog.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordRiderLog::CRecordRiderLog(const QString& op, const QDateTime& saved, const QString& riderName, int riderNo,
                                 int editFlag, const QString& content)
{
    AddItem(new CReportRecordItemText(op));
    AddItem(new CMessageRecordItemDate(saved, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(new CReportRecordItemText(riderName));
    AddItem(new CReportRecordItemNumber(riderNo));
    // Any edit flag other than 0, negative ones included, reads as a change.
    AddItem(new CReportRecordItemText(editFlag == 0 ? QStringLiteral("신규등록") : QStringLiteral("수정")));
    AddItem(new CReportRecordItemText(content));
}
