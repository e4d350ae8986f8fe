#pragma once
// Writes an export block as a one-sheet .xlsx workbook: text columns formatted
// "@", numbers and TRUE cells typed, column widths fitted to the contents,
// thin borders around every cell when asked.
#include <QString>

#include <functional>

struct ExcelExportBlock;

class CExcelExportWriter {
public:
    // Whether this build can write workbooks.
    static bool IsAvailable();

    // Writes the block to path; false with ErrorCode()/ErrorText() set when
    // it cannot, and then no file is left at path. progress(done) gets the
    // number of block rows written now and then.
    bool Write(const QString& path, const ExcelExportBlock& block, bool borders,
               const std::function<void(int)>& progress = {});

    int ErrorCode() const { return m_nError; }
    const QString& ErrorText() const { return m_strError; }

    // Width in characters that fits a cell's text (wide Hangul and CJK
    // characters count twice).
    static int DisplayWidth(const QString& text);

private:
    int m_nError = 0;
    QString m_strError;
};
