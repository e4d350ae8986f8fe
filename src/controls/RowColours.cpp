/*
 * Sets the colours of a cell about to be drawn by writing into its metrics, and builds the date
 * cells with their tooltips. The standard colours are the band rule followed by the text rule,
 * with a fixed light grey as the band. Nothing is stored between calls.
 */
#include "controls/RowColours.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecord.h"

namespace RowColours {

void BandOddRows(const CReportDrawArgs* args, CReportItemMetrics* metrics, const QColor& band)
{
    if (args && metrics && args->nRowIndex % 2 == 1)
        metrics->clrBackground = band;
}

void BandAndMarkUndeliverable(const CReportDrawArgs* args, CReportItemMetrics* metrics, const QColor& band)
{
    if (!args || !metrics)
        return;
    // One rule writes the background and the other the foreground, so a red cell in an odd row
    // keeps its band.
    BandOddRows(args, metrics, band);
    MarkUndeliverable(metrics);
}

void Standard(const CReportDrawArgs* args, CReportItemMetrics* metrics)
{
    BandAndMarkUndeliverable(args, metrics, QColor(245, 245, 245));
}

void MarkUndeliverable(CReportItemMetrics* metrics)
{
    // The match is case-sensitive and finds the word anywhere in a longer text.
    if (metrics && metrics->strText.contains(QStringLiteral("Undeliverable")))
        metrics->clrForeground = QColor(255, 0, 0);
}

int ItemIndex(const CReportDrawArgs* args)
{
    if (!args)
        return -1;
    if (args->pColumn)
        return args->pColumn->GetItemIndex();
    // Without a column, the index comes from looking the item up in its record, which needs both
    // pointers.
    return args->pRecord && args->pItem ? args->pRecord->IndexOf(args->pItem) : -1;
}

} // namespace RowColours

namespace RowCells {

QString LongTime(const QDateTime& t)
{
    return CReportRecordItemDateTime::FormatDateTime(t, QStringLiteral("%Y년%m월%d일 %H시%M분%S초"));
}

CMessageRecordItemDate* ConditionalTime(const QDateTime& t, bool shown)
{
    // The cell is handed t even when it is not shown; just the format and the tooltip turn into a
    // dash.
    auto* cell = new CMessageRecordItemDate(t, shown ? QStringLiteral("%H:%M") : QStringLiteral("-"));
    cell->SetTooltip(shown ? LongTime(t) : QStringLiteral("-"));
    return cell;
}

CMessageRecordItemDate* DayWithTooltip(const QDateTime& shown, const QDateTime& tooltip)
{
    auto* cell = new CMessageRecordItemDate(shown, QStringLiteral("%m/%d"));
    cell->SetTooltip(LongTime(tooltip));
    return cell;
}

} // namespace RowCells
