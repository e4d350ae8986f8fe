// The start-up sequence and the commands that open windows.
#include "app/CPloverMainApp.h"

#include "admin/AdminCommands.h"
#include "admin/CDlgSetMode.h"
#include "admin/CDlgSetNewCuSave.h"
#include "app/CDlgLogIn.h"
#include "core/CAboutDlg.h"
#include "controls/CDocCellSources.h"
#include "core/LabelTables.h"
#include "document/CPloverDoc.h"
#include "mainframe/CBaechaPool.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/FramePlacement.h"
#include "messaging/MessagingCommands.h"
#include "messaging/RiderNoticeCommands.h"
#include "office/OfficeCommands.h"
#include "platform/CCommandTable.h"
#include "web/WebCommands.h"
#include "app/CustomerMapView.h"
#include "orders/board/OrderBoardCommands.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/entry/OrderEntryCommands.h"
#include "orders/past/CDlgOldOrderList.h"
#include "orders/past/PastOrderCommands.h"
#include "dispatch/DispatchCommands.h"
#include "fares/FareCommands.h"
#include "customers/CustomerCommands.h"
#include "customers/SalesmanCommands.h"
#include "customers/CustomerManagerCommands.h"
#include "customers/HappyCallOpener.h"
#include "riders/RiderCommands.h"
#include "app/RiderOrderOpeners.h"
#include "app/SectionOpeners.h"
#include "reports/ReportCommands.h"
#include "platform/CNamedLock.h"
#include "core/CDlgServer.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {
const QString kSetting = QString::fromLatin1(SettingSection);
}

CPloverMainApp::CPloverMainApp() = default;

// Covers runs that end without ExitInstance. After ExitInstance this is a second pass, which finds
// the window pointers already empty.
CPloverMainApp::~CPloverMainApp() { DestroyWindows(); }

// Takes down what CreateMainWindow built. The shared pointers and openers go first, since they
// lead to objects about to be destroyed. The order windows go before the frame: they are its
// children, and the frame would otherwise delete them while the pool still holds them. The
// document goes last, because the frame and the cell sources refer to it.
void CPloverMainApp::DestroyWindows()
{
    // Cleared only if this object had set it; a start that ended early never got that far.
    if (m_pCellSources)
        CCellSources::SetCurrent(nullptr);
    if (m_pMainFrame)
        m_pMainFrame->SetOrderWindows(nullptr);
    UnregisterOrderEntryOpeners();
    UnregisterCustomerManagerOpeners();
    UnregisterBulkHappyCallOpener();
    UnregisterSectionOpeners();
    UnregisterWebOpeners();
    UnregisterCustomerMapView();
    m_pOrderWindows.reset();
    m_pMainFrame.reset();
    m_pCellSources.reset();
    m_pDocument.reset();
}

// Each step returns as soon as it fails, so a later step can rely on the earlier ones. True means
// that the window is up or that m_bQuitRequested asks for the end of the run; false comes from the
// login, the member check or the creation of the window.
bool CPloverMainApp::InitInstance()
{
    m_bQuitRequested = false;
    // 2. The named lock lives as long as this copy runs; a second copy starts all the same.
    m_pInstanceLock = std::make_unique<CNamedLock>(QStringLiteral("Global\\Corvantis"));

    // 7. Region.
    m_nServer = CDlgServer::StoredRegion();
    // Region 0 means that none is stored, as after EndUnreachable or a region change in the login
    // dialog. The choice is written back so that the next start skips the question. Cancelling it
    // leaves the exit code at 0.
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
        // Only an unreachable server clears the stored region. After another directory failure the
        // region is kept, and the next start tries it again.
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
        // A false answer can also mean that an update is under way, which is no failure; only a
        // failed query sets exit code 1.
        if (m_eVersionState == VersionState::QueryFailed)
            m_nStartupExitCode = 1;
        m_bQuitRequested = true;
        return true;
    }

    // 11. Settings and identity.
    LoadSettings();
    DownloadPhoneControl(m_webServer.Address());
    // A new id the profile cannot keep changes at every start, and the
    // login's PC approval with it: the operator is told why and where.
    if (!LoadInstallID())
        ShowMessageBox(InstallIdNotKeptText(), QString(), MB_OK | MB_ICONWARNING);
    WriteBrowserEmulation();
    LoadModeSettings(); // also turns the automatic refresh on

    // 12. Login.
    if (!DoLogin())
        return false;

    // 13. Member check. The password typed at login is not kept past here.
    const bool member = InitMember();
    // Stands between the check and the test of its result, so that the password is wiped on both
    // outcomes.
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

