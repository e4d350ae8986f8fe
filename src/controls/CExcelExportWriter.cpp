/*
 * Turns rows of typed cells into a workbook through libxlsxwriter, or refuses with an error text
 * when built without it. Both Write overloads wrap their input in a row reader and hand it to
 * WriteRows, which reads all rows once to measure the columns and again to write the values. The
 * first library error stops the work and ends up in m_nError and m_strError, which WriteRows
 * resets at its start.
 */
#include "controls/CExcelExportWriter.h"

#include "controls/ExcelExportBlock.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#ifdef HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

// Excel's longest cell text and widest column.
constexpr int kMaxCellChars = 32767;
constexpr int kMaxColumnWidth = 255;

// Takes a whole code point, since the last range lies beyond 16 bits. The range from 0xFF00 stops
// at 0xFF60 because the half-width forms begin right after it.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int CellWidth(const ExcelCell& cell)
{
    switch (cell.type) {
    case ExcelCell::Text:
        return CExcelExportWriter::DisplayWidth(cell.strText);
    case ExcelCell::Number: {
        // Starts with one digit, plus one place for a minus sign: -123 starts at 2 and is divided
        // twice, giving 4. Widening to 64 bits before qAbs keeps the lowest 32-bit value from
        // overflowing.
        int digits = cell.nNumber < 0 ? 2 : 1;
        for (qint64 v = qAbs(qint64(cell.nNumber)); v >= 10; v /= 10)
            ++digits;
        return digits;
    }
    case ExcelCell::Boolean:
        return 4; // TRUE
    case ExcelCell::Empty:
        break;
    }
    return 0;
}

} // namespace

int CExcelExportWriter::DisplayWidth(const QString& text)
{
    int width = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        // A surrogate pair is joined into one code point and its second half skipped, so it is
        // measured once; a lone half counts 1.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        width += IsWide(c) ? 2 : 1;
    }
    return width;
}

// The lookahead leaves the rest of the escape unconsumed, so its closing "_" can open the next
// one: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
QString CExcelExportWriter::EscapeCellText(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Every "_" that starts an escape, overlapping ones included.
    static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    out.replace(escape, QStringLiteral("_x005F_"));
    return out;
}

bool CExcelExportWriter::IsAvailable()
{
#ifdef HAVE_XLSXWRITER
    return true;
#else
    return false;
#endif
}

#ifdef HAVE_XLSXWRITER

