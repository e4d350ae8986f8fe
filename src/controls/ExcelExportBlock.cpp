#include "controls/ExcelExportBlock.h"

#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"

namespace {

// Yes/no cells show an empty caption and icon base + 1 for yes.
bool IsYesIcon(int iconIndex) { return iconIndex == 1 || iconIndex == 3; }

void CollectRows(CReportRow* row, std::vector<CReportRow*>& out)
{
    if (row->IsPreviewRow())
        return;
    out.push_back(row);
    for (CReportRow* child : row->children)
        CollectRows(child, out);
}

} // namespace

ExcelCell MakeExcelCell(const QString& caption, int iconIndex, bool asText)
{
    ExcelCell cell;
    if (asText) {
        cell.type = ExcelCell::Text;
        cell.strText = caption;
    } else if (!caption.isEmpty()) {
        cell.type = ExcelCell::Number;
        cell.nNumber = ParseAmount(caption);
    } else if (IsYesIcon(iconIndex)) {
        cell.type = ExcelCell::Boolean;
        cell.nNumber = 1;
    }
    return cell;
}

bool IsTextItem(std::span<const unsigned char> textFlags, int itemIndex)
{
    if (itemIndex < 0 || size_t(itemIndex) >= textFlags.size())
        return true;
    return textFlags[size_t(itemIndex)] != 0;
}

ExcelExportBlock BuildExcelExportBlock(const CReportModel& model, std::span<const unsigned char> textFlags,
                                       const std::function<void(int)>& progress)
{
    ExcelExportBlock block;

    // Visible columns in the grid's column order.
    std::vector<CReportColumn*> columns;
    for (int i = 0; i < model.GetColumnCount(); ++i) {
        CReportColumn* column = model.GetColumn(i);
        if (column && column->IsVisible())
            columns.push_back(column);
    }

    // Header rows (the pinned rows at the top), then the body rows.
    std::vector<CReportRow*> rows;
    const int pinned = model.GetPinnedHeaderRowCount();
    if (columns.empty()) {
        block.nHeaderRows = pinned; // no cells to read; the rows still count
    } else {
        for (int i = 0; i < pinned; ++i)
            if (CReportRow* row = model.RowOf(model.index(i, 0)))
                CollectRows(row, rows);
        block.nHeaderRows = int(rows.size());
    }
    for (int i = 0; i < model.GetRowCount(); ++i) {
        CReportRow* row = model.GetRow(i);
        if (row && !row->IsPreviewRow())
            rows.push_back(row);
    }
    block.nBodyRows = int(rows.size()) - (columns.empty() ? 0 : block.nHeaderRows);

    block.nColumns = int(columns.size());
    block.nRows = block.GridRowCount() + 1;
    block.columnIsText.resize(columns.size());
    block.cells.resize(size_t(block.nRows) * columns.size());

    for (int k = 0; k < block.nColumns; ++k) {
        const bool text = IsTextItem(textFlags, columns[size_t(k)]->GetItemIndex());
        block.columnIsText[size_t(k)] = text;
        ExcelCell& caption = block.At(0, k);
        caption.type = ExcelCell::Text;
        caption.strText = columns[size_t(k)]->GetCaption();
    }

    if (block.nColumns == 0) {
        if (progress)
            progress(block.GridRowCount());
        return block;
    }

    for (size_t r = 0; r < rows.size(); ++r) {
        const CReportRow* row = rows[r];
        const int blockRow = int(r) + 1;
        if (row->IsGroupRow()) {
            ExcelCell& cell = block.At(blockRow, 0);
            cell.type = ExcelCell::Text;
            cell.strText = row->strGroupCaption;
        } else if (const CReportRecord* record = row->GetRecord()) {
            for (int k = 0; k < block.nColumns; ++k) {
                const CReportColumn* column = columns[size_t(k)];
                const CReportRecordItem* item = record->GetItem(column->GetItemIndex());
                if (item)
                    block.At(blockRow, k) = MakeExcelCell(item->GetCaption(column), item->GetIconIndex(),
                                                          block.columnIsText[size_t(k)]);
            }
        }
        if (progress && (r % 4096) == 4095)
            progress(int(r) + 1);
    }
    if (progress)
        progress(int(rows.size()));
    return block;
}
