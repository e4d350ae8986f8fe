#pragma once
// The send-log reader: a thread with a database connection of its own that
// polls the send log after the last id it has seen and hands every row of a
// known type to its row handler (the document) on the user-interface thread.
// It never touches a window; boxes and handlers run on the user-interface
// thread.
#include "core/CDbConfig.h"
#include "document/SendLogRow.h"

#include <QThread>
#include <QVector>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <sql.h>

class CPrivateConnection;

class CThreadSend : public QThread {
    Q_OBJECT
public:
    // Everything the thread reads of the application, copied before it starts.
    struct Setup {
        CDbConfig db;
        int nCompanyCode = 0;
        int nGroupCode = 0;
        int nLastLogID = 0;            // the first poll asks for the rows after it
        const int* pUseWebCid = nullptr; // read afresh every cycle; 1 polls every 800 ms
    };

    static constexpr int kFastIntervalMs = 800;
    static constexpr int kSlowIntervalMs = 5000;

    // Rows are handled on `mainWnd`'s thread, and a forced shutdown closes
    // it; it must outlive the thread's run.
    explicit CThreadSend(QObject* mainWnd);
    ~CThreadSend() override; // stops the thread and waits for it

    void SetSetup(const Setup& setup); // before start()
    // Takes the rows of types 11, 16, 21, 22, 31 and 32 (before start()).
    // The thread waits until an order row (16, 21) was handled, so the order
    // is current before the next row; the others it hands on and goes on.
    using RowHandler = std::function<void(const SENDLOG& row)>;
    void SetRowHandler(RowHandler handler);

    // Stop protocol: SetStopEvent() wakes the thread at once when it waits
    // (also while it waits for a row to be handled); it then
    // disconnects, sets the done event and ends.
    void SetStopEvent();
    bool IsDone() const;
    bool WaitDone(int timeoutMs); // -1 waits without a limit

    int LastLogID() const { return m_nLastLogID.load(); }
    int PollCount() const { return m_nPolls.load(); }
    int ConnectCount() const { return m_nConnects.load(); }
    int IntervalMs() const;
    // When the poll after one that began at `last` is due: one interval
    // later, so that handing on rows does not stretch the beat; when that
    // time has passed, at the first beat after `now`.
    static std::chrono::steady_clock::time_point NextPoll(std::chrono::steady_clock::time_point last,
                                                          std::chrono::steady_clock::time_point now,
                                                          std::chrono::milliseconds interval);

    struct Shared; // the stop and done events

protected:
    void run() override;

private:
    bool Connect();
    void Disconnect();
    void PollSendLog();
    bool SendLoop();
    void Dispatch(const SENDLOG& row);
    // A row the thread waits for: false when the stop event cut the wait.
    bool SendRow(const SENDLOG& row);
    void PostRow(const SENDLOG& row);
    bool ShowShutdownBox(int marker);
    void ShowConnectFailure();

    QObject* m_pMainWnd;
    RowHandler m_fnRow;
    std::shared_ptr<Shared> m_shared;
    Setup m_setup;
    std::atomic<int> m_nLastLogID{0};
    std::atomic<int> m_nPolls{0};
    std::atomic<int> m_nConnects{0};
    QVector<SENDLOG> m_arrLog;
    std::unique_ptr<CPrivateConnection> m_pConn;
};
