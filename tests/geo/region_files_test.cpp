/*
 * Writes a pair of region files, one of records and one of index entries, and checks how
 * CRegionFiles maps them and finds the name of the area that holds a point. A test normally writes
 * areas into the fixture's temporary folder, opens that folder with the same key and then queries
 * by point, so the key must not change between writing and opening. The damage tests alter the
 * written bytes before opening and check which records are still found. Other tests cover a file
 * replaced while it is open, codes that outlive a close, and the folder setting read from the
 * profile.
 */
#include "core/CMapGeometry.h"
#include "core/CRegionFiles.h"
#include "platform/CProfile.h"

#include "RegionFileWriter.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <functional>

namespace {
using Key = CRegionFiles::RegionKey;

// Positive and negative bytes, none zero at the fixed positions.
Key MixedKey()
{
    Key key{};
    // The remainder runs from 0 to 254, so subtracting 127 gives -127 to 127, which fits a qint8.
    // Position 0 gives 29 - 127 = -98, position 1 gives 102 - 127 = -25 and position 2 gives 175 -
    // 127 = 48.
    for (int i = 0; i < CRegionFiles::kKeySize; ++i)
        key[i] = qint8(((i * 73 + 29) % 255) - 127);
    return key;
}

std::vector<QPoint> Rect(int x0, int y0, int x1, int y1)
{
    // The corners go round the rectangle and the first is not repeated, so the stored point count
    // is 4, which ZeroKeyStoresPlainValues reads back.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

class RegionFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Folder() const { return m_dir.path(); }
    // Returns a value, so it has to use EXPECT: ASSERT needs a function returning void. A failed
    // write is therefore reported but does not stop the calling test. The count argument lets a
    // test store a record count that differs from the number of areas.
    WrittenRegionFiles Write(const std::vector<TestArea>& areas, bool reverse = false, qint32 count = -1)
    {
        WrittenRegionFiles w = WriteRegionFiles(Folder(), m_key, areas, reverse, count);
        EXPECT_TRUE(w.ok);
        return w;
    }

    QTemporaryDir m_dir;
    Key m_key = MixedKey();
    // Declared after m_dir and so destroyed before it: the reader is gone when the folder is
    // deleted.
    CRegionFiles m_files;
};

// Three areas around Seoul (polygon units); the codes pick different key bytes
// for their start and point count, and the starts differ.
std::vector<TestArea> ThreeAreas()
{
    // The rectangles fill three quarters of a square split at x 2000000 and y 4600000, and the
    // empty upper right quarter serves the lookup that must find nothing. 65535 is the largest
    // code the 16-bit field holds.
    return {
        {1101, QStringLiteral("청운효자동"), Rect(1900000, 4500000, 2000000, 4600000), 0},
        {1102, QStringLiteral("사직동"), Rect(2000000, 4500000, 2100000, 4600000), 3},
        {65535, QStringLiteral("삼청동"), Rect(1900000, 4600000, 2000000, 4700000), 7},
    };
}
} // namespace

TEST_F(RegionFilesTest, IndexMapsCodesToPositionsLaterRecordWins)
{
    auto areas = ThreeAreas();
    areas.push_back({1101, QStringLiteral("중복"), Rect(0, 0, 10, 10), 0});
    areas.push_back({0, QStringLiteral("영"), Rect(0, 0, 10, 10), 0});
    // Code 1101 stands at positions 0 and 3, and the later one must win. The expected positions
    // follow the order of the list even with reverse set, and code 0 is indexed like the others.
    Write(areas, /*reverse=*/true);
    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key)) << m_files.ErrorText().toStdString();
    EXPECT_TRUE(m_files.IsRegionFileMapped());
    EXPECT_TRUE(m_files.IsRegionIndexFileMapped());
    const QMap<int, int> expected{{1101, 3}, {1102, 1}, {65535, 2}, {0, 4}};
    EXPECT_EQ(m_files.RegionIndex(), expected);
}

