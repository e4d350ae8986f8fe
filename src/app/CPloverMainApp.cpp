// The start-up sequence and the commands that open windows.
#include "app/CPloverMainApp.h"

#include "admin/CDlgSetMode.h"
#include "admin/CDlgSetNewCuSave.h"
#include "app/CDlgLogIn.h"
#include "core/CAboutDlg.h"
#include "controls/CDocCellSources.h"
#include "controls/CLookupOpeners.h"
#include "controls/CAddressSearchOpener.h"
#include "controls/CCardPaymentOpener.h"
#include "controls/COrderMapOpener.h"
#include "core/LabelTables.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/FramePlacement.h"
#include "platform/CCommandTable.h"
#include "web/CDlgCardPayment.h"
#include "web/CDlgPOIList.h"
#include "web/CHDlgRemorteControl.h"
#include "web/COrderMapPage.h"
#include "web/CViewWeb.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CViewHome.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CDlgPlaceInfo.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/past/PastOrderCommands.h"
#include "platform/CNamedLock.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {
const QString kSetting = QString::fromLatin1(SettingSection);
}

CPloverMainApp::CPloverMainApp() = default;

CPloverMainApp::~CPloverMainApp() { DestroyWindows(); }

void CPloverMainApp::DestroyWindows()
{
    if (m_pCellSources)
        CCellSources::SetCurrent(nullptr);
    if (m_pMainFrame)
        m_pMainFrame->SetOrderWindows(nullptr);
    CLookupOpeners::placeInfo = nullptr;
    CAddressSearchOpener::open = nullptr;
    CCardPaymentOpener::open = nullptr; // card payment
    COrderMapOpener::create = nullptr; // order map page
    m_pOrderWindows.reset();
    m_pMainFrame.reset();
    m_pCellSources.reset();
    m_pDocument.reset();
}

bool CPloverMainApp::InitInstance()
{
    m_bQuitRequested = false;
    // 2. The named lock lives as long as this copy runs; a second copy starts all the same.
    m_pInstanceLock = std::make_unique<CNamedLock>(QStringLiteral("Global\\Corvantis"));

    // 7. Region.
    m_nServer = CProfile::GetProfileInt(kSetting, QStringLiteral("SERVER"), 0);
    if (m_nServer == 0) {
        int region = 0;
        if (RunServerChoice(region) != IDOK) {
            m_bQuitRequested = true;
            return true;
        }
        m_nServer = region;
        CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), m_nServer);
    }

    // 8. Server directory. It goes to the same server as the main
    // connection: a server that cannot be reached is told as at step 9.
    if (!LoadServerDirectory()) {
        if (m_bServerUnreachable)
            EndUnreachable();
        else
            m_nStartupExitCode = 1;
        m_bQuitRequested = true;
        return true;
    }

    // 9. Main connection.
    if (!ConnectDatabase()) {
        EndUnreachable();
        m_bQuitRequested = true;
        return true;
    }
    m_bConnected = true;

    // 10. Version (it shows the reason or runs the update itself).
    if (!RunVersionCheck()) {
        if (m_eVersionState == VersionState::QueryFailed)
            m_nStartupExitCode = 1;
        m_bQuitRequested = true;
        return true;
    }

    // 11. Settings and identity.
    LoadSettings();
    DownloadPhoneControl(m_webServer.Address());
    LoadInstallID();
    WriteBrowserEmulation();
    LoadModeSettings(); // also turns the automatic refresh on

    // 12. Login.
    if (!DoLogin())
        return false;

    // 13. Member check. The password typed at login is not kept past here.
    const bool member = InitMember();
    ForgetPassword();
    if (!member) {
        m_nStartupExitCode = 1;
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
    ShowFrameFirstTime(*m_pMainFrame);
    return true;
}

void CPloverMainApp::EndUnreachable()
{
    DisconnectDatabase();
    CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), 0);
    ShowMessageBox(QStringLiteral("서버에 접속할수 없습니다."), QString(), MB_OK | MB_ICONWARNING);
    m_nStartupExitCode = 1;
}

int CPloverMainApp::ExitInstance()
{
    DestroyWindows();
    EndSession();
    DisconnectDatabase();
    return 0;
}

bool CPloverMainApp::DoLogin()
{
    CDlgLogIn dlg(*this);
    dlg.m_strID = CProfile::GetProfileString(kSetting, QStringLiteral("UserID"));
    const int result = RunModal(dlg);
    // A buffer of its own, so that the dialog can wipe everything it held.
    if (result == QDialog::Accepted)
        m_strPassword = QString(dlg.m_strPassword.constData(), dlg.m_strPassword.size());
    dlg.ForgetTypedPassword();
    if (result != QDialog::Accepted)
        return false;
    CProfile::WriteProfileString(kSetting, QStringLiteral("UserID"), dlg.m_strID);
    return true;
}

