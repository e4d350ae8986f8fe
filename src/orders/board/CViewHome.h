#pragma once
// The order board: the document template's view, a live grid of the day's
// orders. Rows follow the document's change notices one order at a time (the
// board subscribes to them itself); the grid is rebuilt only by the full loads.
#include "platform/COpener.h"
#include "platform/CTimerSet.h"
#include "document/CChangeHub.h"
#include "mainframe/IOrderBoard.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QPoint>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "orders/board/CBoardFilter.h"
#include "orders/board/CStateMenu.h"

#include <QDateTime>
#include <functional>
#include <memory>

class CMainFrame;
class CReportRecord;
class QLineEdit;
class CReportColumn;
class CReportControl;
class CRecordHome;
class CObjOrder;
class QDialog;
class CPloverDoc;
class CDlgGongUExOrder;
class IOutsideDispatchDriver;

class CViewHome : public QWidget, public IOrderBoard {
    Q_OBJECT
public:
    // Commands and notifications of the board.
    enum Command : int {
        ID_SHARED_DISPATCH = 113,     // "공유 배차" (shared-dispatch window)
        ID_STATE_COLOR_FIRST = 117,   // colour pickers of states 0 to 7
        ID_STATE_COLOR_LAST = 124,
        ID_EXCEL = 137,               // "엑셀"
        ID_COLOR_GALLERY = 174,
        ID_RESET_COLUMNS = 477,       // "초기화"
        ID_AUTO_WIDTH = 542,          // "자동너비"
        ID_DISPATCH_SOUND = 579,      // "배차음"
        ID_ROW_HEIGHT = 640,          // "행높이"
        ID_GROUP = 642,               // "그룹"
        ID_WEB_SOUND = 663,           // "인터넷음"
        ID_SHARE_STATUS = 1130,       // "공유 현황"
        ID_CALL_LIST = 1290,          // "수신 목록"
        ID_EDIT_ORDER = 32821,        // "오더 수정"
        ID_STATE_MENU_FIRST = 32895,
        ID_STATE_MENU_LAST = 32896,
        ID_SHARED_IN = 146,           // "수주"
        ID_VEHICLE_FIRST = 533,       // "오토" ... "트럭"
        ID_VEHICLE_LAST = 538,
        ID_COMBO_VEHICLE = 607,       // "차종"
        ID_COMBO_PAYMENT = 656,       // "요금"
        ID_SUPPORT_ORDERS = 1142,     // "지원 오더"
        ID_SELECT_ALL_STATES = 1152,  // "전체 선택"
        ID_STATE_FILTER_FIRST = 1345, // "대기 상태" ... "문의 상태"
        ID_STATE_FILTER_LAST = 1353,
    };
    static constexpr int kGridId = 100;
    static constexpr int kColumnCount = 46;
    static constexpr int kTimerBlink = 100;   // age icons of received orders, 9 s
    static constexpr int kTimerFirstFill = 200;
    static constexpr int kTimerCallMoney = 300; // 100 s

    explicit CViewHome(CMainFrame* frame, QWidget* parent = nullptr);
    ~CViewHome() override;
    CMainFrame* Frame() const { return m_pFrame; }
    CPloverDoc* GetDocument() const;
    CReportControl* GetReportCtrl() const { return m_pGrid; }

    // The grid's settings and the 46 columns.
    void CreateColumns();
    // Runs once: the document's caches, widths, sort order, the default
    // layout, the saved layout and the three timers.
    void OnInitialUpdate();
    // The saved layout and row colours ("ViewHome"); state 8 is always white.
    void LoadLayout();
    // The grid's layout (or the default one) and the colours of states 0 to 8.
    void SaveLayout(bool writeDefault);
    const QByteArray& DefaultLayout() const { return m_fileDefaultLayout; }
    void OnTimer(int timerID);
    QTimer* Timer(int timerID) const;
    // Saves the layout; the board's window goes.
    void OnDestroy();

