#include "controls/CExcelExportWriter.h"

#include "controls/ExcelExportBlock.h"

#include <QFile>

#include <algorithm>
#include <vector>

#ifdef HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

// Excel's longest cell text and widest column.
constexpr int kMaxCellChars = 32767;
constexpr int kMaxColumnWidth = 255;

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
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        width += IsWide(c) ? 2 : 1;
    }
    return width;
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

bool CExcelExportWriter::Write(const QString& path, const ExcelExportBlock& block, bool borders,
                               const std::function<void(int)>& progress)
{
    m_nError = 0;
    m_strError.clear();

    // Shared strings, not the constant-memory mode: its inline strings are
    // not read by every spreadsheet reader (ours included).
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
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
    auto fail = [&](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };

    // Formats and widths of the columns, then the values.
    for (int k = 0; k < block.nColumns && !error; ++k) {
        int width = 0;
        for (int r = 0; r < block.nRows; ++r)
            width = std::max(width, CellWidth(block.At(r, k)));
        const double chars = width > 0 ? std::min(kMaxColumnWidth, width + 2) : LXW_DEF_COL_WIDTH;
        lxw_format* format = block.columnIsText[size_t(k)] ? textFormat : plainFormat;
        fail(worksheet_set_column(sheet, lxw_col_t(k), lxw_col_t(k), chars, format));
    }

    QByteArray utf8;
    for (int r = 0; r < block.nRows && !error; ++r) {
        for (int k = 0; k < block.nColumns && !error; ++k) {
            const ExcelCell& cell = block.At(r, k);
            lxw_format* format = block.columnIsText[size_t(k)] ? textFormat : plainFormat;
            switch (cell.type) {
            case ExcelCell::Text: {
                QString text = cell.strText;
                if (text.size() > kMaxCellChars) {
                    text.truncate(kMaxCellChars);
                    if (text.back().isHighSurrogate())
                        text.chop(1);
                }
                utf8 = text.toUtf8();
                // An empty text is written as a blank cell (what Excel keeps too).
                fail(worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(k), utf8.constData(), format));
                break;
            }
            case ExcelCell::Number:
                fail(worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(k), double(cell.nNumber), format));
                break;
            case ExcelCell::Boolean:
                fail(worksheet_write_boolean(sheet, lxw_row_t(r), lxw_col_t(k), cell.nNumber != 0, format));
                break;
            case ExcelCell::Empty:
                if (format)
                    fail(worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(k), format));
                break;
            }
        }
        if (progress && (r % 4096) == 4095)
            progress(r + 1);
    }

    if (error) {
        lxw_workbook_free(workbook);
    } else {
        error = workbook_close(workbook);
        if (progress)
            progress(block.nRows);
    }
    if (error) {
        QFile::remove(path);
        m_nError = int(error);
        m_strError = QString::fromUtf8(lxw_strerror(error));
        return false;
    }
    return true;
}

#else

bool CExcelExportWriter::Write(const QString& path, const ExcelExportBlock&, bool, const std::function<void(int)>&)
{
    m_nError = -1;
    m_strError = QStringLiteral("이 프로그램에는 엑셀 파일 작성 기능이 없습니다.");
    return false;
}

#endif