bool CPloverMainApp::CreateMainWindow()
{
    m_pDocument = std::make_unique<CPloverDoc>(*this);
    if (!m_pDocument->OnNewDocument())
        return false;
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    m_pMainFrame->SetDocument(m_pDocument.get());
    m_pCellSources = std::make_unique<CDocCellSources>(*this, *m_pDocument);
    CPloverDoc* doc = m_pDocument.get();
    m_pCellSources->SetRiderLoader([doc](int riderID) { doc->LoadRider(riderID); });
    CCellSources::SetCurrent(m_pCellSources.get());
    m_pOrderWindows = std::make_unique<COrderWindowPool>(*this, m_pMainFrame.get());
    m_pMainFrame->SetOrderWindows(m_pOrderWindows.get());
    RegisterPastOrderCommands(*this, m_pMainFrame.get(), m_pOrderWindows.get());
    auto* board = new CViewHome(m_pMainFrame.get(), m_pMainFrame.get());
    board->m_fnShowBadRiderAlert = [frame = m_pMainFrame.get()](int orderID) { frame->ShowBadRiderAlert(orderID); };
    board->OnInitialUpdate();
    // The board's hand-over asks for the target company.
    board->SetShareDialogs(std::make_unique<COrderPushDialogs>(*this, m_pMainFrame.get()));
    RegisterWebViews(m_pMainFrame.get());
    RegisterAppCommands(m_pMainFrame.get());
    // 추가 of the department search opens the business departments.
    CLookupOpeners::placeInfo = [this](QWidget* parent, int companyID, int bizID, const QString& deptName) {
        CDlgPlaceInfo dlg(*this, parent);
        dlg.m_nCompanyID = companyID;
        dlg.m_nBizID = bizID;
        dlg.m_strDeptName = deptName;
        RunModal(dlg);
    };
    // --- address search ---
    CAddressSearchOpener::open = [this](QWidget* parent, CAddressSearch& search) {
        CDlgPOIList dlg(*this, parent);
        dlg.m_strSearch = search.strSearch;
        dlg.m_nSearchMode = search.nSearchMode;
        dlg.m_nX = search.nX;
        dlg.m_nY = search.nY;
        dlg.m_strProvince = search.strProvince;
        dlg.m_strDistrict = search.strDistrict;
        dlg.OnInitDialog();
        if (RunModal(dlg) != QDialog::Accepted)
            return false;
        search.nX = dlg.m_nX;
        search.nY = dlg.m_nY;
        search.strProvince = dlg.m_strProvince;
        search.strDistrict = dlg.m_strDistrict;
        search.strAddress = dlg.m_strAddress;
        search.strSubAddress = dlg.m_strSubAddress;
        search.strDong = dlg.m_strDong;
        search.strOldDong = dlg.m_strOldDong;
        return true;
    };
    // --- end of address search ---
    // --- card payment ---
    CCardPaymentOpener::open = [this](QWidget* parent, const CCardPaymentRequest& r) {
        CDlgCardPayment dlg(*this, parent);
        dlg.Preset(r);
        if (dlg.OnInitDialog())
            RunModal(dlg);
    };
    // --- end of card payment ---
    // --- order window's map page ---
    COrderMapOpener::create = [this](QWidget* parent) { return COrderMapPage::Create(*this, parent); };
    // --- end of order window's map page ---
    return true;
}

void CPloverMainApp::RegisterAppCommands(CMainFrame* frame)
{
    CCommandTable* commands = frame->Commands();
    commands->Add(57664, QStringLiteral("Plover 정보(&A)..."), [this] { OnAppAbout(); });
    commands->Add(57606, QStringLiteral("인쇄 설정(&R)..."), [this] { OnFilePrintSetup(); });
    commands->Add(32933, QStringLiteral("접수창 수수료 설정"), [this] { OnQuickMode(); });
    commands->Add(32937, QStringLiteral("접수창 신규고객저장 설정"), [this] { OnNewCuSaveMode(); });
    commands->Add(32942, QStringLiteral("기사정보창 설정"), [this] { OnQuickRiderInfoMode(); });
    commands->Add(57665, QStringLiteral("끝내기(&X)"), [frame] { frame->close(); });
}

void CPloverMainApp::OnAppAbout()
{
    CAboutDlg dlg(m_nVersion, m_pMainFrame.get());
    RunModal(dlg);
}

void CPloverMainApp::OnFilePrintSetup()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    QPageSetupDialog dlg(m_pPrinter.get(), m_pMainFrame.get());
    RunModal(dlg);
}

void CPloverMainApp::RegisterWebViews(CMainFrame* frame)
{
    // The start page: its commands work once the view exists.
    CFrameParts::View web;
    web.create = [this, frame](QWidget* parent) -> QWidget* {
        auto* view = new CViewWeb(*this, frame, parent);
        CCommandTable* commands = frame->Commands();
        commands->Add(199, QStringLiteral("뒤로"), [view] { view->OnGoBack(); });
        commands->Add(189, QStringLiteral("앞으로"), [view] { view->OnGoForward(); });
        commands->Add(200, QStringLiteral("홈으로"), [view] { view->OnGoHome(); });
        view->OnInitialUpdate();
        return view;
    };
    frame->RegisterMainView(CViewWeb::kViewId, web);
    frame->Commands()->Add(142, QStringLiteral("원격 제어"), [frame] {
        CHDlgRemorteControl dlg(frame);
        if (dlg.OnInitDialog())
            dlg.exec();
    });
}

void CPloverMainApp::OnQuickMode()
{
    CDlgSetMode dlg;
    dlg.m_nMode = 0;
    dlg.m_nChoice = m_nQuickMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nQuickMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("QUICK_MODE"), m_nQuickMode);
}

void CPloverMainApp::OnNewCuSaveMode()
{
    CDlgSetNewCuSave dlg;
    dlg.m_nChoice = m_nNewCuSaveMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nNewCuSaveMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("NEWCU_SAVE_MODE"), m_nNewCuSaveMode);
}

void CPloverMainApp::OnQuickRiderInfoMode()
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
