#include "controls/ExportReportToExcel.h"

#include "controls/CExcelExportWriter.h"
#include "controls/ExcelExportBlock.h"
#include "core/CPloverApp.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <exception>
#include <memory>

namespace {

ExcelExportHooks g_hooks;

// Grids with fewer block rows than this finish too fast to need a progress window.
constexpr qint64 kProgressRows = 20000;

constexpr const char* kWorkbookMime = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

const QString kNoProgramText = QStringLiteral("[엑셀] 프로그램을 실행할 수 없습니다.");
const QString kUnknownErrorText = QStringLiteral("[엑셀] 프로그램 실행시  알수 없는 오류가 발생하였습니다.");

// The desktop's program for .xlsx workbooks, where one is set: the file is
// opened with it; without one nothing is started and nothing is said.
bool DefaultOpen(const QString& path)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kWorkbookMime)});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return false;
    }
    if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString DefaultAskSavePath(const QString& suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("엑셀 파일 저장"),
                                        QDir(folder).filePath(suggestedName),
                                        QStringLiteral("Excel 통합 문서 (*.xlsx)"));
}

// Progress in steps; the default shows a window for large grids only.
class ExportProgress {
public:
    explicit ExportProgress(qint64 total) : m_total(std::max<qint64>(total, 1))
    {
        if (!g_hooks.progress && total >= kProgressRows && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("엑셀 파일을 만드는 중입니다..."), QString(), 0,
                                                         100, QApplication::activeWindow());
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setCancelButton(nullptr);
            m_dialog->setValue(0);
        }
        m_clock.start();
    }
    void Report(qint64 done)
    {
        if (g_hooks.progress) {
            g_hooks.progress(done, m_total);
        } else if (m_dialog && (done >= m_total || m_clock.elapsed() >= 100)) {
            m_dialog->setValue(int(done * 100 / m_total));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_clock.restart();
        }
    }

private:
    qint64 m_total;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
};

QString AskSavePath()
{
    const auto ask = g_hooks.askSavePath ? g_hooks.askSavePath : DefaultAskSavePath;
    return ask(QStringLiteral("엑셀출력_%1.xlsx")
                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
}

// Moves the written workbook to the place the user chose. False (and told)
// when it could not be kept there.
bool KeepAt(const QString& path, const QString& target)
{
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return true;
    QFile::remove(target); // the save dialog has asked about replacing it
    if (!QFile::rename(path, target) && !QFile::copy(path, target)) {
        QFile::remove(path);
        AfxMessageBox(QStringLiteral("엑셀 파일을 저장할 수 없습니다.\n%1").arg(target), MB_ICONWARNING);
        return false;
    }
    QFile::remove(path);
    return true;
}

} // namespace

ExcelExportHooks SetExcelExportHooks(ExcelExportHooks hooks)
{
    ExcelExportHooks previous = std::move(g_hooks);
    g_hooks = std::move(hooks);
    return previous;
}

int ExportReportToExcel(CReportControl* pReport, std::span<const unsigned char> textFlags, unsigned char borders)
{
    if (!pReport || !pReport->GetModel())
        return -1;
    return ExportReportToExcel(*pReport->GetModel(), textFlags, borders);
}

int ExportReportToExcel(const CReportModel& model, std::span<const unsigned char> textFlags, unsigned char borders)
{
    if (!CExcelExportWriter::IsAvailable()) {
        AfxMessageBox(kNoProgramText, MB_ICONWARNING);
        return -1;
    }

    // The grid's rows are read twice while the workbook is written: once for
    // the column widths, once for the values. No copy of the cells is kept.
    std::unique_ptr<ExcelExportSource> source;
    try {
        source = std::make_unique<ExcelExportSource>(model, textFlags);
    } catch (const std::exception&) {
        AfxMessageBox(kUnknownErrorText, MB_ICONWARNING);
        return -1;
    }
    const int count = source->GridRowCount();

    // The user chooses where the workbook is kept; declined, nothing is written.
    const QString target = AskSavePath();
    if (target.isEmpty())
        return -1;
    ExportProgress progress(2 * qint64(source->RowCount()));

    // The workbook is written to a work file and moved to the chosen place
    // once complete: a failed write leaves a file already there as it was.
    QString folder = g_hooks.workFolder.isEmpty() ? QDir::tempPath() : g_hooks.workFolder;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("corvantis_XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open()) {
        AfxMessageBox(kNoProgramText, MB_ICONWARNING);
        return -1;
    }
    const QString path = file.fileName();
    file.close();

    try {
        CExcelExportWriter writer;
        if (!writer.Write(path, *source, borders != 0, [&](int done) { progress.Report(done); })) {
            QFile::remove(path);
            const QString text = QString::asprintf("COleDispatchException. SCODE: %08lx, Description: \"%s\".",
                                                   static_cast<unsigned long>(writer.ErrorCode() & 0xFFFF),
                                                   writer.ErrorText().toUtf8().constData());
            AfxMessageBox(text.left(1023));
            return count;
        }
    } catch (const std::exception&) {
        QFile::remove(path);
        AfxMessageBox(kUnknownErrorText, MB_ICONWARNING);
        return count;
    }
    progress.Report(2 * qint64(source->RowCount()));
    source.reset();

    if (!KeepAt(path, target))
        return -1;
    // Then the desktop's spreadsheet program shows it, where one is set.
    const auto open = g_hooks.openWorkbook ? g_hooks.openWorkbook : DefaultOpen;
    open(target);
    return count;
}

std::optional<int> RunExcelExportCommand(CReportControl* pReport, std::span<const unsigned char> textFlags,
                                         unsigned char borders)
{
    const CPloverApp* app = CPloverApp::Instance();
    if (!app || !app->m_bRightExcel)
        return std::nullopt;
    return ExportReportToExcel(pReport, textFlags, borders);
}
