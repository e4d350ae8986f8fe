/*
 * Tests the path from a report grid to a saved workbook, one stage at a time. A caption, an icon
 * and a text flag first become one typed cell, then the visible columns and rows become a block,
 * and the block is written to a work file, moved to the chosen place and opened. The file tests
 * replace the save dialog, the opening program and the progress report through process-wide hooks,
 * which must be put back after each test. Flags are looked up by item index, not by column
 * position, and a grid has to be populated before it is exported.
 */
#include "controls/CExcelExportWriter.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/ExcelExportBlock.h"
#include "controls/ExportReportToExcel.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"
#include "platform/CReportRow.h"
#include "platform/CWorkbookReader.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Found by GoogleTest next to the type.
static void PrintTo(const ExcelCell& c, std::ostream* os)
{
    // The names are looked up by c.type, so their order has to follow the enum values of
    // ExcelCell.
    static const char* kinds[] = {"Empty", "Text", "Number", "Boolean"};
    *os << kinds[c.type] << "(" << c.nNumber << ", \"" << c.strText.toStdString() << "\")";
}

namespace {

// These four build the expected cells. A true cell carries the number 1, and an empty one is a
// default-constructed ExcelCell.
ExcelCell Text(const QString& s) { return ExcelCell{ExcelCell::Text, 0, s}; }
ExcelCell Number(int n) { return ExcelCell{ExcelCell::Number, n, {}}; }
ExcelCell True() { return ExcelCell{ExcelCell::Boolean, 1, {}}; }
ExcelCell Empty() { return ExcelCell{}; }

// A text cell with an icon, as a coded cell would show it.
CReportRecordItemText* Item(const QString& caption, int icon = -1)
{
    // The default icon of -1 stands for no icon, which leaves an empty caption to become an empty
    // cell.
    auto* item = new CReportRecordItemText(caption);
    item->SetIconIndex(icon);
    return item;
}

// The position of an argument becomes its item index, which is what columns and flags refer to.
// Nothing here deletes the record or its items; the tests hand them straight to a model or grid.
CReportRecord* Row(std::initializer_list<CReportRecordItem*> items)
{
    auto* record = new CReportRecord;
    for (CReportRecordItem* item : items)
        record->AddItem(item);
    return record;
}

} // namespace

// ---- one item's cell ------------------------------------------------------------

