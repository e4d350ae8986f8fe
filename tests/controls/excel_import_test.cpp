// Spreadsheet import: number cleaning, the workbook reader, both import modes
// and the bulk copy into the server's work table.
#include "controls/CDlgExcel.h"
#include "mainframe/CPaneSms.h"
#include "core/CBulkCopy.h"
#include "platform/CWorkbookReader.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <optional>
#include <variant>
#include <vector>

#ifdef HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

// A cell of a fixture workbook: nothing, a number or a text.
using Cell = std::variant<std::monostate, double, const char*>;
using Sheet = std::pair<const char*, std::vector<std::vector<Cell>>>;

// Writes an .xlsx with libxlsxwriter; false when this build cannot.
bool WriteXlsx(const QString& path, const std::vector<Sheet>& sheets)
{
#ifdef HAVE_XLSXWRITER
    // encodeName gives the local 8-bit form that a C library can open. The file appears on disk
    // only when workbook_close runs.
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    for (const Sheet& s : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.first);
        for (size_t r = 0; r < s.second.size(); ++r)
            for (size_t c = 0; c < s.second[r].size(); ++c) {
                // A std::monostate cell matches neither branch and nothing is written for it, so
                // the reader meets a cell that is missing from the file rather than one holding an
                // empty text.
                const Cell& cell = s.second[r][c];
                if (const double* d = std::get_if<double>(&cell))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *d, nullptr);
                else if (const char* const* t = std::get_if<const char*>(&cell))
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), *t, nullptr);
            }
    }
    // workbook_close writes the file and frees the workbook, so a path that cannot be written
    // shows up here, as false.
    return workbook_close(wb) == LXW_NO_ERROR;
#else
    Q_UNUSED(path);
    Q_UNUSED(sheets);
    return false;
#endif
}

// The dialog with the file-open dialog answered by the test.
class TestDlgExcel : public CDlgExcel {
public:
    // Left empty, it stands for an operator who cancels the file dialog.
    QString answer;

protected:
    QString ChooseFile() override { return answer; }
};

// The phone sheet of most cases: a header that is itself a mobile number,
// then values in the forms operators keep them, blanks and rubbish.
const Sheet kPhones{"번호",
                    {
                        {"이름", "01011112222"},
                        {"가", 1012345678.0},           // row 1: a number without its leading 0
                        {"나", "010-2222-3333"},        // row 2
                        {"다", "(010) 3333 4444"},      // row 3
                        {"라", Cell{}},                 // row 4: empty
                        {"마", "0212345678"},           // row 5: Seoul landline
                        {"바", "010.1234"},             // row 6: too short after the cut
                        {"사", "1044445555.7"},         // row 7
                        {"아", "hello"},                // row 8
                        {"자", "'011-555-6666"},        // row 9: ten digits
                    }};

// Fixture for the cases that need no database. The driver-name override is static state of
// CWorkbookReader, so it is cleared both before and after each case; otherwise a case that ended
// early on a failed ASSERT would leave the next one without a reader.
class ExcelImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CWorkbookReader::OverrideDriverName(std::nullopt);
    }
    void TearDown() override { CWorkbookReader::OverrideDriverName(std::nullopt); }

    // Writes the sheets to a new file in the temporary directory and returns its path, or a null
    // string when writing failed. Callers assert on isEmpty() first, since an empty path given to
    // TestDlgExcel would look like a cancelled dialog.
    QString Xlsx(const std::vector<Sheet>& sheets)
    {
        // The counter goes up before it is used, so the first file is book1.xlsx and two workbooks
        // of one case never share a name.
        const QString path = dir.filePath(QStringLiteral("book%1.xlsx").arg(++n));
        if (!WriteXlsx(path, sheets))
            return QString();
        return path;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    int n = 0;
};

// Copies the texts in display order, so comparing with a QStringList checks the order as well as
// the content.
QStringList Items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Checks the number cleaning without a dialog or a workbook. "1012345678.5" is cut at the dot and
// gains the 0 that a spreadsheet number loses, giving "01012345678". In ".5" the dot stands first,
// so nothing is cut and the added 0 gives "0.5". "-" loses its dash and still gains a 0, while an
// input that was empty from the start stays empty.
TEST(ExcelCleanNumber, Table)
{
    struct Case {
        const char* in;
        bool trim;
        const char* out;
    } cases[] = {
        {"1012345678", true, "01012345678"},
        {"010-1234-5678", true, "01012345678"},
        {"(010) 1234 5678", true, "01012345678"},
        {"'010:1234:5678", false, "01012345678"},
        {"010.1234", true, "010"},
        {"1012345678.5", false, "01012345678"},
        {".5", true, "0.5"},               // a leading "." is kept
        {"0212345678", true, "0212345678"},
        {"01012345678\t", true, "01012345678"},
        {"01012345678\t", false, "01012345678\t"}, // mode 1 keeps trailing tabs
        {"-", true, "0"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CDlgExcel::CleanNumber(QString::fromUtf8(c.in), c.trim), QString::fromUtf8(c.out));
    }
    EXPECT_TRUE(CDlgExcel::CleanNumber(QString(), true).isEmpty());
    // The work table's name is the prefix "deny_" and the company code; the server procedures
    // tested further down accept names of this shape.
    EXPECT_EQ(CDlgExcel::DenyTableName(42), "deny_42");
}

// Reads three sheets: one with data, one without a single row and one whose header has gaps. The
// first row supplies the column names, and row indexes passed to Value count from the row below
// it.
TEST_F(ExcelImport, ReaderShowsSheetsAsTables)
{
    const QString path = Xlsx({kPhones, {"빈 시트", {}}, {"Wide", {{Cell{}, "b", Cell{}, 3.25}, {1.0, 2.0}}}});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    CWorkbookReader r;
    ASSERT_TRUE(r.Open(path)) << qPrintable(r.Error());
    EXPECT_EQ(r.SheetNames(), QStringList({"번호", "빈 시트", "Wide"}));
    EXPECT_EQ(r.ColumnNames(0), QStringList({"이름", "01011112222"}));
    // Ten rows were written, less the one used for the names.
    EXPECT_EQ(r.RowCount(0), 9);
    EXPECT_EQ(r.Value(0, 0, 1), "1012345678");    // whole numbers without ".0"
    EXPECT_EQ(r.Value(0, 1, 1), "010-2222-3333");
    EXPECT_TRUE(r.Value(0, 3, 1).isNull());       // an empty cell has no value
    EXPECT_EQ(r.Value(0, 8, 1), "'011-555-6666");
    EXPECT_TRUE(r.Value(0, 9, 1).isNull());       // past the end
    // A sheet without rows is still listed by name, but has neither columns nor rows.
    EXPECT_EQ(r.RowCount(1), 0);
    EXPECT_TRUE(r.ColumnNames(1).isEmpty());
    // A header cell that is missing takes the name "F" and its position counted from 1, so columns
    // 1 and 3 become F1 and F3. A number in the header is used as text.
    EXPECT_EQ(r.ColumnNames(2), QStringList({"F1", "b", "F3", "3.25"}));
    EXPECT_EQ(r.Value(2, 0, 0), "1");
    EXPECT_EQ(r.SheetIndex("Wide"), 2);
    EXPECT_EQ(r.ColumnIndex(0, "01011112222"), 1);
}

