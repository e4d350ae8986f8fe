/*
 * Finds the name of the area whose polygon holds a point, reading the region file through a second
 * file of record offsets. OpenRegionData stores the folder and key, opens both files and fills the
 * index from code to position. Each lookup then maps the files afresh through View, and
 * RecordReader removes the key and checks the bounds while the polygons are tested in file order.
 * The lookup walks positions and does not use the code index. The stored folder and key are needed
 * again later, when a failed mapping makes FindDongName reopen the files.
 */
#include "core/CRegionFiles.h"

#include "core/CMapGeometry.h"
#include "platform/CProfile.h"

#include <QDir>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>

const QString CRegionFiles::kRegionFileName = QStringLiteral("HJ.ddt");
const QString CRegionFiles::kRegionIndexFileName = QStringLiteral("HJSize.inx");

// A read-only view of a whole open file, released when it goes out of scope.
struct CRegionFiles::View {
    // A closed or empty file, or a failed map, leaves data null, so callers must ask ok() before
    // reading. The QFile is held by reference and must outlive the view.
    explicit View(QFile& f) : file(f)
    {
        if (f.isOpen()) {
            size = f.size();
            if (size > 0)
                data = f.map(0, size);
        }
    }
    ~View()
    {
        if (data)
            file.unmap(data);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    bool ok() const { return data != nullptr; }

    QFile& file;
    uchar* data = nullptr;
    qint64 size = 0;
};

namespace {
// Stored values are the plain ones plus a sign-extended key byte, in the
// width of the field (wrapping).
qint32 Unkey32(const uchar* p, qint8 key)
{
    // Unsigned arithmetic makes the wrap well defined. With key -2 a plain 100 is stored as 98,
    // and 98 minus 0xFFFFFFFE gives 100 again.
    return qint32(qFromLittleEndian<quint32>(p) - quint32(qint32(key)));
}
quint16 Unkey16(const uchar* p, qint8 key)
{
    // The cast back wraps modulo 65536: stored 2 with key 5 gives 65533, which Polygon reads as
    // -3.
    return quint16(qFromLittleEndian<quint16>(p) - quint16(qint16(key)));
}

// Reads the records of a pair of views with the key removed; every offset is
// checked against the view sizes before it is used.
class RecordReader {
public:
    RecordReader(const uchar* hj, qint64 hjSize, const uchar* inx, qint64 inxSize,
                 const CRegionFiles::RegionKey& key)
        : m_hj(hj), m_hjSize(hjSize), m_inx(inx), m_inxSize(inxSize), m_key(key)
    {
    }

    bool HasCount() const { return m_hjSize >= 4; }
    // Reads the first four bytes unchecked, so HasCount must have been true.
    qint32 Count() const { return Unkey32(m_hj, m_key[CRegionFiles::kCountKeyPos]); }
    // A partial entry at the end is ignored: 10 bytes hold 2 entries.
    qint64 IndexEntries() const { return m_inxSize / 4; }

    // Start of record p (an entry that exists), or -1 when its header lies
    // outside "HJ.ddt".
    qint64 RecordStart(qint64 p) const
    {
        // The caller keeps p below IndexEntries. Widening to 64 bits keeps the sum in the next
        // check from overflowing, and a start below 4 would overlap the record count.
        const qint64 rec = Unkey32(m_inx + 4 * p, m_key[CRegionFiles::kOffsetKeyPos]);
        if (rec < 4 || rec + CRegionFiles::kRecordHeaderSize > m_hjSize)
            return -1;
        return rec;
    }

    quint16 Code(qint64 rec) const
    {
        return Unkey16(m_hj + rec + CRegionFiles::kCodeOffset, m_key[CRegionFiles::kCodeKeyPos]);
    }

