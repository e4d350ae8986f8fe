#pragma once
// Writes an export block as a one-sheet .xlsx workbook: text columns formatted
// "@", numbers and TRUE cells typed, column widths fitted to the contents,
// thin borders around every cell when asked. Rows go to the file as they are
// written (the library's constant-memory mode), so a large grid costs little
// memory beyond itself.
#include <QString>

#include <functional>
#include <vector>

struct ExcelCell;
struct ExcelExportBlock;
class ExcelExportSource;

class CExcelExportWriter {
public:
    // Whether this build can write workbooks.
    static bool IsAvailable();

    // Writes the block to path; false with ErrorCode()/ErrorText() set when
    // it cannot, and then no file is left at path. progress(done) gets the
    // number of block rows written now and then.
    bool Write(const QString& path, const ExcelExportBlock& block, bool borders,
               const std::function<void(int)>& progress = {});
    // The same, reading the rows from the grid twice (widths, then values):
    // progress(done) counts 2 * RowCount() steps in all.
    bool Write(const QString& path, const ExcelExportSource& source, bool borders,
               const std::function<void(int)>& progress = {});

    int ErrorCode() const { return m_nError; }
    const QString& ErrorText() const { return m_strError; }

    // Width in characters that fits a cell's text (wide Hangul and CJK
    // characters count twice).
    static int DisplayWidth(const QString& text);

    // Text as a cell keeps it: a literal "_xHHHH_" is written "_x005F_xHHHH_",
    // since readers turn the former into the character HHHH.
    static QString EscapeCellText(const QString& text);

private:
    bool WriteRows(const QString& path, int nRows, int nColumns, const std::vector<bool>& columnIsText,
                   const std::function<const ExcelCell*(int, std::vector<ExcelCell>&)>& readRow,
                   bool borders, const std::function<void(int)>& widthProgress,
                   const std::function<void(int)>& progress);

    int m_nError = 0;
    QString m_strError;
};
