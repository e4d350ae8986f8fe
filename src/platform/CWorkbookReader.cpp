/*
 * Reads .xlsx and .xls workbooks into sheets of text cells held in memory, where a null text means
 * no usable value and an empty one means an empty text. Open picks the format, mainly from the
 * first bytes, and OpenXlsx or OpenXls fills m_sheets; the lookups at the end work on that copy
 * alone. An .xlsx passes through PrepareXlsx, which repacks it if needed, before liborcus reads
 * it. An .xls is read by FreeXL, while code here walks the compound file and its records for
 * formula results and empty texts. A sheet's first line supplies its column names.
 */
#include "platform/CWorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <exception>

#ifdef HAVE_ORCUS
#include <orcus/orcus_xlsx.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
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
// Shared by all readers in the process. Unset, the built-in libraries decide what can be read; set
// to an empty name, no format can be read; set to another name, both known formats count as
// readable.
std::optional<QString> g_driverOverride;

// A sheet larger than this is refused rather than read into memory.
constexpr qint64 kMaxCells = 20'000'000;

// A1-style name of a cell.
[[maybe_unused]] QString CellName(int row, int column)
{
    // Letters are found from the last to the first in a base 26 without a zero, hence the c - 1.
    // Row 0, column 27 starts with c = 28: 27 % 26 = 1 gives "B", then c = 1 gives "A", so the
    // name is "AB1".
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// Cell text of an .xlsx: "_xHHHH_" stands for the character HHHH (how
// control characters are kept, and "_x005F_" for a literal "_").
[[maybe_unused]] QString DecodeXlsxText(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    out.reserve(text.size());
    // End of the text already copied. Matching goes on after each escape and never looks again at
    // what was decoded, so "_x005F_x000D_" becomes the literal "_x000D_": its first seven
    // characters give "_" and the rest has no leading underscore left to match.
    qsizetype done = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(done, m.capturedStart(0) - done);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        done = m.capturedEnd(0);
    }
    out += QStringView(text).mid(done);
    return out;
}

#ifdef HAVE_ORCUS

// ---- the .xlsx package -------------------------------------------------------------
// liborcus reads what Excel writes. Other writers name their parts by absolute
// paths or keep strings inline in the cells, which it passes over without a
// word; the package is put into the form it reads before it sees it.

quint32 Crc32(const QByteArray& data)
{
    // The table for one byte at a time is built on the first call and kept. The checksum is the
    // one zip entries carry; for empty data no step runs and the two inversions cancel out to 0.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// One file of the package, unpacked. Its name is the full path inside the archive without a
// leading slash, the same form ResolvePart returns, so that the two can be compared directly.
struct Part {
    QByteArray name;
    QByteArray data;
};

// Zip fields are little-endian, low byte first: 0x0800 is written as 00 08. Higher bits of v are
// dropped, so a caller must pass a value that fits.
void Put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The parts as a zip archive of stored (uncompressed) entries; empty when
// the archive would need zip64.
QByteArray StoredZip(const std::vector<Part>& parts)
{
    QByteArray out, directory;
    for (const Part& p : parts) {
        // Where this entry's local header starts. The directory entry written below repeats the
        // checksum and sizes and points back here, so it must be taken before anything is appended
        // for the part.
        const qint64 offset = out.size();
        // Offsets and sizes are stored in 32 bits. The 64 leaves room for the 30-byte local
        // header, and stopping a little short of the limit keeps the directory's own offset within
        // range as well.
        if (offset + p.data.size() + p.name.size() + 64 > 0xFFFFFFF0LL)
            return QByteArray();
        const quint32 crc = Crc32(p.data);
        Put32(out, 0x04034B50);
        Put16(out, 20);
        Put16(out, 0x0800); // UTF-8 names
        Put16(out, 0);      // stored
        Put16(out, 0);
        Put16(out, 0x21); // 1980-01-01
        Put32(out, crc);
        Put32(out, quint32(p.data.size()));
        Put32(out, quint32(p.data.size()));
        Put16(out, quint32(p.name.size()));
        Put16(out, 0);
        out += p.name;
        out += p.data;

        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0x0800);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, quint32(p.data.size()));
        Put32(directory, quint32(p.data.size()));
        Put16(directory, quint32(p.name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, quint32(offset));
        directory += p.name;
    }
    // The directory follows the last entry, and the closing record gives its size and this
    // position. Readers find the entries from that record at the end, so both numbers must match
    // what was written.
    const qint64 at = out.size();
    out += directory;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, quint32(parts.size()));
    Put16(out, quint32(parts.size()));
    Put32(out, quint32(directory.size()));
    Put32(out, quint32(at));
    Put16(out, 0);
    return out;
}

QByteArray XmlUnescape(QByteArray s)
{
    if (!s.contains('&'))
        return s;
    // The ampersand has to come last. "&amp;lt;" stands for the text "&lt;"; replacing "&amp;"
    // first would create a new "&lt;" and turn it into "<".
    s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    return s.replace("&amp;", "&");
}