TEST_F(RegionFilesTest, FindsTheAreaHoldingThePoint)
{
    for (bool reverse : {false, true}) {
        Write(ThreeAreas(), reverse);
        ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
        EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QStringLiteral("청운효자동"));
        EXPECT_EQ(m_files.FindDongName(2050000, 4550000), QStringLiteral("사직동"));
        EXPECT_EQ(m_files.FindDongName(1950000, 4650000), QStringLiteral("삼청동"));
        EXPECT_EQ(m_files.FindDongName(2050000, 4650000), QString());
        EXPECT_EQ(m_files.FindDongName(-1, -1), QString());
        m_files.CloseRegionData();
    }
}

TEST_F(RegionFilesTest, MapPointIsConvertedToPolygonUnits)
{
    const QPoint seoul(309911, 552074);
    const QPointF ll = CMapGeometry::MapToLonLat(seoul.x(), seoul.y());
    // Polygon units are millionths of a degree counted from longitude 125 and latitude 33, with
    // the fraction cut off. Longitude 127 becomes 2000000 and latitude 37.5 becomes 4500000, the
    // range ThreeAreas uses.
    const int px = int(std::trunc((ll.x() - 125.0) * 1e6));
    const int py = int(std::trunc((ll.y() - 33.0) * 1e6));
    // A polygon whose left and lower edges pass exactly through the point.
    Write({{1101, QStringLiteral("세종로"), Rect(px, py, px + 50, py + 50), 0},
           {1102, QStringLiteral("서쪽"), Rect(px - 50, py - 50, px, py + 50), 0}});
    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    EXPECT_EQ(m_files.GetDongName(seoul.x(), seoul.y()), QStringLiteral("세종로"));
    EXPECT_EQ(CMapGeometry::GetDongName(&m_files, seoul.x(), seoul.y()), QStringLiteral("세종로"));
    EXPECT_EQ(CMapGeometry::GetDongName(nullptr, seoul.x(), seoul.y()), QString());
    // One metre west lies in the western area; far away lies in none.
    EXPECT_EQ(m_files.GetDongName(seoul.x() - 1, seoul.y()), QStringLiteral("서쪽"));
    // At this latitude one metre is about 11 units of longitude, so the step west stays inside the
    // 50-unit width of the western area, while 5000 metres goes far past both areas.
    EXPECT_EQ(m_files.GetDongName(seoul.x() + 5000, seoul.y()), QString());
    EXPECT_EQ(m_files.GetDongName(INT_MAX, INT_MAX), QString());
    EXPECT_EQ(m_files.GetDongName(INT_MIN, INT_MIN), QString());
}

TEST_F(RegionFilesTest, SharedBorderGoesToTheFirstRecordThatHoldsIt)
{
    const TestArea west{1, QStringLiteral("서"), Rect(0, 0, 1000, 1000), 0};
    const TestArea east{2, QStringLiteral("동"), Rect(1000, 0, 2000, 1000), 0};
    const TestArea north{3, QStringLiteral("북"), Rect(0, 1000, 1000, 2000), 0};
    // A rectangle holds its left and lower edges but not its right and upper ones, so these
    // neighbours do not both claim a border point. (1000, 1000) is the upper right corner of west
    // and lies on the upper edge of east and the right edge of north, so none of them holds it.
    // Record order decides only where areas really overlap, as at (500, 500).
    const struct {
        const char* what;
        std::vector<TestArea> areas;
        QPoint point;
        const char* name;
    } cases[] = {
        {"east first, point on its left edge", {east, west}, {1000, 500}, "동"},
        {"west first, but its right edge is outside", {west, east}, {1000, 500}, "동"},
        {"west first, north above: upper edge outside", {west, north}, {500, 1000}, "북"},
        {"north first, lower edge inside", {north, west}, {500, 1000}, "북"},
        {"shared corner", {west, east, north}, {1000, 1000}, ""},
        {"overlap: earlier wins", {west, {4, QStringLiteral("겹침"), Rect(0, 0, 2000, 2000), 0}}, {500, 500}, "서"},
    };
    for (const auto& c : cases) {
        Write(c.areas);
        ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
        EXPECT_EQ(m_files.FindDongName(c.point.x(), c.point.y()), QString::fromUtf8(c.name)) << c.what;
    }
}

