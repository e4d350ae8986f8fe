#pragma once
// The cells of a grid export: what each visible column and each header and
// body row of a report grid turns into, decided without writing anything.
#include <QString>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class CReportColumn;
class CReportModel;
class CReportRow;

// One cell of the exported block.
struct ExcelCell {
    enum Type : unsigned char { Empty, Text, Number, Boolean };
    Type type = Empty;
    int nNumber = 0;   // Number; Boolean: 1 for true
    QString strText;   // Text

    bool operator==(const ExcelCell&) const = default;
};

// The block: row 0 holds the column captions, then the header rows, then the
// body rows; one column per visible grid column in the grid's column order.
struct ExcelExportBlock {
    int nRows = 0;     // header rows + body rows + 1
    int nColumns = 0;  // visible columns
    int nHeaderRows = 0;
    int nBodyRows = 0;
    std::vector<bool> columnIsText;  // per exported column: its item is exported as text
    std::vector<ExcelCell> cells;    // row-major, nRows * nColumns

    const ExcelCell& At(int row, int column) const { return cells[size_t(row) * size_t(nColumns) + size_t(column)]; }
    ExcelCell& At(int row, int column) { return cells[size_t(row) * size_t(nColumns) + size_t(column)]; }
    // Grid rows in the block (the caption row not counted).
    int GridRowCount() const { return nHeaderRows + nBodyRows; }
};

// One item's cell: text items keep their caption (even an empty one); other
// items become the number the caption reads as, TRUE for an empty caption
// with icon 1 or 3, or an empty cell.
ExcelCell MakeExcelCell(const QString& caption, int iconIndex, bool asText);

// Whether an item index is exported as text. An index the flags do not cover
// is exported as text, so that nothing is read as a number by mistake.
bool IsTextItem(std::span<const unsigned char> textFlags, int itemIndex);

// The grid as it currently lists its rows (make it after Populate), read one
// block row at a time: what the block holds, without a copy of every cell.
// Row 0 is the caption row. Valid while the grid is not populated again.
class ExcelExportSource {
public:
    ExcelExportSource(const CReportModel& model, std::span<const unsigned char> textFlags);

    int RowCount() const { return m_nHeaderRows + m_nBodyRows + 1; }
    int ColumnCount() const { return int(m_columns.size()); }
    int HeaderRowCount() const { return m_nHeaderRows; }
    int BodyRowCount() const { return m_nBodyRows; }
    int GridRowCount() const { return m_nHeaderRows + m_nBodyRows; }
    const std::vector<bool>& ColumnIsText() const { return m_columnIsText; }
    // The cells of one block row; `cells` gets ColumnCount() entries.
    void ReadRow(int row, std::vector<ExcelCell>& cells) const;

private:
    std::vector<CReportColumn*> m_columns;
    std::vector<CReportRow*> m_rows; // header rows, then body rows
    std::vector<bool> m_columnIsText;
    int m_nHeaderRows = 0;
    int m_nBodyRows = 0;
};

// Reads the grid as it currently lists its rows (call after Populate).
// A date item gives its caption as text in any column (a date is no
// amount). Group heading rows give their caption in the first column; preview lines
// belong to their record's row and are not exported. A record that lacks the
// item of a column gives an empty cell. progress(done) is called now and then
// with the number of grid rows read so far.
ExcelExportBlock BuildExcelExportBlock(const CReportModel& model, std::span<const unsigned char> textFlags,
                                       const std::function<void(int)>& progress = {});