TEST(ExcelExportCell, FollowsTheTextFlagTheCaptionAndTheIcon)
{
    // Without the text flag a caption is read as a number: commas and dashes inside it are
    // dropped, and reading stops at the first other character, so "12-30" gives 1230 and "12:30"
    // gives 12. A caption without digits gives 0, not an empty cell. The icon counts only when the
    // caption is empty, and then 1 and 3 mean true. With the text flag the caption is kept as it
    // is, even when empty.
    struct Case {
        const char* name;
        QString caption;
        int icon;
        bool asText;
        ExcelCell expected;
    };
    const Case cases[] = {
        {"grouped amount", QStringLiteral("1,500"), -1, false, Number(1500)},
        {"negative amount", QStringLiteral("-3,000"), -1, false, Number(-3000)},
        {"dash dropped", QStringLiteral("12-30"), -1, false, Number(1230)},
        {"stops at colon", QStringLiteral("12:30"), -1, false, Number(12)},
        {"blanks around", QStringLiteral("  2,000 "), -1, false, Number(2000)},
        {"no digits", QStringLiteral("없음"), -1, false, Number(0)},
        {"amount with unit", QStringLiteral("1,234원"), -1, false, Number(1234)},
        {"caption beats icon", QStringLiteral("5"), 1, false, Number(5)},
        {"yes icon 1", QString(), 1, false, True()},
        {"yes icon 3", QString(), 3, false, True()},
        {"no icon 0", QString(), 0, false, Empty()},
        {"no icon 2", QString(), 2, false, Empty()},
        {"other icon", QString(), 4, false, Empty()},
        {"no icon", QString(), -1, false, Empty()},
        {"text keeps commas", QStringLiteral("1,500"), -1, true, Text(QStringLiteral("1,500"))},
        {"text keeps zeros", QStringLiteral("0012"), -1, true, Text(QStringLiteral("0012"))},
        {"text keeps dates", QStringLiteral("2026-12-13 09:05"), -1, true, Text(QStringLiteral("2026-12-13 09:05"))},
        {"empty text stays text", QString(), 1, true, Text(QString())},
        {"korean text", QStringLiteral("서울 강남구 역삼동"), -1, true, Text(QStringLiteral("서울 강남구 역삼동"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeExcelCell(c.caption, c.icon, c.asText), c.expected);
    }
}

TEST(ExcelExportCell, YesNoCellsWithAnIconBaseBecomeTrueOrEmpty)
{
    // The icon is the base plus the value, so yes gives 1 or 3 and no gives 0 or 2. That is why
    // exactly those two odd icons are read as true.
    for (int base : {0, 2}) {
        CMessageRecordItemBOOL yes(1, base, 0), no(0, base, 0);
        SCOPED_TRACE(base);
        EXPECT_EQ(MakeExcelCell(yes.GetCaption(nullptr), yes.GetIconIndex(), false), True());
        EXPECT_EQ(MakeExcelCell(no.GetCaption(nullptr), no.GetIconIndex(), false), Empty());
    }
}

// An index past the end of the flags, or a negative one, counts as text. A column without a flag
// therefore keeps its caption instead of being turned into a number.
TEST(ExcelExportCell, IndexesTheFlagsCoverNotAreText)
{
    const std::array<unsigned char, 3> flags{1, 0, 1};
    EXPECT_TRUE(IsTextItem(flags, 0));
    EXPECT_FALSE(IsTextItem(flags, 1));
    EXPECT_TRUE(IsTextItem(flags, 2));
    EXPECT_TRUE(IsTextItem(flags, 3));
    EXPECT_TRUE(IsTextItem(flags, -1));
}

// ---- the block ----------------------------------------------------------------

// Items 0 name (text), 1 amount (number), 2 memo (text, hidden), 3 code (text),
// 4 paid (yes/no icon, number). Column order: 3, 0, 2, 1, 4.
class ExcelExportGrid : public ::testing::Test {
protected:
    // Column order and item order differ on purpose, so a flag looked up by column position would
    // give a wrong result. Populate is left to each test, which may first change columns or add
    // records.
    void SetUp() override
    {
        flags.fill(0);
        flags[0] = flags[2] = flags[3] = 1;
        CReportModel& m = *grid.GetModel();
        m.AddColumn(new CReportColumn(3, QStringLiteral("코드")));
        m.AddColumn(new CReportColumn(0, QStringLiteral("상호")));
        m.AddColumn(new CReportColumn(2, QStringLiteral("메모")))->SetVisible(false);
        m.AddColumn(new CReportColumn(1, QStringLiteral("금액")));
        m.AddColumn(new CReportColumn(4, QStringLiteral("입금")));
        m.AddRecord(Row({Item(QStringLiteral("가나상사")), Item(QStringLiteral("1,500")), Item(QStringLiteral("m1")),
                         Item(QStringLiteral("007")), Item(QString(), 1)}));
        m.AddRecord(Row({Item(QStringLiteral("Alpha")), Item(QStringLiteral("-3,000")), Item(QStringLiteral("m2")),
                         Item(QStringLiteral("1,2")), Item(QString(), 0)}));
        m.AddRecord(Row({Item(QString()), Item(QStringLiteral("12:30")), Item(QStringLiteral("m3")),
                         Item(QStringLiteral("x")), Item(QString(), 3)}));
    }

    CReportControl grid;
    std::array<unsigned char, 23> flags{};
};

TEST_F(ExcelExportGrid, VisibleColumnsInGridOrderWithTheirItemsFlags)
{
    // Populate builds the rows that the block is made from.
    grid.Populate();
    const ExcelExportBlock b = BuildExcelExportBlock(*grid.GetModel(), flags);
    ASSERT_EQ(b.nColumns, 4);
    // The caption row is counted in nRows but not in GridRowCount: 1 + 3 rows here.
    ASSERT_EQ(b.nRows, 4);
    EXPECT_EQ(b.GridRowCount(), 3);
    // The visible columns show items 3, 0, 1 and 4, whose flags are 1, 1, 0 and 0.
    EXPECT_EQ(b.columnIsText, (std::vector<bool>{true, true, false, false}));
    // The same kind of caption ends up differently by column: "1,2" stays text under the code
    // column, while "12:30" under the amount becomes 12. An empty name stays an empty text cell.
    const std::vector<std::vector<ExcelCell>> expected = {
        {Text(QStringLiteral("코드")), Text(QStringLiteral("상호")), Text(QStringLiteral("금액")), Text(QStringLiteral("입금"))},
        {Text(QStringLiteral("007")), Text(QStringLiteral("가나상사")), Number(1500), True()},
        {Text(QStringLiteral("1,2")), Text(QStringLiteral("Alpha")), Number(-3000), Empty()},
        {Text(QStringLiteral("x")), Text(QString()), Number(12), True()},
    };
    for (int r = 0; r < b.nRows; ++r)
        for (int k = 0; k < b.nColumns; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << k);
            EXPECT_EQ(b.At(r, k), expected[size_t(r)][size_t(k)]);
        }
}

TEST_F(ExcelExportGrid, HeaderRowsComeFirstAndBodyRowsFollowTheSortAndFilter)
{
    CReportModel& m = *grid.GetModel();
    // The header record contains no "a", so its presence in the block shows that the filter does
    // not apply to header rows.
    m.AddHeaderRecord(Row({Item(QStringLiteral("합계")), Item(QStringLiteral("9,999")), Item(QString()),
                           Item(QString()), Item(QString())}));
    m.ShowHeaderRecords(true);
    m.SetFilterText(QStringLiteral("a")); // keeps the body rows showing an "a"
    m.AddRecord(Row({Item(QStringLiteral("Beta")), Item(QStringLiteral("7")), Item(QString()), Item(QString()),
                     Item(QString())}));
    // FindColumn takes an item index, so 0 is the name column although it stands second. Sorting
    // it in descending order puts Beta before Alpha.
    m.SetSortColumn(m.FindColumn(0), false);
    m.Populate();
    ASSERT_EQ(m.GetRowCount(), 2);
    // Block row 0 holds the captions, row 1 the header record, and rows 2 and 3 the two body rows
    // that passed the filter.
    const ExcelExportBlock b = BuildExcelExportBlock(m, flags);
    EXPECT_EQ(b.nHeaderRows, 1);
    EXPECT_EQ(b.nBodyRows, m.GetRowCount());
    EXPECT_EQ(b.At(1, 1), Text(QStringLiteral("합계")));
    EXPECT_EQ(b.At(1, 2), Number(9999));
    // An empty caption without an icon in a number column gives an empty cell, not a zero.
    EXPECT_EQ(b.At(1, 3), Empty());
    EXPECT_EQ(b.At(2, 1), Text(QStringLiteral("Beta")));
    EXPECT_EQ(b.At(2, 2), Number(7));
    EXPECT_EQ(b.At(3, 1), Text(QStringLiteral("Alpha")));
}

// A group row has no record of its own to read, so its heading goes into the first column as text.
// A record with fewer items than the grid has columns leaves the remaining cells empty instead of
// failing.
TEST_F(ExcelExportGrid, GroupRowsGiveTheirHeadingAndMissingItemsStayEmpty)
{
    CReportModel& m = *grid.GetModel();
    m.AddRecord(Row({Item(QStringLiteral("짧은행"))})); // no items 1..4
    m.AddGroupColumn(m.FindColumn(4));
    m.Populate();
    const ExcelExportBlock b = BuildExcelExportBlock(m, flags);
    EXPECT_EQ(b.nBodyRows, m.GetRowCount());
    int groups = 0;
    bool shortRow = false;
    // There are no header records here, so row r of the model is row r + 1 of the block, after the
    // captions.
    for (int r = 0; r < m.GetRowCount(); ++r) {
        const CReportRow* row = m.GetRow(r);
        if (row->IsGroupRow()) {
            ++groups;
            EXPECT_EQ(b.At(r + 1, 0), Text(row->strGroupCaption));
            EXPECT_EQ(b.At(r + 1, 2), Empty());
        } else if (row->GetRecord()->GetItemCount() == 1) {
            shortRow = true;
            EXPECT_EQ(b.At(r + 1, 1), Text(QStringLiteral("짧은행")));
            EXPECT_EQ(b.At(r + 1, 0), Empty());
            EXPECT_EQ(b.At(r + 1, 2), Empty());
        }
    }
    // These two checks make sure the loop really met group rows and the short record; otherwise
    // its expectations could pass without having run.
    EXPECT_GE(groups, 2);
    EXPECT_TRUE(shortRow);
}

TEST_F(ExcelExportGrid, AnEmptyGridGivesTheCaptionRowAlone)
{
    grid.GetModel()->RemoveAllRecords();
    grid.Populate();
    const ExcelExportBlock b = BuildExcelExportBlock(*grid.GetModel(), flags);
    // Without records the block still has its caption row, so an export of an empty grid yields a
    // workbook with column names.
    EXPECT_EQ(b.nRows, 1);
    EXPECT_EQ(b.GridRowCount(), 0);
    EXPECT_EQ(b.At(0, 3), Text(QStringLiteral("입금")));
}

// ---- the workbook -----------------------------------------------------------------

class ExcelExportFile : public ExcelExportGrid {
protected:
    // The base class fills the grid first. The hooks are installed last, after both temporary
    // folders are known to be usable.
    void SetUp() override
    {
        ExcelExportGrid::SetUp();
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(target.isValid());
        savePath = target.filePath(QStringLiteral("내보내기.xlsx"));
        ExcelExportHooks hooks;
        hooks.workFolder = work.path();
        // Stands in for starting a spreadsheet program. It reads the file at the moment of
        // opening, so a workbook that was still being written or moved would show up in
        // openedLines.
        hooks.openWorkbook = [this](const QString& path) {
            opened << path;
            // The workbook is complete and in its place when it is opened.
            openedLines = ReadBack(path);
            return programInstalled;
        };
        // Stands in for the save dialog. It reads savePath at the time of the call, so a test can
        // still change it after SetUp; an empty path means the user declined.
        hooks.askSavePath = [this](const QString& suggested) {
            asked << suggested;
            return savePath;
        };
        hooks.progress = [this](qint64 done, qint64 total) {
            EXPECT_LE(done, total);
            lastProgress = done;
            progressTotal = total;
        };
        // The installed hooks capture this fixture, so the earlier ones are kept and put back in
        // TearDown, before the fixture is destroyed.
        previous = SetExcelExportHooks(hooks);
    }
    void TearDown() override { SetExcelExportHooks(previous); }

    // The result is the number of grid rows without the caption row, or -1 when nothing was
    // exported.
    int Export(unsigned char borders = 1) { return ExportReportToExcel(&grid, flags, borders); }

    // Sheet 1 of a workbook: the caption row, then every row below it.
    static std::vector<QStringList> ReadBack(const QString& path)
    {
        CWorkbookReader reader;
        // ASSERT macros need a function returning void, so this uses EXPECT and returns no lines
        // when the file did not open. Callers check the number of lines before they index them.
        EXPECT_TRUE(reader.Open(path)) << reader.Error().toStdString();
        std::vector<QStringList> lines;
        if (!reader.IsOpen())
            return lines;
        EXPECT_EQ(reader.SheetNames().size(), 1);
        lines.push_back(reader.ColumnNames(0));
        for (int r = 0; r < reader.RowCount(0); ++r) {
            QStringList line;
            // Each line is read to the width of the caption row. A cell without a value comes back
            // as a null string, which the comparisons rely on.
            for (int c = 0; c < lines.front().size(); ++c)
                line << reader.Value(0, r, c);
            lines.push_back(line);
        }
        return lines;
    }

    // Lists the work folder only, so it shows leftover work files and not the saved workbook in
    // the other folder.
    QStringList Files() const { return QDir(work.path()).entryList(QDir::Files); }

    QTemporaryDir work, target;
    RecordingMessageSink sink;
    ExcelExportHooks previous;
    QStringList opened, asked;
    std::vector<QStringList> openedLines;
    QString savePath;
    bool programInstalled = true;
    // A lastProgress that is still -1 means that no progress was ever reported, so writing did not
    // begin.
    qint64 lastProgress = -1, progressTotal = 0;
};

TEST_F(ExcelExportFile, WritesTypedCellsThatReadBackCellByCell)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    grid.Populate();
    EXPECT_EQ(Export(), 3);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(u'|').toStdString();
    // Saved where the user chose, then opened there.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QLatin1String(".xlsx")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), savePath);
    EXPECT_EQ(openedLines.size(), 4u);
    EXPECT_TRUE(Files().isEmpty()) << "no work copy is left behind";
    // The last report must have reached the total, not stopped short of it.
    EXPECT_EQ(lastProgress, progressTotal);

    // Numbers come back as number text ("1500"), texts unchanged ("1,2",
    // "007"), TRUE as "1", empty cells as null.
    const std::vector<QStringList> expected = {
        {QStringLiteral("코드"), QStringLiteral("상호"), QStringLiteral("금액"), QStringLiteral("입금")},
        {QStringLiteral("007"), QStringLiteral("가나상사"), QStringLiteral("1500"), QStringLiteral("1")},
        {QStringLiteral("1,2"), QStringLiteral("Alpha"), QStringLiteral("-3000"), QString()},
        {QStringLiteral("x"), QString(), QStringLiteral("12"), QStringLiteral("1")},
    };
    const std::vector<QStringList> lines = ReadBack(opened.front());
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t r = 0; r < lines.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // Guards the index below: a line that is too short ends the test here instead of being
            // read out of range.
            ASSERT_LT(c, lines[r].size());
            EXPECT_EQ(lines[r][c], expected[r][c]);
            // Qt treats a null and an empty string as equal, so null is compared separately to
            // tell an empty cell from an empty text.
            EXPECT_EQ(lines[r][c].isNull(), expected[r][c].isNull());
        }
}

