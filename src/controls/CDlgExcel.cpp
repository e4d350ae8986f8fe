/*
 * Imports phone numbers from a workbook column, either into a recipients list or into a server
 * table of refusals. The first show runs OnInitDialog, which asks for the file, lists its sheets
 * and reads the columns of the current one; choosing another sheet reads the columns again. OnOK
 * validates the range fields and runs the import that m_nMode selects. Both imports reopen the
 * workbook from m_strPath and clean the cells with CleanNumber. m_bInitDone both stops a second
 * initialisation and mutes the sheet list while it is being filled.
 */
#include "controls/CDlgExcel.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "controls/ISmsComposer.h"
#include "core/CBulkCopy.h"
#include "platform/CWorkbookReader.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Wait cursor for the life of the object.
struct WaitCursor {
    // Override cursors stack in Qt, so each object must undo exactly the one it set; the
    // destructor does so on every return path.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

const QString kNoSelection = QStringLiteral("데이타를 선택해주세요.");
} // namespace

CDlgExcel::CDlgExcel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("엑셀파일"));
    CPloverApp::PaintDialogBackground(this);

    auto* grid = new QGridLayout(this);
    m_labelFile = new QLabel(QStringLiteral("파일 :"), this);
    m_labelFile->setObjectName(QString::number(IDC_FILE));
    grid->addWidget(m_labelFile, 0, 0, 1, 6);

    grid->addWidget(new QLabel(QStringLiteral("시트선택"), this), 1, 0);
    m_comboSheet = new QComboBox(this);
    m_comboSheet->setObjectName(QString::number(IDC_SHEET));
    grid->addWidget(m_comboSheet, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("읽어올 시트를 선택 합니다."), this), 2, 1, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("열    선택"), this), 3, 0);
    const int ids[4] = {IDC_COLUMN1, IDC_COLUMN2, IDC_COLUMN3, IDC_COLUMN4};
    for (int i = 0; i < 4; ++i) {
        m_comboColumn[i] = new QComboBox(this);
        m_comboColumn[i]->setObjectName(QString::number(ids[i]));
        grid->addWidget(m_comboColumn[i], 3, 1 + i);
    }

    grid->addWidget(new QLabel(QStringLiteral("전송범위"), this), 4, 0);
    m_editFrom = new QLineEdit(this);
    m_editFrom->setObjectName(QString::number(IDC_FROM));
    m_editTo = new QLineEdit(this);
    m_editTo->setObjectName(QString::number(IDC_TO));
    grid->addWidget(m_editFrom, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("~"), this), 4, 2, Qt::AlignCenter);
    grid->addWidget(m_editTo, 4, 3);

    m_btnOK = new QPushButton(QStringLiteral("확인"), this);
    m_btnOK->setObjectName(QStringLiteral("1"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("취소"), this);
    m_btnCancel->setObjectName(QStringLiteral("2"));
    grid->addWidget(m_btnOK, 5, 3);
    grid->addWidget(m_btnCancel, 5, 4);

    connect(m_btnOK, &QPushButton::clicked, this, &CDlgExcel::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comboSheet, &QComboBox::currentIndexChanged, this, [this] {
        // Filling the list also fires this signal; the flag keeps that from opening the workbook
        // for each change.
        if (m_bInitDone)
            OnSelchangeSheet();
    });
    writeControls();
}

CDlgExcel::~CDlgExcel() = default;

// Call it before the dialog is first shown, because OnInitDialog picks the window title from the
// mode.
void CDlgExcel::SetMode(int mode, int v1, int v2, int v3, int v4)
{
    m_nMode = mode;
    m_nValue[0] = v1;
    m_nValue[1] = v2;
    m_nValue[2] = v3;
    m_nValue[3] = v4;
}

// Both fields are parsed before either is stored, so a bad entry leaves m_nFrom and m_nTo
// unchanged. Surrounding blanks are accepted and an empty field is not. When both are bad, the
// focus goes to the first field.
bool CDlgExcel::readControls()
{
    bool okFrom = false;
    bool okTo = false;
    const int from = m_editFrom->text().trimmed().toInt(&okFrom);
    const int to = m_editTo->text().trimmed().toInt(&okTo);
    if (!okFrom || !okTo) {
        ShowMessageBox(QStringLiteral("정수를 입력하십시오."), QString(), MB_ICONEXCLAMATION);
        (okFrom ? m_editTo : m_editFrom)->setFocus();
        return false;
    }
    m_nFrom = from;
    m_nTo = to;
    return true;
}

