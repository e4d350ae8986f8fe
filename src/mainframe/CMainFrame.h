#pragma once
// The single top-level window: ribbon, status bar, message bar, docking
// panes, the main views and the frame's timers.
//
// The frame names no window of the folders above it. A window folder gives
// the frame its commands and openers itself, in one function of its own,
// Register<Folder>Commands (orders/past/PastOrderCommands.h,
// orders/board/OrderBoardCommands.h, web/WebCommands.h,
// orders/entry/OrderEntryCommands.h):
// - a command: Commands()->Add(id, caption, handler); a ribbon or menu
//   control made before it holds a disabled placeholder of the command,
//   which the registration enables;
// - a main view: RegisterMainView(tab id, {create, activate});
// - an opener that windows below it call (the controls' opener hooks): a
//   COpener (platform/COpener.h), listed by name wherever it is declared, so
//   that one the start-up leaves unset shows; set in the same function, and
//   taken back by its Unregister counterpart.
// The application calls each folder's function once, after the frame and
// the document exist; a test calls it on a frame of its own. Data reaches
// the windows through the document's notices (CChangeHub), never through
// the frame.
#include "platform/COpener.h"
#include "platform/CTimerSet.h"
#include "document/CChangeHub.h"
#include "mainframe/CCommandBarsCustom.h"
#include "mainframe/CRecvOrderLog.h"
#include "mainframe/CRibbonLayout.h"
#include "mainframe/CThreadSend.h"

#include <QHash>
#include <QMainWindow>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class CCommandTable;
class CCtiClient;
class CDlgCtiCon;
class CDlgSetPort;
class ICallList;
class CDlgPda;
class CDlgRecvOrderLog;
class CDlgRiderState;
class CDlgRiderStateConfig;
class CDockingPaneManager;
class CGalleryItems;
class CMessageBar;
class CObjCompany;
class CObjOrder;
class CObjRiderOrder;
class CPaneAddr;
class CPaneRiderCallCnt;
class CPaneRiderCoin;
class CPaneRiderInfo;
class CPopupControl;
class CPaneSms;
class CPaneUser;
class CPloverApp;
class CPloverDoc;
class CRibbonHost;
class CStatusBarEx;
class CViewHome;
class IOrderBoard;
class IOrderWindows;
class CWindowMessage;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;

// Windows of the upper layers that the frame creates when asked: views by
// their ribbon tab id, pane windows by pane id, and the dialogs of commands.
struct CFrameParts {
    struct View {
        std::function<QWidget*(QWidget* parent)> create;
        std::function<void(QWidget* view)> activate; // run each time the view is shown
    };
    QHash<int, View> views;
    QHash<int, std::function<QWidget*(QWidget* parent)>> paneWindows;
    // Command 32887: the default intake company dialog, preset with the id;
    // true on OK with the chosen id.
    std::function<bool(int& companyID)> chooseBasicCompany;
    // The rider control map (command 244): made hidden with the frame as
    // parent; `setShown` puts its "갱신" button in the pressed state exactly
    // while it is shown.
    struct RiderDetect {
        std::function<QWidget*(QWidget* parent)> create;
        std::function<void(QWidget* window, bool shown)> setShown;
    };
    RiderDetect riderDetect;
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Status bar pane indexes the rest of the program addresses.
    enum Pane {
        PaneCompany = 0, PaneUser = 1, PaneCharge = 2, PaneSearchCount = 3, PaneSearchSum = 4,
        PaneOrderRefresh = 5, PaneMessage = 6, PaneFirstState = 7,
    };
    static constexpr int kStatusBarId = 59393;
    static constexpr int kMessageBarId = 59398;