TEST_F(RegionFilesTest, ZeroKeyStoresPlainValues)
{
    // Set before Write, so that the writer and the later OpenRegionData work with the same key.
    m_key = Key{};
    const WrittenRegionFiles w = Write(ThreeAreas());
    QFile hj(w.regionPath), inx(w.indexPath);
    ASSERT_TRUE(hj.open(QIODevice::ReadOnly) && inx.open(QIODevice::ReadOnly));
    const QByteArray h = hj.readAll(), i = inx.readAll();
    // The records file starts with a 32-bit record count. The index file holds one 32-bit byte
    // offset per record, so record 1 is located by the entry at byte 4.
    EXPECT_EQ(qFromLittleEndian<qint32>(h.constData()), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(i.constData() + 4), w.recordStart[1]);
    const char* rec = h.constData() + w.recordStart[1];
    EXPECT_EQ(qFromLittleEndian<quint16>(rec), 1102);
    // Start and point count are 16-bit fields at 90 and 92, and the coordinates follow a header of
    // 112 bytes. The start counts steps of 4 bytes: area 1102 has start 3, so its first x,
    // 2000000, lies at 112 + 3 * 4 = 124.
    EXPECT_EQ(qFromLittleEndian<quint16>(rec + 90), 3);
    EXPECT_EQ(qFromLittleEndian<quint16>(rec + 92), 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(rec + 112 + 12), 2000000);

    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    EXPECT_EQ(m_files.FindDongName(2050000, 4550000), QStringLiteral("사직동"));
}

TEST_F(RegionFilesTest, ACountOfZeroFindsNothing)
{
    Write(ThreeAreas(), false, 0);
    // A count of zero is a valid file: the open succeeds with an empty index, whereas a missing or
    // cut file makes it fail.
    EXPECT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    EXPECT_TRUE(m_files.RegionIndex().isEmpty());
    EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QString());
}

TEST_F(RegionFilesTest, NamesAreCutToTenCharacters)
{
    // The limit counts UTF-16 units, one per Hangul syllable here. The name of eleven syllables
    // loses its last, the name of ten survives whole, and the short name comes back without
    // padding.
    const struct {
        QString stored;
        QString found;
    } cases[] = {
        {QStringLiteral("가나다라마바사아자차"), QStringLiteral("가나다라마바사아자차")},
        {QStringLiteral("가나다라마바사아자차카"), QStringLiteral("가나다라마바사아자차")}, // no terminator
        {QStringLiteral("Abc"), QStringLiteral("Abc")},
    };
    for (const auto& c : cases) {
        Write({{1, c.stored, Rect(0, 0, 10, 10), 0}});
        ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
        EXPECT_EQ(m_files.FindDongName(5, 5), c.found);
    }
}

TEST_F(RegionFilesTest, MissingFiles)
{
    EXPECT_FALSE(m_files.OpenRegionData(Folder(), m_key));
    EXPECT_FALSE(m_files.ErrorText().isEmpty());
    EXPECT_FALSE(m_files.IsRegionFileMapped());
    EXPECT_FALSE(m_files.IsRegionIndexFileMapped());
    EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QString());

    // Without the index file the records stay mapped but nothing is found.
    const WrittenRegionFiles w = Write(ThreeAreas());
    ASSERT_TRUE(QFile::remove(w.indexPath));
    // A failed open can leave one of the two files mapped, so IsRegionFileMapped alone does not
    // tell whether lookups can work.
    EXPECT_FALSE(m_files.OpenRegionData(Folder(), m_key));
    EXPECT_TRUE(m_files.IsRegionFileMapped());
    EXPECT_FALSE(m_files.IsRegionIndexFileMapped());
    EXPECT_TRUE(m_files.RegionIndex().isEmpty());
    EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QString());
}