void CDlgExcel::writeControls()
{
    m_editFrom->setText(QString::number(m_nFrom));
    m_editTo->setText(QString::number(m_nTo));
}

void CDlgExcel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_bInitDone)
        OnInitDialog();
}

void CDlgExcel::PostClose()
{
    m_bClosePosted = true;
    // Queued because this runs while the dialog is still being shown; the reject follows once
    // control is back in the event loop.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void CDlgExcel::OnInitDialog()
{
    if (m_bInitDone)
        return;
    // Set before the file dialog opens, since that dialog runs its own event loop and another show
    // event in the meantime must not start a second choice.
    m_bInitDone = true;
    if (!SelectWorkbook()) {
        PostClose();
        return;
    }
    ListSheets();
    ReadColumns();
    // The imports read only the first column list, so the other three are hidden.
    for (int i = 1; i < 4; ++i)
        m_comboColumn[i]->hide();
    setWindowTitle(m_nMode == MODE_DENY ? QStringLiteral("수신거부 엑셀파일 가져오기")
                                        : QStringLiteral("발송할 엑셀파일 가져오기"));
}

QString CDlgExcel::ChooseFile()
{
    return QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.xls;*.xlsx"),
                                        QStringLiteral("Excel Files (*.xls *.xlsx)"), nullptr,
                                        QFileDialog::ReadOnly);
}

bool CDlgExcel::SelectWorkbook()
{
    // A file dialog can change the working directory of the process, so it is put back even after
    // a cancel.
    const QString saved = QDir::currentPath();
    const QString path = ChooseFile();
    QDir::setCurrent(saved);
    if (path.isEmpty())
        return false;
    m_strPath = path;
    writeControls();
    // Without a driver name the choice counts as failed, and OnInitDialog then posts the close.
    const QString driver = CWorkbookReader::DriverName();
    if (driver.isEmpty()) {
        ShowMessageBox(QStringLiteral("No Excel ODBC driver found"), QStringLiteral("error"), MB_ICONERROR);
        return false;
    }
    m_strConnect = QStringLiteral("ODBC;DRIVER={%1};DSN='';DBQ=%2").arg(driver, m_strPath);
    m_labelFile->setText(m_strPath);
    return true;
}

bool CDlgExcel::OpenWorkbook(CWorkbookReader& reader, bool quiet)
{
    if (reader.Open(m_strPath))
        return true;
    if (!quiet)
        ShowMessageBox(QStringLiteral("엑셀파일을 읽을 수 없습니다.\n\n%1").arg(reader.Error()), QString(),
                       MB_ICONWARNING);
    return false;
}

void CDlgExcel::ListSheets()
{
    CWorkbookReader reader;
    if (!reader.Open(m_strPath)) {
        ShowMessageBox(QStringLiteral("Unable To Obtain Table Information"), QStringLiteral("error"), MB_ICONERROR);
        return;
    }
    const bool wasInit = m_bInitDone;
    m_bInitDone = false; // no column reads while the list is refilled
    m_comboSheet->clear();
    // 256 / 2 - 1 allows 127 characters of a sheet name.
    for (const QString& name : reader.SheetNames())
        m_comboSheet->addItem(name.left(kSheetNameBytes / 2 - 1));
    reader.Close();
    if (m_comboSheet->count() > 0)
        m_comboSheet->setCurrentIndex(0);
    // The signal was muted during the refill, so the caller has to read the columns itself, as
    // OnInitDialog does next.
    m_bInitDone = wasInit;
}

void CDlgExcel::OnSelchangeSheet() { ReadColumns(); }

