/*
 * Builds a report row of one day's figures: a first text cell with the date or, for day 0, the
 * total caption, then the eight figures in array order. Drawing only bands the rows in light grey.
 */
#include "reports/CRecordReportGroup.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordReportGroup::CRecordReportGroup(int day, const std::array<qint64, 8>& figures) : m_nDay(day)
{
    // Splits yyyymmdd by division: 20240305 gives 2024, then 202403 % 100 = 3 padded to "03", then
    // 5 padded to "05", so "2024/03/05".
    const QString first = day == 0 ? QStringLiteral("합계")
                                    : QStringLiteral("%1/%2/%3")
                                          .arg(day / 10000)
                                          .arg((day / 100) % 100, 2, 10, QLatin1Char('0'))
                                          .arg(day % 100, 2, 10, QLatin1Char('0'));
    AddItem(new CReportRecordItemText(first));
    for (qint64 f : figures)
        AddItem(new CMessageRecordItemCNumber64(f));
}

void CRecordReportGroup::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
