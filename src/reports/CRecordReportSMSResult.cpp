/*
 * Shows one SMS result as seven text cells, in the order of the list in the constructor. Both
 * times go through TimeText first, so a time that was not reported becomes an empty cell instead
 * of an early date.
 */
#include "reports/CRecordReportSMSResult.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

QString CRecordReportSMSResult::TimeText(const QDateTime& t)
{
    // The zero date reads as the earliest date-time the client keeps.
    if (!t.isValid() || t.date().year() <= 1971)
        return QString();
    // A time in 1971 is already dropped above; 1972-01-01 00:00:00 is the first that is printed.
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

CRecordReportSMSResult::CRecordReportSMSResult(const COfficeService::tagSmsResultRow& r)
{
    for (const QString& text : {TimeText(r.dtSend), r.strSender, r.strReceiver, r.strCarrier, r.strMessage,
                                r.strResult, TimeText(r.dtReceived)})
        AddItem(new CReportRecordItemText(text));
}

void CRecordReportSMSResult::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