TEST_F(ExcelExportFile, HiddenColumnsAreLeftOutAndShownColumnsFollow)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    CReportModel& m = *grid.GetModel();
    // Swaps the visible columns of the fixture: the memo is shown and the name hidden. The
    // captions must then be items 3, 2, 1 and 4 in that order.
    m.FindColumn(2)->SetVisible(true);
    m.FindColumn(0)->SetVisible(false);
    m.Populate();
    EXPECT_EQ(Export(0), 3);
    ASSERT_EQ(opened.size(), 1);
    const std::vector<QStringList> lines = ReadBack(opened.front());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (QStringList{QStringLiteral("코드"), QStringLiteral("메모"), QStringLiteral("금액"),
                                     QStringLiteral("입금")}));
    EXPECT_EQ(lines[2][1], QStringLiteral("m2"));
}

TEST_F(ExcelExportFile, AnEmptyGridWritesTheCaptionRowAndCountsNothing)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    grid.GetModel()->RemoveAllRecords();
    grid.Populate();
    // Zero rows is still a completed export, with a file saved and opened; a declined or
    // impossible one returns -1.
    EXPECT_EQ(Export(), 0);
    ASSERT_EQ(opened.size(), 1);
    const std::vector<QStringList> lines = ReadBack(opened.front());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 4);
}