TEST_F(RegionFilesTest, DamagedFilesLoseRecordsWithoutReadingPastTheEnd)
{
    // The first area stays sound; the second is damaged in each case.
    const std::vector<TestArea> areas = {
        {10, QStringLiteral("온전"), Rect(0, 0, 100, 100), 0},
        {20, QStringLiteral("손상"), Rect(200, 0, 300, 100), 2},
    };
    // A stored value is the true value plus a key byte. The signed byte is widened before the cast
    // to unsigned so that its sign carries over, and the sum wraps round: with a key byte of -98,
    // an offset of 2 is stored as the bits of -96. Offsets use one fixed key position, while point
    // count and start pick theirs by the area code, here 20.
    const quint32 offsetKey = quint32(qint32(m_key[CRegionFiles::kOffsetKeyPos]));
    const quint16 countKey20 = quint16(qint16(m_key[20 % CRegionFiles::kLengthKeyModulus]));
    const quint16 startKey20 = quint16(qint16(m_key[20 % CRegionFiles::kStartKeyModulus]));
    using Damage = std::function<void(const WrittenRegionFiles&)>;
    // ASSERT_TRUE is possible because the lambda returns void, but a failure leaves only the
    // lambda and the case carries on.
    const auto resize = [](const QString& path, qint64 size) { ASSERT_TRUE(QFile::resize(path, size)); };
    const auto fileSize = [](const QString& path) { return QFileInfo(path).size(); };
    // A bad count, a bad index entry or a header cut short makes the open fail, yet records read
    // before the damage can still be found. A bad start, a bad point count or a cut polygon goes
    // unnoticed by the open, and only the lookup passes over that record. Cutting the index to 6
    // bytes leaves one whole entry, since the second takes bytes 4 to 7.
    const struct {
        const char* what;
        Damage damage;
        bool openOk;
        bool firstFound;
        bool secondFound = false;
    } cases[] = {
        {"index entry past the end",
         [&](const WrittenRegionFiles& w) { PatchFile(w.indexPath, 4, Le32(quint32(fileSize(w.regionPath)) + offsetKey)); },
         false, true},
        {"negative index entry",
         [&](const WrittenRegionFiles& w) { PatchFile(w.indexPath, 4, Le32(quint32(-40) + offsetKey)); }, false, true},
        {"index entry into the count",
         [&](const WrittenRegionFiles& w) { PatchFile(w.indexPath, 4, Le32(2 + offsetKey)); }, false, true},
        {"record header cut off",
         [&](const WrittenRegionFiles& w) { resize(w.regionPath, w.recordStart[1] + 100); }, false, true},
        {"polygon cut off",
         [&](const WrittenRegionFiles& w) { resize(w.regionPath, fileSize(w.regionPath) - 3); }, true, true},
        {"point count beyond the file",
         [&](const WrittenRegionFiles& w) { PatchFile(w.regionPath, w.recordStart[1] + 92, Le16(30000 + countKey20)); },
         true, true},
        {"negative point count",
         [&](const WrittenRegionFiles& w) { PatchFile(w.regionPath, w.recordStart[1] + 92, Le16(quint16(-4) + countKey20)); },
         true, true},
        {"start before the file",
         [&](const WrittenRegionFiles& w) { PatchFile(w.regionPath, w.recordStart[1] + 90, Le16(quint16(-32768) + startKey20)); },
         true, true},
        {"start beyond the file",
         [&](const WrittenRegionFiles& w) { PatchFile(w.regionPath, w.recordStart[1] + 90, Le16(32767 + startKey20)); },
         true, true},
        {"count larger than the index",
         [&](const WrittenRegionFiles& w) {
             // The count claims far more records than the two index entries, so the open reports
             // an error, but both real records have been indexed and stay findable.
             PatchFile(w.regionPath, 0, Le32(2000000000u + quint32(qint32(m_key[CRegionFiles::kCountKeyPos]))));
         },
         false, true, true},
        {"index file cut inside the second entry", [&](const WrittenRegionFiles& w) { resize(w.indexPath, 6); }, false, true},
        {"negative count",
         [&](const WrittenRegionFiles& w) {
             // A negative count yields no records at all, so even the sound first area is not
             // found.
             PatchFile(w.regionPath, 0, Le32(quint32(-5) + quint32(qint32(m_key[CRegionFiles::kCountKeyPos]))));
         },
         false, false},
        {"records file shorter than the count", [&](const WrittenRegionFiles& w) { resize(w.regionPath, 3); }, false, false},
        {"empty records file", [&](const WrittenRegionFiles& w) { resize(w.regionPath, 0); }, false, false},
        {"empty index file", [&](const WrittenRegionFiles& w) { resize(w.indexPath, 0); }, false, false},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because the damage changes the files in place and would
        // otherwise add up.
        const WrittenRegionFiles w = Write(areas);
        c.damage(w);
        CRegionFiles files;
        EXPECT_EQ(files.OpenRegionData(Folder(), m_key), c.openOk) << c.what;
        EXPECT_EQ(files.ErrorText().isEmpty(), c.openOk) << c.what;
        EXPECT_EQ(files.FindDongName(50, 50), c.firstFound ? QStringLiteral("온전") : QString()) << c.what;
        EXPECT_EQ(files.FindDongName(250, 50), c.secondFound ? QStringLiteral("손상") : QString()) << c.what;
    }
}