// Empties the names and column lists before anything can fail. After a failure no column is
// selected, and OnOK then refuses to import instead of using columns of the previous sheet.
void CDlgExcel::ReadColumns()
{
    m_arrColumnNames.clear();
    for (QComboBox* c : m_comboColumn)
        c->clear();
    const QString sheet = m_comboSheet->currentText();
    if (sheet.isEmpty())
        return;
    WaitCursor wait;
    CWorkbookReader reader;
    const bool opened = reader.Open(m_strPath);
    // -1 stands for both an unreadable workbook and a missing sheet; the message below tells the
    // two apart by `opened`.
    const int index = opened ? reader.SheetIndex(sheet) : -1;
    if (index < 0) {
        const QString error = opened ? QStringLiteral("시트를 찾을 수 없습니다: %1").arg(sheet) : reader.Error();
        if (!error.isEmpty())
            ShowMessageBox(error, QStringLiteral("Warning"), MB_ICONWARNING);
        else
            ShowMessageBox(QStringLiteral("Unable to obtain error informations."), QStringLiteral("Error"),
                           MB_ICONERROR);
        return; // the range stays as it was
    }
    const QStringList names = reader.ColumnNames(index);
    for (int i = 0; i < names.size(); ++i) {
        m_arrColumnNames << names[i].left(29);
        // The lists show a letter for the position, not the column's name: index 0 is "A", index 2
        // is "C".
        const QString letter(QChar(char16_t(u'A' + i)));
        for (QComboBox* c : m_comboColumn)
            c->addItem(letter);
    }
    const int count = reader.RowCount(index);
    // The range counts data rows from 1: 120 rows give 1 to 120, and an empty sheet gives 0 to 0.
    m_nFrom = count > 0 ? 1 : 0;
    m_nTo = count;
    reader.Close();
    writeControls();
    if (m_comboColumn[0]->count() > 0)
        m_comboColumn[0]->setCurrentIndex(0);
}

void CDlgExcel::OnOK()
{
    if (!readControls())
        return;
    // An index of -1 means an empty list, which is how a failed ListSheets or ReadColumns shows up
    // here.
    if (m_comboColumn[0]->currentIndex() < 0 || m_comboSheet->currentIndex() < 0) {
        ShowMessageBox(kNoSelection, QStringLiteral("알림"), MB_ICONINFORMATION);
        return;
    }
    // The dialog closes with accept whatever the import returns, so a caller learns of a failure
    // only from m_nLastResult.
    m_nLastResult = m_nMode == MODE_DENY ? ImportDenyList() : ImportToSmsPane();
    accept();
}

// Turns "010-1234-5678" into "01012345678". A number cell read as "1012345678.0" is cut at the dot
// to "1012345678" and then regains its leading zero as "01012345678". The steps depend on this
// order: the separators go first, so the test for the leading "0" sees the first real character.
QString CDlgExcel::CleanNumber(const QString& value, bool trimTrailing)
{
    // Returning here keeps an empty cell from becoming "0" through the prefix step below.
    if (value.isEmpty())
        return QString();
    QString s = value;
    s.remove(QLatin1Char('\'')).remove(QLatin1Char(')')).remove(QLatin1Char('(')).remove(QLatin1Char('-'))
        .remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    if (trimTrailing) {
        // Blanks are already gone, so this removes trailing tabs, line breaks and other white
        // space.
        qsizetype end = s.size();
        while (end > 0 && s[end - 1].isSpace())
            --end;
        s.truncate(end);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot > 0)
        s.truncate(dot);
    if (!s.startsWith(QLatin1Char('0')))
        s.prepend(QLatin1Char('0'));
    return s;
}

QString CDlgExcel::DenyTableName(int companyCode) { return QStringLiteral("deny_%1").arg(companyCode); }

int CDlgExcel::ImportToSmsPane()
{
    const QString sheet = m_comboSheet->currentText();
    const int col = m_comboColumn[0]->currentIndex();
    // Without a pane the numbers are still counted, but none is listed.
    QListWidget* list = m_pPaneSms ? m_pPaneSms->RecipientList() : nullptr;
    // Cleared before the workbook is opened, so an import replaces the earlier recipients and a
    // failed one leaves the list empty.
    if (list)
        list->clear();
    if (sheet.isEmpty())
        return 0;
    WaitCursor wait;
    int added = 0;
    auto add = [&](const QString& number) {
        if (list)
            list->addItem(FormatPhone(number));
        ++added;
    };
    CWorkbookReader reader;
    const int index = OpenWorkbook(reader, false) ? reader.SheetIndex(sheet) : -1;
    // col is checked against the names that ReadColumns stored for the chosen sheet.
    if (index >= 0 && col >= 0 && col < m_arrColumnNames.size()) {
        // The first line is the column's name; a mobile number there counts
        // too, under the same rule as the rows ("010 고객 목록" is no number).
        const QString header = reader.ColumnNames(index).value(col);
        // The raw header is tested before cleaning because CleanNumber adds a leading zero:
        // "1234567890" would otherwise become "01234567890" and pass as a mobile number.
        if (header.startsWith(QLatin1String("01")) && header.size() >= 10) {
            const QString number = CleanNumber(header, false);
            if (number.size() >= 10 && number.startsWith(QLatin1String("01")))
                add(number);
        }
        const int rows = reader.RowCount(index);
        // r counts from 1 like the range fields, while the reader counts rows from 0. A range of 2
        // to 3 therefore reads reader rows 1 and 2. The header is outside this count.
        for (int r = 1; r <= rows; ++r) {
            if (r < m_nFrom)
                continue;
            if (r > m_nTo)
                break;
            const QString number = CleanNumber(reader.Value(index, r - 1, col), true);
            // "02-123-4567" cleans to "021234567" and is dropped, being only 9 long and not
            // starting with "01".
            if (number.size() >= 10 && number.startsWith(QLatin1String("01")))
                add(number);
        }
    }
    // Runs after a failed read too, so the displayed count follows the cleared list.
    if (m_pPaneSms)
        m_pPaneSms->UpdateSendCount();
    return added;
}