// phones.xls is written by fixtures/make_phones_xls.py.
TEST_F(ExcelImport, XlsWorkbook)
{
    const QString path = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/controls/fixtures/phones.xls");
    // A build without an .xls reader fails the case here instead of skipping it.
    ASSERT_TRUE(CWorkbookReader::CanRead(CWorkbookReader::Format::Xls))
        << "no xls reader in this build (scripts/install-deps.sh installs FreeXL)";
    CWorkbookReader r;
    ASSERT_TRUE(r.Open(path)) << qPrintable(r.Error());
    EXPECT_EQ(r.SheetNames(), QStringList({"번호", "Many"}));
    EXPECT_EQ(r.ColumnNames(0), QStringList({"이름", "01011112222"}));
    EXPECT_EQ(r.RowCount(0), 5);
    EXPECT_EQ(r.Value(0, 0, 1), "1012345678");
    EXPECT_TRUE(r.Value(0, 2, 1).isNull());
    EXPECT_EQ(r.Value(0, 4, 1), "1044445555.7");
    EXPECT_EQ(r.RowCount(1), 300);
    // The last of 300 rows has index 299, so this shows that the long sheet is read to its end.
    EXPECT_EQ(r.Value(1, 299, 0), "1050000299");

    CPaneSms pane;
    TestDlgExcel dlg;
    dlg.answer = path;
    // The pane is declared before the dialog that is given its pointer, so it is also destroyed
    // after it.
    dlg.SetSmsPane(&pane);
    // The dialog is never shown or executed. Calling OnInitDialog by hand opens the file and fills
    // the lists that the next lines use.
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.ColumnList(0)->count(), 2);
    dlg.ColumnList(0)->setCurrentIndex(1);
    dlg.OnOK();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // The header number comes first, then those of the data rows. 1012345678 gets its 0 and
    // hyphens, and 1044445555.7 loses its fraction to become 010-4444-5555. The row with no value
    // adds nothing.
    EXPECT_EQ(Items(pane.RecipientList()),
              QStringList({"010-1111-2222", "010-1234-5678", "010-2222-3333", "010-4444-5555"}));
    EXPECT_EQ(pane.m_nSendCount, 4);
}

// Feeds the reader an .xls with filler after the signature, plain text named .xlsx, a zip
// signature followed by zeros, and a path that does not exist. Each must fail with an error text
// and no sheets; the dialog is then tried with the first of them.
TEST_F(ExcelImport, BrokenFilesAreRefused)
{
    // An .xls whose compound-file header is followed by nothing FreeXL can use.
    const QString xls = dir.filePath("broken.xls");
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1000, '\x11'));
    // Closing flushes the bytes to disk; the reader opens the file by path and would otherwise see
    // less than was written.
    f.close();
    const QString notBook = dir.filePath("note.xlsx");
    QFile g(notBook);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("just some text, not a workbook");
    g.close();
    const QString badZip = dir.filePath("bad.xlsx");
    QFile z(badZip);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    // The explicit length 4 keeps the literal's own terminating zero out of the array.
    z.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0'));
    z.close();

    // FormatOf names a format even for files that cannot be opened, so its answer is no promise
    // that Open will succeed.
    EXPECT_EQ(CWorkbookReader::FormatOf(xls), CWorkbookReader::Format::Xls);
    EXPECT_EQ(CWorkbookReader::FormatOf(badZip), CWorkbookReader::Format::Xlsx);
    for (const QString& path : {xls, notBook, badZip, dir.filePath("missing.xls")}) {
        SCOPED_TRACE(qPrintable(path));
        CWorkbookReader r;
        EXPECT_FALSE(r.Open(path));
        EXPECT_FALSE(r.Error().isEmpty());
        EXPECT_TRUE(r.SheetNames().isEmpty());
    }

    // The dialog reports it with the message of a failed open and lists nothing.
    TestDlgExcel dlg;
    dlg.answer = xls;
    dlg.OnInitDialog();
    // An ASSERT, because front() on an empty list in the lines below would be undefined.
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes.front().text, "Unable To Obtain Table Information");
    EXPECT_EQ(sink.boxes.front().caption, "error");
    // The type also carries button flags. Masking with MB_ICONMASK leaves the icon bits for the
    // comparison.
    EXPECT_EQ(sink.boxes.front().type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(dlg.SheetList()->count(), 0);
    // Drops the open error, so that the exact comparison below sees just what OnOK raises.
    sink.clear();
    dlg.OnOK();
    ASSERT_EQ(sink.texts(), QStringList({"데이타를 선택해주세요."}));
    EXPECT_EQ(sink.boxes.front().caption, "알림");
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected)); // still open
}

// Two ways for the dialog to end before it lists anything: no reader is found, which is reported,
// or no file is chosen, which is silent. In both the close is only posted from OnInitDialog, and
// ClosePosted is what can be checked without an event loop.
TEST_F(ExcelImport, NoReaderOrNoFileClosesTheDialog)
{
    const QString path = Xlsx({kPhones});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    {
        // An empty name inside the optional is an override meaning that no driver exists;
        // std::nullopt means that there is no override. The two must not be mixed up.
        CWorkbookReader::OverrideDriverName(QString());
        TestDlgExcel dlg;
        dlg.answer = path;
        dlg.OnInitDialog();
        ASSERT_EQ(sink.texts(), QStringList({"No Excel ODBC driver found"}));
        EXPECT_EQ(sink.boxes.front().caption, "error");
        EXPECT_EQ(sink.boxes.front().type & MB_ICONMASK, unsigned(MB_ICONERROR));
        EXPECT_TRUE(dlg.ClosePosted());
        EXPECT_EQ(dlg.SheetList()->count(), 0);
        // Puts the normal lookup back, so the second dialog closes because of the cancelled choice
        // and not for want of a reader.
        CWorkbookReader::OverrideDriverName(std::nullopt);
    }
    sink.clear();
    {
        TestDlgExcel dlg; // the operator cancels the file dialog
        dlg.OnInitDialog();
        EXPECT_TRUE(sink.boxes.isEmpty());
        EXPECT_TRUE(dlg.ClosePosted());
    }
}

// Follows what OnInitDialog fills in and what a change of sheet fills in again: the column names,
// the column lists and the row range.
TEST_F(ExcelImport, OpeningListsSheetsColumnsAndRange)
{
    const QString path = Xlsx({kPhones, {"둘째", {{"a", "b", "c"}, {1.0}, {2.0}}}});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    TestDlgExcel dlg;
    dlg.answer = path;
    // The mode is set before OnInitDialog, and the title checked below is that of the refusal
    // import.
    dlg.SetMode(CDlgExcel::MODE_DENY);
    dlg.OnInitDialog();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg.windowTitle(), "수신거부 엑셀파일 가져오기");
    EXPECT_EQ(dlg.SheetList()->count(), 2);
    EXPECT_EQ(dlg.SheetList()->currentText(), "번호");
    EXPECT_EQ(dlg.m_arrColumnNames, QStringList({"이름", "01011112222"}));
    EXPECT_EQ(dlg.ColumnList(0)->count(), 2);
    // The lists show spreadsheet letters, while the names from the header are kept in
    // m_arrColumnNames. Index 1 is therefore "B", not "01011112222".
    EXPECT_EQ(dlg.ColumnList(0)->itemText(1), "B");
    EXPECT_EQ(dlg.ColumnList(0)->currentIndex(), 0);
    // isHidden() tells whether the list itself was hidden. The dialog is never shown, so
    // isVisible() would be false for every widget and prove nothing.
    EXPECT_TRUE(dlg.ColumnList(1)->isHidden());
    EXPECT_EQ(dlg.FromEdit()->text(), "1");
    // The range counts data rows from 1, with the header left out: the ten rows of the sheet give
    // 1 to 9.
    EXPECT_EQ(dlg.ToEdit()->text(), "9");

    // Changing the index triggers the dialog's own handler; no further call is needed to reload
    // names, columns and range.
    dlg.SheetList()->setCurrentIndex(1);
    EXPECT_EQ(dlg.m_arrColumnNames, QStringList({"a", "b", "c"}));
    EXPECT_EQ(dlg.ColumnList(3)->count(), 3);
    EXPECT_EQ(dlg.ToEdit()->text(), "2");
}