    // Main views (ribbon tab ids).
    enum ViewId {
        TabWeb = 188, TabBank = 263, TabCustomer = 265, TabNotice = 267, TabHome = 268,
        TabReport = 269, TabRider = 271, TabSms = 272, TabBusiness = 1436,
    };
    // Docking panes (ids of the hosted windows).
    enum PaneId {
        PaneSmsId = 1304, PaneRiderInfo = 1309, PaneAddr = 1186, PaneRiderCallCnt = 1301, PaneRiderCoin = 1302,
        PaneUserId = 1306,
    };
    // Colour schemes.
    enum Scheme { SchemeAqua = 220, SchemeBlack = 221, SchemeBlue = 222, SchemeSilver = 223 };
    // Timers.
    enum Timer {
        TimerStartup = 100, TimerConnectCti = 102, TimerStartSendLog = 106, TimerReloadGate = 108,
        TimerAutoRefresh = 110, TimerShareCheck = 112,
    };
    // Commands.
    enum Command {
        CmdRefreshCallMoney = 8002, CmdRefreshOrderList = 8006, CmdFirstStatePane = 8100,
        CmdLastStatePane = 8108, CmdBasicCompany = 32887, CmdCommSettings = 32789, CmdNewOrder = 175,
    };
    // Ribbon controls the frame fills or reads.
    enum Control {
        ComboBoardCompany = 145, ComboCustomerCompany = 614, ComboSettlementCompany = 672,
        EditStart = 927, EditDest = 826, EditContent = 786, EditRiderNo = 903,
    };