TEST_F(ExcelExportFile, WithoutAProgramTheSavedWorkbookIsKeptAndItsPlaceIsSaid)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    // A file already there (the save dialog asked about replacing it).
    {
        // The old content is not a workbook, so reading the file back at the end succeeds only if
        // it was really replaced.
        QFile old(savePath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    programInstalled = false;
    grid.Populate();
    // The rows still count when no program opens the file, because the workbook itself has been
    // saved.
    EXPECT_EQ(Export(), 3);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, ExcelSavedText(savePath));
    EXPECT_TRUE(sink.boxes[0].text.contains(savePath));
    // The type holds buttons and icon in one number, so the icon bits are masked out before the
    // comparison.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(opened, QStringList{savePath});
    EXPECT_TRUE(Files().isEmpty()) << "the work copy moved to the chosen place";
    const std::vector<QStringList> lines = ReadBack(savePath);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1][1], QStringLiteral("가나상사"));
}

// The kept workbook is as open as any file the user saves: its mode follows
// the file mode mask, not the private mode of the work file it was made as
// (colleagues open it from a shared folder).
TEST_F(ExcelExportFile, TheKeptWorkbookFollowsTheFileModeMask)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    using P = QFileDevice;
    // The permission bits that the mask may remove. The owner's bits are checked separately, since
    // none of these masks touches them.
    const P::Permissions shared = P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;
    // A new file starts from 0666, and the mask clears bits from it: 022 leaves 0644, 027 leaves
    // 0640, 002 leaves 0664 and 077 leaves 0600.
    const struct {
        mode_t mask;
        P::Permissions others;
    } cases[] = {
        {022, P::ReadGroup | P::ReadOther},
        {027, P::ReadGroup},
        {002, P::ReadGroup | P::WriteGroup | P::ReadOther},
        {077, {}},
    };
    grid.Populate();
    // The mask belongs to the whole process and can only be read by setting it, so the first call
    // also fetches the value to restore. The loop uses EXPECT only, so a failed check does not
    // skip the restoring call.
    const mode_t before = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mask);
        umask(c.mask);
        // Removes the workbook of the previous round, so that its permissions cannot carry over to
        // the new one.
        QFile::remove(savePath);
        EXPECT_EQ(Export(), 3);
        const P::Permissions p = QFileInfo(savePath).permissions();
        EXPECT_TRUE(p.testFlag(P::ReadOwner) && p.testFlag(P::WriteOwner));
        EXPECT_EQ(p & shared, c.others) << std::hex << p.toInt();
    }
    umask(before);
}

