#pragma once
// The single top-level window: status bar, panes and the main views.
#include "document/CChangeHub.h"
#include "mainframe/CThreadSend.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class CStatusBarEx;
class CObjOrder;
class CObjRiderOrder;
class CPloverDoc;
class CViewHome;
class CPloverApp;
class IOrderBoard;
class CWindowMessage;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Status bar pane indexes the rest of the program addresses.
    enum Pane {
        PaneCompany = 0, PaneUser = 1, PaneCharge = 2, PaneSearchCount = 3, PaneSearchSum = 4,
        PaneOrderRefresh = 5, PaneMessage = 6, PaneFirstState = 7,
    };
    static constexpr int kStatusBarId = 59393;

    explicit CMainFrame(CPloverApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CPloverApp& App() const { return m_app; }
    CStatusBarEx* StatusBar() const { return m_pStatusBar; }
    CViewHome* ViewHome() const { return m_pViewHome; }
    // The order board registers itself: its widget becomes the central one.
    void SetViewHome(CViewHome* view, QWidget* widget, IOrderBoard* board);
    // The document whose changes the frame shows (state panes, charge pane,
    // dispatch windows, board); null stops following it.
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
    // UM_ORDER_MERGED: the board applies the change; returns 1.
    qintptr OnOrderMerged(quintptr wParam, qintptr lParam);
    // Dispatch-window pool: a window once created keeps its slot.
    std::array<QPointer<QWidget>, kBaechaPoolSize> m_arrBaechaDlg{};

    void OnClose();

    // --- synchronisation ---
    // Starts the send-log reader from the send-log id of the board's full
    // load; once per run.
    void StartSendThread();
    // Sets the reader's stop event and waits for it, at most timeoutMs (-1:
    // without a limit); true when it ended. A reader that did not end in
    // time is left to end by itself, never deleted while it runs.
    bool StopSendThread(int timeoutMs = -1);
    CThreadSend* SendThread() const { return m_pThreadSend.get(); }
    // After an order window saved, edited or changed the state of an order.
    void NotifyOrderChanged(quint32 orderID);
    qintptr OnSyncOrderChanged(quintptr wParam, qintptr lParam);
    qintptr OnSyncNotice(quintptr wParam, qintptr lParam);
    qintptr OnSyncDispatchRequest(quintptr wParam, qintptr lParam);
    qintptr OnSyncDispatchCancel(quintptr wParam, qintptr lParam);
    qintptr OnSyncRefreshTime(quintptr wParam, qintptr lParam);
    qintptr OnSyncWebCid(quintptr wParam, qintptr lParam);
    // Routes the send-log messages; false for any other message.
    bool OnSyncMessage(CWindowMessage* msg);

private:
    std::unique_ptr<CThreadSend> m_pThreadSend;

public:
    // --- end of synchronisation ---

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* e) override;

private:
    void CreateStatusBar();
    void OnOrderChange(const COrderChange& change);
    void OnCallMoney(const CCallMoneyChange& change);

    CPloverApp& m_app;
    CStatusBarEx* m_pStatusBar = nullptr;
    CViewHome* m_pViewHome = nullptr;
    IOrderBoard* m_pOrderBoard = nullptr;
    CPloverDoc* m_pDoc = nullptr;
    CSubscription m_subOrders;
    CSubscription m_subRiderOrders;
    CSubscription m_subCallMoney;
};