namespace {
// A heap block of exactly the file's size, so that a memory checker sees any
// read past its end (a mapping ends on a page boundary and hides such reads).
std::unique_ptr<uchar[]> ExactCopy(const QByteArray& bytes)
{
    // Truncation can produce an empty file. A size of 0 still gives a non-null pointer, to a block
    // with no readable byte.
    auto block = std::make_unique<uchar[]>(size_t(bytes.size()));
    std::memcpy(block.get(), bytes.constData(), size_t(bytes.size()));
    return block;
}
} // namespace

TEST_F(RegionFilesTest, RandomDamageNeverReadsOutside)
{
    // Run under AddressSanitizer or valgrind to check the reads.
    QRandomGenerator rng(20261213);
    std::vector<TestArea> areas = ThreeAreas();
    // Squares 900 wide at steps of 1000, far below the three areas around Seoul. The lookups
    // further down probe the centre of each: square 3 spans 3000 to 3900 and is probed at x 3450.
    // Random codes may repeat.
    for (int i = 0; i < 20; ++i)
        areas.push_back({quint16(rng.bounded(65536)), QStringLiteral("임의%1").arg(i),
                         Rect(i * 1000, 0, i * 1000 + 900, 900), qint16(rng.bounded(5))});
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const WrittenRegionFiles w = Write(areas);
        QByteArray damaged[2];
        int n = 0;
        for (const QString& path : {w.regionPath, w.indexPath}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray& bytes = damaged[n++];
            bytes = f.readAll();
            // The upper bound is exclusive, so 1 to 5 bytes are overwritten. The truncation that
            // follows in one file out of three on average picks a length from 0 to the full size.
            const int flips = int(rng.bounded(1, 6));
            for (int k = 0; k < flips && !bytes.isEmpty(); ++k)
                bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
            if (rng.bounded(3) == 0)
                bytes.truncate(rng.bounded(int(bytes.size()) + 1));
            // Reading has left the position at the end of the file. Without the resize a shortened
            // buffer would leave the old tail in place, and without the seek the bytes would land
            // behind a gap.
            f.resize(0);
            f.seek(0);
            f.write(bytes);
        }
        const auto region = ExactCopy(damaged[0]);
        const auto index = ExactCopy(damaged[1]);
        QMap<int, int> codes;
        QString error;
        CRegionFiles::IndexRecords(region.get(), damaged[0].size(), index.get(), damaged[1].size(), m_key, codes,
                                   error);

        // A new reader is needed each round, because a reused one keeps codes from earlier opens
        // and its index would not match. The result of the open is ignored, since the damage may
        // or may not make it fail.
        CRegionFiles files;
        files.OpenRegionData(Folder(), m_key);
        EXPECT_EQ(files.RegionIndex(), codes);
        for (int i = 0; i < 20; ++i) {
            const QString name = files.FindDongName(i * 1000 + 450, 450);
            EXPECT_LE(name.size(), CRegionFiles::kMaxNameLength);
            EXPECT_EQ(name, CRegionFiles::FindInRecords(region.get(), damaged[0].size(), index.get(),
                                                        damaged[1].size(), m_key, i * 1000 + 450, 450));
            found += !name.isEmpty();
        }
    }
    // Without this check the comparisons above could pass with every lookup empty.
    EXPECT_GT(found, 0); // most damage leaves some areas readable
}