    // Commands: enabled, checked, and what they do.
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    void OnCommand(int id);
    // Row-height combo (640) executed: true, handled, whatever the text.
    bool OnRowHeightExecuted(const QString& text);
    // Group combo (642) executed: handled, nothing else.
    bool OnGroupExecuted() { return true; }
    // Colour gallery (174) of picker `tag` (117 + state) chose a colour.
    bool OnColorGalleryExecuted(int tag, const QColor& colour);
    // The ribbon's row-colour pickers carry the same tags.
    void OnStateColorPicked(int pickerId, const QColor& colour) override { OnColorGalleryExecuted(pickerId, colour); }
    int RowHeight() const { return m_nRowHeight; }

    // --- keeping in step with the document ---
    // Subscribes to the document's order notices (null: none); each one
    // comes to OnOrderNotice: a replaced cache to ReloadAllRows, a removal to
    // OnOrderRemoved, every other change to ApplyOrderChange.
    void FollowDocument(CPloverDoc* doc) override;
    void OnOrderNotice(const COrderChange& change);
    void ReloadAllRows();
    // After the document re-read the order (and brought its rider lists in
    // line): add, refresh or remove its row.
    void ApplyOrderChange(bool isNew, quint32 orderID);
    void OnOrderRemoved(int orderID);
    // Re-reads one order; the document's notice brings its row up to date.
    void ReloadOrderRow(quint32 orderID, int unused = -1, const QString& unusedText = QString());
    // Reloads every order of the day and rebuilds the board.
    void ReloadAllOrders(bool sortByNumber) override;
    // Re-reads the orders changed since the last refresh, refreshes every
    // row and the state counters.
    void RefreshAllRows(bool flag) override;

    // --- filter ---
    // Shows the rows that pass the filter, then the count and fare sum.
    void ApplyFilter(const QString& startText, const QString& destText, int riderNo) override;
    // The filter inputs now: ribbon combos, the board's switches, the given texts.
    CBoardFilter CurrentFilter(const QString& startText, const QString& destText, int riderNo) const;
    // Re-reads the quick-search edits (the rider number in the first or the
    // second form) and applies the filter.
    void ReapplyFilter(bool firstForm);
    void OnToggleStateFilter(int id);
    void OnToggleVehicleFilter(int id);
    void OnSelectAllStates();
    void OnToggleSharedIn();
    void OnToggleSupportOrders();
    // Edits 927, 826, 903 changed, or combos 607, 656 executed.
    void OnQuickSearchChanged(int controlID);
    // A quick-search edit typed into: the other edits of its id show the same
    // text, then the filter applies.
    void OnQuickSearchEdited(int controlID, QLineEdit* edit);
    // Connects the ribbon's quick-search and content edits (every control of each id).
    void WireQuickSearch();
    // The content edit (786) that got the focus or whose text changed.
    void OnContentEditFocus(QLineEdit* edit);
    void OnContentFilterChanged(QLineEdit* edit);
    // Count and fare sum of the rows the grid shows now.
    void ShowFilteredTotals();

    // --- selection and message bar ---
    void OnRowClick(CReportRecord* record, int column);
    void OnRowDoubleClick(CReportRecord* record, int column);
    void UpdateMessageBar(CObjOrder* order);
    // Adds the rider's mobile number to the SMS pane.
    void AddRiderPhoneToSms(int id, int kind);
    // The number "ca_GetPhoneNum" gives, empty when none.
    QString GetPhoneNum(int id, int kind) const;
    // The message the bar shows for the selected order (markup of the bar).
    const QString& MessageBarMarkupText() const { return m_strBarMarkup; }

    // One board row: the order it shows and how often its cells were refreshed.
    struct Row {
        CObjOrder* pOrder = nullptr;
        int nOrderID = 0;
        int nRefreshCount = 0;
    };
    const QVector<Row>& Rows() const;
    // Index of the order's row in Rows(), -1 when it has none.
    int FindRow(int orderID) const;
    CRecordHome* FindRecord(int orderID) const;
    // One row per order: an order already shown keeps its row.
    void AddRow(CObjOrder* order);


