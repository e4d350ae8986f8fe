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
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QUrl>

#include <exception>
#include <utility>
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
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("엑셀 파일 저장"),
                                        QDir(ExcelExportFolder()).filePath(suggestedName),
                                        QStringLiteral("Excel 통합 문서 (*.xlsx)"));
}

// The name the grid's place gives it: the tab of a section's page, the
// title of the pane or window it sits in, the name a view carries.
QString PlaceName(const QWidget* grid)
{
    for (const QWidget* w = grid; w; w = w->parentWidget()) {
        const QWidget* up = w->parentWidget();
        if (up && qobject_cast<const QStackedWidget*>(up))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(up->parentWidget()))
                if (const int i = tabs->indexOf(const_cast<QWidget*>(w)); i >= 0)
                    return tabs->tabText(i);
        if (qobject_cast<const QDockWidget*>(w) || (w->isWindow() && !qobject_cast<const QMainWindow*>(w))
            || (!w->isWindow() && !w->windowTitle().isEmpty()))
            return w->windowTitle();
        if (w->isWindow())
            break;
    }
    return QString();
}

// The permissions a new file gets under the process's file mode mask, as
// any file a program saves: the mask is read where the system shows it,
// else the usual 022.
QFileDevice::Permissions NewFilePermissions()
{
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned read = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = read;
                break;
            }
    const unsigned mode = 0666u & ~mask;
    QFileDevice::Permissions p;
    const std::pair<unsigned, QFileDevice::Permissions> bits[] = {
        {0400, QFileDevice::ReadOwner | QFileDevice::ReadUser}, {0200, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {0040, QFileDevice::ReadGroup}, {0020, QFileDevice::WriteGroup},
        {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}};
    for (const auto& [bit, perm] : bits)
        if (mode & bit)
            p |= perm;
    return p;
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

QString AskSavePath(const QString& placeName)
{
    const auto ask = g_hooks.askSavePath ? g_hooks.askSavePath : DefaultAskSavePath;
    return ask(ExcelExportFileName(placeName, QDateTime::currentDateTime()));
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
    // The work file was private to the program; the kept one is as open
    // as any file the user saves (colleagues read it from a shared folder).
    QFile::setPermissions(target, NewFilePermissions());
    return true;
}

} // namespace

QString ExcelSavedText(const QString& path)
{
    return QStringLiteral("엑셀 파일을 저장하였습니다.\n\n%1").arg(QDir::toNativeSeparators(path));
}

ExcelExportHooks SetExcelExportHooks(ExcelExportHooks hooks)
{
    ExcelExportHooks previous = std::move(g_hooks);
    g_hooks = std::move(hooks);
    return previous;
}

QString ExcelExportFolder()
{
    // The user's documents, where it exists; else the home folder (never the
    // folder the program happened to start in).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString ExcelExportFileName(const QString& placeName, const QDateTime& at)
{
    // The place's name without what a file name cannot hold, or what only
    // marks a caption ("@", "&").
    QString name = placeName;
    name.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|@&\\x00-\\x1f]")), QStringLiteral(" "));
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("엑셀출력");
    return QStringLiteral("%1_%2.xlsx").arg(name, at.toString(QStringLiteral("yyyyMMdd_HHmmss")));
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
    const auto* grid = qobject_cast<const QWidget*>(model.QObject::parent());
    const QString target = AskSavePath(grid ? PlaceName(grid) : QString());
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
    // Then the desktop's spreadsheet program shows it, where one is set;
    // without one the user is told where the file is.
    const auto open = g_hooks.openWorkbook ? g_hooks.openWorkbook : DefaultOpen;
    if (!open(target))
        AfxMessageBox(ExcelSavedText(target), MB_ICONINFORMATION);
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
