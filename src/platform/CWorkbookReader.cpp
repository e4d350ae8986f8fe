#include "platform/CWorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>

#ifdef HAVE_ORCUS
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <ixion/address.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#endif
#ifdef HAVE_FREEXL
#include <freexl.h>
#endif

namespace {
std::optional<QString> g_driverOverride;

// A sheet larger than this is refused rather than read into memory.
constexpr qint64 kMaxCells = 20'000'000;
} // namespace

CWorkbookReader::Format CWorkbookReader::FormatOf(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray head = f.read(8);
        if (head.startsWith("PK\x03\x04"))
            return Format::Xlsx;
        if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
            return Format::Xls;
        if (head.size() >= 4)
            return Format::Unknown;
    }
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("xlsx"))
        return Format::Xlsx;
    if (ext == QLatin1String("xls"))
        return Format::Xls;
    return Format::Unknown;
}

bool CWorkbookReader::CanRead(Format format)
{
    if (g_driverOverride)
        return !g_driverOverride->isEmpty() && format != Format::Unknown;
    switch (format) {
    case Format::Xlsx:
#ifdef HAVE_ORCUS
        return true;
#else
        return false;
#endif
    case Format::Xls:
#ifdef HAVE_FREEXL
        return true;
#else
        return false;
#endif
    default:
        return false;
    }
}

QString CWorkbookReader::DriverName()
{
    if (g_driverOverride)
        return *g_driverOverride;
    QStringList names;
#ifdef HAVE_ORCUS
    names << QStringLiteral("liborcus");
#endif
#ifdef HAVE_FREEXL
    names << QStringLiteral("FreeXL");
#endif
    return names.join(QStringLiteral("; "));
}

void CWorkbookReader::OverrideDriverName(std::optional<QString> name) { g_driverOverride = std::move(name); }

QString CWorkbookReader::NumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

bool CWorkbookReader::Open(const QString& path)
{
    Close();
    if (!QFileInfo(path).isFile()) {
        m_strError = QStringLiteral("파일을 찾을 수 없습니다: %1").arg(path);
        return false;
    }
    const Format format = FormatOf(path);
    if (format == Format::Unknown) {
        m_strError = QStringLiteral("엑셀 파일이 아닙니다: %1").arg(path);
        return false;
    }
    if (!CanRead(format)) {
        m_strError = QStringLiteral("이 형식의 엑셀 파일을 읽을 수 없습니다: %1").arg(path);
        return false;
    }
    const bool ok = format == Format::Xlsx ? OpenXlsx(path) : OpenXls(path);
    if (!ok) {
        m_sheets.clear();
        if (m_strError.isEmpty())
            m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다: %1").arg(path);
        return false;
    }
    m_bOpen = true;
    return true;
}

void CWorkbookReader::Close()
{
    m_sheets.clear();
    m_strError.clear();
    m_bOpen = false;
}