// Value of an attribute in an element's start tag; null when it has none.
QByteArray AttributeOf(const QByteArray& tag, const char* name)
{
    // The blank required before the name and the "=" required after it keep "Target" from matching
    // in "TargetMode" or at the end of a longer name. Either kind of quote is accepted, each with
    // its own capture group.
    const QRegularExpression re(QStringLiteral("\\s%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(tag));
    if (!m.hasMatch())
        return QByteArray();
    // An empty double-quoted value has length 0 but still a start position, which tells it from a
    // value matched by the single-quoted group.
    const QString v = m.capturedLength(1) || m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
    return XmlUnescape(v.toUtf8());
}

// Folder of a part ("xl" for "xl/workbook.xml", "" for a part at the top).
QByteArray FolderOf(const QByteArray& part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return slash < 0 ? QByteArray() : part.left(slash);
}

// A target relative to a folder, as a part name ("xl/worksheets/sheet1.xml").
QByteArray ResolvePart(const QByteArray& folder, const QByteArray& target)
{
    // The path is built piece by piece. Folder "xl" with "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", and with "../a.xml" gives "a.xml". A leading slash makes the
    // folder count for nothing, and ".." at the top is dropped.
    QList<QByteArray> parts;
    if (!target.startsWith('/') && !folder.isEmpty())
        parts = folder.split('/');
    for (const QByteArray& piece : target.split('/')) {
        if (piece.isEmpty() || piece == ".")
            continue;
        if (piece == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts << piece;
        }
    }
    return parts.join('/');
}

// The relative form of an absolute target, seen from a folder.
QByteArray RelativeTarget(const QByteArray& folder, const QByteArray& absolute)
{
    const QList<QByteArray> from = folder.isEmpty() ? QList<QByteArray>() : folder.split('/');
    const QList<QByteArray> to = ResolvePart(QByteArray(), absolute).split('/');
    qsizetype common = 0;
    // Counts the leading folders both paths share; common + 1 < to.size() keeps the file name out
    // of it, so the name is always written. From "xl/worksheets", "/xl/drawings/d.xml" shares one
    // folder, takes one "../" and becomes "../drawings/d.xml".
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    QByteArray out;
    for (qsizetype i = common; i < from.size(); ++i)
        out += "../";
    return out + to.mid(common).join('/');
}

// A link from one part to another inside the package. RelationshipsOf leaves out external targets,
// since they name nothing in the archive.
struct Relationship {
    QByteArray type;
    QByteArray part; // resolved part name
};

const QRegularExpression& RelationshipTag()
{
    // Accepts a namespace prefix. The blank required after the name keeps the enclosing
    // "Relationships" element from matching.
    static const QRegularExpression re(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?Relationship\\s[^>]*>"));
    return re;
}

// Rewrites absolute targets of a .rels part relative to the folder of the part
// it describes; true when something changed.
bool RelativiseTargets(QByteArray& rels, const QByteArray& folder)
{
    const QString text = QString::fromUtf8(rels);
    QString out;
    qsizetype done = 0;
    bool changed = false;
    // Matches a target only when its quoted value begins with a slash, so targets that are
    // relative already are left untouched. The quotes are part of group 2 and are cut off before
    // the path is worked on.
    static const QRegularExpression targetAttr(QStringLiteral("(\\sTarget\\s*=\\s*)(\"/[^\"]*\"|'/[^']*')"));
    for (auto it = RelationshipTag().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        const QByteArray element = tag.captured(0).toUtf8();
        if (AttributeOf(element, "TargetMode").compare("External", Qt::CaseInsensitive) == 0)
            continue;
        const QRegularExpressionMatch attr = targetAttr.match(tag.captured(0));
        if (!attr.hasMatch())
            continue;
        const QString quoted = attr.captured(2);
        const QByteArray absolute = XmlUnescape(quoted.mid(1, quoted.size() - 2).toUtf8());
        QString relative = QString::fromUtf8(RelativeTarget(folder, absolute));
        // The ampersand is escaped before the quote; the other way round, the "&" of a fresh
        // "&quot;" would be escaped a second time. The new value is written in double quotes
        // whatever quotes it had.
        relative.replace(u'&', QLatin1String("&amp;")).replace(u'"', QLatin1String("&quot;"));
        // The attribute was matched within the tag alone, so its positions are moved by the tag's
        // start to become positions in the whole text. What lies between the last edit and this
        // value is copied unchanged.
        out += QStringView(text).mid(done, tag.capturedStart(0) + attr.capturedStart(2) - done);
        out += u'"' + relative + u'"';
        done = tag.capturedStart(0) + attr.capturedEnd(2);
        changed = true;
    }
    if (changed) {
        out += QStringView(text).mid(done);
        rels = out.toUtf8();
    }
    return changed;
}

std::vector<Relationship> RelationshipsOf(const QByteArray& rels, const QByteArray& folder)
{
    std::vector<Relationship> out;
    for (auto it = RelationshipTag().globalMatch(QString::fromUtf8(rels)); it.hasNext();) {
        const QByteArray tag = it.next().captured(0).toUtf8();
        if (AttributeOf(tag, "TargetMode").compare("External", Qt::CaseInsensitive) == 0)
            continue;
        // Targets are resolved against the folder of the describing part, so callers get full part
        // names whether the file wrote them relative or absolute.
        out.push_back({AttributeOf(tag, "Type"), ResolvePart(folder, AttributeOf(tag, "Target"))});
    }
    return out;
}

// The .rels part that describes a part.
QByteArray RelsOf(const QByteArray& part)
{
    // The description lies in a "_rels" folder beside the part: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels", and "workbook.xml" at the top has "_rels/workbook.xml.rels".
    const QByteArray folder = FolderOf(part);
    const QByteArray name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QByteArray() : folder + '/') + "_rels/" + name + ".rels";
}

// Element prefix ("x:") of the first element named `local`, or "" when unprefixed.
QByteArray PrefixOf(const QByteArray& xml, const char* local)
{
    // Only the first 4096 bytes are searched, which is enough for a root element and spares
    // converting a large table. The character required after the name keeps a longer name with the
    // same beginning from matching.
    const QRegularExpression re(QStringLiteral("<([A-Za-z_][\\w.-]*:)?%1[\\s/>]").arg(QLatin1String(local)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(xml.left(4096)));
    return m.hasMatch() ? m.captured(1).toUtf8() : QByteArray();
}

// The elements of rich text with another (or no) prefix.
QByteArray Reprefix(const QByteArray& xml, const QByteArray& prefix)
{
    // Handles start and end tags alike. The letter required after the optional prefix leaves
    // comments and processing instructions as they are. An "<x:t>" moved into a table without a
    // prefix becomes "<t>", and "</x:t>" becomes "</t>".
    static const QRegularExpression re(QStringLiteral("<(/?)(?:[A-Za-z_][\\w.-]*:)?(?=[A-Za-z_])"));
    QString text = QString::fromUtf8(xml);
    text.replace(re, QStringLiteral("<\\1") + QString::fromUtf8(prefix));
    return text.toUtf8();
}

// Turns the inline-string cells of a sheet into shared-string cells whose
// strings are appended to `strings` (numbered from `next`). True when
// something changed.
bool ShareInlineStrings(QByteArray& sheet, QByteArray& strings, const QByteArray& stringPrefix, qint64& next)
{
    // A quick way out for sheets without such cells. Below, the sheet is copied into `out` around
    // each changed cell: `copied` marks the end of what was taken over, `pos` where the search
    // goes on.
    if (!sheet.contains("inlineStr"))
        return false;
    static const QRegularExpression typeAttr(QStringLiteral("\\st\\s*=\\s*(\"inlineStr\"|'inlineStr')"));
    QByteArray out;
    out.reserve(sheet.size());
    qsizetype copied = 0;
    qsizetype pos = 0;
    bool changed = false;
    for (qsizetype hit; (hit = sheet.indexOf("inlineStr", pos)) >= 0;) {
        pos = hit + 9;
        // The word may also occur in a cell's text, so the tag around it is located first and then
        // tested for being a cell with that type. A hit without a tag, or in a stretch already
        // handled, is passed over.
        const qsizetype lt = sheet.lastIndexOf('<', hit);
        const qsizetype gt = sheet.indexOf('>', hit);
        if (lt < copied || gt < 0)
            continue;
        const QByteArray start = sheet.mid(lt, gt - lt + 1);
        qsizetype nameEnd = 1;
        while (nameEnd < start.size() && !QChar::isSpace(uchar(start[nameEnd])) && start[nameEnd] != '>'
               && start[nameEnd] != '/')
            ++nameEnd;
        const QByteArray name = start.mid(1, nameEnd - 1);
        const QByteArray prefix = name.contains(':') ? name.left(name.indexOf(':') + 1) : QByteArray();
        // Only cell elements are changed. The prefix is cut off first, so "x:c" and "c" are both
        // accepted, and it is used again for the elements written into the cell.
        if (name.mid(prefix.size()) != "c")
            continue;
        const QString startText = QString::fromUtf8(start);
        const QRegularExpressionMatch t = typeAttr.match(startText);
        if (!t.hasMatch())
            continue;
        QString plainStart = startText;
        // The old type is taken out of the start tag while the cell's position, style and other
        // attributes stay. Where a string is found, the shared-string type is added at the end of
        // the tag instead.
        plainStart.remove(t.capturedStart(0), t.capturedLength(0));
        out += sheet.mid(copied, lt - copied);
        changed = true;
        if (start.endsWith("/>")) {
            out += plainStart.toUtf8(); // an inline string cell without its string: empty
            copied = pos = gt + 1;
            continue;
        }
        const QByteArray end = "</" + name + '>';
        const qsizetype close = sheet.indexOf(end, gt);
        if (close < 0)
            return false; // orcus reports the broken sheet
        const QByteArray inner = sheet.mid(gt + 1, close - gt - 1);
        copied = pos = close + end.size();
        // The string element may be empty, self-closing or spread over several lines, hence the
        // second alternative and the option that lets the dot match line breaks. The prefix is
        // escaped because it may hold a dot.
        const QRegularExpression isElement(
            QStringLiteral("<%1is(?:\\s[^>]*)?>(.*)</%1is>|<%1is(?:\\s[^>]*)?/>")
                .arg(QRegularExpression::escape(QString::fromUtf8(prefix))),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch is = isElement.match(QString::fromUtf8(inner));
        // No string element inside: the cell is written as a self-closing one without a type, so
        // it reads as blank and uses no number of the string table.
        if (!is.hasMatch()) {
            plainStart.chop(1);
            out += plainStart.toUtf8() + (plainStart.endsWith(u'/') ? ">" : "/>");
            continue;
        }
        // The string's content, rich text included, becomes one item of the table under the
        // table's own prefix. Items must be appended in the same order in which `next` is counted,
        // because a cell refers to its string by position alone.
        strings += '<' + stringPrefix + "si>" + Reprefix(is.captured(1).toUtf8(), stringPrefix) + "</" + stringPrefix
            + "si>";
        plainStart.chop(1);
        // With 5 strings in the table, numbered 0 to 4, the first inline string is given 5. `next`
        // goes on from sheet to sheet, so later sheets continue the numbering.
        out += plainStart.toUtf8() + " t=\"s\"><" + prefix + "v>" + QByteArray::number(next++) + "</" + prefix
            + "v>" + end;
    }
    if (!changed)
        return false;
    out += sheet.mid(copied);
    sheet = std::move(out);
    return true;
}

// What the package check leaves for the reader.
struct XlsxPackage {
    QByteArray bytes;         // the archive to read: the file, or its repacked form
    qint64 sharedStrings = 0; // strings of the shared-string table (inline ones included)
};

// Unpacks the whole archive, makes targets relative, finds the workbook and its sheets, and moves
// inline strings into the shared table. On failure it returns false with the reason in `why`,
// which OpenXlsx puts into its message.
bool PrepareXlsx(const QByteArray& file, XlsxPackage& package, QString& why)
{
    std::vector<Part> parts;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()));
        orcus::zip_archive archive(&stream);
        archive.load();
        for (size_t i = 0; i < archive.get_file_entry_count(); ++i) {
            const std::string_view name = archive.get_file_entry_name(i);
            // Names ending in a slash are folder entries without content.
            if (name.empty() || name.back() == '/')
                continue;
            std::vector<unsigned char> buf;
            if (!archive.read_file_entry(name, buf)) {
                why = QStringLiteral("압축된 항목을 풀 수 없습니다 (%1)").arg(QString::fromUtf8(name.data(), qsizetype(name.size())));
                return false;
            }
            parts.push_back({QByteArray(name.data(), qsizetype(name.size())),
                             QByteArray(reinterpret_cast<const char*>(buf.data()), qsizetype(buf.size()))});
        }
    } catch (const std::exception& e) {
        const QString detail = QString::fromLocal8Bit(e.what()).trimmed();
        why = QStringLiteral("zip 압축 구조가 손상되었습니다")
            + (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
        return false;
    }
    // Maps a name to its index in `parts`. Where an archive holds two entries of one name, the
    // later one is found.
    QHash<QByteArray, size_t> byName;
    for (size_t i = 0; i < parts.size(); ++i)
        byName.insert(parts[i].name, i);
    auto find = [&](const QByteArray& name) -> Part* {
        auto it = byName.constFind(name);
        return it == byName.constEnd() ? nullptr : &parts[*it];
    };

    bool changed = false;
    for (Part& p : parts) {
        if (!p.name.endsWith(".rels"))
            continue;
        // The part described lies in the folder above "_rels": for "xl/_rels/workbook.xml.rels"
        // the position is 3 and the folder is "xl". A match that does not begin a path piece, as
        // in "my_rels/", is passed over.
        const qsizetype at = p.name.lastIndexOf("_rels/");
        if (at < 0 || (at > 0 && p.name[at - 1] != '/'))
            continue;
        changed |= RelativiseTargets(p.data, at > 0 ? p.name.left(at - 1) : QByteArray());
    }

    // The workbook is found through the package's own links and not by a fixed path, so it may lie
    // in any folder. Only the end of the type is compared, which accepts different namespaces
    // before it.
    const Part* top = find("_rels/.rels");
    QByteArray workbook;
    if (top)
        for (const Relationship& r : RelationshipsOf(top->data, QByteArray()))
            if (r.type.endsWith("/officeDocument"))
                workbook = r.part;
    if (workbook.isEmpty() || !find(workbook)) {
        why = QStringLiteral("통합 문서(workbook) 부분이 없습니다");
        return false;
    }
    const QByteArray workbookFolder = FolderOf(workbook);
    const QByteArray workbookRelsName = RelsOf(workbook);
    Part* workbookRels = find(workbookRelsName);
    std::vector<QByteArray> sheets;
    QByteArray stringsName;
    if (workbookRels)
        for (const Relationship& r : RelationshipsOf(workbookRels->data, workbookFolder)) {
            if (r.type.endsWith("/worksheet")) {
                // A listed sheet that is absent fails the whole file, so that it is not silently
                // missing from the result. A listed string table that is absent is treated as if
                // there were none.
                if (!find(r.part)) {
                    why = QStringLiteral("시트 부분이 없습니다 (%1)").arg(QString::fromUtf8(r.part));
                    return false;
                }
                sheets.push_back(r.part);
            } else if (r.type.endsWith("/sharedStrings") && find(r.part)) {
                stringsName = r.part;
            }
        }

    // The character required after "si" keeps other element names that begin with these letters
    // from being counted.
    static const QRegularExpression stringItem(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?si[\\s/>]"));
    Part* strings = stringsName.isEmpty() ? nullptr : find(stringsName);
    const QByteArray stringPrefix = strings ? PrefixOf(strings->data, "sst") : QByteArray();
    // The number of strings already in the table is also the index of the first one added. After
    // the sheets have been handled it is the size of the enlarged table, which OpenXlsx uses to
    // check the cells.
    qint64 count = 0;
    if (strings)
        for (auto it = stringItem.globalMatch(QString::fromUtf8(strings->data)); it.hasNext(); it.next())
            ++count;
    QByteArray added;
    for (const QByteArray& name : sheets)
        changed |= ShareInlineStrings(find(name)->data, added, stringPrefix, count);
    if (!added.isEmpty()) {
        if (strings) {
            const QByteArray close = "</" + stringPrefix + "sst>";
            // New strings go directly before the closing tag, behind the existing ones, so
            // existing indexes keep their meaning and the added ones match the numbers written
            // into the cells.
            const qsizetype at = strings->data.lastIndexOf(close);
            if (at < 0) {
                why = QStringLiteral("공유 문자열 부분이 손상되었습니다");
                return false;
            }
            strings->data.insert(at, added);
        } else {
            // A table of its own, known to the workbook and the content types.
            QByteArray name = (workbookFolder.isEmpty() ? QByteArray() : workbookFolder + '/') + "sharedStrings.xml";
            // Takes the first free name: "sharedStrings.xml", then "sharedStrings2.xml",
            // "sharedStrings3.xml" and so on. A part may bear the usual name without being linked
            // from the workbook.
            for (int n = 2; find(name); ++n)
                name = (workbookFolder.isEmpty() ? QByteArray() : workbookFolder + '/') + "sharedStrings"
                    + QByteArray::number(n) + ".xml";
            parts.push_back({name, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                       + added + "</sst>"});
            const QByteArray relation = "<Relationship Id=\"rIdInlineStrings\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/sharedStrings\" Target=\""
                + RelativeTarget(workbookFolder, '/' + name) + "\"/>";
            if (!workbookRels) {
                parts.push_back({workbookRelsName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
                                                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                                   "relationships\"></Relationships>"});
                workbookRels = &parts.back();
            }
            const qsizetype at = workbookRels->data.lastIndexOf("</Relationships>");
            Part* types = find("[Content_Types].xml");
            const qsizetype typesAt = types ? types->data.lastIndexOf("</Types>") : -1;
            if (at < 0 || typesAt < 0) {
                why = QStringLiteral("패키지 목록이 손상되었습니다");
                return false;
            }
            workbookRels->data.insert(at, relation);
            types->data.insert(typesAt, "<Override PartName=\"/" + name
                                            + "\" ContentType=\"application/vnd.openxmlformats-officedocument."
                                              "spreadsheetml.sharedStrings+xml\"/>");
        }
    }
    package.sharedStrings = count;
    // Nothing had to be rewritten, so the file's own bytes are read and the cost of repacking is
    // saved.
    if (!changed) {
        package.bytes = file;
        return true;
    }
    package.bytes = StoredZip(parts);
    if (package.bytes.isEmpty()) {
        why = QStringLiteral("파일이 너무 큽니다");
        return false;
    }
    return true;
}

#endif // HAVE_ORCUS

#ifdef HAVE_FREEXL

// ---- formula results of an .xls ------------------------------------------------------
// FreeXL passes over formula cells. Their last results are kept in the file's
// FORMULA records (and a STRING record after a text result); they are read
// here from the workbook stream of the compound file.

quint32 Le32(const QByteArray& b, qsizetype at)
{
    // Reading past the end gives all ones instead of failing. In the code below that value ends
    // the DIFAT walk and, as a sector number, lies beyond any table, so `chain` reports a broken
    // structure.
    if (at < 0 || at + 4 > b.size())
        return 0xFFFFFFFFu;
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0xFFFF;
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// The stream named "Workbook" (or "Book") of a compound file; empty with
// `why` set when the file's structure cannot be followed.
QByteArray WorkbookStream(const QByteArray& file, QString& why)
{
    // Set in advance, so the plain returns below need no message of their own. It is replaced when
    // the stream is absent and cleared once the stream has been read in full.
    why = QStringLiteral("복합 문서 구조가 손상되었습니다");
    if (file.size() < 512 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return QByteArray();
    const int shift = Le16(file, 0x1E), miniShift = Le16(file, 0x20);
    // The shifts come from the file and decide every size below, so they are limited before use:
    // sectors of 512 to 4096 bytes, and mini sectors of at least 16 bytes that are smaller than a
    // regular one.
    if (shift < 9 || shift > 12 || miniShift < 4 || miniShift >= shift)
        return QByteArray();
    const qint64 sectorSize = qint64(1) << shift, miniSize = qint64(1) << miniShift;
    const qint64 sectors = (file.size() + sectorSize - 1) / sectorSize;
    // The header takes the place of one sector, so numbering starts after it: with 512-byte
    // sectors, sector 0 lies at 512 and sector 3 at 2048.
    auto sectorAt = [&](quint32 s) { return qint64(s + 1) * sectorSize; };

    // The FAT's sectors: 109 in the header, then the DIFAT chain.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109; ++i)
        fatSectors.push_back(Le32(file, 0x4C + 4 * i));
    quint32 difat = Le32(file, 0x44);
    // Each DIFAT sector holds FAT sector numbers and, in its last four bytes, the number of the
    // next one; a 512-byte sector gives 127 entries. The guard allows no more steps than the file
    // has sectors, so a chain that loops still ends.
    for (qint64 guard = 0; difat < 0xFFFFFFFA && guard < sectors; ++guard) {
        const qint64 at = sectorAt(difat);
        for (qint64 i = 0; i + 1 < sectorSize / 4; ++i)
            fatSectors.push_back(Le32(file, at + 4 * i));
        difat = Le32(file, at + sectorSize - 4);
    }
    std::vector<quint32> fat;
    const quint32 fatCount = Le32(file, 0x2C);
    // The header's count decides how many of the collected numbers are used; the slots after that
    // are unused. A FAT sector outside the file ends the reading, because the chains could not be
    // followed without it.
    for (quint32 i = 0; i < fatCount && i < fatSectors.size(); ++i) {
        const qint64 at = sectorAt(fatSectors[i]);
        if (fatSectors[i] >= 0xFFFFFFFA || at + sectorSize > file.size())
            return QByteArray();
        for (qint64 k = 0; k < sectorSize / 4; ++k)
            fat.push_back(Le32(file, at + 4 * k));
    }
    // A chain of sectors (of `table`) read from `source`, `unit` bytes each.
    auto chain = [](const QByteArray& source, const std::vector<quint32>& table, quint32 start, qint64 unit,
                    qint64 offset, qint64 limit) -> std::optional<QByteArray> {
        QByteArray out;
        // Each table entry names the next sector. The range test in the body runs before the step
        // reads table[s]. A start that is already the end mark gives an empty result, not a
        // failure, as for a file without a mini FAT.
        for (quint32 s = start; s != 0xFFFFFFFEu; s = table[s]) {
            // The size limit stops a chain that runs in a circle, which would otherwise grow the
            // result without end.
            if (s >= table.size() || out.size() > limit)
                return std::nullopt;
            const qint64 at = offset + qint64(s) * unit;
            if (at < 0 || at + unit > source.size())
                return std::nullopt;
            out += source.mid(at, unit);
        }
        return out;
    };
    const std::optional<QByteArray> directory = chain(file, fat, Le32(file, 0x30), sectorSize, sectorSize, file.size());
    if (!directory)
        return QByteArray();
    // Kept in 64 bits so that -1 can mean "not found" beside any 32-bit sector number. The first
    // root entry and the first stream with a matching name are used.
    qint64 rootStart = -1, rootSize = 0, bookStart = -1, bookSize = 0;
    for (qint64 at = 0; at + 128 <= directory->size(); at += 128) {
        // The length is in bytes and includes the closing null character: "Workbook" takes 18
        // bytes, and 18 / 2 - 1 gives its 8 characters. A length outside 2 to 64 leaves the name
        // empty, so the entry cannot match.
        const int nameBytes = Le16(*directory, at + 64);
        const QString name = nameBytes >= 2 && nameBytes <= 64
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(directory->constData() + at), nameBytes / 2 - 1)
            : QString();
        const int type = quint8((*directory)[at + 66]);
        if (type == 5 && rootStart < 0) {
            rootStart = Le32(*directory, at + 116);
            rootSize = Le32(*directory, at + 120);
        } else if (type == 2 && bookStart < 0
                   && (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0
                       || name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)) {
            bookStart = Le32(*directory, at + 116);
            bookSize = Le32(*directory, at + 120);
        }
    }
    if (bookStart < 0) {
        why = QStringLiteral("통합 문서 스트림이 없습니다");
        return QByteArray();
    }
    std::optional<QByteArray> book;
    // The header holds the size from which streams lie in regular sectors; smaller ones are packed
    // into the mini stream, whose own sectors are chained from the root entry.
    if (bookSize >= qint64(Le32(file, 0x38))) {
        book = chain(file, fat, quint32(bookStart), sectorSize, sectorSize, file.size());
    } else {
        // Small streams live in the mini stream, in 64-byte sectors of their own.
        const std::optional<QByteArray> miniFatBytes =
            chain(file, fat, Le32(file, 0x3C), sectorSize, sectorSize, file.size());
        const std::optional<QByteArray> mini =
            rootStart >= 0 ? chain(file, fat, quint32(rootStart), sectorSize, sectorSize, file.size()) : std::nullopt;
        if (!miniFatBytes || !mini)
            return QByteArray();
        std::vector<quint32> miniFat;
        for (qint64 k = 0; k + 4 <= miniFatBytes->size(); k += 4)
            miniFat.push_back(Le32(*miniFatBytes, k));
        // Here the sector numbers count from the start of the mini stream, which has no header,
        // hence the offset 0 and the mini FAT in place of the FAT.
        book = chain(mini->left(rootSize), miniFat, quint32(bookStart), miniSize, 0, rootSize);
    }
    // A chain yields whole sectors, so it is normally longer than the stream and is cut to the
    // declared size below. A shorter one means that part of the stream is lost.
    if (!book || book->size() < bookSize)
        return QByteArray();
    why.clear();
    return book->left(bookSize);
}

// Formula cells of one sheet: row, column, text of the result (null for an
// error result).
struct FormulaCell {
    int row;
    int column;
    QString value;
};

// The formula results of each worksheet by name; false with `why` set when
// the stream cannot be followed or holds results this reader cannot decode.
bool ReadFormulaResults(const QByteArray& book, QHash<QString, std::vector<FormulaCell>>& out, QString& why)
{
    struct Record {
        quint16 type;
        QByteArray data;
    };
    // A record is two bytes of type, two bytes of data length, then the data. False at the end of
    // the stream or at a record that is cut off; the main loop simply ends there and keeps what it
    // has.
    auto recordAt = [&book](qsizetype at, Record& r) {
        if (at + 4 > book.size())
            return false;
        r.type = Le16(book, at);
        const quint16 len = Le16(book, at + 2);
        if (at + 4 + len > book.size())
            return false;
        r.data = book.mid(at + 4, len);
        return true;
    };
    // Filled from the BOUNDSHEET records, which come before the sheets themselves, so a sheet's
    // name is known by the time its BOF is reached.
    QHash<qint64, QString> sheetAt; // BOF offset of each worksheet → name
    bool biff8 = false;
    Record r;
    qsizetype at = 0;
    QString sheet;
    std::vector<FormulaCell>* cells = nullptr;
    FormulaCell* pendingString = nullptr;
    while (recordAt(at, r)) {
        const qsizetype here = at;
        // Moved on before the record is handled, so that the STRING case can go further and take
        // the CONTINUE records that belong to its text.
        at += 4 + r.data.size();
        switch (r.type) {
        case 0x0809: // BOF
            // The first BOF of the stream decides the version for all that follows, because names
            // and texts are laid out differently in BIFF8.
            if (here == 0)
                biff8 = Le16(r.data, 0) == 0x0600;
            // Formulas are collected only within a worksheet whose start was announced. Any other
            // substream leaves `cells` null, and its FORMULA records are passed over.
            cells = nullptr;
            if (Le16(r.data, 2) == 0x0010 && sheetAt.contains(here))
                cells = &out[sheetAt.value(here)];
            pendingString = nullptr;
            break;
        case 0x0085: { // BOUNDSHEET: where a sheet starts, and its name
            if (r.data.size() < 8)
                break;
            const int length = quint8(r.data[6]);
            QString name;
            if (biff8) {
                // In BIFF8 a flag byte stands before the characters: with its lowest bit set they
                // take two bytes each, otherwise one. The older layout has no such byte, so the
                // name starts one position earlier there.
                const bool wide = r.data.size() > 7 && (quint8(r.data[7]) & 1);
                const QByteArray chars = r.data.mid(8, wide ? 2 * length : length);
                name = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(chars.constData()), chars.size() / 2)
                            : QString::fromLatin1(chars);
            } else {
                name = QString::fromLatin1(r.data.mid(7, length));
            }
            sheetAt.insert(Le32(r.data, 0), name);
            break;
        }
        case 0x0006: { // FORMULA
            if (!cells || r.data.size() < 14)
                break;
            // Row and column come first and the eight-byte result starts at offset 6. The value
            // begins as null, which is what an error result keeps.
            FormulaCell cell{Le16(r.data, 0), Le16(r.data, 2), QString()};
            pendingString = nullptr;
            // A result whose last two bytes are both 0xFF is not a number; its first byte then
            // tells the kind. Otherwise the eight bytes are a double, copied with memcpy because
            // the record data need not be aligned for one.
            if (Le16(r.data, 12) != 0xFFFF) {
                double value = 0;
                std::memcpy(&value, r.data.constData() + 6, sizeof value);
                cell.value = CWorkbookReader::NumberText(value);
            } else {
                switch (quint8(r.data[6])) {
                case 0: // text: in the STRING record that follows
                    cells->push_back(cell);
                    // The pointer into the vector stays good until the next push_back, and each
                    // later FORMULA clears it before adding a cell. The continue goes to the next
                    // record of the outer loop and skips the shared push_back below.
                    pendingString = &cells->back();
                    continue;
                case 1: cell.value = quint8(r.data[8]) ? QStringLiteral("1") : QStringLiteral("0"); break;
                // Empty but not null, so the cell counts as holding a value and not as an error.
                case 3: cell.value = QLatin1String(""); break;
                default: break; // an error value: no value
                }
            }
            cells->push_back(cell);
            break;
        }
        case 0x0207: { // STRING: the text result of the formula before it
            if (!pendingString)
                break;
            if (!biff8) {
                why = QStringLiteral("이전 형식(BIFF5 이하) 파일의 수식 문자열 결과는 읽을 수 없습니다");
                return false;
            }
            // The length counts characters, not bytes. What follows is a flag byte and then as
            // many characters as the record can hold.
            const int length = Le16(r.data, 0);
            QString text;
            QByteArray part = r.data.mid(2);
            // The characters, continued in CONTINUE records each with its own flag byte.
            while (text.size() < length) {
                // The record is used up but characters are missing: a text of 10 with 6 in this
                // record takes the other 4 from the next. If no CONTINUE follows, the loop ends
                // and the length check below reports the damage.
                if (part.isEmpty()) {
                    Record next;
                    if (!recordAt(at, next) || next.type != 0x003C)
                        break;
                    at += 4 + next.data.size();
                    part = next.data;
                }
                // Read anew for every record, since a text may start with one-byte characters and
                // go on with two-byte ones.
                const bool wide = quint8(part[0]) & 1;
                const qsizetype want = length - text.size();
                const QByteArray chars = part.mid(1, wide ? 2 * want : want);
                text += wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(chars.constData()), chars.size() / 2)
                             : QString::fromLatin1(chars);
                part.clear();
            }
            if (text.size() != length) {
                why = QStringLiteral("수식 문자열 결과가 손상되었습니다");
                return false;
            }
            pendingString->value = text;
            pendingString = nullptr;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// ---- empty texts of an .xls ---------------------------------------------------------
// FreeXL opens no workbook at all that holds an empty text (a shared string
// or a LABEL without characters). Such a workbook goes to FreeXL as a copy in
// which each empty text holds one private-use character instead; the reader
// takes that text back as empty.

constexpr char16_t kEmptyTextMark = 0xE000;
// The most data WriteSharedStrings puts into one record; anything beyond it goes on in a CONTINUE
// record.
constexpr qsizetype kMaxRecordData = 8224;

// Appends the low `bytes` bytes of v, lowest first: 0x0204 in two bytes is written as 04 02.
void PutLe(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The texts of a BIFF8 SST record and its CONTINUE records: data of each
// record in order. False when they cannot be followed.
bool ReadSharedStrings(const std::vector<QByteArray>& parts, quint32& total, std::vector<QString>& out)
{
    size_t part = 0;
    // The first eight bytes hold two counts, the total that is handed through and the number of
    // distinct texts that are read here.
    qsizetype at = 8;
    if (parts.empty() || parts[0].size() < 8)
        return false;
    total = Le32(parts[0], 0);
    const quint32 unique = Le32(parts[0], 4);
    // Moves to the next record when this one is used up.
    auto ensure = [&](qsizetype bytes) {
        while (part < parts.size() && at >= parts[part].size()) {
            ++part;
            at = 0;
        }
        // Only a used-up record is left behind. A fixed field that would be split between two
        // records makes this false, and the whole table is then given up.
        return part < parts.size() && at + bytes <= parts[part].size();
    };
    // Unlike the fixed fields, the bytes skipped here may run over several records, so they are
    // taken off piece by piece. A count of zero succeeds at once, even at the very end.
    auto skip = [&](qint64 bytes) {
        while (bytes > 0) {
            if (!ensure(1))
                return false;
            const qint64 step = qMin<qint64>(bytes, parts[part].size() - at);
            at += step;
            bytes -= step;
        }
        return true;
    };
    for (quint32 i = 0; i < unique; ++i) {
        if (!ensure(3))
            return false;
        const int length = Le16(parts[part], at);
        quint8 flags = quint8(parts[part][at + 2]);
        at += 3;
        quint16 runs = 0;
        quint32 extra = 0;
        // The optional counts stand before the characters, while what they count comes after them.
        // They are noted here and skipped once the text is complete: four bytes for each run, plus
        // the extra bytes as given.
        if (flags & 0x08) {
            if (!ensure(2))
                return false;
            runs = Le16(parts[part], at);
            at += 2;
        }
        if (flags & 0x04) {
            if (!ensure(4))
                return false;
            extra = Le32(parts[part], at);
            at += 4;
        }
        QString text;
        while (text.size() < length) {
            // `ensure` is not used here, because a record that goes on with characters starts with
            // a flag byte, which would otherwise be taken for the first character.
            if (at >= parts[part].size()) {
                // Characters go on in the next record, after a flag byte of their own.
                if (++part >= parts.size() || parts[part].isEmpty())
                    return false;
                flags = quint8(parts[part][0]);
                at = 1;
            }
            const bool wide = flags & 1;
            const qsizetype available = (parts[part].size() - at) / (wide ? 2 : 1);
            const qsizetype take = qMin<qsizetype>(length - text.size(), available);
            // No whole character fits into what is left, for instance a single byte where two are
            // needed. Without this test the loop would not move on.
            if (take <= 0)
                return false;
            const QByteArray chars = parts[part].mid(at, wide ? 2 * take : take);
            text += wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(chars.constData()), take)
                         : QString::fromLatin1(chars);
            at += wide ? 2 * take : take;
        }
        if (!skip(qint64(runs) * 4 + extra))
            return false;
        out.push_back(text);
    }
    return true;
}

// SST and CONTINUE records of the texts, each character two bytes wide.
QByteArray WriteSharedStrings(quint32 total, const std::vector<QString>& texts)
{
    QByteArray out;
    QByteArray data;
    PutLe(data, total, 4);
    PutLe(data, quint32(texts.size()), 4);
    quint16 type = 0x00FC;
    // Writes the collected data as one record. The first is the SST record; the type then changes,
    // so all later ones are CONTINUE records.
    auto flush = [&]() {
        PutLe(out, type, 2);
        PutLe(out, quint32(data.size()), 2);
        out += data;
        data.clear();
        type = 0x003C;
    };
    for (const QString& t : texts) {
        const QString text = t.isEmpty() ? QString(QChar(kEmptyTextMark)) : t;
        // Five bytes are the length, the flag byte and one character, so a text's head is never
        // parted from its first character. With 8219 bytes used it fits exactly at 8224; with 8220
        // a new record is started.
        if (data.size() + 5 > kMaxRecordData)
            flush();
        PutLe(data, quint32(text.size()), 2);
        data.append('\x01');
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (data.size() + 2 > kMaxRecordData) {
                flush();
                data.append('\x01'); // the characters go on, two bytes each
            }
            PutLe(data, text.at(i).unicode(), 2);
        }
    }
    // Writes the last, partly filled record. The two counts alone are enough to make one.
    flush();
    return out;
}

// The BIFF8 workbook stream with every empty text marked; false when it
// holds none (or is not BIFF8), and the stream is used as it is.
bool MarkEmptyTexts(const QByteArray& book, QByteArray& marked)
{
    struct Record {
        quint16 type;
        QByteArray data;
        qsizetype offset;
    };
    // The records are split up first, with their old offsets, because the SST needs a look ahead
    // at its CONTINUE records. Bytes after the last complete record are not carried over.
    std::vector<Record> records;
    for (qsizetype at = 0; at + 4 <= book.size();) {
        const quint16 type = Le16(book, at);
        const quint16 length = Le16(book, at + 2);
        if (at + 4 + length > book.size())
            break;
        records.push_back({type, book.mid(at + 4, length), at});
        at += 4 + length;
    }
    if (records.empty() || records[0].type != 0x0809 || Le16(records[0].data, 0) != 0x0600)
        return false;
    bool any = false;
    QByteArray out;
    QHash<qint64, qint64> moved; // old offset of a record, new offset
    std::vector<qsizetype> sheetRecords;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // Rewritten records change in length, so everything behind them shifts. The new place of
        // each record is noted here for the BOUNDSHEET offsets corrected at the end.
        moved.insert(r.offset, out.size());
        if (r.type == 0x00FC) {
            std::vector<QByteArray> parts{r.data};
            while (i + 1 < records.size() && records[i + 1].type == 0x003C)
                parts.push_back(records[++i].data);
            quint32 total = 0;
            std::vector<QString> texts;
            // The table is rewritten only if it was understood and has an empty text. Rewriting
            // keeps the texts and their order, so cell references still hold, but drops formatting
            // runs and extra data.
            if (ReadSharedStrings(parts, total, texts)
                && std::any_of(texts.cbegin(), texts.cend(), [](const QString& t) { return t.isEmpty(); })) {
                out += WriteSharedStrings(total, texts);
                any = true;
                continue;
            }
            for (const QByteArray& d : parts) {
                // The first element shares its buffer with r.data, so comparing the pointers tells
                // the SST record from the CONTINUE records after it.
                PutLe(out, d.data() == r.data.data() ? 0x00FC : 0x003C, 2);
                PutLe(out, quint32(d.size()), 2);
                out += d;
            }
            continue;
        }
        // The two bytes at offset 6 are the text's length. The first six bytes, which hold the
        // cell's place and format, are kept; with length, flag byte and mark the new record has 11
        // bytes of data.
        if ((r.type == 0x0204 || r.type == 0x00D6) && r.data.size() >= 8 && Le16(r.data, 6) == 0) {
            // LABEL (or RSTRING) of no characters: a LABEL of the mark
            QByteArray data = r.data.left(6);
            PutLe(data, 1, 2);
            data.append('\x01');
            PutLe(data, kEmptyTextMark, 2);
            PutLe(out, 0x0204, 2);
            PutLe(out, quint32(data.size()), 2);
            out += data;
            any = true;
            continue;
        }
        // Remembers where this record lands in `out`. Its offset cannot be corrected yet, as the
        // sheet it names comes later in the stream.
        if (r.type == 0x0085)
            sheetRecords.push_back(out.size());
        PutLe(out, r.type, 2);
        PutLe(out, quint32(r.data.size()), 2);
        out += r.data;
    }
    if (!any)
        return false;
    // Each sheet's BOUNDSHEET names where its BOF now lies.
    for (qsizetype at : sheetRecords) {
        // Four bytes of record head lie before the data, which begins with the sheet's old offset.
        // If the BOF moved from 5000 to 5020, the field is overwritten in place with 5020, so no
        // length changes any more.
        const qint64 was = Le32(out, at + 4);
        // An offset at which no record began cannot be translated, so the marked copy is given up.
        if (!moved.contains(was))
            return false;
        const quint32 now = quint32(moved.value(was));
        for (int b = 0; b < 4; ++b)
            out[at + 4 + b] = char((now >> (8 * b)) & 0xFF);
    }
    marked = out;
    return true;
}

// A compound file with the one stream "Workbook" (512-byte sectors, the
// stream at least 4096 bytes long so that it lies in the regular sectors).
QByteArray CompoundFile(QByteArray stream)
{
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Rounded up to whole sectors; the end of the last one is filled with zeros when the file is
    // put together.
    const quint32 streamSectors = quint32((stream.size() + 511) / 512);
    quint32 fatSectors = 1;
    // The FAT needs an entry for each of its own sectors, one for the directory and one for each
    // stream sector, at 128 entries a sector. 126 stream sectors make 128 entries and fit into
    // one; 127 need a second.
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;
    // At this limit the stream can have 13842 sectors, about 7 MB. The empty result makes OpenXls
    // report the file as unreadable.
    if (fatSectors > 109)
        return QByteArray(); // the header holds 109 FAT sectors
    // The fields must be written in exactly this order and width: they come to 76 bytes, and the
    // 109 slots after them fill the header to 512. WorkbookStream reads the same layout by offset.
    QByteArray file = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    PutLe(file, 0x3E, 2);
    PutLe(file, 3, 2);
    PutLe(file, 0xFFFE, 2);
    PutLe(file, 9, 2);
    PutLe(file, 6, 2);
    file += QByteArray(6, '\0');
    PutLe(file, 0, 4);           // directory sectors (version 3)
    PutLe(file, fatSectors, 4);
    PutLe(file, fatSectors, 4);  // the directory follows the FAT
    PutLe(file, 0, 4);
    PutLe(file, 4096, 4);
    PutLe(file, 0xFFFFFFFE, 4);  // no mini FAT
    PutLe(file, 0, 4);
    PutLe(file, 0xFFFFFFFE, 4);  // no DIFAT sectors
    PutLe(file, 0, 4);
    // The FAT takes the first sectors of the file, so its sector numbers are simply 0, 1, 2 and so
    // on; the slots left over are marked unused.
    for (quint32 i = 0; i < 109; ++i)
        PutLe(file, i < fatSectors ? i : 0xFFFFFFFF, 4);
    QByteArray fat;
    // Entries follow the order of the sectors: the FAT's own, then the directory as a chain of
    // one, then the stream, where each entry names the next sector and the last ends the chain.
    for (quint32 i = 0; i < fatSectors; ++i)
        PutLe(fat, 0xFFFFFFFD, 4);
    PutLe(fat, 0xFFFFFFFE, 4);
    const quint32 first = fatSectors + 1;
    for (quint32 i = 0; i < streamSectors; ++i)
        PutLe(fat, i + 1 < streamSectors ? first + i + 1 : 0xFFFFFFFE, 4);
    fat.append(QByteArray(qsizetype(fatSectors) * 512 - fat.size(), '\xFF'));
    // Builds a directory entry of 128 bytes, in the layout WorkbookStream reads: name up to 64,
    // its length at 64, the kind at 66, the start sector at 116 and the size at 120.
    auto entry = [](const QString& name, int kind, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        if (!name.isEmpty()) {
            e = QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2) + QByteArray(2, '\0');
        }
        const qsizetype nameBytes = e.size();
        e = e.leftJustified(64, '\0');
        PutLe(e, quint32(nameBytes), 2);
        PutLe(e, quint32(kind), 1);
        PutLe(e, 1, 1);
        PutLe(e, 0xFFFFFFFF, 4);
        PutLe(e, 0xFFFFFFFF, 4);
        PutLe(e, child, 4);
        e += QByteArray(16 + 4 + 16, '\0');
        PutLe(e, start, 4);
        PutLe(e, size, 4);
        PutLe(e, 0, 4);
        return e;
    };
    // Four entries of 128 bytes fill one sector. The root names entry 1, the stream, as its child;
    // the two blank entries are there to complete the sector.
    const QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0)
        + entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, first, quint32(stream.size()))
        + entry(QString(), 0, 0xFFFFFFFF, 0, 0) + entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    return file + fat + directory + stream + QByteArray(qsizetype(streamSectors) * 512 - stream.size(), '\0');
}

#endif // HAVE_FREEXL

} // namespace