    // --- state menu and state changes ---
    // The dialogs the state commands open; tests answer them. A dialog that
    // is not available keeps its commands disabled.
    class IStateDialogs {
    public:
        virtual ~IStateDialogs() = default;
        // Who answers for a dispatched order sent back (rewait) or received
        // again: 0 dismissed, 1 the courier company, 2 the rider.
        virtual int AskWhoAnswers(const QString& text, bool rewait) = 0;
        // The dispatch dialog over the given orders (the marked rows, else
        // the selected order), aiming at targetState (-1: the dialog's
        // choice); true on OK.
        virtual bool Dispatch(const QVector<const CObjOrder*>& orders, const CObjOrder* selected,
                              int targetState) = 0;
        virtual bool CanAskReservation() const { return false; }
        // Reservation time and the wait flag; false when dismissed.
        virtual bool AskReservation(int orderID, QDateTime& when, bool& wait)
        {
            Q_UNUSED(orderID);
            Q_UNUSED(when);
            Q_UNUSED(wait);
            return false;
        }
        virtual bool CanAskCancelReason() const { return false; }
        // A free-text cancellation reason; false when dismissed.
        virtual bool AskCancelReason(QString& text)
        {
            Q_UNUSED(text);
            return false;
        }
    };
    void SetStateDialogs(std::unique_ptr<IStateDialogs> dialogs);
    IStateDialogs* StateDialogs() const { return m_pStateDialogs.get(); }
    // Right click on a row: selects its order and runs the state menu.
    void OnRowRightClick(CReportRecord* record, const QPoint& globalPos);
    // The menu's view of an order, from the order, the document and the login.
    CStateMenuContext StateMenuContext(const CObjOrder& order) const;
    // Shows the menu and returns the command chosen, 0 when dismissed.
    // Tests answer here; unset, a popup menu is shown.
    std::function<int(const CStateMenu& menu, const QPoint& globalPos)> m_fnTrackMenu;
    // The router of the menu's and the state buttons' commands.
    void ChangeOrderState(int id);
    // Commands 1143-1151, 179-181, 32914, 32915 and the message bar's
    // buttons: nothing without a selected order.
    void OnStateCommand(int id);
    void OnInquiry() { OnStateCommand(32930); }
    // Update handler of 1143-1151: false (element unchanged) without a
    // selected order; else `enabled` says whether the command may run.
    bool OnUpdateStateCommand(int id, bool& enabled) const;
    // True when the router has an action for the command.
    bool IsStateCommandBuilt(int id) const;
    // Back to waiting, received or inquiry; true when the server did it.
    bool ChangeStateWithPenalty(CObjOrder* order, int newState, bool confirm);
    // Free-text cancellation: 1 when the reason was dismissed, else 0.
    int CancelOrder(CObjOrder* order, bool askReason);
    // The marked rows' order ids in the grid's row order.
    QVector<int> MarkedOrderIDs() const;
    void SetMark(int orderID, bool marked);

private:
    enum class StateResult { Done, Refused, Dismissed };
    StateResult ChangeStateImpl(int orderID, int newState, bool confirm, const CObjOrder* given = nullptr);
    // The marked rows, else the selected order alone.
    QVector<int> CommandOrderIDs() const;
    void OnBackState(int newState);
    void OnForwardState(int newState);
    bool ForwardOne(int orderID, int newState);
    void OnReserve();
    void OnDispatch();
    void OnCancelWithReason(int index);
    void OnCancelFreeText(int id);
    void OnCopyOrder(int copyState);
    int TrackStateMenu(const CStateMenu& menu, const QPoint& globalPos);
    // Hooks the ribbon's board controls, the message bar and the state
    // commands to the board.
    void RegisterBoardCommands();
    void UpdateCommandStates();
    std::unique_ptr<IStateDialogs> m_pStateDialogs;

public:
    // --- end of state menu and state changes ---