// Letters are formed by counting on from 'A' in the character table, not in the spreadsheet's AA,
// AB style: index 25 gives "Z" and index 26 the next character, "[". The 28 header cells are
// enough to pass the end of the alphabet.
TEST_F(ExcelImport, ColumnLettersPastZFollowTheCharacterTable)
{
    std::vector<Cell> header;
    for (int i = 0; i < 28; ++i)
        header.push_back(double(i));
    const QString path = Xlsx({{"s", {header}}});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    TestDlgExcel dlg;
    dlg.answer = path;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.ColumnList(0)->count(), 28);
    EXPECT_EQ(dlg.ColumnList(0)->itemText(25), "Z");
    EXPECT_EQ(dlg.ColumnList(0)->itemText(26), "[");
    EXPECT_EQ(dlg.FromEdit()->text(), "0"); // no rows below the names
    EXPECT_EQ(dlg.ToEdit()->text(), "0");
}

// Runs one dialog repeatedly over different row ranges, then over a column without numbers,
// another workbook and a range that cannot be read. A mobile number in the header is taken
// whatever the range is, so even "from after to" yields one entry.
TEST_F(ExcelImport, SendListFromSheet)
{
    const QString path = Xlsx({kPhones});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    CPaneSms pane;
    pane.RecipientList()->addItem("010-9999-9999"); // replaced by the import
    TestDlgExcel dlg;
    dlg.answer = path;
    dlg.SetSmsPane(&pane);
    dlg.OnInitDialog();
    dlg.ColumnList(0)->setCurrentIndex(1);

    // For the whole sheet, the header and rows 1, 2, 3, 7 and 9 pass, which makes six. Row 4 has
    // no value, row 5 is a landline, row 6 shrinks to "010" and row 8 is not a number. Rows 2 to 3
    // add two numbers to the header's one.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {"whole sheet", "1", "9",
         {"010-1111-2222", "010-1234-5678", "010-2222-3333", "010-3333-4444", "010-4444-5555", "011-555-6666"}},
        {"rows 2 to 3", "2", "3", {"010-1111-2222", "010-2222-3333", "010-3333-4444"}},
        {"from 0 as 1", "0", "1", {"010-1111-2222", "010-1234-5678"}},
        {"from after to", "5", "3", {"010-1111-2222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.FromEdit()->setText(c.from);
        dlg.ToEdit()->setText(c.to);
        // An accepted run leaves Accepted in the dialog. Without this reset the check at the end
        // of the next pass would succeed even if OnOK had done nothing.
        dlg.setResult(QDialog::Rejected);
        dlg.OnOK();
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
        // The list is compared as a whole, so entries left over from the previous pass, or the one
        // added at the start, would make it fail.
        EXPECT_EQ(Items(pane.RecipientList()), c.expected);
        EXPECT_EQ(pane.m_nSendCount, c.expected.size());
        EXPECT_EQ(dlg.m_nLastResult, c.expected.size());
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }

    // Column A holds no numbers: the list ends up empty and counted so.
    dlg.ColumnList(0)->setCurrentIndex(0);
    dlg.FromEdit()->setText("1");
    dlg.ToEdit()->setText("9");
    dlg.OnOK();
    EXPECT_EQ(pane.RecipientList()->count(), 0);
    EXPECT_EQ(pane.m_nSendCount, 0);

    // A column name that merely begins with "01" is not taken as a number.
    {
        const QString named = Xlsx({{"s", {{"010 고객 목록"}, {"01012345678"}}}});
        TestDlgExcel other;
        other.answer = named;
        other.SetSmsPane(&pane);
        other.OnInitDialog();
        // Column and range stay as OnInitDialog set them, which is the first column and its single
        // data row.
        other.OnOK();
        EXPECT_EQ(Items(pane.RecipientList()), QStringList({"010-1234-5678"}));
    }

    // A range that is not a number keeps the dialog open.
    dlg.setResult(QDialog::Rejected);
    dlg.ToEdit()->setText("x");
    dlg.OnOK();
    // The sink is not cleared anywhere in this case, so a count of one also shows that none of the
    // earlier runs raised a message.
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}

// ------------------------------------------------ workbooks of other programs