// The name offered is the one of the grid's place: a section's page tab
// (without its "@"), a window's or a pane's title; "엑셀출력" without one.
TEST_F(ExcelExportFile, TheOfferedNameIsTheNameOfTheGridsPlace)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    struct Case {
        const char* place;
        std::function<QWidget*(CReportControl*)> put; // returns the window to delete
        const char* name;
    };
    const Case cases[] = {
        {"section page",
         [](CReportControl* g) {
             auto* tabs = new QTabWidget;
             // Another tab comes first, so the name has to be that of the page holding the grid
             // and not simply the first or current tab.
             tabs->addTab(new QWidget, QStringLiteral("고객 검색"));
             auto* page = new QWidget;
             (new QVBoxLayout(page))->addWidget(g);
             tabs->addTab(page, QStringLiteral("@고객메모 사항"));
             return tabs;
         },
         "고객메모 사항"},
        {"dialog",
         [](CReportControl* g) {
             auto* dlg = new QDialog;
             dlg->setWindowTitle(QStringLiteral("과거내역 조회"));
             (new QVBoxLayout(dlg))->addWidget(g);
             return dlg;
         },
         "과거내역 조회"},
        {"pane",
         [](CReportControl* g) {
             auto* frame = new QMainWindow;
             // The main window has a title as well; the title of the dock around the grid is
             // nearer and has to win.
             frame->setWindowTitle(QStringLiteral("한빛퀵서비스 - Ver 6.12"));
             auto* dock = new QDockWidget(QStringLiteral("기사 충전"), frame);
             dock->setWidget(g);
             frame->addDockWidget(Qt::RightDockWidgetArea, dock);
             return frame;
         },
         "기사 충전"},
        {"nowhere", [](CReportControl*) { return nullptr; }, "엑셀출력"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        auto* g = new CReportControl;
        g->AddColumn(new CReportColumn(0, QStringLiteral("상호")));
        g->AddRecord(Row({Item(QStringLiteral("가나상사"))}));
        g->Populate();
        // Once placed, the grid is a child of its window and is deleted with it. Where no window
        // was made, `alone` owns it instead, so it is deleted exactly once in either case.
        std::unique_ptr<QWidget> window(c.put(g));
        std::unique_ptr<CReportControl> alone(window ? nullptr : g);
        asked.clear();
        EXPECT_EQ(ExportReportToExcel(g, flags, 1), 1);
        ASSERT_EQ(asked.size(), 1);
        // The offered name is the place, eight digits, six digits and the extension, joined by
        // underscores. The place is escaped so that no character in it acts as part of the
        // pattern.
        const QRegularExpression named(QStringLiteral("^%1_\\d{8}_\\d{6}\\.xlsx$")
                                           .arg(QRegularExpression::escape(QString::fromUtf8(c.name))));
        EXPECT_TRUE(named.match(asked[0]).hasMatch()) << qPrintable(asked[0]);
    }
}