    // --- sharing, hand-over and the outside dispatch programs ---
    // The windows the sharing commands open; tests answer them. A window that
    // is not available keeps its command disabled.
    class IShareDialogs {
    public:
        virtual ~IShareDialogs() = default;
        virtual bool CanChooseHandOverCompany() const { return false; }
        // The company the orders are handed over to; 0 when dismissed.
        virtual int ChooseHandOverCompany() { return 0; }
        virtual bool CanRegisterBadRider() const { return false; }
        // The registration of a bad outside rider, preset with the rider's
        // company, name and phone (empty texts: nothing preset).
        virtual void RegisterBadRider(const QString& company, const QString& name, const QString& phone)
        {
            Q_UNUSED(company);
            Q_UNUSED(name);
            Q_UNUSED(phone);
        }
    };
    void SetShareDialogs(std::unique_ptr<IShareDialogs> dialogs);
    void SetOutsideDriver(std::unique_ptr<IOutsideDispatchDriver> driver);
    // Sharing 179-181, 32914, 32915; hand-over 32895, 32896; program share
    // 32918; bad outside rider 32926; outside programs 32911, 32913, 32934.
    static bool IsShareCommand(int id);
    bool IsShareCommandBuilt(int id) const;
    void OnShareCommand(int id);
    // Shares the selected order with the program company, or withdraws it.
    bool ShareToProgramCompany(bool confirm);
    // The pool of the program company, then the order's own value.
    bool SetCoalitionShare(int orderID, int value);
    // Timer 112: the alert for program-shared orders given to a bad outside rider.
    void NotifyProgramShareDispatch() override;
    void HandOverToInsung();
    void HandOverToInsungDirect();
    void HandOverToQuickBe();
    // Shows the bad-rider alert of an order (the main frame's popup).
    std::function<void(int orderID)> m_fnShowBadRiderAlert;
    // The pause between two hand-overs; tests record it.
    std::function<void(int ms)> m_fnPause;
    // Orders whose bad-rider alert has been raised.
    QSet<int> m_setBadRiderAlerted;

private:
    void OnShare(int id);
    void OnHandOver();
    void OnHandOverCancel();
    void OnBadOutsideRider();
    std::unique_ptr<IShareDialogs> m_pShareDialogs;
    std::unique_ptr<IOutsideDispatchDriver> m_pOutsideDriver;

public:
    // --- end of sharing, hand-over and the outside dispatch programs ---
    // --- other board commands (CViewHomeCommands.cpp) ---
    // What "내부기사 사용제한" presets: the company of column 62 and the rider.
    struct RiderStopPreset {
        int nCompanyID = 0;
        int nRiderID = 0;
        int nRiderNo = 0;
        QString strRiderName;
    };
    // Windows of other parts that some commands open; a command whose opener
    // is unset stays disabled.
    struct BoardOpeners {
        COpener<void(int riderID, int orderID)> riderPosition{"CViewHome::riderPosition"};  // 32921
        COpener<void(int riderID)> riderCharge{"CViewHome::riderCharge"};                   // 32807
        COpener<void(int orderID)> riderNotice{"CViewHome::riderNotice"};                   // 32908
        COpener<void(const RiderStopPreset& preset)> riderStop{"CViewHome::riderStop"};     // 32823
        // 204/205: false when the rider's data could not be read.
        COpener<bool(int riderID, bool kind)> kindRider{"CViewHome::kindRider"};
        // 1290: shows the received-call list when hidden, hides it when shown.
        COpener<void()> callList{"CViewHome::callList"};
        COpener<bool()> callListShown{"CViewHome::callListShown"};
    };
    BoardOpeners m_openers;
    // Sets the 1290 openers and enables the command (a checked toggle).
    void SetCallListOpener(std::function<void()> toggle, std::function<bool()> shown);
    // The list was shown or hidden by itself: the button follows.
    void OnCallListShown();
    static bool IsOtherBoardCommand(int id);
    bool IsOtherBoardCommandBuilt(int id) const;
    void RunOtherBoardCommand(int id);
    // 32823 is for the parent company and the call centre only.
    bool MayStopRiders() const;
    RiderStopPreset StopPreset(const CObjOrder& order) const;
    void OnCustomerSms();
    void OnRiderSms();
    // 32898 "마일리지 적용": the mileage of the selected order's customer,
    // run modally through m_pfnRunMileage (the application's RunModal when unset).
    void OnMileage();
    std::function<int(QDialog&)> m_pfnRunMileage;
    void OnCardPayment();
    void OnKindRider(bool kind);
    // 145: the quick-search edits into the filter; 1435: all of them emptied.
    void OnQuickSearch();
    void OnResetSearch();
    // Folder of the card-payment program; empty: the per-user default.
    QString m_strCardPaymentFolder;
    int m_nCardPaymentFtpPort = 21;

private:
    void RegisterOtherBoardCommands();
    // Shows the frame's SMS pane (its flag set) and returns it.
    class CPaneSms* ShowSmsPane();

public:
    // --- end of other board commands ---