namespace {

// The CRC-32 that zip uses, worked out bit by bit from the lowest bit up, with the register
// inverted at the start and at the end. Empty data gives 0, and the text "123456789" gives
// 0xCBF43926. A reader may compare it with the stored data, so it must match exactly.
quint32 ZipCrc(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // 24 bits of the register wherever char is signed.
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// A zip archive of stored entries, written here so that the files below are
// exactly what the case needs.
QByteArray Zip(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    // Appends the low `bytes` bytes of v, lowest first, as zip stores its numbers: 0x04034B50 in
    // four bytes becomes 50 4B 03 04, which begins with "PK".
    auto le = [](QByteArray& out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    };
    // The local headers with their data grow in `out` while the matching central directory grows
    // in `dir`. One pass fills both, and they are joined at the end.
    QByteArray out, dir;
    for (const auto& [name, data] : entries) {
        // The offset is taken before anything is appended, because the directory must point at the
        // first byte of this entry's local header.
        const quint32 offset = quint32(out.size()), crc = ZipCrc(data), size = quint32(data.size());
        le(out, 0x04034B50, 4);
        for (quint32 v : {20u, 0u, 0u, 0u, 0x21u})
            le(out, v, 2);
        le(out, crc, 4);
        // Stored data is not compressed, so the compressed and the uncompressed size are the same
        // number.
        le(out, size, 4);
        le(out, size, 4);
        le(out, quint32(name.size()), 2);
        // An extra field of length zero, so the data follows straight after the name.
        le(out, 0, 2);
        out += name + data;
        // The directory record repeats the checksum, sizes and name length of the local header.
        // The two must agree, as readers may use either.
        le(dir, 0x02014B50, 4);
        for (quint32 v : {20u, 20u, 0u, 0u, 0u, 0x21u})
            le(dir, v, 2);
        le(dir, crc, 4);
        le(dir, size, 4);
        le(dir, size, 4);
        for (quint32 v : {quint32(name.size()), 0u, 0u, 0u, 0u})
            le(dir, v, 2);
        le(dir, 0, 4);
        le(dir, offset, 4);
        dir += name;
    }
    // Measured before the directory is appended: this is where it starts, as the end record must
    // state.
    const quint32 at = quint32(out.size());
    out += dir;
    // The end record closes the archive. It gives the number of entries twice, for this disk and
    // in total, then the directory's size and offset and an empty archive comment. Readers look
    // for it from the end of the file, so a truncated archive cannot be opened.
    le(out, 0x06054B50, 4);
    for (quint32 v : {0u, 0u, quint32(entries.size()), quint32(entries.size())})
        le(out, v, 2);
    le(out, quint32(dir.size()), 4);
    le(out, at, 4);
    le(out, 0, 2);
    return out;
}

// The parts of a one-sheet workbook named "S" whose sheet data is `rows`.
struct XlsxParts {
    // Goes into the sheet as it is, without escaping, so it must already be well-formed XML and
    // carry `prefix` on its own elements.
    QByteArray rows;
    std::optional<QList<QByteArray>> strings; // the shared-string table, when there is one
    bool absolute = false;                     // relationships name their targets from the top
    // A zip entry name without a leading slash. With relative names it must begin with "xl/",
    // since Bytes() cuts off those three characters.
    QByteArray sheetPart = "xl/worksheets/sheet1.xml";
    QByteArray prefix = {};                    // element prefix of the sheet ("x:")

    // Puts the package together from its parts and zips it. Content types and workbook
    // relationships are built up first, because a shared-string table adds an entry to each; their
    // closing tags are added only when the parts are stored.
    QByteArray Bytes() const
    {
        const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        const QByteArray pkg = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        QByteArray types = "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                           "content-types\"><Default Extension=\"rels\" ContentType=\"application/"
                           "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                           "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
                           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                           "<Override PartName=\"/" + sheetPart + "\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        // A relative target is resolved from the folder of xl/workbook.xml, so
        // "xl/worksheets/sheet1.xml" is written as "worksheets/sheet1.xml". The absolute form
        // keeps the whole name behind a slash.
        QByteArray workbookRels = "<?xml version=\"1.0\"?>" + pkg + "<Relationship Id=\"rId1\" Type=\"" + rel
            + "worksheet\" Target=\"" + (absolute ? "/" + sheetPart : sheetPart.mid(3)) + "\"/>";
        std::vector<std::pair<QByteArray, QByteArray>> parts;
        // An empty list still writes a table with no entries. Without a value the part, its
        // relationship and its content type are all left out.
        if (strings) {
            QByteArray sst = "<?xml version=\"1.0\"?><sst xmlns=\"" + ns + "\" count=\"" + QByteArray::number(strings->size())
                + "\" uniqueCount=\"" + QByteArray::number(strings->size()) + "\">";
            for (const QByteArray& s : *strings)
                sst += "<si><t>" + s + "</t></si>";
            parts.push_back({"xl/sharedStrings.xml", sst + "</sst>"});
            workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "sharedStrings\" Target=\""
                + (absolute ? "/xl/sharedStrings.xml" : "sharedStrings.xml") + "\"/>";
            types += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
        }
        const QByteArray p = prefix;
        // The prefix includes its colon, which has to go for the declaration: "x:" gives
        // xmlns:x="...". Without a prefix the namespace becomes the default one.
        const QByteArray xmlns = p.isEmpty() ? "xmlns=\"" + ns + "\"" : "xmlns:" + p.chopped(1) + "=\"" + ns + "\"";
        parts.push_back({"[Content_Types].xml", types + "</Types>"});
        parts.push_back({"_rels/.rels", "<?xml version=\"1.0\"?>" + pkg + "<Relationship Id=\"rId1\" Type=\"" + rel
                                            + "officeDocument\" Target=\"" + (absolute ? "/" : "")
                                            + "xl/workbook.xml\"/></Relationships>"});
        // The sheet's r:id must match the Id of the worksheet relationship built above. The base
        // address ends in a slash so that type names can be appended; the namespace itself has
        // none, hence chopped(1).
        parts.push_back({"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"" + ns + "\" xmlns:r=\""
                                                + rel.chopped(1) + "\"><sheets><sheet name=\"S\" sheetId=\"1\" "
                                                "r:id=\"rId1\"/></sheets></workbook>"});
        parts.push_back({"xl/_rels/workbook.xml.rels", workbookRels + "</Relationships>"});
        parts.push_back({sheetPart, "<?xml version=\"1.0\"?><" + p + "worksheet " + xmlns + "><" + p + "sheetData>"
                                        + rows + "</" + p + "sheetData></" + p + "worksheet>"});
        return Zip(parts);
    }
};

// Every line of sheet 0, the column names first.
std::vector<QStringList> Lines(const CWorkbookReader& r)
{
    // The first line also sets the width: each later line has as many cells as there are column
    // names, and a cell outside them would not show up.
    std::vector<QStringList> out{r.ColumnNames(0)};
    for (int row = 0; row < r.RowCount(0); ++row) {
        QStringList line;
        for (int c = 0; c < out.front().size(); ++c)
            line << r.Value(0, row, c);
        out.push_back(line);
    }
    return out;
}

} // namespace

// One table of cells is packed in five ways that differ in how parts are named, where strings are
// kept and whether elements have a prefix. All of them must read as the same three lines.
TEST_F(ExcelImport, WorkbooksOfOtherWritersReadCellByCell)
{
    // Header from the shared strings, a number, and text kept inline in the
    // cell (plain, in runs, with entities) as several writers do.
    const QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>김민수</t></is></c>"
                            "<c r=\"B2\"><v>1012345678</v></c></row>"
                            "<row r=\"3\"><c r=\"A3\" t='inlineStr' s=\"1\"><is><r><t>a_b </t></r><r><rPr><b/></rPr>"
                            "<t xml:space=\"preserve\">&amp; c</t></r></is></c><c r=\"B3\" t=\"inlineStr\"/></row>";
    // The two runs of A3 are joined with their spaces kept and the entity decoded: "a_b " and "&
    // c" give "a_b & c". B3 is declared as a text but has no content, so it must read as null.
    const std::vector<QStringList> expected = {
        {"이름", "번호"}, {"김민수", "1012345678"}, {"a_b & c", QString()}};

    struct Case {
        const char* name;
        XlsxParts parts;
    };
    XlsxParts plain{rows, QList<QByteArray>{"이름", "번호"}};
    // The variants are built as copies of earlier ones, so each carries over what its source had
    // changed.
    XlsxParts absolute = plain;
    absolute.absolute = true;
    XlsxParts elsewhere = absolute; // an absolute name outside the workbook's folder
    elsewhere.sheetPart = "sheets/data.xml";
    XlsxParts noTable = plain;      // every string inline, no shared-string table at all
    noTable.strings.reset();
    // replace() works in place, so a copy of the constant rows is edited. The header cells change
    // from references into the table to inline texts with the same words.
    noTable.rows = QByteArray(rows)
                       .replace("t=\"s\"><v>0</v>", "t=\"inlineStr\"><is><t>이름</t></is>")
                       .replace("t=\"s\"><v>1</v>", "t=\"inlineStr\"><is><t>번호</t></is>");
    XlsxParts prefixed = noTable;   // elements with a namespace prefix
    prefixed.absolute = true;
    prefixed.prefix = "x:";
    // Two passes: the first puts the prefix after each "<", which turns "</row>" into "<x:/row>",
    // and the second moves the slash back to give "</x:row>".
    prefixed.rows = QByteArray(noTable.rows).replace("<", "<x:").replace("<x:/", "</x:");
    const Case cases[] = {{"relative names", plain},         {"absolute names", absolute},
                          {"absolute, other folder", elsewhere}, {"inline strings only", noTable},
                          {"prefixed elements", prefixed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(++n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.parts.Bytes());
        f.close();
        CWorkbookReader r;
        ASSERT_TRUE(r.Open(path)) << qPrintable(r.Error());
        EXPECT_EQ(r.SheetNames(), QStringList({"S"}));
        const std::vector<QStringList> lines = Lines(r);
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i;
            // Comparing QStrings treats null and empty as equal, so a missing value in the last
            // column needs its own check.
            EXPECT_TRUE(lines[i].back().isNull() == expected[i].back().isNull()) << "line " << i;
        }
    }
}

// Each broken workbook must be refused with a message that contains both the file's path and a
// word pointing at the cause, such as the cell or the part concerned.
TEST_F(ExcelImport, DamagedWorkbooksAreRefusedWithTheReason)
{
    // A1 asks for entry 7 of a table of two, while B1 is valid, so the error has to name A1.
    XlsxParts outOfRange{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                         "<row r=\"2\"><c r=\"A2\"><v>5</v></c></row>",
                         QList<QByteArray>{"a", "b"}};
    XlsxParts noTable = outOfRange; // a shared string without any table
    noTable.strings.reset();
    XlsxParts missingSheet;
    missingSheet.strings = QList<QByteArray>{};
    // Also the source of the truncated case: half of these bytes lacks the directory and the end
    // record, which Zip writes last.
    const QByteArray good = missingSheet.Bytes();
    QByteArray noSheet = good;
    // Both names have the same length, so the sizes and offsets recorded in the archive still fit.
    // The relationship target is relative, without "xl/", so it is not matched and goes on naming
    // the old part.
    noSheet.replace("xl/worksheets/sheet1.xml", "xl/worksheets/other1.xml"); // the part the workbook names is gone
    noSheet.replace("Target=\"worksheets/other1.xml\"", "Target=\"worksheets/sheet1.xml\"");

    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason; // what the error must name
    } cases[] = {
        {"shared string past the table", outOfRange.Bytes(), QStringLiteral("A1")},
        {"shared string without a table", noTable.Bytes(), QStringLiteral("A1")},
        {"cut in half", good.left(good.size() / 2), QStringLiteral("zip")},
        {"only a zip signature", QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0'), QStringLiteral("zip")},
        {"no workbook part", Zip({{"[Content_Types].xml", "<Types/>"}, {"a.txt", "x"}}), QStringLiteral("workbook")},
        {"sheet part missing", noSheet, QStringLiteral("worksheets/sheet1.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(++n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        CWorkbookReader r;
        EXPECT_FALSE(r.Open(path));
        EXPECT_TRUE(r.Error().contains(c.reason)) << qPrintable(r.Error());
        EXPECT_TRUE(r.Error().contains(path)) << qPrintable(r.Error());
        EXPECT_TRUE(r.SheetNames().isEmpty());
    }
}

// ------------------------------------------------------------- .xls formulas

namespace {

// Returns the low `bytes` bytes of v, lowest first, so that records can be written as sums:
// Le(0x0600, 2) is 00 06.
QByteArray Le(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// A record is its type, the length of its data and the data. The length has two bytes, so the data
// must stay below 65536 bytes.
QByteArray BiffRecord(quint16 type, const QByteArray& data = {}) { return Le(type, 2) + Le(quint32(data.size()), 2) + data; }

// A BIFF8 string: length, flags (16-bit characters), characters.
QByteArray BiffString(const QString& s, int lengthBytes = 2)
{
    // The length counts characters, not bytes: "h" becomes 01 00, the flag 01, then 68 00. With a
    // one-byte length the text may have at most 255 characters. The UTF-16 units are copied from
    // memory as they are, which fits the format on a little-endian machine.
    return Le(quint32(s.size()), lengthBytes) + '\x01'
        + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// A formula cell with its stored result. The formula is the same constant whatever result is
// passed in, so a reader that calculated instead of using the stored result would return 42 and
// fail the case.
QByteArray Formula(int row, int col, const QByteArray& result)
{
    return BiffRecord(0x0006, Le(row, 2) + Le(col, 2) + Le(15, 2) + result + Le(0, 2) + Le(0, 4) + Le(3, 2)
                                  + QByteArray("\x1e\x2a\x00", 3)); // =42
}
QByteArray NumberResult(double v)
{
    // The eight bytes of the double as they lie in memory, which is the file's own form on a
    // little-endian machine.
    return QByteArray(reinterpret_cast<const char*>(&v), 8);
}
// A result that is not a number: kind 0 text, 1 boolean, 2 error, 3 empty text.
QByteArray OtherResult(int kind, int value = 0)
{
    // Fills the same eight bytes as a number would: the kind in byte 0, the value in byte 2 and FF
    // FF at the end as the mark that this is no number. OtherResult(2, 0x07) is 02 00 07 00 00 00
    // FF FF.
    return Le(kind, 1) + Le(0, 1) + Le(value, 1) + Le(0, 3) + Le(0xFFFF, 2);
}

// A BIFF8 workbook in a compound file: sheets of records (after BOF and
// DIMENSIONS), with the shared strings they refer to.
QByteArray XlsBytes(const std::vector<std::pair<QString, QByteArray>>& sheets, const QStringList& strings)
{
    // Each substream opens with this record; 0x0005 marks the workbook's globals and 0x0010 a
    // worksheet.
    auto bof = [](int kind) { return BiffRecord(0x0809, Le(0x0600, 2) + Le(kind, 2) + Le(0x0DBB, 2) + Le(0x07CC, 2) + Le(0, 4) + Le(0x0206, 4)); };
    QByteArray book = bof(0x0005) + BiffRecord(0x0042, Le(1200, 2));
    const QByteArray font = Le(200, 2) + Le(0, 2) + Le(0x7FFF, 2) + Le(400, 2) + Le(0, 2) + Le(0, 4) + BiffString("Arial", 1);
    for (int i = 0; i < 5; ++i)
        book += BiffRecord(0x0031, font);
    // Sixteen cell formats, the last of them for cells. The cell records in these tests refer to
    // it as index 15.
    for (int i = 0; i < 16; ++i)
        book += BiffRecord(0x00E0, Le(0, 2) + Le(0, 2) + Le(i < 15 ? 0xFFF5 : 0x0001, 2) + Le(0x20, 1) + Le(0, 3)
                                       + Le(0, 4) + Le(0, 4) + Le(0x20C0, 2));
    // Where each sheet's entry starts in `book`. The entries come before the sheets they point to,
    // so their offsets are filled in later.
    std::vector<qsizetype> bound;
    for (const auto& sheet : sheets) {
        bound.push_back(book.size());
        book += BiffRecord(0x0085, Le(0, 4) + Le(0, 2) + BiffString(sheet.first, 1));
    }
    // The strings are stored in list order, and LabelSst refers to them by that position, counted
    // from 0. An empty one still takes up its place.
    QByteArray sst = Le(quint32(strings.size()), 4) + Le(quint32(strings.size()), 4);
    for (const QString& s : strings)
        sst += BiffString(s);
    book += BiffRecord(0x00FC, sst) + BiffRecord(0x000A);
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The sheet begins at the present end of `book`, so the offset is patched before its first
        // record is appended. The 4 skips the type and length of the entry to reach its offset
        // field; the patch replaces four bytes with four, so no other position moves.
        book.replace(bound[i] + 4, 4, Le(quint32(book.size()), 4));
        book += bof(0x0010) + BiffRecord(0x0200, Le(0, 4) + Le(8, 4) + Le(0, 2) + Le(4, 2) + Le(0, 2));
        book += sheets[i].second + BiffRecord(0x000A);
    }
    // A compound file keeps streams below 4096 bytes in a separate mini stream, which this file
    // does not have. Padding lifts short workbooks to the limit.
    book += QByteArray(std::max<qsizetype>(0, 4096 - book.size()), '\0'); // past the mini stream's size

    // Header, one FAT sector, one directory sector, the stream.
    const quint32 sectors = quint32((book.size() + 511) / 512);
    // The header names one FAT sector and sector 1 as the directory. Its last value is the first
    // slot of the FAT sector list and says that the FAT is in sector 0.
    QByteArray file = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') + Le(0x3E, 2) + Le(3, 2)
        + Le(0xFFFE, 2) + Le(9, 2) + Le(6, 2) + QByteArray(6, '\0') + Le(0, 4) + Le(1, 4) + Le(1, 4) + Le(0, 4)
        + Le(4096, 4) + Le(0xFFFFFFFE, 4) + Le(0, 4) + Le(0xFFFFFFFE, 4) + Le(0, 4) + Le(0, 4);
    // Marks the other 108 slots of that list as unused, which brings the header to exactly 512
    // bytes.
    for (int i = 1; i < 109; ++i)
        file += Le(0xFFFFFFFF, 4);
    // The first two FAT entries describe the FAT sector itself and the directory, a chain of one
    // sector.
    QByteArray fat = Le(0xFFFFFFFD, 4) + Le(0xFFFFFFFE, 4);
    // The stream starts in sector 2 and each sector points to the next. A book of 8 sectors fills
    // entries 2 to 8 with 3 to 9, and entry 9 ends the chain.
    for (quint32 i = 0; i + 1 < sectors; ++i)
        fat += Le(3 + i, 4);
    fat += Le(0xFFFFFFFE, 4);
    // One FAT sector has 128 entries and two are taken, so the book may have at most 126 sectors,
    // or 64512 bytes.
    fat += QByteArray(512 - fat.size(), '\xFF');
    // Builds one directory entry of 128 bytes. The name is UTF-16 with its terminator, and its
    // length is given in bytes with the terminator counted: 18 for "Workbook". mid(3) strips the
    // length and flag that BiffString puts in front.
    auto entry = [](const QString& name, int kind, quint32 child, quint32 start, quint32 size) {
        QByteArray n = name.isEmpty() ? QByteArray() : BiffString(name).mid(3) + QByteArray(2, '\0');
        return n.leftJustified(64, '\0') + Le(quint32(n.size()), 2) + Le(kind, 1) + Le(1, 1) + Le(0xFFFFFFFF, 4)
            + Le(0xFFFFFFFF, 4) + Le(child, 4) + QByteArray(16, '\0') + Le(0, 4) + QByteArray(16, '\0') + Le(start, 4)
            + Le(size, 4) + Le(0, 4);
    };
    // The root points to entry 1, the workbook stream, which starts in sector 2. Two unused
    // entries fill the sector up to four.
    const QByteArray directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0)
        + entry("Workbook", 2, 0xFFFFFFFF, 2, quint32(book.size())) + entry(QString(), 0, 0xFFFFFFFF, 0, 0)
        + entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    // The order must match the sector numbers used above: FAT 0, directory 1, book from 2 on. The
    // padding completes the last sector.
    return file + fat + directory + book + QByteArray(qsizetype(sectors) * 512 - book.size(), '\0');
}

// A cell that holds an index into the shared strings given to XlsBytes, not the text itself.
QByteArray LabelSst(int row, int col, int index) { return BiffRecord(0x00FD, Le(row, 2) + Le(col, 2) + Le(15, 2) + Le(index, 4)); }

} // namespace

TEST_F(ExcelImport, XlsFormulaCellsGiveTheirLastResults)
{
    ASSERT_TRUE(CWorkbookReader::CanRead(CWorkbookReader::Format::Xls))
        << "no xls reader in this build (scripts/install-deps.sh installs FreeXL)";
    // A formula with a text result is followed at once by a record holding that text. In the last
    // row the text has six characters, three of them 16-bit in the first record and three 8-bit in
    // the continuation, which starts with a flag byte of its own. That literal is split in two
    // because "\x00def" would be read as a single hex escape.
    const QByteArray first = LabelSst(0, 0, 0) + LabelSst(0, 1, 1)
        + Formula(1, 0, OtherResult(0)) + BiffRecord(0x0207, BiffString("김민수"))
        + Formula(1, 1, NumberResult(1012345678.0))
        + Formula(2, 0, OtherResult(1, 1)) + Formula(2, 1, OtherResult(2, 0x07)) // TRUE, #DIV/0!
        + Formula(3, 0, OtherResult(3)) + BiffRecord(0x0203, Le(3, 2) + Le(1, 2) + Le(15, 2) + NumberResult(7))
        // A text result continued in a CONTINUE record (8-bit characters there).
        + Formula(4, 0, OtherResult(0)) + BiffRecord(0x0207, Le(6, 2) + '\x01' + QByteArray("a\0b\0c\0", 6))
        + BiffRecord(0x003C, QByteArray("\x00" "def", 4));
    const QByteArray second = LabelSst(0, 0, 2) + Formula(1, 0, NumberResult(3.5));
    const QString path = dir.filePath("formulas.xls");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(XlsBytes({{"수식", first}, {"Two", second}}, {"이름", "값", "h"}));
    f.close();

    CWorkbookReader r;
    ASSERT_TRUE(r.Open(path)) << qPrintable(r.Error());
    EXPECT_EQ(r.SheetNames(), QStringList({"수식", "Two"}));
    // TRUE reads as "1" and an error as null. An empty text result is "" and not null, unlike the
    // last cell of the final line, for which no record exists.
    const std::vector<QStringList> expected = {
        {"이름", "값"}, {"김민수", "1012345678"}, {"1", QString()}, {"", "7"}, {"abcdef", QString()}};
    const std::vector<QStringList> lines = Lines(r);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "line " << i << " column " << c);
            EXPECT_EQ(lines[i][c], expected[i][c]);
            // QString treats null and "" as equal, so the line above cannot tell an empty text
            // from a missing value.
            EXPECT_EQ(lines[i][c].isNull(), expected[i][c].isNull());
        }
    EXPECT_EQ(r.Value(1, 0, 0), "3.5");

    // A text result cut short is refused, not read as an empty cell.
    const QString broken = dir.filePath("broken-formula.xls");
    QFile g(broken);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The text record announces ten characters but holds three, and no continuation follows.
    g.write(XlsBytes({{"수식", LabelSst(0, 0, 0) + Formula(1, 0, OtherResult(0))
                                  + BiffRecord(0x0207, Le(10, 2) + '\x00' + QByteArray("abc"))}},
                     {"이름"}));
    g.close();
    // The same reader has just opened a good workbook, so a result left over from that one would
    // show here.
    EXPECT_FALSE(r.Open(broken));
    EXPECT_TRUE(r.Error().contains(QStringLiteral("수식"))) << qPrintable(r.Error());
    EXPECT_TRUE(r.Error().contains(broken)) << qPrintable(r.Error());
}

// Mixes empty texts of two kinds with filled cells. An empty shared string must neither end the
// table nor shift the indexes behind it, so entries 2 and 3, which come after the empty entry 1,
// are read as well.
TEST_F(ExcelImport, XlsEmptyTextCellsReadAsEmpty)
{
    ASSERT_TRUE(CWorkbookReader::CanRead(CWorkbookReader::Format::Xls))
        << "no xls reader in this build (scripts/install-deps.sh installs FreeXL)";
    // An empty shared string (as a workbook program writes a cell whose text
    // was deleted) between others, an empty text in a LABEL record, and a text
    // long enough that the shared strings run over more than one record.
    const QByteArray label = BiffRecord(0x0204, Le(1, 2) + Le(1, 2) + Le(15, 2) + Le(0, 2) + '\x01');
    const QByteArray cells = LabelSst(0, 0, 0) + LabelSst(0, 1, 1) + LabelSst(0, 2, 2)
        + LabelSst(1, 0, 2) + label + LabelSst(1, 2, 0) + LabelSst(2, 0, 3) + LabelSst(2, 1, 1);
    // 5001 characters, or 10002 bytes. The different last character shows that the tail of the
    // text arrived and not merely its length.
    const QString memo = QString(5000, QChar(0xAC00)) + QStringLiteral("끝");
    const QString path = dir.filePath("empty-text.xls");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(XlsBytes({{"전화", cells}, {"둘", LabelSst(0, 0, 1) + LabelSst(0, 1, 0)}},
                     {"이름", "", "010-1234-5678", memo}));
    f.close();

    CWorkbookReader r;
    ASSERT_TRUE(r.Open(path)) << qPrintable(r.Error());
    EXPECT_EQ(r.SheetNames(), QStringList({"전화", "둘"}));
    EXPECT_EQ(r.ColumnNames(1), QStringList({"F1", "이름"}));
    // (A header cell without a name is named after its column.)
    const std::vector<QStringList> expected = {
        {"이름", "F2", "010-1234-5678"}, {"010-1234-5678", "", "이름"}, {memo, "", ""}};
    // The last cell of the final line was never written. It compares equal to "" because this case
    // does not ask whether a value is null.
    const std::vector<QStringList> lines = Lines(r);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        ASSERT_EQ(lines[i].size(), 3);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(lines[i][c], expected[i][c]) << "column " << c;
    }
}