// Storing region 0 sends the next start into RunServerChoice; without it, a region whose server is
// gone would be tried again every time. Setting m_bQuitRequested is left to the caller.
void CPloverMainApp::EndUnreachable()
{
    DisconnectDatabase();
    CProfile::WriteProfileInt(kSetting, QStringLiteral("SERVER"), 0);
    ShowMessageBox(QStringLiteral("서버에 접속할수 없습니다."), QString(), MB_OK | MB_ICONWARNING);
    m_nStartupExitCode = 1;
}

// The windows go first, while the session and the connection still exist for whatever they do on
// closing. The session is ended before its connection is dropped. The 0 belongs to a normal run; a
// failed start is reported through StartupExitCode.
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
    // Has to be set before the dialog runs, because it copies its members into the edits only
    // once, when it opens.
    dlg.m_strID = CProfile::GetProfileString(kSetting, QStringLiteral("UserID"));
    const int result = RunModal(dlg);
    // A buffer of its own, so that the dialog can wipe everything it held.
    if (result == QDialog::Accepted)
        m_strPassword = QString(dlg.m_strPassword.constData(), dlg.m_strPassword.size());
    // Stands before the early return so that a cancelled login is wiped as well. m_strPassword
    // here is a separate copy and survives this.
    dlg.ForgetTypedPassword();
    if (result != QDialog::Accepted)
        return false;
    // Reached only after an accepted login, so a mistyped or refused identifier does not replace
    // the remembered one.
    CProfile::WriteProfileString(kSetting, QStringLiteral("UserID"), dlg.m_strID);
    return true;
}

// Builds from the bottom up: the document, the frame that shows it, the cell sources, then the
// order window pool with the frame as parent. The registrations follow because they take these
// pointers. The only failure is the document's, before the rest exists, and DestroyWindows copes
// with the null pointers that leaves.
bool CPloverMainApp::CreateMainWindow()
{
    m_pDocument = std::make_unique<CPloverDoc>(*this);
    if (!m_pDocument->OnNewDocument())
        return false;
    CFrameParts parts;
    // The lambda captures this and looks up m_pMainFrame when it is called. The frame does not
    // exist yet at this point, so a pointer captured now would stay null.
    parts.chooseBasicCompany = [this](int& companyID) {
        return ChooseBasicCompany(*this, companyID, {}, m_pMainFrame.get());
    };
    m_pMainFrame = std::make_unique<CMainFrame>(*this, std::move(parts));
    m_pMainFrame->SetDocument(m_pDocument.get());
    m_pCellSources = std::make_unique<CDocCellSources>(*this, *m_pDocument);
    CPloverDoc* doc = m_pDocument.get();
    // Holds the document as a plain pointer. That works because DestroyWindows drops the cell
    // sources before the document.
    m_pCellSources->SetRiderLoader([doc](int riderID) { doc->LoadRider(riderID); });
    CCellSources::SetCurrent(m_pCellSources.get());
    m_pOrderWindows = std::make_unique<COrderWindowPool>(*this, m_pMainFrame.get());
    m_pMainFrame->SetOrderWindows(m_pOrderWindows.get());
    // Each window folder registers its own views, commands and openers.
    RegisterPastOrderCommands(*this, m_pMainFrame.get(), m_pOrderWindows.get());
    RegisterFareCommands(*this, m_pMainFrame->Commands(), m_pMainFrame.get());
    RegisterAdminCommands(*this, m_pMainFrame->Commands(), m_pMainFrame.get(),
                          [frame = m_pMainFrame.get()] { RefillCompanyCombos(frame); });
    RegisterOfficeCommands(*this, m_pMainFrame->Commands(), m_pMainFrame.get());
    RegisterDispatchCommands(*this, m_pMainFrame->Commands(), m_pMainFrame.get());
    CMainFrame* frame = m_pMainFrame.get();
    // The factory is wrapped so that its dispatch windows open orders through the pool, which
    // therefore has to exist by now.
    CBaechaPool::Register(*frame, BaechaWindowsOpeningOrders(BaechaWindowFactory(*m_pDocument), m_pOrderWindows.get()));
    // The slot is emptied only if it still holds the reported window; a newer window put into the
    // same slot must not be forgotten.
    frame->m_fnCreateRiderCall = RiderCallFactory(*m_pDocument, [frame](int slot, const QWidget* w) {
        if (frame->m_arrRiderCall[size_t(slot)] == w)
            frame->m_arrRiderCall[size_t(slot)] = nullptr;
    });
    // Registered before CreateCallList and SetRiderOrderOpeners, which both take the board.
    CViewHome* board = RegisterOrderBoardCommands(*this, m_pMainFrame.get());
    CreateCallList(*this, frame, m_pOrderWindows.get(), board);
    RegisterRiderNoticeCommand(*this, frame);
    RegisterWebCommands(*this, m_pMainFrame.get());
    RegisterCustomerMapView(*this);
    RegisterReportCommands(*this, m_pMainFrame.get());
    RegisterCustomerCommands(*this, m_pMainFrame.get());
    RegisterCustomerManagerCommands(*this, m_pMainFrame.get());
    RegisterBulkHappyCallOpener(*this);
    RegisterSectionOpeners(*this);
    RegisterSalesmanCommands(*this, m_pMainFrame.get());
    RegisterRiderCommands(*this, m_pMainFrame.get());
    SetRiderOrderOpeners(*this, m_pMainFrame.get(), board);
    RegisterOrderEntryOpeners(*this);
    RegisterAppCommands(m_pMainFrame.get());
    // The operator's quick access bar and keys, over every folder's commands.
    m_pMainFrame->LoadCommandBarsCustom();
    return true;
}