// The save dialog opens in the user's documents folder (the home folder
// where there is none), never where the program happened to start.
TEST_F(ExcelExportFile, TheSaveDialogOpensInTheDocumentsFolder)
{
    // Installing empty hooks is the way to get the current ones back. They are then changed in one
    // point and installed again, while TearDown still restores the earlier set.
    ExcelExportHooks hooks = SetExcelExportHooks({});
    hooks.askSavePath = nullptr; // the real dialog
    SetExcelExportHooks(hooks);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Qt looks up the documents folder through the home folder and the user's configuration, so
    // both variables are pointed at a temporary folder and restored at the end.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    grid.Populate();
    // The order matters: the first round creates the Documents folder and the second removes it
    // again to test the fallback to the home folder.
    for (const bool documents : {true, false}) {
        SCOPED_TRACE(documents ? "documents" : "no documents folder");
        const QString folder = documents ? home.filePath(QStringLiteral("Documents")) : home.path();
        if (documents)
            ASSERT_TRUE(QDir().mkpath(folder));
        else
            ASSERT_TRUE(QDir(home.filePath(QStringLiteral("Documents"))).removeRecursively());
        QString shownFolder, shownName;
        QTimer poll;
        // Export blocks while the dialog is open, so the test cannot act on it directly. The timer
        // fires inside the dialog's own event loop, notes the folder and the name, and rejects the
        // dialog so that Export can return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && dlg->isVisible()) {
                    shownFolder = dlg->directory().absolutePath();
                    shownName = QFileInfo(dlg->selectedFiles().value(0)).fileName();
                    dlg->reject();
                }
        });
        poll.start(20);
        EXPECT_EQ(Export(), -1); // declined
        poll.stop();
        EXPECT_EQ(shownFolder, QDir(folder).absolutePath());
        EXPECT_TRUE(shownName.startsWith(QStringLiteral("엑셀출력_")) && shownName.endsWith(QStringLiteral(".xlsx")))
            << qPrintable(shownName);
        EXPECT_NE(shownFolder, QDir::currentPath());
    }
    qputenv("HOME", oldHome);
    // A variable that was not set before is removed again; setting it to an empty value would not
    // be the same state.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// A date goes to the workbook as the grid shows it, in its Korean format,