// ---------------------------------------------------------------- server side

namespace {
// Fixture for the cases that reach the database. Sql and Scalar are used to prepare and inspect
// tables, while App() and AppScalar go through the client's connection, which has fewer rights and
// holds the temporary work tables.
class ExcelDeny : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Companies 7 and 11 of one head office, 8 of another; the session is
        // an operator of 7's.
        Sql("INSERT INTO companies (company_id, parent_code, name) VALUES (7, 7, '칠'), (11, 7, '십일'), (8, 8, '팔')"
            " ON CONFLICT DO NOTHING");
        // ...who may send SMS, and so keep the refusal list.
        Sql(QStringLiteral("UPDATE operators SET right_send_sms = true WHERE user_id = %1").arg(LogInToCompany(7)));
        // The dialog's work table and the rows it adds follow this code, so the cases look for
        // deny_7 and for company 7.
        App().m_nCompanyCode = 7;
    }
    // The client may insert into a table of the test's own (as into a work table).
    static void GrantInsert(const char* table)
    {
        Sql(QStringLiteral("GRANT INSERT ON %1 TO \"%2\"").arg(QLatin1String(table), App().m_dbConfig.user));
    }
    QString Xlsx(const std::vector<Sheet>& sheets)
    {
        const QString path = dir.filePath(QStringLiteral("deny%1.xlsx").arg(++n));
        return WriteXlsx(path, sheets) ? path : QString();
    }
    static int Denied(int company)
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM tbSmsDeny WHERE company_code = %1").arg(company)).toInt();
    }
    // Whether the client's connection has the table (work tables are its own).
    static bool TableExists(const char* name)
    {
        // to_regclass gives NULL for an unknown name where a plain query would raise an error, so
        // a missing table simply yields "0".
        return AppScalar(QStringLiteral("SELECT (to_regclass('%1') IS NOT NULL)::int").arg(QLatin1String(name))) == "1";
    }
    QTemporaryDir dir;
    RecordingMessageSink sink;
    int n = 0;
};
} // namespace

