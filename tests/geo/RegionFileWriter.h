#pragma once
// Writes region files ("HJ.ddt", "HJSize.inx") for tests, in the layout the
// client reads: every value that locates or delimits a record is stored plus
// its key byte.
#include "core/CRegionFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QString>
#include <QtEndian>

#include <vector>

struct TestArea {
    quint16 code = 0;
    QString name;                 // field 4, the one the lookup returns
    std::vector<QPoint> polygon;  // micro-degrees from 125 E, 33 N
    qint16 start = 0;             // polygon begins 112 + 4 * start bytes into the record
};

struct WrittenRegionFiles {
    bool ok = false;
    std::vector<qint64> recordStart; // byte offset of each area's record in "HJ.ddt"
    QString regionPath;
    QString indexPath;
};

namespace regionfiles_detail {
inline void Put16(QByteArray& b, qint64 at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
inline void Put32(QByteArray& b, qint64 at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
inline void PutName(QByteArray& b, qint64 at, const QString& name)
{
    // Up to 11 units: a name of 11 units fills the field with no terminator.
    for (int i = 0; i < CRegionFiles::kNameUnits; ++i)
        Put16(b, at + 2 * i, i < name.size() ? name.at(i).unicode() : 0);
}
inline quint32 K(const CRegionFiles::RegionKey& key, int pos) { return quint32(qint32(key[pos])); }
} // namespace regionfiles_detail

// Records lie in file order after a gap behind the count (reversed when asked),
// while the index lists them in the order of areas.
inline WrittenRegionFiles WriteRegionFiles(const QString& folder, const CRegionFiles::RegionKey& key,
                                           const std::vector<TestArea>& areas, bool reverseFileOrder = false,
                                           qint32 countOverride = -1)
{
    using namespace regionfiles_detail;
    WrittenRegionFiles out;
    out.regionPath = QDir(folder).filePath(CRegionFiles::kRegionFileName);
    out.indexPath = QDir(folder).filePath(CRegionFiles::kRegionIndexFileName);
    out.recordStart.assign(areas.size(), 0);

    QByteArray hj(4 + 12, char(0x5A)); // count, then 12 bytes nobody reads
    std::vector<size_t> order(areas.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = reverseFileOrder ? order.size() - 1 - i : i;
    for (size_t i : order) {
        const TestArea& a = areas[i];
        const qint64 rec = hj.size();
        const qint64 size = CRegionFiles::kRecordHeaderSize + 4 * qint64(a.start) + 8 * qint64(a.polygon.size());
        hj.append(QByteArray(size, char(0xCD)));
        Put16(hj, rec, quint16(a.code + K(key, CRegionFiles::kCodeKeyPos)));
        PutName(hj, rec + 2, QStringLiteral("서울특별시"));
        PutName(hj, rec + 24, QStringLiteral("종로구"));
        PutName(hj, rec + 46, QString());
        PutName(hj, rec + 68, a.name);
        Put16(hj, rec + 90, quint16(quint16(a.start) + K(key, a.code % CRegionFiles::kStartKeyModulus)));
        Put16(hj, rec + 92, quint16(quint16(a.polygon.size()) + K(key, a.code % CRegionFiles::kLengthKeyModulus)));
        qint64 p = rec + CRegionFiles::kRecordHeaderSize + 4 * qint64(a.start);
        for (const QPoint& pt : a.polygon) {
            Put32(hj, p, quint32(pt.x()));
            Put32(hj, p + 4, quint32(pt.y()));
            p += 8;
        }
        out.recordStart[i] = rec;
    }
    const qint32 count = countOverride >= 0 ? countOverride : qint32(areas.size());
    Put32(hj, 0, quint32(count) + K(key, CRegionFiles::kCountKeyPos));

    QByteArray inx(4 * qsizetype(areas.size()), 0);
    for (size_t i = 0; i < areas.size(); ++i)
        Put32(inx, 4 * qint64(i), quint32(out.recordStart[i]) + K(key, CRegionFiles::kOffsetKeyPos));

    QFile f1(out.regionPath), f2(out.indexPath);
    out.ok = f1.open(QIODevice::WriteOnly | QIODevice::Truncate) && f1.write(hj) == hj.size()
             && f2.open(QIODevice::WriteOnly | QIODevice::Truncate) && f2.write(inx) == inx.size();
    return out;
}

// Overwrites bytes of a file in place.
inline bool PatchFile(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

inline QByteArray Le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian<quint32>(v, b.data());
    return b;
}
inline QByteArray Le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian<quint16>(v, b.data());
    return b;
}