// also in a column of amounts: never as a number made of its digits.
TEST_F(ExcelExportFile, ADateGoesAsTheGridShowsItAlsoAmongAmounts)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 30));
    CReportControl dates;
    dates.AddColumn(new CReportColumn(0, QStringLiteral("접수일")));       // flagged as text
    dates.AddColumn(new CReportColumn(1, QStringLiteral("완료시간")));     // flagged as an amount
    dates.AddColumn(new CReportColumn(2, QStringLiteral("금액")));         // flagged as an amount
    dates.AddRecord(Row({new CMessageRecordItemDate(when, QStringLiteral("%Y-%m-%d")),
                         new CMessageRecordItemDate(when, QStringLiteral("%m월%d일 %H시%M분")),
                         Item(QStringLiteral("12,500"))}));
    dates.Populate();
    std::array<unsigned char, 3> dateFlags{1, 0, 0};
    EXPECT_EQ(ExportReportToExcel(&dates, dateFlags, 1), 1);
    const ExcelExportBlock b = BuildExcelExportBlock(*dates.GetModel(), dateFlags);
    EXPECT_EQ(b.At(1, 0), Text(QStringLiteral("2026-12-17")));
    EXPECT_EQ(b.At(1, 1), Text(QStringLiteral("12월17일 09시30분")));
    // The plain amount beside the dates must still become a number, so the exception is tied to
    // the date item and not to the whole row.
    EXPECT_EQ(b.At(1, 2), Number(12500));
    ASSERT_EQ(opened.size(), 1);
    const std::vector<QStringList> lines = ReadBack(opened.front());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (QStringList{QStringLiteral("2026-12-17"), QStringLiteral("12월17일 09시30분"),
                                     QStringLiteral("12500")}));
}

TEST_F(ExcelExportFile, DecliningToSaveWritesAndOpensNothing)
{
    // The hook returns this path, and an empty one is the answer of a user who declined.
    savePath.clear();
    grid.Populate();
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(u'|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    // The question comes before the writing, so declining leaves no progress, no work file and no
    // message box.
    EXPECT_EQ(lastProgress, -1) << "nothing was written";
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(ExcelExportFile, AFolderThatCannotBeWrittenStopsBeforeAnythingOpens)
{
    ExcelExportHooks hooks = SetExcelExportHooks({});
    // The folder does not exist, so no work file can be made there. The export ends with one
    // message and -1.
    hooks.workFolder = work.filePath(QStringLiteral("missing/folder"));
    SetExcelExportHooks(hooks);
    grid.Populate();
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("[엑셀] 프로그램을 실행할 수 없습니다.")});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExcelExportFile, AWriteFailureIsReportedAndTheRowsStillCount)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    // A sheet holds at most 16 384 columns. (A bare model: no view to lay out.)
    CReportModel m;
    // One column more than the limit makes the write itself fail. The flags cover only the first
    // 23 items, and the rest count as text.
    for (int i = 0; i < 16385; ++i)
        m.AddColumn(new CReportColumn(i, QStringLiteral("c")));
    for (int r = 0; r < 2; ++r)
        m.AddRecord(Row({Item(QStringLiteral("a"))}));
    m.Populate();
    // The row count is returned although the write failed, so callers cannot tell success from
    // this number alone; the message box is what reports the failure.
    EXPECT_EQ(ExportReportToExcel(m, flags, 1), 2);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QLatin1String("COleDispatchException. SCODE: 000000")))
        << sink.boxes[0].text.toStdString();
    EXPECT_TRUE(sink.boxes[0].text.contains(QLatin1String(", Description: \"")));
    // This box carries no icon bits, unlike the information box shown for a saved workbook.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, 0u);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_FALSE(QFile::exists(savePath)) << "nothing was kept";
}

TEST_F(ExcelExportFile, TheCommandDoesNothingWithoutTheExcelRight)
{
    CPloverApp app;
    grid.Populate();
    app.m_bRightExcel = false;
    // Without the right there is no result at all, which differs from the -1 of an export that was
    // started and given up.
    EXPECT_EQ(RunExcelExportCommand(&grid, flags, 1), std::nullopt);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_TRUE(Files().isEmpty());
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    // Only the right changes between the two calls, so the export that now runs shows that the
    // flag was what held it back.
    app.m_bRightExcel = true;
    EXPECT_EQ(RunExcelExportCommand(&grid, flags, 1), std::optional<int>(3));
    EXPECT_EQ(opened.size(), 1);
}