namespace {

// A cell's text as written: escaped, and cut to the longest start of the
// text whose escaped form Excel (and the library) takes.
QString CellText(const QString& text)
{
    QString out = CExcelExportWriter::EscapeCellText(text.left(kMaxCellChars));
    if (out.size() > kMaxCellChars) {
        // The escaped length only grows with the length of the start taken.
        qsizetype fits = 0, tooLong = std::min<qsizetype>(text.size(), kMaxCellChars);
        // Binary search for the cut: a start of `fits` characters is known to fit once escaped,
        // one of `tooLong` is known not to. When the two are neighbours, `fits` is the longest
        // start that can be kept. Cutting the escaped text instead could leave half an escape at
        // its end.
        while (tooLong - fits > 1) {
            const qsizetype mid = (fits + tooLong) / 2;
            if (CExcelExportWriter::EscapeCellText(text.left(mid)).size() <= kMaxCellChars)
                fits = mid;
            else
                tooLong = mid;
        }
        out = CExcelExportWriter::EscapeCellText(text.left(fits));
    }
    // A cut may fall inside a surrogate pair, and half a pair has no valid UTF-8 form.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

} // namespace

// readRow(r, buffer) gives row r's cells (nColumns of them), in the buffer or
// elsewhere. Rows are asked for in order, twice.
bool CExcelExportWriter::WriteRows(const QString& path, int nRows, int nColumns, const std::vector<bool>& columnIsText,
                                   const std::function<const ExcelCell*(int, std::vector<ExcelCell>&)>& readRow, bool borders, const std::function<void(int)>& widthProgress,
                                   const std::function<void(int)>& progress)
{
    m_nError = 0;
    m_strError.clear();

    // Rows go straight to the file: inline strings, no shared-string table.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, nullptr) : nullptr;
    if (!sheet) {
        if (workbook)
            lxw_workbook_free(workbook);
        m_nError = LXW_ERROR_MEMORY_MALLOC_FAILED;
        m_strError = QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        return false;
    }

    lxw_format* textFormat = workbook_add_format(workbook);
    format_set_num_format(textFormat, "@");
    lxw_format* plainFormat = nullptr;
    if (borders) {
        format_set_border(textFormat, LXW_BORDER_THIN);
        plainFormat = workbook_add_format(workbook);
        format_set_border(plainFormat, LXW_BORDER_THIN);
    }

    lxw_error error = LXW_NO_ERROR;
    // Keeps the first error only; the loops below test it and stop.
    auto fail = [&](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };

    // Widths of the columns from every row, then the formats and the values.
    std::vector<ExcelCell> buffer;
    std::vector<int> widths(size_t(nColumns), 0);
    for (int r = 0; r < nRows && nColumns > 0; ++r) {
        // The pointer may lead into the shared buffer, so it holds only until the next readRow.
        // With no columns the loop is skipped and readRow is never called.
        const ExcelCell* cells = readRow(r, buffer);
        for (int k = 0; k < nColumns; ++k)
            widths[size_t(k)] = std::max(widths[size_t(k)], CellWidth(cells[k]));
        if (widthProgress && (r % 4096) == 4095)
            widthProgress(r + 1);
    }
    if (widthProgress)
        widthProgress(nRows);
    for (int k = 0; k < nColumns && !error; ++k) {
        const int width = widths[size_t(k)];
        // Two characters of padding, capped at Excel's limit: a width of 4 gives 6, and 300 gives
        // 255. A column with nothing to measure keeps the default width.
        const double chars = width > 0 ? std::min(kMaxColumnWidth, width + 2) : LXW_DEF_COL_WIDTH;
        lxw_format* format = columnIsText[size_t(k)] ? textFormat : plainFormat;
        fail(worksheet_set_column(sheet, lxw_col_t(k), lxw_col_t(k), chars, format));
    }

    QByteArray utf8;
    for (int r = 0; r < nRows && nColumns > 0 && !error; ++r) {
        // Constant-memory mode flushes a row once a later one begins, so rows must be written in
        // ascending order.
        const ExcelCell* cells = readRow(r, buffer);
        for (int k = 0; k < nColumns && !error; ++k) {
            const ExcelCell& cell = cells[k];
            // A text in a column of numbers (a date) is kept as text too, so
            // that no program reads it as a date or a number of its own.
            lxw_format* format = columnIsText[size_t(k)] || cell.type == ExcelCell::Text ? textFormat : plainFormat;
            switch (cell.type) {
            case ExcelCell::Text:
                utf8 = CellText(cell.strText).toUtf8();
                // An empty text is written as a blank cell (what Excel keeps too).
                fail(worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(k), utf8.constData(), format));
                break;
            case ExcelCell::Number:
                fail(worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(k), double(cell.nNumber), format));
                break;
            case ExcelCell::Boolean:
                fail(worksheet_write_boolean(sheet, lxw_row_t(r), lxw_col_t(k), cell.nNumber != 0, format));
                break;
            case ExcelCell::Empty:
                // An empty cell is written only to carry a format, such as its border; a plain
                // column without borders has a null format and the cell is left out.
                if (format)
                    fail(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(k), format));
                break;
            }
        }
        if (progress && (r % 4096) == 4095)
            progress(r + 1);
    }

    if (error) {
        // workbook_close writes the file and frees the workbook even when it fails, so
        // lxw_workbook_free belongs only to the branch that skips it.
        lxw_workbook_free(workbook);
    } else {
        error = workbook_close(workbook);
        if (progress)
            progress(nRows);
    }
    if (error) {
        QFile::remove(path);
        m_nError = int(error);
        m_strError = QString::fromUtf8(lxw_strerror(error));
        return false;
    }
    return true;
}

bool CExcelExportWriter::Write(const QString& path, const ExcelExportBlock& block, bool borders,
                               const std::function<void(int)>& progress)
{
    // WriteRows steps from the first cell through the whole row, so this relies on a block row's
    // cells lying side by side. The width pass gets no callback; progress counts the value pass
    // alone.
    return WriteRows(
        path, block.nRows, block.nColumns, block.columnIsText,
        [&block](int row, std::vector<ExcelCell>&) { return &block.At(row, 0); }, borders, {}, progress);
}

bool CExcelExportWriter::Write(const QString& path, const ExcelExportSource& source, bool borders,
                               const std::function<void(int)>& progress)
{
    const int rows = source.RowCount();
    // The value pass continues the count where the width pass ended: 5000 rows report 4096, 5000,
    // 9096 and 10000. The row count is taken once, so both passes cover the same number of rows.
    return WriteRows(
        path, rows, source.ColumnCount(), source.ColumnIsText(),
        [&source](int row, std::vector<ExcelCell>& buffer) {
            source.ReadRow(row, buffer);
            return buffer.data();
        },
        borders, [&](int done) { if (progress) progress(done); },
        [&](int done) { if (progress) progress(rows + done); });
}

#else

// Without the library nothing is touched at the path; only the error code and text are set.
bool CExcelExportWriter::Write(const QString&, const ExcelExportBlock&, bool, const std::function<void(int)>&)
{
    m_nError = -1;
    m_strError = QStringLiteral("이 프로그램에는 엑셀 파일 작성 기능이 없습니다.");
    return false;
}

bool CExcelExportWriter::Write(const QString&, const ExcelExportSource&, bool, const std::function<void(int)>&)
{
    m_nError = -1;
    m_strError = QStringLiteral("이 프로그램에는 엑셀 파일 작성 기능이 없습니다.");
    return false;
}

#endif