TEST_F(RegionFilesTest, AFailedViewReopensTheFilesForTheNextCall)
{
    Write(ThreeAreas());
    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    ASSERT_EQ(m_files.FindDongName(1950000, 4550000), QStringLiteral("청운효자동"));

    // Empty the open file, then install new files under the same names: the
    // open handle still sees the emptied one and cannot be mapped.
    const QString hjPath = QDir(Folder()).filePath(CRegionFiles::kRegionFileName);
    ASSERT_TRUE(QFile::resize(hjPath, 0));
    QTemporaryDir fresh;
    const WrittenRegionFiles w = WriteRegionFiles(fresh.path(), m_key, ThreeAreas());
    ASSERT_TRUE(w.ok);
    // The rename replaces the directory entry and leaves the open handle on the old file. It works
    // only if both temporary folders are on one file system. The index file stays, and it still
    // fits because the same areas and key were written.
    ASSERT_EQ(std::rename(QFile::encodeName(w.regionPath).constData(), QFile::encodeName(hjPath).constData()), 0);

    // This lookup meets the failed view and returns no name, but it also reopens the files, so the
    // same lookup succeeds the next time.
    EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QString());
    EXPECT_TRUE(m_files.IsRegionFileMapped());
    EXPECT_EQ(m_files.FindDongName(1950000, 4550000), QStringLiteral("청운효자동"));
}

TEST_F(RegionFilesTest, ReopeningSetsEveryCodeAgainAndKeepsTheRest)
{
    Write({{1, QStringLiteral("일"), Rect(0, 0, 10, 10), 0}, {2, QStringLiteral("이"), Rect(0, 0, 10, 10), 0}});
    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    m_files.CloseRegionData();
    EXPECT_EQ(m_files.RegionIndex().size(), 2);
    EXPECT_FALSE(m_files.IsRegionFileMapped());
    EXPECT_EQ(m_files.FindDongName(5, 5), QString());

    Write({{3, QStringLiteral("삼"), Rect(0, 0, 10, 10), 0}, {2, QStringLiteral("이"), Rect(0, 0, 10, 10), 0}});
    ASSERT_TRUE(m_files.OpenRegionData(Folder(), m_key));
    // Code 1 is missing from the second pair of files. Its position 0 is left over from the first
    // open and now belongs to code 3, so an entry in this map does not prove that the open files
    // hold that code.
    const QMap<int, int> expected{{1, 0}, {2, 1}, {3, 0}};
    EXPECT_EQ(m_files.RegionIndex(), expected);
    EXPECT_EQ(m_files.FindDongName(5, 5), QStringLiteral("삼"));
}

TEST(RegionFilesFolder, ComesFromTheProfile)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath("profile.ini"));
    EXPECT_EQ(CRegionFiles::ConfiguredFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/data");
    CProfile::WriteProfileString("SETTING", "REGION_DATA_DIR", "/srv/regions");
    EXPECT_EQ(CRegionFiles::ConfiguredFolder(), "/srv/regions");
    // The override names a file inside dir, which is deleted when the test returns. The checks
    // above are EXPECTs, so this line is reached even if they fail.
    CProfile::SetFileOverride(QString());
}