    // --- shared orders of other centres and the share status list (CViewHomeShareLists.cpp) ---
    // 113: shows the shared-dispatch window (made on first use and kept),
    // reloaded, or hides it.
    void OnSharedDispatch();
    // 1130: the share status list, modally.
    void OnShareStatus();
    CDlgGongUExOrder* m_pSharedDispatchDlg = nullptr;
    // --- end of shared orders of other centres and the share status list ---

    CObjOrder* m_pSelOrder = nullptr;
    int m_nSelState = 0;
    int m_nSelRider = 0;
    QString m_strStartFilter;
    QString m_strDestFilter;
    int m_nRiderFilter = -1;
    QString m_strContentFilter;
    QLineEdit* m_pContentEdit = nullptr;
    QLineEdit* m_pOtherContentEdit = nullptr;
    int m_nShownCount = 0;
    int m_nShownSum = 0;
    qint64 m_llShownSum = 0;
    bool m_bShowSharedIn = true;
    bool m_bSharedDispatchShown = false;
    // Grid rebuilds since creation (full loads, sort and filter changes).
    int m_nRebuildCount = 0;

private:
    // True when the order involves the own company group: its company, its
    // rider's company or, handed over (share kind 3 or 4), the target company.
    bool InvolvesOwnGroup(const CObjOrder& order) const;
    void CountShownRows();
    // Keeps the shown totals in step with one row: take it out before it
    // changes, count it again after (falls back to a full count when the
    // grid is grouped or was rebuilt meanwhile).
    void UncountRow(CRecordHome* rec);
    void CountRow(CRecordHome* rec, int rebuildsBefore);
    void PublishTotals();
    void RemoveRow(int orderID);
    void FillRows();
    void ClearRows();
    void Populate();
    void OnHeaderRClicked(CReportColumn* pColumn, const QPoint& globalPos);
    void StartTimer(int timerID, int interval_ms, bool once);
    // Shows or hides one row by the filter the board holds; true when that changed.
    bool FilterRecord(CRecordHome* rec, const CBoardFilter& filter) const;
    QString RibbonText(int controlID) const;
    int RibbonComboIndex(int controlID) const;
    int RibbonComboData(int controlID) const;
    void SetStatePaneLooks();

    CMainFrame* m_pFrame = nullptr;
    CSubscription m_subOrders;
    CReportControl* m_pGrid = nullptr;
    QHash<int, CRecordHome*> m_hashRows;
    mutable QVector<Row> m_arrRows;
    mutable bool m_bRowsDirty = true;
    QByteArray m_fileDefaultLayout;
    CTimerSet m_timers{this, [this](int id) { OnTimer(id); }};
    int m_nRowHeight = 0;
    int m_nReloadNotices = 0;
    bool m_bInitialised = false;
    bool m_bDestroyed = false;
    QString m_strBarMarkup;
};