    explicit CMainFrame(CPloverApp& app, QWidget* parent = nullptr);
    CMainFrame(CPloverApp& app, CFrameParts parts, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CPloverApp& App() const { return m_app; }
    CStatusBarEx* StatusBar() const { return m_pStatusBar; }
    CViewHome* ViewHome() const { return m_pViewHome; }
    // The order board registers itself as the view shown first.
    void SetViewHome(CViewHome* view, QWidget* widget, IOrderBoard* board);
    // The document whose changes the frame's own handlers show (state panes,
    // charge pane, dispatch windows, popups, calls); the board and the rider
    // board are told to follow it themselves. Null stops following it.
    void SetDocument(CPloverDoc* doc);
    CPloverDoc* Document() const { return m_pDoc; }

    // Status bar setters.
    void SetStateCountPane(int state);
    void SetSearchCountPane(int count);
    void SetSearchSumPane(int sum);
    void RefreshChargeBalance();
    double m_dChargeBalance = 0;

    // Rider-order bookkeeping of the dispatch windows.
    static constexpr int kBaechaPoolSize = 10;
    // Kinds 0, 1, 2 and 7 take the order off its rider's list; other kinds
    // add or update its entry while the order is in states 3 to 6 (the
    // document changes the list and tells the dispatch windows).
    void UpdateRiderOrders(CObjOrder* order, int kind);
    // UM_RIDER_ORDERS_CHANGED to every dispatch window of the pool, in slot order.
    void NotifyBaechaWindows(int riderID, CObjRiderOrder* list);
    // Announcement windows of the start page; each keeps its slot until the
    // frame is destroyed.
    static constexpr int kAnnounceSlots = 5;
    std::array<QPointer<QWidget>, kAnnounceSlots> m_arrAnnounce{};
    // Dispatch-window pool: a window once created keeps its slot.
    std::array<QPointer<QWidget>, kBaechaPoolSize> m_arrBaechaDlg{};

    // --- shell ---
    CRibbonHost* RibbonBar() const { return m_pRibbon; }
    CMessageBar* MessageBar() const { return m_pMessageBar; }
    CDockingPaneManager* PaneManager() const { return m_pPaneManager; }
    CCommandTable* Commands() const { return m_pCommands; }
    CPaneSms* PaneSms() const { return m_pPaneSms; }
    // What the ribbon was built from (the tabs and controls of this login).
    const CRibbonSpec& RibbonSpec() const { return m_ribbonSpec; }
    // The colour items of the ribbon's row-colour pickers (command 174).
    CGalleryItems* ColorGallery() const { return m_pColorGallery.get(); }
    // The steps of window creation in the order they ran.
    const QStringList& CreationSteps() const { return m_arrCreationSteps; }
    bool IsCreated() const { return m_bCreated; }

    void OnColorScheme(int id);
    int m_nColorScheme = SchemeBlue;
    // The 스타일 menu's item of a colour scheme (220-223). The items are the
    // frame's own: the customer tab uses 221 and 223 for other commands.
    QAction* SchemeAction(int id) const { return m_mapSchemeActions.value(id); }

    // Status pane clicks.
    void OnStatusPaneClicked(int id);
    void OnRefreshCallMoney();
    void OnRefreshOrderList();
    void OnToggleStatePane(int id);
    bool m_bOrderListReady = true;

    void OnSetBasicCompany();

    // Main views.
    int SwitchView(int id);
    void OnRibbonTabChanged(int id);
    // Registers (or replaces) the view of a tab; its tab becomes usable.
    void RegisterMainView(int id, CFrameParts::View view);
    QWidget* FindMainView(int id) const { return m_mapViews.value(id).data(); }
    QWidget* CurrentView() const { return m_pCurView; }
    // --- section pages ---
    // The page of a section view that ribbon commands and their updaters
    // reach first; null while no section is shown. SwitchView clears it and
    // the shown section sets its selected page.
    void SetActivePage(QWidget* page);
    QWidget* ActivePage() const { return m_pActivePage.data(); }
    // Runs a command on the active page; true when the page took it.
    bool RouteCommand(int id);
    // The updaters: the active page decides the state of the commands and
    // ribbon check boxes it answers; the others go back to their own state.
    void UpdateCommandUI();
    // Shows or hides a ribbon input with its caption.
    static void ShowRibbonInput(QWidget* input, bool show);
    static bool IsRibbonInputShown(const QWidget* input);
    // The section tabs' ribbon inputs (null when the tab is not there).
    QDateTimeEdit* m_dtBankFrom = nullptr;
    QDateTimeEdit* m_dtBankTo = nullptr;
    QComboBox* m_cmbBankBranch = nullptr;
    QComboBox* m_cmbBankBranch2 = nullptr;
    QComboBox* m_cmbBankKind = nullptr;
    QComboBox* m_cmbBankKind2 = nullptr;
    QLineEdit* m_edtBankSearch = nullptr;
    QWidget* m_grpBankKinds = nullptr;
    QDateTimeEdit* m_dtReportFrom = nullptr;
    QDateTimeEdit* m_dtReportTo = nullptr;
    QComboBox* m_cmbReportCompany = nullptr;
    QDateTimeEdit* m_dtSmsFrom = nullptr;
    QDateTimeEdit* m_dtSmsTo = nullptr;
    QWidget* m_grpSmsResult = nullptr;
    QWidget* m_grpSmsPhrases = nullptr;
    // --- end of section pages ---
    int m_nCurViewID = TabWeb;
    int m_nLastViewID = 0;
    bool m_bSmsPane = false;

    // Timers: one QTimer per id, named after it.
    void SetTimer(int id, int interval_ms);
    void KillTimer(int id);
    bool IsTimerActive(int id) const;
    int TimerInterval(int id) const;
    void OnTimer(int id);

    // Start-up chain and its parts.
    void RunStartupChain();
    void FillSettlementCompanyCombo();
    void FillCustomerCompanyCombo();
    void FillBoardCompanyCombo();
    // The board's company combo again, after the operator's company list changed.
    void FillCompanyCombo() { FillBoardCompanyCombo(); }
    void RefreshBalances();
    void LoadSmsPrice();
    float m_fSmsPrice = 0;

    // A company combo's items: text and company id.
    struct ComboItem {
        QString text;
        int companyID = 0;
        bool operator==(const ComboItem&) const = default;
    };
    static QVector<ComboItem> SettlementCompanyItems(const QVector<CObjCompany*>& companies);
    static QVector<ComboItem> CustomerCompanyItems(const QVector<CObjCompany*>& companies, int companyCode,
                                                   int region);
    static QVector<ComboItem> BoardCompanyItems(const QVector<CObjCompany*>& companies, int companyCode);
    // Seconds between auto refreshes as the timer uses them (at least 1).
    static int RefreshInterval_ms(int refreshSeconds);

    void OnClose();
    // Asks the operator whether to end the program (its exit command and the
    // window's close button); true when the answer is yes. A close the
    // program makes itself (the server's shutdown) asks nothing.
    bool ConfirmExit();
    static QString ExitQuestionText();
    // The send-log thread starts here (timer 106).
    void StartWorkers();
    // The send-log thread stops here, within a bounded wait.
    void StopWorkers();
    static constexpr int kSendThreadStopWait_ms = 2000;

    // The pool of order windows (a higher layer's); command 175 and F4 open
    // a new order in it once it is set.
    void SetOrderWindows(IOrderWindows* windows);
    IOrderWindows* OrderWindows() const { return m_pOrderWindows; }
    void OnNewOrder();

    // --- synchronisation ---
    // Starts the send-log reader from the send-log id of the board's full
    // load; once per run. It hands its rows to the document, whose notices
    // reach the handlers below.
    void StartSendThread();
    // Sets the reader's stop event and waits for it, at most timeoutMs (-1:
    // without a limit); true when it ended. A reader that did not end in
    // time is left to end by itself, never deleted while it runs.
    bool StopSendThread(int timeoutMs = -1);
    CThreadSend* SendThread() const { return m_pThreadSend.get(); }
    // After an order window saved, edited or changed the state of an order:
    // the document re-reads it and publishes the change.
    void NotifyOrderChanged(quint32 orderID);
    // The frame's handlers of the send log's other rows, subscribed to the
    // document's notices: a notice popup, a dispatch request or its
    // withdrawal, the order refresh interval, a web caller-ID call.
    void OnSyncNotice(const CNoticeChange& notice);
    void OnSyncDispatchRequest(const CDispatchRequestChange& request);
    void OnSyncDispatchCancel(const CDispatchRequestChange& request);
    void OnSyncRefreshTime(const CSettingsChange& change);
    void OnSyncWebCid(const CWebCallChange& call);

private:
    std::unique_ptr<CThreadSend> m_pThreadSend;
    CSubscription m_subNotice;
    CSubscription m_subDispatchRequest;
    CSubscription m_subSettings;
    CSubscription m_subWebCall;
    CSubscription m_subCallList; // a call's record changed: the received-call list reloads

public:
    // --- end of synchronisation ---

    // --- active calls, received-order log, password change ---
    static constexpr int kCmdTogglePda = 190;
    static constexpr int kCmdChangePassword = 32786;
    static constexpr int kCmdToggleSms = 170;
    // Command 170: closes the SMS pane when it is shown, else empties its
    // recipients and shows it. ShowSmsPane stores the flag and shows or
    // closes the pane.
    void OnToggleSms();
    void ShowSmsPane(bool show);
    // The frame's openers of its own windows: the spreadsheet imports (972
    // send list, 971 refusals), the message charge (1139, the head office
    // only), the calculator (201) and the commands that do nothing.
    void CreateWindowCommands();
    // The commands that do nothing anywhere: greyed, without a handler; the
    // note says where the command is and why.
    struct NoActionCommand {
        int id = 0;
        QString caption;
        QString note;
    };
    static QList<NoActionCommand> NoActionCommands();
    // The logged-in company is its own head office.
    bool IsHeadOffice() const;
    static constexpr int kCmdCalculator = 201;
    // "SETTING"/"CALCULATOR", else the first desktop calculator found;
    // empty when there is none.
    static QString CalculatorProgram();
    // Starts it; without one a message says where to set it.
    void OnCalculator();
    static constexpr int kCmdPastOrderEntry = 1397; // a new order with its own receipt time
    // Command 190: hides the active-calls window when shown, else creates it
    // (first time) or refreshes it, and shows it.
    void OnTogglePda();
    CDlgPda* m_pDlgPda = nullptr;
    bool m_bPdaShown = false;
    // The viewer of the received-order log for an order (created once).
    void ShowRecvOrderLog(int orderID);
    CDlgRecvOrderLog* m_pDlgRecvOrderLog = nullptr;
    std::unique_ptr<CRecvOrderLog> m_pRecvOrderLog; // made by the start-up chain
    // Command 32786: the password change dialog, then the change on the server.
    void OnChangePassword();
    // --- end of active calls, received-order log, password change ---

    // --- command bars' customisation ---
    static constexpr int kCmdCustomize = 35001;
    static constexpr int kMiniBarId = 11111;
    // Command 35001 (the quick access bar's menu, "기타 명령..."): the
    // customisation dialog, modal; on OK its choices apply and are kept.
    void OnCustomize();
    // The operator's customisation from the profile (a part missing or
    // unreadable keeps its default); run once every folder has registered
    // its commands.
    void LoadCommandBarsCustom();
    // Kept per operator: sections "QuickAccess", "ShortcutKeys" and
    // "CommandBarOptions", the login name as entry.
    void SaveCommandBarsCustom() const;
    void ApplyCommandBarsCustom(const CCommandBarsCustom& custom);
    const CCommandBarsCustom& CommandBarsCustom() const { return m_custom; }
    CCommandBarsCustom DefaultCommandBarsCustom() const;
    // The keys of the accelerator table: F4 175, Ctrl+N 187, Ctrl+P 57607.
    static QHash<int, QList<QKeySequence>> DefaultKeys();
    // The buttons of the operator's items on the quick access bar, in order.
    QList<QToolButton*> QuickAccessAddedButtons() const;
    // "MiniBar" (11111): the order board's state commands 1143-1149, shown
    // when the options ask for it.
    QToolBar* MiniToolBar() const { return m_pMiniBar; }

private:
    void CreateMiniToolBar();
    void CreateCustomizeCommand();
    QToolButton* MakeQuickAccessButton(int id);
    CCommandBarsCustom m_custom;
    QToolBar* m_pMiniBar = nullptr;

public:
    // --- end of command bars' customisation ---

    // --- rider and contacts panes ---
    // The frame's own windows of panes 1309, 1186, 1301 and 1302 (null when
    // a part given to the frame hosts another window there).
    CPaneRiderInfo* PaneRiderInfoWindow() const { return m_pPaneRiderInfo; }
    CPaneAddr* PaneAddrWindow() const { return m_pPaneAddr; }
    CPaneRiderCallCnt* PaneRiderCallCntWindow() const { return m_pPaneRiderCallCnt; }
    CPaneRiderCoin* PaneRiderCoinWindow() const { return m_pPaneRiderCoin; }
    // The operator pane (1306), an administrator's only (level 0 or less);
    // null for anyone else.
    CPaneUser* PaneUserWindow() const { return m_pPaneUser; }
    // The initial updates of the rider status and contacts panes (start-up).
    void InitialUpdatePanes();
    // Commands 1309, 32897, 132, 239, 1134 and 1306: a pane shown when
    // closed, closed when shown (1306 reads the office's operators as it opens).
    void OnTogglePane(int paneId);

    // The rider status board's pop-up form: created hidden by the start-up
    // timer when there is none; commands 1309 and 32897 show or hide it when
    // the rider-state type is not 0, and otherwise toggle pane 1309.
    CDlgRiderState* RiderStateBoard() const { return m_pDlgRiderState; }
    void CreateRiderStateBoard();
    void OnRiderBoardCommand();
    // Command 32932: closes the pane, hides the pop-up board and runs the
    // choice of the form, which is kept on OK.
    void OnRiderStateConfig();
    // Runs the choice dialog; tests answer in its place.
    std::function<bool(CDlgRiderStateConfig& dlg)> m_fnRunRiderStateConfig;

private:
    CDlgRiderState* m_pDlgRiderState = nullptr;
    void CreateOwnPaneWindow(int paneId, QWidget*& window);
    void CreatePaneCommands();
    CPaneRiderInfo* m_pPaneRiderInfo = nullptr;
    CPaneAddr* m_pPaneAddr = nullptr;
    CPaneRiderCallCnt* m_pPaneRiderCallCnt = nullptr;
    CPaneRiderCoin* m_pPaneRiderCoin = nullptr;
    CPaneUser* m_pPaneUser = nullptr;
    bool m_bPanesUpdated = false;

public:
    // --- end of rider and contacts panes ---

    // --- popups and rider tracking ---
    // Notice popup: ids of the notice shown (0: none), of its two neighbours
    // (buttons 1357 and 1355) and the fourth id of the notice query.
    static constexpr int kNoticeOlder = 1357, kNoticeNewer = 1355, kNoticeClose = 1356;
    static constexpr int kIconRequest = 1415, kIconWithdrawal = 1420, kIconSmall1 = 1416, kIconSmall2 = 1417;
    // Loads a notice for the company (0: the logged-in one) and shows it.
    void ShowNoticePopup(int companyCode, int noticeID);
    // "ca_GetNoticeData": true when a row came (its ids and texts are kept);
    // otherwise the ids and texts stay as they were.
    bool LoadNoticeData(int companyCode, int noticeID);
    // A dispatch request (true) or its withdrawal.
    void ShowOrderPopup(CObjOrder* order, bool request);
    // The alert of a program-shared order dispatched to a rider of another
    // company, for a cached order.
    void ShowBadRiderAlert(int orderID);
    void ShowBadRiderPopup(CObjOrder* order, bool flag);
    // Puts the current popup above the open ones.
    void PositionPopup(int width, int height);
    qintptr OnPopupNotify(quintptr wParam, qintptr lParam);
    // Popup captions of an order.
    static QString VehicleCaption(int carKind);
    static QString SpeedCaption(int express);
    static QString AudienceCaption(int audience);
    CPopupControl* NoticePopup();
    const QList<CPopupControl*>& Popups() const { return m_listPopup; }
    CPopupControl* CurrentPopup() const { return m_pCurPopup; }
    int m_nNoticeID = 0;
    int m_nNoticeOlderID = 0;
    int m_nNoticeNewerID = 0;
    int m_nNoticeRefID = 0;
    QString m_strNoticeAudience;
    QString m_strNoticeTitle;
    QString m_strNoticeContent;
    QString m_strNoticeWriter;
    QString m_strNoticeDate;
    QPoint m_ptPopup{-1, -1}; // where the operator left a popup; (-1, -1) until then
    int m_nPopupMovable = 1;

    // --- rider control map ---
    // The window's folder gives its factory; command 244 then works.
    void SetRiderDetectFactory(CFrameParts::RiderDetect factory);
    // Made hidden by the start-up timer (once; nothing without a factory).
    void CreateRiderDetect();
    // Command 244: toggles the shown flag, shows or hides the window.
    void OnRiderDetectCommand();
    QWidget* RiderDetectWindow() const { return m_pRiderDetect.data(); }
    bool m_bRiderDetectShown = false; // the window clears it when closed
    // --- end of rider control map ---

    // UM_RIDER_CHANGED to every dispatch window of the pool, in slot order.
    void NotifyRiderChanged(int riderID);
    // One step of the document's rider tracking for the windows.
    void OnRiderTrack(const CRiderTrackChange& change);

private:
    void FillNoticeItems();
    CPopupControl* NewOrderPopup(int height, const QString& line1, const QString& line2, const QString& line3,
                                 int icon);
    CPopupControl* m_pNoticePopup = nullptr;
    QList<CPopupControl*> m_listPopup;
    CPopupControl* m_pCurPopup = nullptr;
    CSubscription m_subRiderTrack;
    QPointer<QWidget> m_pRiderDetect;

public:
    // --- end of popups and rider tracking ---
    // --- incoming calls, the caller-ID connection and the window pools ---
    static constexpr int kRiderCallPoolSize = 10;
    static constexpr int kTimerCtiWatch = 109, kTimerPhoneWatch = 111;
    static constexpr int kConnectRetry_ms = 10000, kConnectFirst_ms = 2500, kCtiWatch_ms = 4000;
    // Command 32789: the phone settings, then a new connection.
    void OnCommSettings();
    // The entries of section "SETTING" the settings write, in the order
    // written: numbers as int, the rest as text; the secret one goes to the
    // secret store.
    struct CommSetting {
        QString key;
        QVariant value;
        bool secret = false;
    };
    static QVector<CommSetting> CommSettingEntries(const CPloverApp& app);
    // Opens the caller-ID connection; false when it cannot be tried.
    bool ConnectCti();
    // UM_CTI_STATE: the connect attempt has ended.
    qintptr OnCtiState(quintptr wParam, qintptr lParam);
    // The socket's messages: calls and the acknowledgement, and its close.
    void OnCtiReceive();
    void OnCtiClose();
    void OnIncomingCall(const QString& line, const QString& caller, const QString& agent, int kind);
    // The own company whose phone list holds the line (digits compared), 0 when none.
    int FindCompanyByLine(const QString& line) const;
    void OpenRiderCall(int riderID, const QString& line, const QString& caller);
    // The timers 102, 109 and 111; false for another timer.
    bool OnCallTimer(int id);
    CCtiClient* CtiClient() const { return m_pCti; }
    // The phone-line window; null until the first ConnectCti.
    CDlgCtiCon* CtiWindow() const;
    bool m_bSocketCreated = false;
    bool m_bCtiConnected = false;      // the caller-ID server acknowledged
    bool m_bUplusLoggedIn = false;     // the internet phone logged in (set by the phone-line window)
    bool m_bCtiConnectResult = false;  // the last connect attempt reached the server
    // The rider phone-in windows; a slot empties when its window is gone.
    std::array<QPointer<QWidget>, kRiderCallPoolSize> m_arrRiderCall{};
    // Windows of other parts that a call opens; unset, nothing opens. The
    // rider phone-in window is made for a slot and shown by the frame.
    COpener<QWidget*(QWidget* parent, int slot, int riderID, const QString& caller)> m_fnCreateRiderCall{
        "CMainFrame::m_fnCreateRiderCall"};
    COpener<void(int riderID)> m_fnRiderInfoTruck{"CMainFrame::m_fnRiderInfoTruck"};
    ICallList* m_pCallList = nullptr;
    // Runs the settings dialog; tests answer in its place.
    std::function<bool(CDlgSetPort& dlg)> m_fnRunSetPort;

private:
    CCtiClient* m_pCti = nullptr;
    QPointer<CDlgCtiCon> m_pDlgCtiCon;
    QString m_strTitleBeforeClose;

public:
    // --- end of incoming calls ---

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* e) override;

private:
    bool OnCreate();
    void CreateStatusBar();
    void CreateColorGallery();
    bool CreateRibbonBar();
    void AddRibbonTab(const CRibbonTabSpec& tab);
    QWidget* CreateRibbonControl(const CRibbonControlSpec& c, QWidget* parent);
    // The command behind a ribbon button; a placeholder until its folder
    // registers it.
    QAction* RibbonCommand(int id, const QString& caption, const QString& description);
    bool CreateMessageBar();
    void CreateDockingPanes();
    void CreateCommands();
    void CreateToolCommands();
    void PostNcDestroy();
    void FillCombo(int controlId, const QVector<ComboItem>& items);
    void ShowViewWidget(QWidget* view);
    void ActivateView(int id, QWidget* view);
    void UpdateViewTabs();
    void OnOrderChange(const COrderChange& change);
    void OnCallMoney(const CCallMoneyChange& change);