    // Polygon of a record: false when it does not lie wholly inside "HJ.ddt".
    bool Polygon(qint64 rec, const uchar*& points, int& count) const
    {
        // The plain code comes first because it selects the key bytes of the next two fields. Code
        // 200 takes byte 6 (200 % 97) for the start and byte 22 (200 % 89) for the point count.
        // Both moduli are below the key size, so the index stays inside the key.
        const quint16 code = Code(rec);
        const qint16 start = qint16(Unkey16(m_hj + rec + CRegionFiles::kStartOffset,
                                            m_key[code % CRegionFiles::kStartKeyModulus]));
        const qint16 n = qint16(Unkey16(m_hj + rec + CRegionFiles::kPointCountOffset,
                                        m_key[code % CRegionFiles::kLengthKeyModulus]));
        points = nullptr;
        count = 0;
        if (n <= 0)
            return true; // holds no point, reads nothing
        // The start counts 4-byte units from the end of the header, while a point takes 8 bytes.
        // Start 2 with 3 points covers the 24 bytes from rec + 120. A negative start passes as
        // long as it stays inside the file.
        const qint64 begin = rec + CRegionFiles::kRecordHeaderSize + 4 * qint64(start);
        if (begin < 0 || begin + qint64(n) * CRegionFiles::kPointSize > m_hjSize)
            return false;
        points = m_hj + begin;
        count = n;
        return true;
    }

    QString Name(qint64 rec) const
    {
        // The ten units end at byte 88 of the record, inside the header that RecordStart has
        // checked, so no further bounds test is needed. A name without a zero stops at ten units.
        const uchar* p = m_hj + rec + CRegionFiles::kNameOffsets[3];
        char16_t units[CRegionFiles::kMaxNameLength];
        int length = 0;
        while (length < CRegionFiles::kMaxNameLength) {
            const char16_t u = qFromLittleEndian<quint16>(p + 2 * length);
            if (u == 0)
                break;
            units[length++] = u;
        }
        return QString::fromUtf16(units, length);
    }

private:
    const uchar* m_hj;
    qint64 m_hjSize;
    const uchar* m_inx;
    qint64 m_inxSize;
    // Held by reference, so the key must outlive the reader.
    const CRegionFiles::RegionKey& m_key;
};
} // namespace

CRegionFiles::CRegionFiles() = default;

CRegionFiles::~CRegionFiles() { CloseRegionData(); }

QString CRegionFiles::ConfiguredFolder()
{
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/data");
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("REGION_DATA_DIR"), fallback);
}

void CRegionFiles::FailWith(const QString& text)
{
    // Keeps the first error; later ones are dropped until OpenRegionData clears the text.
    if (m_strError.isEmpty())
        m_strError = text;
}

bool CRegionFiles::OpenRegionData(const QString& folder, const RegionKey& key)
{
    CloseRegionData();
    const QString folderCopy = folder; // folder may be m_strFolder itself
    m_strFolder = folderCopy;
    m_regionKey = key;
    m_strError.clear();

    const QDir dir(m_strFolder);
    m_hRegionFile.setFileName(dir.filePath(kRegionFileName));
    if (!m_hRegionFile.open(QIODevice::ReadOnly)) {
        FailWith(QStringLiteral("지역 파일을 열 수 없습니다: %1 (%2)")
                     .arg(m_hRegionFile.fileName(), m_hRegionFile.errorString()));
        return false;
    }
    // Set from the size alone, before any mapping is tried. If the index file then fails to open,
    // this flag stays set, but FindDongName needs both and returns empty.
    m_bRegionMap = m_hRegionFile.size() > 0;

    m_hRegionIndexFile.setFileName(dir.filePath(kRegionIndexFileName));
    if (!m_hRegionIndexFile.open(QIODevice::ReadOnly)) {
        FailWith(QStringLiteral("지역 색인 파일을 열 수 없습니다: %1 (%2)")
                     .arg(m_hRegionIndexFile.fileName(), m_hRegionIndexFile.errorString()));
        return false;
    }
    m_bRegionIndexMap = m_hRegionIndexFile.size() > 0;

    const View hj(m_hRegionFile);
    const View inx(m_hRegionIndexFile);
    if (!hj.ok() || !inx.ok()) {
        FailWith(QStringLiteral("지역 파일을 메모리에 올릴 수 없습니다 (빈 파일이거나 읽을 수 없음): %1")
                     .arg(hj.ok() ? m_hRegionIndexFile.fileName() : m_hRegionFile.fileName()));
        return false;
    }

    QString error;
    // Usable records enter the index even when this returns false. The error text was cleared
    // above, so the result depends on this call alone.
    if (!IndexRecords(hj.data, hj.size, inx.data, inx.size, m_regionKey, m_mapRegionIndex, error))
        FailWith(error);
    return m_strError.isEmpty();
}

