/*
 * Turns a report grid into typed cells. ExcelExportSource lists the visible columns and the rows
 * once, when it is made; ReadRow then builds a single row on demand, row 0 from the captions and
 * row r from list entry r - 1. BuildExcelExportBlock runs through the rows and moves them into one
 * row-major block. The source holds plain pointers into the grid, so it must not outlive the
 * columns and rows it listed.
 */
#include "controls/ExcelExportBlock.h"

#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRecordItemDateTime.h"
#include "platform/CReportRow.h"

namespace {

// Yes/no cells show an empty caption and icon base + 1 for yes.
bool IsYesIcon(int iconIndex) { return iconIndex == 1 || iconIndex == 3; }

// Lists a parent before its children, at any depth; a preview row is dropped together with
// whatever is below it.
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
        // A caption takes precedence over the icon, which is looked at only when the caption is
        // empty.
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
    // With five flags, items 0 to 4 follow their flag, while items 5 and -1 count as text.
    if (itemIndex < 0 || size_t(itemIndex) >= textFlags.size())
        return true;
    return textFlags[size_t(itemIndex)] != 0;
}

ExcelExportSource::ExcelExportSource(const CReportModel& model, std::span<const unsigned char> textFlags)
{
    // Visible columns in the grid's column order.
    for (int i = 0; i < model.GetColumnCount(); ++i) {
        CReportColumn* column = model.GetColumn(i);
        if (column && column->IsVisible())
            m_columns.push_back(column);
    }

    // Header rows (the pinned rows at the top), then the body rows.
    const int pinned = model.GetPinnedHeaderRowCount();
    if (m_columns.empty()) {
        m_nHeaderRows = pinned; // no cells to read; the rows still count
    } else {
        for (int i = 0; i < pinned; ++i)
            if (CReportRow* row = model.RowOf(model.index(i, 0)))
                CollectRows(row, m_rows);
        // Counts the rows collected, children included, so it can exceed the pinned count.
        m_nHeaderRows = int(m_rows.size());
    }
    m_rows.reserve(m_rows.size() + size_t(model.GetRowCount()));
    for (int i = 0; i < model.GetRowCount(); ++i) {
        CReportRow* row = model.GetRow(i);
        if (row && !row->IsPreviewRow())
            m_rows.push_back(row);
    }
    // Without columns m_rows holds body rows only, so nothing is subtracted. With columns, 2
    // header and 10 body rows make 12 entries, and 12 - 2 = 10.
    m_nBodyRows = int(m_rows.size()) - (m_columns.empty() ? 0 : m_nHeaderRows);

    // Flags are looked up by item index, not by position, so a column keeps its flag wherever it
    // stands in the grid.
    m_columnIsText.resize(m_columns.size());
    for (size_t k = 0; k < m_columns.size(); ++k)
        m_columnIsText[k] = IsTextItem(textFlags, m_columns[k]->GetItemIndex());
}

void ExcelExportSource::ReadRow(int row, std::vector<ExcelCell>& cells) const
{
    // Clears what the previous row left in the buffer; cells not set below stay Empty.
    cells.assign(m_columns.size(), ExcelCell{});
    if (row == 0) {
        for (size_t k = 0; k < m_columns.size(); ++k) {
            cells[k].type = ExcelCell::Text;
            cells[k].strText = m_columns[k]->GetCaption();
        }
        return;
    }
    // The upper bound is inclusive because the caption row shifts the numbering: with 12 grid
    // rows, row 12 reads m_rows[11].
    if (m_columns.empty() || row < 0 || size_t(row) > m_rows.size())
        return;
    const CReportRow* gridRow = m_rows[size_t(row) - 1];
    if (gridRow->IsGroupRow()) {
        // Index 0 exists, since a source without columns has already returned.
        cells[0].type = ExcelCell::Text;
        cells[0].strText = gridRow->strGroupCaption;
    } else if (const CReportRecord* record = gridRow->GetRecord()) {
        for (size_t k = 0; k < m_columns.size(); ++k) {
            const CReportColumn* column = m_columns[k];
            const CReportRecordItem* item = record->GetItem(column->GetItemIndex());
            if (!item)
                continue;
            // A date is no amount: it goes as the text the grid shows, in
            // the grid's Korean format, whatever the column's flag says.
            const bool date = dynamic_cast<const CReportRecordItemDateTime*>(item) != nullptr;
            cells[k] = MakeExcelCell(item->GetCaption(column), item->GetIconIndex(), m_columnIsText[k] || date);
        }
    }
}

ExcelExportBlock BuildExcelExportBlock(const CReportModel& model, std::span<const unsigned char> textFlags,
                                       const std::function<void(int)>& progress)
{
    const ExcelExportSource source(model, textFlags);
    ExcelExportBlock block;
    block.nHeaderRows = source.HeaderRowCount();
    block.nBodyRows = source.BodyRowCount();
    block.nColumns = source.ColumnCount();
    block.nRows = source.RowCount();
    block.columnIsText = source.ColumnIsText();
    // Both factors are widened before multiplying, so a large grid does not overflow int.
    block.cells.resize(size_t(block.nRows) * size_t(block.nColumns));

    std::vector<ExcelCell> line;
    source.ReadRow(0, line);
    std::move(line.begin(), line.end(), block.cells.begin());
    // There are no cells to fill, but the row count is still reported as done.
    if (block.nColumns == 0) {
        if (progress)
            progress(block.GridRowCount());
        return block;
    }
    for (int r = 1; r < block.nRows; ++r) {
        source.ReadRow(r, line);
        // Row r starts at cell r * nColumns: with 5 columns, row 3 begins at cell 15.
        std::move(line.begin(), line.end(), block.cells.begin() + qsizetype(r) * block.nColumns);
        // 10000 grid rows report 4096 and 8192 here, and the call after the loop reports 10000.
        // With exactly 4096 rows that number is reported twice.
        if (progress && (r % 4096) == 0)
            progress(r);
    }
    if (progress)
        progress(block.GridRowCount());
    return block;
}
