#pragma once
// Colour rules shared by the small report rows and the time cells of the
// order rows.
#include <QColor>
#include <QDateTime>

class CMessageRecordItemDate;
class CReportDrawArgs;
class CReportItemMetrics;

namespace RowColours {
// Rows with an odd 0-based index get `band` as background.
void BandOddRows(const CReportDrawArgs* args, CReportItemMetrics* metrics, const QColor& band);
// Odd rows on `band`, and a cell whose text mentions "Undeliverable" in red.
void BandAndMarkUndeliverable(const CReportDrawArgs* args, CReportItemMetrics* metrics, const QColor& band);
// The colours every small row starts from: odd rows on RGB(245, 245, 245),
// "Undeliverable" in red.
void Standard(const CReportDrawArgs* args, CReportItemMetrics* metrics);
// Only the red text of a cell that mentions "Undeliverable".
void MarkUndeliverable(CReportItemMetrics* metrics);
// The item index of the cell being drawn (its column's), -1 when unknown.
int ItemIndex(const CReportDrawArgs* args);
} // namespace RowColours

namespace RowCells {
// The long tooltip of a time: "%Y년%m월%d일 %H시%M분%S초".
QString LongTime(const QDateTime& t);
// A time cell shown as "%H:%M" with the long tooltip when `shown`, else "-".
CMessageRecordItemDate* ConditionalTime(const QDateTime& t, bool shown);
// A date cell "%m/%d" with the long tooltip.
CMessageRecordItemDate* DayWithTooltip(const QDateTime& shown, const QDateTime& tooltip);
} // namespace RowCells
