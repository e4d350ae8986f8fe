#include "controls/ReportColumnFit.h"

#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {
// Room for the cell's margins and the grid lines; a heading also holds the
// sort arrow.
constexpr int kCellMargin = 14;
constexpr int kHeadingMargin = 22;
constexpr int kIconWidth = 20;
// A long remark or address stays cut rather than widening its column
// beyond a screen's width.
constexpr int kMaxWidth = 640;
} // namespace

int CellTextWidth(const CReportControl* grid, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Total rows may be drawn bold: measure as bold so that they fit too.
    QFont font = grid->GetView()->font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text) + kCellMargin;
}

int HeadingTextWidth(const CReportControl* grid, const QString& text)
{
    return QFontMetrics(grid->GetView()->header()->font()).horizontalAdvance(text) + kHeadingMargin;
}

int PhoneColumnWidth(const CReportControl* grid, int width)
{
    return std::max(width, CellTextWidth(grid, QStringLiteral("010-0000-0000")));
}

bool FitColumnsToContent(CReportControl* grid, int maxRows)
{
    // What the grid measures itself (the texts as drawn, icons, checks),
    // then the totals rows' room for bold figures.
    bool changed = grid->FitColumnsToContent(maxRows);
    CReportModel* model = grid->GetModel();
    std::vector<const CReportRecord*> records;
    for (int i = 0; i < model->GetHeaderRecordCount(); ++i)
        records.push_back(model->GetHeaderRecord(i));
    for (int i = 0; i < model->GetFooterRecordCount(); ++i)
        records.push_back(model->GetFooterRecord(i));
    const int count = model->GetRecordCount();
    const int first = std::min(count, std::max(0, maxRows));
    for (int i = 0; i < first; ++i)
        records.push_back(model->GetRecord(i));
    for (int i = std::max(first, count - 3); i < count; ++i)
        records.push_back(model->GetRecord(i));

    bool widened = false;
    for (int c = 0; c < model->GetColumnCount(); ++c) {
        CReportColumn* column = model->GetColumn(c);
        int need = HeadingTextWidth(grid, column->GetCaption());
        for (const CReportRecord* r : records) {
            const CReportRecordItem* item = r ? r->GetItem(column->GetItemIndex()) : nullptr;
            if (!item)
                continue;
            int width = CellTextWidth(grid, item->GetCaption(column));
            if (item->GetIconIndex() >= 0)
                width += kIconWidth;
            need = std::max(need, width);
        }
        need = std::min(need, kMaxWidth);
        if (column->GetWidth() < need && !column->IsSizedByUser()) {
            column->SetWidth(need);
            widened = true;
        }
    }
    if (!widened)
        return changed;
    QHeaderView* header = grid->GetView()->header();
    const auto& visible = model->GetVisibleColumns();
    for (int c = 0; c < int(visible.size()) && c < header->count(); ++c)
        if (header->sectionResizeMode(c) == QHeaderView::Interactive) {
            const bool byUser = visible[size_t(c)]->IsSizedByUser();
            header->resizeSection(c, visible[size_t(c)]->GetWidth());
            visible[size_t(c)]->SetSizedByUser(byUser); // the fit is no sizing by hand
        }
    return true;
}