// ---- the writer -------------------------------------------------------------------

TEST(ExcelExportWriter, AFailedWriteNamesTheErrorAndLeavesNoFile)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/out.xlsx"));
    // The smallest block that can be written: one row of one text cell. The cells are a flat list,
    // so their number has to match rows times columns.
    ExcelExportBlock block;
    block.nRows = 1;
    block.nColumns = 1;
    block.columnIsText = {true};
    block.cells = {Text(QStringLiteral("a"))};
    CExcelExportWriter writer;
    EXPECT_FALSE(writer.Write(path, block, true));
    // After a failed write both the code and the text must be set, since they are what a message
    // can be made from.
    EXPECT_NE(writer.ErrorCode(), 0);
    EXPECT_FALSE(writer.ErrorText().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExcelExportWriter, TextThatLooksLikeAnEscapeReadsBackAsTyped)
{
    ASSERT_TRUE(CExcelExportWriter::IsAvailable()) << "built without libxlsxwriter (scripts/install-deps.sh installs it)";
    // In a workbook, _xHHHH_ with four hex digits stands for one character, so typed text of that
    // form has to be escaped to survive. The list includes near misses with a capital X, three
    // digits or a letter that is not hex, as well as text that already looks escaped.
    const QStringList texts = {
        QStringLiteral("a_x000D_b"),         QStringLiteral("_x005F_x000D_"), QStringLiteral("_x0041__x0042_"),
        QStringLiteral("끝_x00e9_"),          QStringLiteral("_X000D_ _x00D_ _x000G_"),
        QStringLiteral("tab\there"),          QString(QChar(1)) + QStringLiteral("ctl"),
        QStringLiteral("a_x000D_b").repeated(4681), // at Excel's longest text once escaped
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("escape.xlsx"));
    ExcelExportBlock block;
    block.nColumns = 1;
    // One more row than there are texts, because the first cell of the block is the caption.
    block.nRows = int(texts.size()) + 1;
    block.columnIsText = {true};
    block.cells.push_back(Text(QStringLiteral("값")));
    for (const QString& t : texts)
        block.cells.push_back(Text(t));
    CExcelExportWriter writer;
    ASSERT_TRUE(writer.Write(path, block, false)) << writer.ErrorText().toStdString();

    CWorkbookReader reader;
    ASSERT_TRUE(reader.Open(path)) << reader.Error().toStdString();
    ASSERT_EQ(reader.RowCount(0), texts.size());
    for (int r = 0; r < int(texts.size()); ++r) {
        SCOPED_TRACE(r);
        const QString back = reader.Value(0, r, 0);
        // The last text has 9 * 4681 = 42,129 characters and is cut. What comes back must be its
        // beginning, must fit the limit of 32,767 once escaped, and must no longer fit with one
        // more character.
        if (texts[r].size() > 32767) {
            // The longest start that fits once escaped.
            EXPECT_TRUE(texts[r].startsWith(back)) << back.size();
            EXPECT_LE(CExcelExportWriter::EscapeCellText(back).size(), 32767);
            EXPECT_GT(CExcelExportWriter::EscapeCellText(texts[r].left(back.size() + 1)).size(), 32767);
        } else
            EXPECT_EQ(back, texts[r]);
    }
    // Only the leading underscore is escaped, as _x005F_, which is enough to stop the rest from
    // being read as an escape.
    EXPECT_EQ(CExcelExportWriter::EscapeCellText(QStringLiteral("a_x000D_b")), QStringLiteral("a_x005F_x000D_b"));
}

// Hangul characters count as two and Latin ones as one: "A-가" is 1 + 1 + 2 = 4, and four syllables
// make 8.
TEST(ExcelExportWriter, WideCharactersCountTwiceForTheColumnWidth)
{
    EXPECT_EQ(CExcelExportWriter::DisplayWidth(QStringLiteral("abc")), 3);
    EXPECT_EQ(CExcelExportWriter::DisplayWidth(QStringLiteral("가나상사")), 8);
    EXPECT_EQ(CExcelExportWriter::DisplayWidth(QStringLiteral("A-가")), 4);
    EXPECT_EQ(CExcelExportWriter::DisplayWidth(QString()), 0);
}
