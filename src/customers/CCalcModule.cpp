/*
 * Fetches, starts and waits for the settlement program. RunCalcModule checks the launch token
 * first, then brings the local file up to date, makes it executable and runs it as a child
 * process. A nested event loop holds the caller until the child ends or the application quits,
 * while a filter on the application object swallows mouse input. The steps depend on this order,
 * and a failed one returns its own Result before any later step runs.
 */
#include "customers/CCalcModule.h"

#include "core/CPloverApp.h"
#include "core/FtpAccount.h"
#include "platform/CSecretStore.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Drops the mouse input of every window while installed.
class MouseBlocker : public QObject {
public:
    // A filter on qApp sees the events of the application's objects, so no window needs its own.
    // It lasts as long as this object, which ties the block to a scope.
    MouseBlocker() { qApp->installEventFilter(this); }
    ~MouseBlocker() override { qApp->removeEventFilter(this); }

protected:
    // Returning true ends the event's delivery. Key events are not listed, so the keyboard still
    // works during the wait.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default: return false;
        }
    }
};
} // namespace

CCalcModule::CCalcModule(CPloverApp& app, QString folder, int ftpPort)
    : m_app(app), m_strFolder(std::move(folder)), m_nFtpPort(ftpPort)
{
    // Tests the member because the folder parameter has already been moved from.
    if (m_strFolder.isEmpty())
        m_strFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                          .filePath(QStringLiteral("CalcModule"));
}

QString CCalcModule::ModulePath() const { return QDir(m_strFolder).filePath(QLatin1String(kFileName)); }

QString CCalcModule::LaunchToken()
{
    return CSecretStore::ReadMovingProfile(QStringLiteral("SETTING"), QStringLiteral("CALCTOKEN"));
}

QStringList CCalcModule::Arguments(const QString& token, int companyCode)
{
    return {token, QString::number(companyCode)};
}

// Any result but FTP_DONE counts as failure, and RunCalcModule then refuses to start even a copy
// that is already there.
bool CCalcModule::DownloadCalcModule()
{
    const CFtpAccount account = CFtpAccount::FromSettings();
    return CPloverApp::FtpDownloadIfChanged(m_app.m_webServer.Address(), m_nFtpPort, account.user,
                                            account.password, QStringLiteral("/data/"),
                                            QLatin1String(kFileName), ModulePath()) == CPloverApp::FTP_DONE;
}

CCalcModule::Result CCalcModule::RunCalcModule()
{
    const QString token = LaunchToken();
    if (token.isEmpty()) {
        ShowMessageBox(QStringLiteral("정산 모듈 실행 키가 설정되어 있지 않습니다."), QString(),
                       MB_OK | MB_ICONWARNING);
        return NoToken;
    }
    const QString path = ModulePath();
    // Creates the folder before any download needs it. A missing file and a folder that cannot be
    // made both take the first-download path, which checks for the file again afterwards.
    if (!QDir().mkpath(m_strFolder) || !CPloverApp::FileExists(path)) {
        if (!DownloadCalcModule() || !CPloverApp::FileExists(path)) {
            ShowMessageBox(QStringLiteral("정산 모듈 실행에 실패 했습니다."));
            return DownloadFailed;
        }
    } else if (!DownloadCalcModule()) {
        ShowMessageBox(QStringLiteral("정산 모듈 업데이트에 실패 했습니다."));
        return UpdateFailed;
    }
    // Done after the download, since a newly written file may lack the execute bit; the other
    // permissions are kept.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);

    QProcess process;
    process.setProgram(path);
    process.setArguments(Arguments(token, m_app.m_nCompanyCode));
    process.setWorkingDirectory(m_strFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return NotStarted;

    {
        MouseBlocker blocker;
        QEventLoop wait;
        QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
        // A short-lived module may have ended before the signals were connected. No signal would
        // then end the loop, so it is entered only while the process is still active.
        if (process.state() != QProcess::NotRunning)
            wait.exec();
    }
    if (process.state() == QProcess::NotRunning)
        return Ended;
    // The wait ended without the module: the program is quitting.
    process.kill();
    // kill does not wait for the process to end; this gives it up to three seconds before the
    // QProcess is destroyed.
    process.waitForFinished(3000);
    return Quit;
}