bool CWorkbookReader::OpenXlsx(const QString& path)
{
#ifdef HAVE_ORCUS
    namespace ss = orcus::spreadsheet;
    try {
        ss::document doc{ss::range_size_t{1048576, 16384}};
        ss::import_factory factory{doc};
        orcus::orcus_xlsx app{&factory};
        app.read_file(std::string(QFile::encodeName(path).constData()));
        const ixion::model_context& cxt = doc.get_model_context();
        for (size_t i = 0; i < doc.get_sheet_count(); ++i) {
            Sheet out;
            const std::string_view name = doc.get_sheet_name(ss::sheet_t(i));
            out.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
            const ss::sheet* sh = doc.get_sheet(ss::sheet_t(i));
            const ixion::abs_range_t range = sh ? sh->get_data_range() : ixion::abs_range_t(ixion::abs_range_t::invalid);
            if (range.valid() && range.last.row >= 0 && range.last.column >= 0) {
                const int lastRow = range.last.row;
                const int lastCol = range.last.column;
                if (qint64(lastRow + 1) * qint64(lastCol + 1) > kMaxCells) {
                    m_strError = QStringLiteral("시트가 너무 큽니다: %1").arg(out.name);
                    return false;
                }
                out.columns = lastCol + 1;
                out.lines.resize(size_t(lastRow + 1));
                for (int r = 0; r <= lastRow; ++r) {
                    std::vector<QString>& line = out.lines[size_t(r)];
                    line.resize(size_t(out.columns));
                    for (int c = 0; c <= lastCol; ++c) {
                        const ixion::abs_address_t at(ixion::sheet_t(i), r, c);
                        switch (cxt.get_celltype(at)) {
                        case ixion::celltype_t::string: {
                            const std::string_view s = cxt.get_string_value(at);
                            line[size_t(c)] = QString::fromUtf8(s.data(), qsizetype(s.size()));
                            if (line[size_t(c)].isNull())
                                line[size_t(c)] = QLatin1String("");
                            break;
                        }
                        case ixion::celltype_t::numeric:
                            line[size_t(c)] = NumberText(cxt.get_numeric_value(at));
                            break;
                        case ixion::celltype_t::boolean:
                            line[size_t(c)] = cxt.get_numeric_value(at) != 0 ? QStringLiteral("1") : QStringLiteral("0");
                            break;
                        case ixion::celltype_t::formula: {
                            // The cached result the file carries.
                            try {
                                const ixion::formula_result res = cxt.get_formula_result(at);
                                if (res.get_type() == ixion::formula_result::result_type::value)
                                    line[size_t(c)] = NumberText(res.get_value());
                                else if (res.get_type() == ixion::formula_result::result_type::string)
                                    line[size_t(c)] = QString::fromStdString(res.get_string());
                            } catch (const std::exception&) {
                            }
                            break;
                        }
                        default:
                            break;
                        }
                    }
                }
            }
            m_sheets.push_back(std::move(out));
        }
        return true;
    } catch (const std::exception& e) {
        m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다: %1").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool CWorkbookReader::OpenXls(const QString& path)
{
#ifdef HAVE_FREEXL
    const void* h = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &h);
    if (rc != FREEXL_OK) {
        if (h)
            freexl_close(h);
        m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다 (FreeXL %1): %2").arg(rc).arg(path);
        return false;
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return false;
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        Sheet out;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            return false;
        out.name = QString::fromUtf8(name ? name : "");
        if (freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK)
            return false;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
            return false;
        if (qint64(rows) * qint64(cols) > kMaxCells) {
            m_strError = QStringLiteral("시트가 너무 큽니다: %1").arg(out.name);
            return false;
        }
        int lastUsed = -1;
        int lastCol = -1;
        out.lines.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<QString>& line = out.lines[r];
            line.resize(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    return false;
                QString& cell = line[c];
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = NumberText(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    if (cell.isNull())
                        cell = QLatin1String("");
                    break;
                default:
                    break;
                }
                if (!cell.isNull()) {
                    lastUsed = int(r);
                    lastCol = qMax(lastCol, int(c));
                }
            }
        }
        out.lines.resize(size_t(lastUsed + 1));
        out.columns = lastCol + 1;
        for (auto& line : out.lines)
            line.resize(size_t(out.columns));
        m_sheets.push_back(std::move(out));
    }
    return true;
#else
    Q_UNUSED(path);
    return false;
#endif
}

const CWorkbookReader::Sheet* CWorkbookReader::SheetAt(int sheet) const
{
    if (sheet < 0 || size_t(sheet) >= m_sheets.size())
        return nullptr;
    return &m_sheets[size_t(sheet)];
}

QStringList CWorkbookReader::SheetNames() const
{
    QStringList out;
    for (const Sheet& s : m_sheets)
        out << s.name;
    return out;
}

QStringList CWorkbookReader::ColumnNames(int sheet) const
{
    QStringList out;
    const Sheet* s = SheetAt(sheet);
    if (!s)
        return out;
    for (int c = 0; c < s->columns; ++c) {
        const QString v = s->lines.empty() ? QString() : s->lines.front()[size_t(c)];
        out << (v.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : v);
    }
    return out;
}

int CWorkbookReader::RowCount(int sheet) const
{
    const Sheet* s = SheetAt(sheet);
    return s && !s->lines.empty() ? int(s->lines.size()) - 1 : 0;
}

QString CWorkbookReader::Value(int sheet, int row, int column) const
{
    const Sheet* s = SheetAt(sheet);
    if (!s || row < 0 || column < 0 || column >= s->columns || size_t(row) + 1 >= s->lines.size())
        return QString();
    return s->lines[size_t(row) + 1][size_t(column)];
}

int CWorkbookReader::SheetIndex(const QString& name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name)
            return int(i);
    return -1;
}

int CWorkbookReader::ColumnIndex(int sheet, const QString& name) const
{
    return int(ColumnNames(sheet).indexOf(name));
}
