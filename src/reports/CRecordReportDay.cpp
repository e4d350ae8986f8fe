/*
 * Shows a day, or the total caption when the date is not valid, followed by 28 figures in array
 * order, and tints weekends.
 */
#include "reports/CRecordReportDay.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

CRecordReportDay::CRecordReportDay(const QDateTime& day, const std::array<qint64, 28>& figures) : m_dtDay(day)
{
    if (day.isValid())
        AddItem(new CMessageRecordItemDate(day, QStringLiteral("%Y/%m/%d")));
    else
        AddItem(new CReportRecordItemText(QStringLiteral("합  계")));
    for (qint64 f : figures)
        AddItem(new CMessageRecordItemCNumber64(f));
}

void CRecordReportDay::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    // Both pointers are dereferenced below, so a null one ends here.
    if (!pDrawArgs || !pItemMetrics)
        return;
    const QColor grey(245, 245, 245);
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, grey);
    if (m_dtDay.isValid()) {
        // The tint replaces the band colour; a total row has no weekday and keeps its band.
        if (m_dtDay.date().dayOfWeek() == Qt::Sunday)
            pItemMetrics->clrBackground = QColor(245, 128, 128);
        else if (m_dtDay.date().dayOfWeek() == Qt::Saturday)
            pItemMetrics->clrBackground = QColor(128, 245, 128);
    }
    // Comes last on purpose of order: row 0 ends up grey even on a Sunday.
    if (pDrawArgs->nRowIndex == 0)
        pItemMetrics->clrBackground = grey;
}
