// The start-up sequence and the application commands.
#include "admin/CDlgSetMode.h"
#include "admin/CDlgSetNewCuSave.h"
#include "controls/CDocCellSources.h"
#include "core/CAboutDlg.h"
#include "core/CDlgServer.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "platform/CNamedLock.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QDialog>

namespace {
const QString kSetting = QString::fromLatin1(SettingSection);
}

// Runs the start-up steps in an order that later ones rely on. A stop before the login returns
// true with m_bQuitRequested set, while a failure from the login on returns false, so the caller
// has to look at both.
bool CPloverApp::InitInstance()
{
    m_bQuitRequested = false;
    // 2. The named lock lives as long as this copy runs; a second copy starts all the same.
    m_pInstanceLock = std::make_unique<CNamedLock>(QStringLiteral("Global\\Corvantis"));

    // 7. Region.
    m_nServer = CProfile::GetProfileInt(kSetting, QStringLiteral("SERVER"), 0);
    // 0 stands for no region chosen yet. The choice is stored, so later starts skip the dialog
    // until a failed connection sets the entry back to 0.
    if (m_nServer == 0) {
        int region = 0;
        if (RunServerChoice(region) != IDOK) {
            m_bQuitRequested = true;
            return true;
        }
        m_nServer = region;
        CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), m_nServer);
    }

    // 8. Server directory.
    if (!LoadServerDirectory()) {
        // The stored region is left alone here, so the next start tries the directory again
        // without asking.
        m_bQuitRequested = true;
        return true;
    }

    // 9. Main connection.
    if (!ConnectDatabase()) {
        DisconnectDatabase();
        // Clearing the region makes the next start offer the choice again.
        CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), 0);
        ShowMessageBox(QStringLiteral("서버에 접속할수 없습니다."), QString(), MB_OK | MB_ICONWARNING);
        m_bQuitRequested = true;
        return true;
    }
    m_bConnected = true;

    // 10. Version (it shows the reason or runs the update itself).
    if (!RunVersionCheck()) {
        m_bQuitRequested = true;
        return true;
    }

    // 11. Settings and identity.
    LoadSettings();
    // Needs the web server entry that LoadServerDirectory filled in step 8.
    DownloadPhoneControl(m_webServer.Address());
    LoadInstallID();
    WriteBrowserEmulation();
    LoadModeSettings(); // also turns the automatic refresh on

    // 12. Login.
    if (!DoLogin())
        return false;

    // 13. Member check. The password typed at login is not kept past here.
    const bool member = InitMember();
    // Called before the result is tested, so the password is also dropped when the member check
    // fails, and before the message box waits for the user.
    ForgetPassword();
    if (!member) {
        DisconnectDatabase();
        ShowMessageBox(QStringLiteral("초기화에 실패 하였습니다. 프로그램을 종료 합니다."), QString(),
                       MB_OK | MB_ICONWARNING);
        return false;
    }

    // 14. Refresh interval.
    LoadOrderRefreshTime();

    // 15-17. Document, frame and board; the window maximised with its title.
    if (!CreateMainWindow())
        return false;
    m_pMainFrame->setWindowTitle(MainTitle());
    m_pMainFrame->showMaximized();
    return true;
}

// Takes things down against the order of CreateMainWindow: the shared cell source pointer is
// cleared first, because that object refers to the document, then the frame goes before the
// document. EndSession comes while the database is still connected.
int CPloverApp::ExitInstance()
{
    CCellSources::SetCurrent(nullptr);
    m_pMainFrame.reset();
    m_pDocument.reset();
    EndSession();
    DisconnectDatabase();
    return 0;
}

// region is written on cancel too, so it counts only when the result is IDOK.
int CPloverApp::RunServerChoice(int& region)
{
    CDlgServer dlg;
    const int rc = RunModal(dlg) == QDialog::Accepted ? IDOK : IDCANCEL;
    region = dlg.m_nServer;
    return rc;
}

bool CPloverApp::CreateMainWindow()
{
    m_pDocument = std::make_unique<CPloverDoc>(*this);
    if (!m_pDocument->OnNewDocument())
        return false;
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    m_pDocument->m_pMainFrame = m_pMainFrame.get();
    m_pCellSources = std::make_unique<CDocCellSources>(*this, *m_pDocument);
    // The loader holds a plain pointer, so it must not be called once m_pDocument has been reset.
    CPloverDoc* doc = m_pDocument.get();
    m_pCellSources->SetRiderLoader([doc](int riderID) { doc->LoadRider(riderID); });
    // Made current before the board is created, so the sources are in place when OnInitialUpdate
    // runs.
    CCellSources::SetCurrent(m_pCellSources.get());
    auto* board = new CViewHome(m_pMainFrame.get(), m_pMainFrame.get());
    board->OnInitialUpdate();
    return true;
}

QString CPloverApp::MainTitle() const
{
    // The version is held in hundredths: 1234 shows as "12.34". Passing both texts in one arg call
    // keeps a "%2" inside the name from being replaced.
    return QStringLiteral("%1 - Ver %2").arg(m_company.m_strCoaliName, QString::asprintf("%0.2f", m_nVersion / 100.0));
}

void CPloverApp::OnAppAbout()
{
    CAboutDlg dlg(m_nVersion);
    RunModal(dlg);
}

void CPloverApp::OnQuickMode()
{
    CDlgSetMode dlg;
    // The same dialog serves OnQuickRiderInfoMode with mode 1, so the mode and the current choice
    // are set before onInitDialog.
    dlg.m_nMode = 0;
    dlg.m_nChoice = m_nQuickMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nQuickMode = dlg.m_nChoice;
    // LoadModeSettings reads this key at the next start; a cancelled dialog changes neither the
    // member nor the profile.
    CProfile::WriteProfileInt(kSetting, QStringLiteral("QUICK_MODE"), m_nQuickMode);
}

void CPloverApp::OnNewCuSaveMode()
{
    CDlgSetNewCuSave dlg;
    dlg.m_nChoice = m_nNewCuSaveMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nNewCuSaveMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("NEWCU_SAVE_MODE"), m_nNewCuSaveMode);
}

void CPloverApp::OnQuickRiderInfoMode()
{
    CDlgSetMode dlg;
    dlg.m_nMode = 1;
    dlg.m_nChoice = m_nQuickRiderInfoMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nQuickRiderInfoMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("QUICK_RIDER_INFO_MODE"), m_nQuickRiderInfoMode);
}