// Works in stages: create a work table, bulk copy the numbers into it, then have the service add
// the refusals from it. Every early return after the table is created drops it again, and once the
// copy has started it is abandoned first.
int CDlgExcel::ImportDenyList()
{
    CPloverApp& app = *CPloverApp::Instance();
    const QString table = DenyTableName(app.m_nCompanyCode);
    CMessagingService messaging(app);
    // The table must exist before bcp.Init names it as the copy's destination.
    messaging.CreateNumberTable(table);
    auto drop = [&] { messaging.DropNumberTable(table); };

    CBulkCopy bcp(app);
    if (bcp.Init(table, CBulkCopy::DB_IN) == CBulkCopy::FAIL) {
        drop();
        AfxMessageBox(QStringLiteral("bcp오류1"));
        return -1;
    }
    char16_t buffer[80] = {0};
    const char16_t terminator = u'\0';
    // Binds the buffer once to column 1; each SendRow then takes whatever the buffer holds. The
    // terminator is 2 bytes, one char16_t.
    if (bcp.Bind(buffer, 0, CBulkCopy::SQL_VARLEN_DATA, &terminator, 2, CBulkCopy::SQLNCHAR, 1) == CBulkCopy::FAIL) {
        bcp.Abandon();
        drop();
        AfxMessageBox(QStringLiteral("bcp오류2"));
        return -2;
    }
    const QString sheet = m_comboSheet->currentText();
    const int col = m_comboColumn[0]->currentIndex();
    if (sheet.isEmpty()) {
        bcp.Abandon();
        drop();
        AfxMessageBox(QStringLiteral("데이타를 선택해주세요"));
        return 0;
    }
    WaitCursor wait;
    CWorkbookReader reader;
    const int index = OpenWorkbook(reader, false) ? reader.SheetIndex(sheet) : -1;
    if (index < 0 || col < 0 || col >= reader.ColumnNames(index).size()) {
        bcp.Abandon();
        drop();
        return -3;
    }
    auto send = [&](const QString& number) {
        // Refills the bound buffer for the next row. The limit is its size in bytes, 160, and the
        // numbers sent are at most 11 characters.
        CopyWideBounded(buffer, -1, number, int(sizeof(buffer)));
        return bcp.SendRow() != CBulkCopy::FAIL;
    };
    const QString header = reader.ColumnNames(index).value(col);
    if (header.startsWith(QLatin1String("01")) && header.size() >= 10) {
        const QString number = CleanNumber(header, false);
        // The length is tested first, so other lengths are skipped without counting as an error;
        // only a failed send ends the import.
        if ((number.size() == 10 || number.size() == 11) && !send(number)) {
            reader.Close();
            bcp.Abandon();
            drop();
            AfxMessageBox(QStringLiteral("전송오류1"));
            return -4;
        }
    }
    const int rows = reader.RowCount(index);
    for (int r = 0; r < rows; ++r) {
        const QString number = CleanNumber(reader.Value(index, r, col), false);
        // Only the length decides: "010-1234-5678" gives 11 and goes in, "02-1234-5678" gives 10
        // and goes in too, and an empty cell gives 0 and is passed over.
        if ((number.size() == 10 || number.size() == 11) && !send(number)) {
            reader.Close();
            bcp.Abandon();
            drop();
            AfxMessageBox(QStringLiteral("전송오류2"));
            return -4;
        }
    }
    reader.Close();
    // Completes the copy; AddRefusals may read the table only after this has succeeded.
    const int copied = bcp.Done();
    if (copied < 0) {
        // The last rows did not reach the table: take nothing from it.
        drop();
        AfxMessageBox(QStringLiteral("전송오류2"));
        return -4;
    }
    messaging.AddRefusals(app.m_nCompanyCode, table);
    return copied;
}