CWorkbookReader::Format CWorkbookReader::FormatOf(const QString& path)
{
    // The content counts before the name: an .xlsx named .xls is still read as .xlsx, and a file
    // of four bytes or more with another beginning is unknown whatever its extension. The
    // extension decides only for a file that cannot be opened or is shorter than that.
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
    // The override only changes the answer given here and by DriverName. OpenXlsx and OpenXls
    // still need their library to be built in and fail without it.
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
    // An override is returned as it is, even when empty. Otherwise the names of the libraries
    // built in are joined, and with none of them the result is empty.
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

// Passing no value goes back to the libraries that are built in.
void CWorkbookReader::OverrideDriverName(std::optional<QString> name) { g_driverOverride = std::move(name); }

QString CWorkbookReader::NumberText(double value)
{
    // Infinity and NaN have no cell text; the null result makes the cell count as having no value.
    if (!std::isfinite(value))
        return QString();
    // Whole numbers below 1e15 are written out in full, so 1234567 stays "1234567". Others get at
    // most 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives "0.3". 1e15 itself
    // becomes "1e+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

bool CWorkbookReader::Open(const QString& path)
{
    // Whatever was open before is gone even if this call fails, and the error text starts out
    // empty, which the fallback message below relies on.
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
        // The readers add sheets as they go, so a failure in a later sheet leaves earlier ones
        // behind; they are dropped, and a failed Open shows no sheets.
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strError = QStringLiteral("엑셀 파일을 열 수 없습니다: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    XlsxPackage package;
    QString why;
    if (!PrepareXlsx(file.readAll(), package, why)) {
        m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다: %1: %2").arg(path, why);
        return false;
    }
    file.close();
    try {
        // The grid is given the full size of an .xlsx sheet, 1048576 rows by 16384 columns, so
        // that cells near its edges have a place.
        ss::document doc{ss::range_size_t{1048576, 16384}};
        ss::import_factory factory{doc};
        orcus::orcus_xlsx app{&factory};
        app.read_stream(std::string_view(package.bytes.constData(), size_t(package.bytes.size())));
        const ixion::model_context& cxt = doc.get_model_context();
        for (size_t i = 0; i < doc.get_sheet_count(); ++i) {
            Sheet out;
            const std::string_view name = doc.get_sheet_name(ss::sheet_t(i));
            out.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
            const ss::sheet* sh = doc.get_sheet(ss::sheet_t(i));
            const ixion::abs_range_t range = sh ? sh->get_data_range() : ixion::abs_range_t(ixion::abs_range_t::invalid);
            // A sheet without data has no valid range and is added with its name, no lines and no
            // columns, so sheet numbers still match the file.
            if (range.valid() && range.last.row >= 0 && range.last.column >= 0) {
                const int lastRow = range.last.row;
                const int lastCol = range.last.column;
                // Multiplied in 64 bits and tested before any memory is taken, because a single
                // cell far out is enough to make the range huge.
                if (qint64(lastRow + 1) * qint64(lastCol + 1) > kMaxCells) {
                    m_strError = QStringLiteral("시트가 너무 큽니다: %1").arg(out.name);
                    return false;
                }
                out.columns = lastCol + 1;
                // Lines and columns start at the sheet's first cell and not at the first used one,
                // so blank leading rows stay in place as null texts.
                out.lines.resize(size_t(lastRow + 1));
                for (int r = 0; r <= lastRow; ++r) {
                    std::vector<QString>& line = out.lines[size_t(r)];
                    line.resize(size_t(out.columns));
                    for (int c = 0; c <= lastCol; ++c) {
                        const ixion::abs_address_t at(ixion::sheet_t(i), r, c);
                        switch (cxt.get_celltype(at)) {
                        case ixion::celltype_t::string: {
                            const ixion::string_id_t id = cxt.get_string_identifier(at);
                            // With 5 shared strings the valid numbers are 0 to 4. A cell pointing
                            // past them fails the file with the cell's name instead of giving a
                            // wrong or missing text.
                            if (qint64(id) >= package.sharedStrings || !cxt.get_string(id)) {
                                m_strError = QStringLiteral("엑셀 파일이 손상되었습니다: %1: 시트 '%2'의 %3 셀이 "
                                                            "없는 공유 문자열(%4번)을 가리킵니다")
                                                 .arg(path, out.name, CellName(r, c))
                                                 .arg(qint64(id));
                                return false;
                            }
                            const std::string_view s = cxt.get_string_value(at);
                            line[size_t(c)] = DecodeXlsxText(QString::fromUtf8(s.data(), qsizetype(s.size())));
                            // A text cell without characters must differ from a blank cell, which
                            // stays null.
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
                                // A formula that has no result to give, or whose result is neither
                                // a number nor a text, leaves the cell null. The exception is
                                // caught here so that one such cell does not fail the workbook.
                                const ixion::formula_result res = cxt.get_formula_result(at);
                                if (res.get_type() == ixion::formula_result::result_type::value)
                                    line[size_t(c)] = NumberText(res.get_value());
                                else if (res.get_type() == ixion::formula_result::result_type::string)
                                    line[size_t(c)] = DecodeXlsxText(QString::fromStdString(res.get_string()));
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
        QString detail = QString::fromLocal8Bit(e.what()).trimmed();
        if (detail.isEmpty())
            detail = QStringLiteral("내용을 해석할 수 없습니다");
        m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다: %1: %2").arg(path, detail);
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
    // An empty text anywhere makes FreeXL open nothing (it may still say
    // FREEXL_OK): then it reads a copy with the empty texts marked.
    QTemporaryFile markedCopy;
    // Tells the cell loop that FreeXL is reading the copy. Only then is the mark taken for an
    // empty text; in a file read directly the same character is kept as it is.
    bool marked = false;
    if (rc != FREEXL_OK || !h) {
        if (h)
            freexl_close(h);
        h = nullptr;
        QFile file(path);
        QString why;
        const QByteArray book = file.open(QIODevice::ReadOnly) ? WorkbookStream(file.readAll(), why) : QByteArray();
        QByteArray stream;
        if (!book.isEmpty() && MarkEmptyTexts(book, stream)) {
            const QByteArray copy = CompoundFile(stream);
            // The copy must be complete on disk before FreeXL opens it by name, hence the size
            // check and the flush. markedCopy is declared outside this block because the temporary
            // file is removed when it is destroyed.
            if (!copy.isEmpty() && markedCopy.open() && markedCopy.write(copy) == copy.size() && markedCopy.flush()) {
                rc = freexl_open(QFile::encodeName(markedCopy.fileName()).constData(), &h);
                marked = rc == FREEXL_OK && h;
            }
        }
        if (!marked) {
            if (h)
                freexl_close(h);
            m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다 (FreeXL %1): %2").arg(rc).arg(path);
            return false;
        }
    }
    // Closes the workbook on every return from here on. Declared after markedCopy, it is destroyed
    // first, so FreeXL lets go of the temporary file before that is removed.
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    QHash<QString, std::vector<FormulaCell>> formulas;
    {
        QFile file(path);
        QString why;
        const QByteArray book = file.open(QIODevice::ReadOnly) ? WorkbookStream(file.readAll(), why) : QByteArray();
        // The results come from the original file, even when FreeXL reads the copy. If they cannot
        // be read, the whole file is refused, since its formula cells would otherwise look blank.
        if (book.isEmpty() || !ReadFormulaResults(book, formulas, why)) {
            m_strError = QStringLiteral("엑셀 파일의 수식 셀을 읽을 수 없습니다: %1: %2")
                             .arg(path, why.isEmpty() ? file.errorString() : why);
            return false;
        }
    }
    // What FreeXL refuses after the opening is told with its code.
    auto refused = [this, &path](int code) {
        m_strError = QStringLiteral("엑셀 파일을 읽을 수 없습니다 (FreeXL %1): %2").arg(code).arg(path);
        return false;
    };
    unsigned int count = 0;
    if (const int code = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count); code != FREEXL_OK)
        return refused(code);
    // Sheets are addressed by an unsigned short, so the loop stops before the index would no
    // longer fit.
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        Sheet out;
        const char* name = nullptr;
        if (const int code = freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name); code != FREEXL_OK)
            return refused(code);
        out.name = QString::fromUtf8(name ? name : "");
        if (const int code = freexl_select_active_worksheet(h, static_cast<unsigned short>(i)); code != FREEXL_OK)
            return refused(code);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (const int code = freexl_worksheet_dimensions(h, &rows, &cols); code != FREEXL_OK)
            return refused(code);
        if (qint64(rows) * qint64(cols) > kMaxCells) {
            m_strError = QStringLiteral("시트가 너무 큽니다: %1").arg(out.name);
            return false;
        }
        // The last row and column that hold a value. The size FreeXL reports may include blank
        // cells at the edges, so the sheet is cut to these at the end.
        int lastUsed = -1;
        int lastCol = -1;
        out.lines.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<QString>& line = out.lines[r];
            line.resize(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (const int code = freexl_get_cell_value(h, r, c, &v); code != FREEXL_OK)
                    return refused(code);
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
                    // Dates and times are taken as the text FreeXL supplies, not converted here.
                    cell = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    if (cell.isNull() || (marked && cell == QChar(kEmptyTextMark)))
                        cell = QLatin1String("");
                    break;
                default:
                    break;
                }
                // An empty text counts as used, a blank cell does not; this is where the
                // difference between empty and null decides the size of the sheet.
                if (!cell.isNull()) {
                    lastUsed = int(r);
                    lastCol = qMax(lastCol, int(c));
                }
            }
        }
        // Formula cells (FreeXL gives them no value) take their last results.
        for (const FormulaCell& f : formulas.value(out.name)) {
            if (f.value.isNull() || f.row >= int(rows) || f.column >= int(cols))
                continue;
            QString& cell = out.lines[size_t(f.row)][size_t(f.column)];
            // A value FreeXL did supply is kept; a formula result only fills a cell that is still
            // null.
            if (!cell.isNull())
                continue;
            cell = f.value;
            lastUsed = qMax(lastUsed, f.row);
            lastCol = qMax(lastCol, f.column);
        }
        // Taking matched sheets out leaves only the unmatched ones for the check after the loop.
        formulas.remove(out.name);
        // With 100 rows and 20 columns reported but the last values in row 9 and column 3, 10
        // lines of 4 cells remain. A sheet without values ends up with no lines and no columns.
        out.lines.resize(size_t(lastUsed + 1));
        out.columns = lastCol + 1;
        for (auto& line : out.lines)
            line.resize(size_t(out.columns));
        m_sheets.push_back(std::move(out));
    }
    // Results of a sheet not matched by name (an older file's name in another
    // code page) would be lost.
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        for (const FormulaCell& f : it.value())
            if (!f.value.isNull()) {
                // Reached only if an unmatched sheet holds a real result. Where all its formulas
                // gave errors, nothing would be lost and the file is accepted.
                m_strError = QStringLiteral("엑셀 파일의 수식 셀을 읽을 수 없습니다: %1: 시트 '%2'를 찾을 수 없습니다")
                                 .arg(path, it.key());
                return false;
            }
    return true;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// The one place where a sheet number is checked; the lookups below turn its null into an empty
// answer. The pointer is good until the next Open or Close changes m_sheets.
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
        // The first line supplies the names. A blank heading in the third column becomes "F3", so
        // each column has a name to be found by.
        const QString v = s->lines.empty() ? QString() : s->lines.front()[size_t(c)];
        out << (v.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : v);
    }
    return out;
}

int CWorkbookReader::RowCount(int sheet) const
{
    const Sheet* s = SheetAt(sheet);
    // The heading line is not counted: a sheet of one line has 0 rows, and so has a sheet number
    // that does not exist.
    return s && !s->lines.empty() ? int(s->lines.size()) - 1 : 0;
}

QString CWorkbookReader::Value(int sheet, int row, int column) const
{
    const Sheet* s = SheetAt(sheet);
    // Row 0 is the line below the headings, so a sheet of three lines has rows 0 and 1. Anything
    // outside gives a null text, the same as a blank cell. Each line holds `columns` cells, which
    // makes the column test sufficient.
    if (!s || row < 0 || column < 0 || column >= s->columns || size_t(row) + 1 >= s->lines.size())
        return QString();
    return s->lines[size_t(row) + 1][size_t(column)];
}

int CWorkbookReader::SheetIndex(const QString& name) const
{
    // The comparison is exact, including upper and lower case.
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name)
            return int(i);
    return -1;
}

int CWorkbookReader::ColumnIndex(int sheet, const QString& name) const
{
    // Uses the same names as ColumnNames, so "F3" finds an unnamed third column. Of several
    // columns with one name the first is found; -1 when there is none. The list is built anew on
    // each call, so callers in a loop should keep the index.
    return int(ColumnNames(sheet).indexOf(name));
}
