#pragma once
// The local region files: "HJ.ddt" (area records with their boundary polygons)
// and "HJSize.inx" (the byte offset of each record), both read-only and
// memory-mapped, with the index from area code to record position and the
// lookup of the area that holds a point.
//
// Stored values that locate and delimit the records carry an offset: a byte of
// the 100-byte region key was added to each; reading subtracts it again. Every
// offset read from the files is checked against the mapped size, so short or
// damaged files lose records but are never read past their end.
// Not thread-safe: callers serialise access.
#include <QFile>
#include <QMap>
#include <QString>

#include <array>

class CRegionFiles {
public:
    static constexpr int kKeySize = 100;
    using RegionKey = std::array<qint8, kKeySize>;

    // Positions of the fixed key bytes and the moduli that choose the per-record
    // ones. The tool that writes the region files uses the same values.
    static constexpr int kCountKeyPos = 3;
    static constexpr int kOffsetKeyPos = 17;
    static constexpr int kCodeKeyPos = 29;
    static constexpr int kStartKeyModulus = 97;
    static constexpr int kLengthKeyModulus = 89;

    // Area record layout (little-endian, offsets from the record's start).
    static constexpr int kCodeOffset = 0;
    static constexpr int kNameOffsets[4] = {2, 24, 46, 68};
    static constexpr int kNameUnits = 11; // 10 UTF-16 units and a terminating zero
    static constexpr int kStartOffset = 90;
    static constexpr int kPointCountOffset = 92;
    static constexpr int kRecordHeaderSize = 112;
    static constexpr int kPointSize = 8;
    static constexpr int kMaxNameLength = 10;

    static const QString kRegionFileName;      // "HJ.ddt"
    static const QString kRegionIndexFileName; // "HJSize.inx"

    CRegionFiles();
    ~CRegionFiles();
    CRegionFiles(const CRegionFiles&) = delete;
    CRegionFiles& operator=(const CRegionFiles&) = delete;

    // Folder of the region files from the profile (SETTING / REGION_DATA_DIR),
    // by default the application data folder's "data".
    static QString ConfiguredFolder();

    // Opens both files of the folder and adds their records to the index (a code
    // already there is set again; the index is not cleared). False, with
    // ErrorText(), when a file is missing, empty or damaged; whatever could be
    // opened stays open and the undamaged records are indexed.
    bool OpenRegionData(const QString& folder, const RegionKey& key);
    // Closes both files; the index keeps its entries.
    void CloseRegionData();

    bool IsRegionFileMapped() const { return m_bRegionMap; }
    bool IsRegionIndexFileMapped() const { return m_bRegionIndexMap; }
    // Area code -> record position (0-based entry of "HJSize.inx"); the later
    // record wins when two share a code.
    const QMap<int, int>& RegionIndex() const { return m_mapRegionIndex; }
    QString ErrorText() const { return m_strError; }

    // Name (field 4, at most 10 characters) of the first area in index order
    // whose polygon holds the map point; empty when none does or the files are
    // not available. When the files cannot be mapped the files are closed and
    // opened again, and the call returns empty.
    QString GetDongName(int x, int y);
    // The same search for a point already in polygon units (micro-degrees from
    // 125 E, 33 N).
    QString FindDongName(qint32 x, qint32 y);

    // The index build and the search over files already in memory (the region
    // file, then the index file); both read only within the sizes given.
    static bool IndexRecords(const uchar* region, qint64 regionSize, const uchar* index, qint64 indexSize,
                             const RegionKey& key, QMap<int, int>& codeToPosition, QString& error);
    static QString FindInRecords(const uchar* region, qint64 regionSize, const uchar* index, qint64 indexSize,
                                 const RegionKey& key, qint32 x, qint32 y);

private:
    struct View;
    void FailWith(const QString& text);

    QString m_strFolder;
    RegionKey m_regionKey{};
    QFile m_hRegionFile;
    QFile m_hRegionIndexFile;
    bool m_bRegionMap = false;      // "HJ.ddt" open and mappable
    bool m_bRegionIndexMap = false; // "HJSize.inx" open and mappable
    QMap<int, int> m_mapRegionIndex;
    QString m_strError;
};