// Takes a work table through create, fill, take over and drop, then tries names that do not fit
// the pattern. Refusal means a return value of 0 and a failed call, with the named table left as
// it was.
TEST_F(ExcelDeny, WorkTableProceduresAcceptOnlyTheirOwnNames)
{
    Sql("CREATE TABLE victim (x int); INSERT INTO victim VALUES (1)");
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_CreateTmpTable ('%s')", QStringLiteral("deny_7"))), 1);
    EXPECT_TRUE(TableExists("deny_7"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_class WHERE relname = 'deny_7' AND relpersistence = 't'"), "1");
    // Inserted through the client's connection, because a temporary table can be used only by the
    // session that created it.
    AppScalar("INSERT INTO deny_7 VALUES ('01000000000')");
    // Creating a table that already exists succeeds and empties it, so the number inserted before
    // must be missing from the list below.
    App().ExecReturn(CDbCall("ca_CreateTmpTable ('%s')", QStringLiteral("deny_7")));
    AppScalar("INSERT INTO deny_7 VALUES ('01099999999')");
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_AddDenyExcel (%d,'%s')", 7, QStringLiteral("deny_7"))), 1);
    EXPECT_EQ(Scalar("SELECT string_agg(phone, ',') FROM tbSmsDeny WHERE company_code = 7"),
              "01099999999"); // emptied on create
    Sql("DELETE FROM tbSmsDeny");
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_CreateTmpTable ('%s')", QStringLiteral("deny_7"))), 1);

    // An ordinary table, a second statement behind a good name, the prefix without a number,
    // capital letters, and a stray quote after a good name.
    const QString refused[] = {QStringLiteral("victim"), QStringLiteral("deny_7; DROP TABLE victim"),
                               QStringLiteral("deny_"), QStringLiteral("DENY_7"), QStringLiteral("deny_7\"")};
    for (const QString& name : refused) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(App().ExecReturn(CDbCall("ca_DropTmpTable('%s')", name)), 0);
        EXPECT_TRUE(App().LastCallFailed());
        // Starts the next call on a fresh connection, so a failure left by one name cannot pass
        // for that of the next.
        App().Reconnect();
    }
    EXPECT_TRUE(TableExists("victim"));
    // Another company's table is not taken into this company's list.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_AddDenyExcel (%d,'%s')", 8, QStringLiteral("deny_7"))), 0);
    EXPECT_TRUE(App().LastCallFailed());
    App().Reconnect();
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_DropTmpTable('%s')", QStringLiteral("deny_7"))), 1);
    EXPECT_FALSE(TableExists("deny_7"));
}

// Follows the order the bulk copy needs: Init, Bind, SendRow for each row, Done. Steps out of turn
// return FAIL. The batch size of 3 makes both full and partial batches occur with a handful of
// rows.
TEST_F(ExcelDeny, BulkCopyStepsAndResults)
{
    CBulkCopy bcp(App(), 3);
    // Bound once by address and read again at each SendRow, so it has to outlive the copy and be
    // refilled before each row.
    char16_t buf[80] = {0};
    const char16_t term = 0;
    EXPECT_EQ(bcp.Init("no_such_table"), CBulkCopy::FAIL);
    EXPECT_EQ(bcp.Init("x; DROP TABLE y"), CBulkCopy::FAIL);
    EXPECT_EQ(bcp.SendRow(), CBulkCopy::FAIL); // nothing started
    Sql("CREATE TABLE bc_target (phone varchar(80) NOT NULL, note text DEFAULT 'd')");
    GrantInsert("bc_target");
    ASSERT_EQ(bcp.Init("bc_target"), CBulkCopy::SUCCEED) << qPrintable(bcp.Error());
    // Columns count from 1 and the table has two. The refused binding leaves nothing bound, so the
    // send after it fails too.
    EXPECT_EQ(bcp.Bind(buf, 0, CBulkCopy::SQL_VARLEN_DATA, &term, 2, CBulkCopy::SQLNCHAR, 3), CBulkCopy::FAIL);
    EXPECT_EQ(bcp.SendRow(), CBulkCopy::FAIL); // nothing bound
    ASSERT_EQ(bcp.Bind(buf, 0, CBulkCopy::SQL_VARLEN_DATA, &term, 2, CBulkCopy::SQLNCHAR, 1), CBulkCopy::SUCCEED);
    // Quotes, backslashes, braces and commas reach the table as they are.
    const QStringList values = {"01012345678", "홍길동's", "", "0212345678", "x", "a\\b\"c", "{x},y", "NULL"};
    for (const QString& v : values) {
        // Clears the tail of the previous value. The zero terminator ends the text, so without
        // this a short value such as "x" would keep characters of the one before it.
        std::fill(std::begin(buf), std::end(buf), 0);
        std::copy(v.utf16(), v.utf16() + v.size(), buf);
        ASSERT_EQ(bcp.SendRow(), CBulkCopy::SUCCEED);
    }
    // With batches of three, the eight rows go as 3, 3 and a last 2 that Done sends; the result
    // counts all of them.
    EXPECT_EQ(bcp.Done(), 8);
    // The unbound column takes its default 'd'. The "C" collation sorts by bytes, so the expected
    // order does not depend on the server's locale.
    EXPECT_EQ(Scalar("SELECT string_agg(phone || '/' || note, ',' ORDER BY phone COLLATE \"C\") FROM bc_target"),
              "/d,01012345678/d,0212345678/d,NULL/d,a\\b\"c/d,x/d,{x},y/d,홍길동's/d");

    // Texts into a column of another type are converted by the server.
    Sql("CREATE TABLE bc_int (n integer NOT NULL)");
    GrantInsert("bc_int");
    // The same object starts a new copy here, and the buffer is bound again for it.
    ASSERT_EQ(bcp.Init("bc_int"), CBulkCopy::SUCCEED);
    ASSERT_EQ(bcp.Bind(buf, 0, CBulkCopy::SQL_VARLEN_DATA, &term, 2, CBulkCopy::SQLNCHAR, 1), CBulkCopy::SUCCEED);
    for (const char16_t* v : {u"7", u"8", u"-2", u"40"}) {
        std::fill(std::begin(buf), std::end(buf), 0);
        std::copy(v, v + std::char_traits<char16_t>::length(v), buf);
        ASSERT_EQ(bcp.SendRow(), CBulkCopy::SUCCEED);
    }
    EXPECT_EQ(bcp.Done(), 4);
    // 7 + 8 - 2 + 40, so the texts were converted to numbers, sign included.
    EXPECT_EQ(Scalar("SELECT sum(n) FROM bc_int"), "53");

    // A row the table refuses fails the send that carries its batch.
    Sql("CREATE TABLE bc_short (phone varchar(3) NOT NULL)");
    GrantInsert("bc_short");
    ASSERT_EQ(bcp.Init("bc_short"), CBulkCopy::SUCCEED);
    ASSERT_EQ(bcp.Bind(buf, 0, CBulkCopy::SQL_VARLEN_DATA, &term, 2, CBulkCopy::SQLNCHAR, 1), CBulkCopy::SUCCEED);
    std::fill(std::begin(buf), std::end(buf), 0);
    std::copy(u"toolong", u"toolong" + 7, buf);
    // The first two sends only put rows into the batch and succeed although the value is too long
    // for the column. The third fills the batch and sends it, so the refusal appears there, and
    // Done then returns -1.
    EXPECT_EQ(bcp.SendRow(), CBulkCopy::SUCCEED);
    EXPECT_EQ(bcp.SendRow(), CBulkCopy::SUCCEED);
    EXPECT_EQ(bcp.SendRow(), CBulkCopy::FAIL);
    EXPECT_EQ(bcp.Done(), -1);
}

// Imports the phone sheet into the refusal list, where the rule is the length of the cleaned text
// and not a mobile prefix. The landline passes here although the send list leaves it out.
TEST_F(ExcelDeny, RefusalListFromSheet)
{
    const QString path = Xlsx({kPhones});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    TestDlgExcel dlg;
    dlg.answer = path;
    dlg.SetMode(CDlgExcel::MODE_DENY);
    dlg.OnInitDialog();
    dlg.ColumnList(0)->setCurrentIndex(1);
    dlg.FromEdit()->setText("3"); // the range plays no part in this mode
    dlg.ToEdit()->setText("3");
    dlg.OnOK();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // Header, rows 1-3, the landline (mode 1 keeps any 10 or 11 characters),
    // row 7 and row 9.
    EXPECT_EQ(dlg.m_nLastResult, 7);
    // "010" from row 6 and "hello" are neither 10 nor 11 characters long, and row 4 has no value.
    // Numbers are stored without hyphens.
    EXPECT_EQ(Scalar("SELECT string_agg(phone, ',' ORDER BY phone) FROM tbSmsDeny WHERE company_code = 7"),
              "01011112222,01012345678,01022223333,01033334444,01044445555,0115556666,0212345678");
    // The work table must not outlast an import that succeeded.
    EXPECT_FALSE(TableExists("deny_7"));

    // Importing the same sheet again adds nothing twice.
    dlg.OnOK();
    EXPECT_EQ(Denied(7), 7);
    Sql("DELETE FROM tbSmsDeny");
}

// A volume test with texts on even rows and numbers on odd ones. Each value is different, so a row
// lost or doubled at a batch border would change the count.
TEST_F(ExcelDeny, TenThousandRowsThroughTheBulkCopy)
{
    std::vector<std::vector<Cell>> rows;
    rows.push_back({"휴대폰"});
    std::vector<std::string> texts;
    // The rows keep c_str() pointers into these strings. Reserving up front stops the vector from
    // reallocating, which would move the strings and leave those pointers dangling.
    texts.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        if (i % 2)
            rows.push_back({double(1050000000 + i)});
        else {
            // Adding a power of ten and cutting off its leading 1 keeps the zeros in front: for i
            // = 1234 the parts are "001" and "1234", giving 010-6001-1234.
            texts.push_back("010-6" + std::to_string(1000000 + i).substr(1, 3) + "-" +
                            std::to_string(10000 + i).substr(1));
            rows.push_back({texts.back().c_str()});
        }
    }
    const QString path = Xlsx({{"list", rows}});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    // Overrides the code set by the fixture, so the work table here is deny_11. Company 11 shares
    // a head office with company 7, where the operator is logged in.
    App().m_nCompanyCode = 11;
    TestDlgExcel dlg;
    dlg.answer = path;
    dlg.SetMode(CDlgExcel::MODE_DENY);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ToEdit()->text(), "10000");
    dlg.OnOK();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // The header is not a number, so it adds nothing to the 10000 data rows.
    EXPECT_EQ(dlg.m_nLastResult, 10000);
    EXPECT_EQ(Denied(11), 10000);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbSmsDeny WHERE company_code = 11 AND phone ~ '^01[0-9]{9}$'"), "10000");
    EXPECT_FALSE(TableExists("deny_11"));
}

// Empties the sheet name after a normal opening, so the import stops for want of a sheet. It must
// report this, return 0 and leave neither a work table nor any rows in the list.
TEST_F(ExcelDeny, EmptySheetNameDropsTheWorkTable)
{
    const QString path = Xlsx({kPhones});
    ASSERT_FALSE(path.isEmpty()) << "no xlsx writer (scripts/install-deps.sh installs libxlsxwriter)";
    TestDlgExcel dlg;
    dlg.answer = path;
    dlg.SetMode(CDlgExcel::MODE_DENY);
    dlg.OnInitDialog();
    // setEditText has an effect only on an editable combo box, and this is the way to get an empty
    // name while the sheets stay listed.
    dlg.SheetList()->setEditable(true);
    dlg.SheetList()->setEditText(QString());
    // Called directly instead of through OnOK, so the return value can be checked and the message
    // is the one from the import itself.
    EXPECT_EQ(dlg.ImportDenyList(), 0);
    EXPECT_EQ(sink.texts(), QStringList({"데이타를 선택해주세요"}));
    EXPECT_FALSE(TableExists("deny_7"));
    EXPECT_EQ(Denied(7), 0);
}
