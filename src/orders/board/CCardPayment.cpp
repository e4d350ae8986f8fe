/*
 * Starts the card-payment program for one order, fetching it first when its file is absent. Run
 * takes its steps in order, merchant id, folder, program file, start, and the first that fails
 * shows a message and ends the run with false. True tells only that the process was started, not
 * that a payment went through.
 */
#include "orders/board/CCardPayment.h"

#include "core/CPloverApp.h"
#include "core/FtpAccount.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"

#include <QDir>
#include <QStandardPaths>

CCardPayment::CCardPayment(CPloverApp& app, QString folder, int ftpPort)
    : m_app(app), m_strFolder(std::move(folder)), m_nFtpPort(ftpPort)
{
    if (m_strFolder.isEmpty())
        m_strFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                          .filePath(QStringLiteral("CardPayment"));
}

QString CCardPayment::ProgramPath() const
{
    return QDir(m_strFolder).filePath(QLatin1String(kFileName));
}

QStringList CCardPayment::Arguments(const QString& merchantID, int orderID, int fare, int companyID)
{
    return {merchantID, QString::number(orderID), QString::number(fare), QString::number(companyID),
            QStringLiteral("고객")};
}

int CCardPayment::Download()
{
    const CFtpAccount account = CFtpAccount::FromSettings();
    return CPloverApp::FtpDownload(m_app.m_webServer.Address(), m_nFtpPort, account.user, account.password,
                                   QStringLiteral("/data/"),
                                   QLatin1String(kFileName), ProgramPath(), 0, true);
}

bool CCardPayment::Run(int orderID, int fare, int companyID)
{
    if (m_app.m_strCardMerchantID.isEmpty()) {
        ShowMessageBox(QStringLiteral("카드 가맹점으로 등록되어 있지 않습니다. 가맹점 등록 후 사용하세요"));
        return false;
    }
    // mkpath also succeeds when the folder is there already. It comes before the download, whose
    // target path lies in this folder.
    if (!QDir().mkpath(m_strFolder)) {
        ShowMessageBox(QStringLiteral("카드결제 프로그램 폴더를 만들지 못하였습니다.\n\n%1").arg(m_strFolder),
                       QString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    const QString program = ProgramPath();
    if (!CPloverApp::FileExists(program)) {
        const int result = Download();
        // The result code alone does not settle it: the file must also be found at the path about
        // to be started.
        if (result != CPloverApp::FTP_DONE || !CPloverApp::FileExists(program)) {
            ShowMessageBox(QStringLiteral("카드결제 프로그램을 받지 못하였습니다. (%1)").arg(result), QString(),
                           MB_OK | MB_ICONWARNING);
            return false;
        }
        // A fetched file need not be executable on systems with such a permission; the owner's
        // right is added to those it has.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }
    if (!StartProcess(program, Arguments(m_app.m_strCardMerchantID, orderID, fare, companyID), m_strFolder)) {
        ShowMessageBox(QStringLiteral("카드결제 프로그램을 실행하지 못하였습니다."), QString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