    CPloverApp& m_app;
    CFrameParts m_parts;
    IOrderWindows* m_pOrderWindows = nullptr;
    CStatusBarEx* m_pStatusBar = nullptr;
    CRibbonHost* m_pRibbon = nullptr;
    CRibbonSpec m_ribbonSpec;
    CMessageBar* m_pMessageBar = nullptr;
    CDockingPaneManager* m_pPaneManager = nullptr;
    CCommandTable* m_pCommands = nullptr;
    CPaneSms* m_pPaneSms = nullptr;
    QStackedWidget* m_pViewStack = nullptr;
    std::unique_ptr<CGalleryItems> m_pColorGallery;
    QHash<int, QPointer<QWidget>> m_mapViews;
    QHash<int, QAction*> m_mapSchemeActions;
    QPointer<QWidget> m_pCurView;
    CTimerSet m_mapTimers{this, [this](int id) { OnTimer(id); }};
    QStringList m_arrCreationSteps;
    bool m_bCreated = false;
    bool m_bClosed = false;
    CViewHome* m_pViewHome = nullptr;
    IOrderBoard* m_pOrderBoard = nullptr;
    CPloverDoc* m_pDoc = nullptr;
    CSubscription m_subOrders;
    CSubscription m_subRiderOrders;
    CSubscription m_subCallMoney;
    // Section pages.
    void BindSectionInputs();
    QPointer<QWidget> m_pActivePage;
    struct CommandState {
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
    };
    QHash<int, CommandState> m_mapBaseState; // commands the active page overrides
    QHash<QWidget*, CommandState> m_mapBaseCheck; // check boxes it overrides
    QTimer* m_pUpdateTimer = nullptr;
};