void CRegionFiles::CloseRegionData()
{
    if (m_hRegionFile.isOpen())
        m_hRegionFile.close();
    if (m_hRegionIndexFile.isOpen())
        m_hRegionIndexFile.close();
    m_bRegionMap = false;
    m_bRegionIndexMap = false;
}

QString CRegionFiles::GetDongName(int x, int y)
{
    const QPointF lonLat = CMapGeometry::MapToLonLat(x, y);
    // Truncates toward zero: 127.0 E, 37.5 N becomes 2000000, 4500000.
    const double px = std::trunc((lonLat.x() - 125.0) * 1000000.0);
    const double py = std::trunc((lonLat.y() - 33.0) * 1000000.0);
    // A conversion far off the grid cannot lie in any polygon.
    if (!(px >= -2147483648.0 && px <= 2147483647.0 && py >= -2147483648.0 && py <= 2147483647.0))
        return QString();
    return FindDongName(qint32(px), qint32(py));
}

QString CRegionFiles::FindDongName(qint32 x, qint32 y)
{
    if (!m_bRegionMap || !m_bRegionIndexMap)
        return QString();
    {
        // The views end with this block, so both are unmapped before the files are closed below.
        const View inx(m_hRegionIndexFile);
        const View hj(m_hRegionFile);
        if (inx.ok() && hj.ok())
            return FindInRecords(hj.data, hj.size, inx.data, inx.size, m_regionKey, x, y);
    }
    // The files can no longer be mapped: open them again for the next call.
    CloseRegionData();
    // If a file cannot be opened now, its flag stays false and later calls return empty without
    // another try, until OpenRegionData is called again.
    OpenRegionData(m_strFolder, m_regionKey);
    return QString();
}

bool CRegionFiles::IndexRecords(const uchar* region, qint64 regionSize, const uchar* index, qint64 indexSize,
                                const RegionKey& key, QMap<int, int>& codeToPosition, QString& error)
{
    const RecordReader reader(region, regionSize, index, indexSize, key);
    if (!reader.HasCount()) {
        error = QStringLiteral("지역 파일이 너무 짧습니다 (%1바이트)").arg(regionSize);
        return false;
    }
    const qint32 count = reader.Count();
    if (count < 0) {
        error = QStringLiteral("지역 파일의 레코드 수가 잘못되었습니다: %1").arg(count);
        return false;
    }
    qint64 outside = 0;
    for (qint64 p = 0; p < count; ++p) {
        // With a count of 5 and a 12-byte index, positions 0 to 2 are handled and position 3 ends
        // the build; codes already inserted remain.
        if (p >= reader.IndexEntries()) {
            error = QStringLiteral("지역 색인 파일이 레코드 수(%1)보다 짧습니다").arg(count);
            return false;
        }
        const qint64 rec = reader.RecordStart(p);
        if (rec < 0) {
            // One bad offset does not stop the build; the total is reported after the loop.
            ++outside;
            continue;
        }
        codeToPosition.insert(reader.Code(rec), int(p));
    }
    if (outside > 0) {
        error = QStringLiteral("지역 파일 밖을 가리키는 레코드가 %1개 있습니다").arg(outside);
        return false;
    }
    return true;
}

QString CRegionFiles::FindInRecords(const uchar* region, qint64 regionSize, const uchar* index, qint64 indexSize,
                                    const RegionKey& key, qint32 x, qint32 y)
{
    const RecordReader reader(region, regionSize, index, indexSize, key);
    if (!reader.HasCount())
        return QString();
    const qint32 count = reader.Count();
    const qint64 entries = reader.IndexEntries();
    // More lenient than IndexRecords: a short index just shortens the search, and a negative count
    // searches nothing.
    for (qint64 i = 0; i < count && i < entries; ++i) {
        const qint64 rec = reader.RecordStart(i);
        if (rec < 0)
            continue;
        const uchar* points = nullptr;
        int n = 0;
        // A polygon outside the file costs only its own record.
        if (!reader.Polygon(rec, points, n))
            continue;
        if (n > 0 && CMapGeometry::PointInPolygonPacked(x, y, points, n))
            return reader.Name(rec);
    }
    return QString();
}