// The commands capture this and the frame as plain pointers, so the table must not be used once
// either is gone. The numbers identify the commands and have to stay unique within the table.
void CPloverMainApp::RegisterAppCommands(CMainFrame* frame)
{
    CCommandTable* commands = frame->Commands();
    commands->Add(57664, QStringLiteral("Plover 정보(&A)..."), [this] { OnAppAbout(); });
    commands->Add(57606, QStringLiteral("인쇄 설정(&R)..."), [this] { OnFilePrintSetup(); });
    commands->Add(32933, QStringLiteral("접수창 수수료 설정"), [this] { OnQuickMode(); });
    commands->Add(32937, QStringLiteral("접수창 신규고객저장 설정"), [this] { OnNewCuSaveMode(); });
    commands->Add(32942, QStringLiteral("기사정보창 설정"), [this] { OnQuickRiderInfoMode(); });
    // Exit closes the frame only when ConfirmExit agrees; otherwise the program stays as it was.
    commands->Add(57665, QStringLiteral("끝내기(&X)"), [frame] {
        if (frame->ConfirmExit())
            frame->close();
    });
}

// The past-order window is looked up among the frame's children at each call, nested ones
// included, so no pointer to it has to be kept up to date. Before it is made, findChild gives null
// and only the frame's combo is filled.
void CPloverMainApp::RefillCompanyCombos(CMainFrame* frame)
{
    frame->FillCompanyCombo();
    if (auto* past = frame->findChild<CDlgOldOrderList*>())
        past->FillCompanyCombo();
}

void CPloverMainApp::OnAppAbout()
{
    CAboutDlg dlg(m_nVersion, m_pMainFrame.get());
    RunModal(dlg);
}

void CPloverMainApp::OnFilePrintSetup()
{
    // Made at the first use and then kept, so that a later opening of the dialog starts from the
    // settings accepted before.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    QPageSetupDialog dlg(m_pPrinter.get(), m_pMainFrame.get());
    RunModal(dlg);
}

// CDlgSetMode serves two settings, told apart by m_nMode: 0 here, 1 for the rider information
// window. The mode and the present choice are set before onInitDialog, which has to be called by
// hand. A cancelled dialog changes neither the member nor the profile.
void CPloverMainApp::OnQuickMode()
{
    CDlgSetMode dlg(m_pMainFrame.get());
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
    CDlgSetNewCuSave dlg(m_pMainFrame.get());
    dlg.m_nChoice = m_nNewCuSaveMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    // The member and the profile are changed together, so the running program and the stored
    // setting agree.
    m_nNewCuSaveMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("NEWCU_SAVE_MODE"), m_nNewCuSaveMode);
}

// Follows OnQuickMode with mode 1 and its own member and profile key; mixing up the keys would
// overwrite the other setting.
void CPloverMainApp::OnQuickRiderInfoMode()
{
    CDlgSetMode dlg(m_pMainFrame.get());
    dlg.m_nMode = 1;
    dlg.m_nChoice = m_nQuickRiderInfoMode;
    dlg.onInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    m_nQuickRiderInfoMode = dlg.m_nChoice;
    CProfile::WriteProfileInt(kSetting, QStringLiteral("QUICK_RIDER_INFO_MODE"), m_nQuickRiderInfoMode);
}
