#include "mainframe/CThreadSend.h"

#include "document/CPrivateConnection.h"
#include "platform/MessageBox.h"
#include "services/COrderService.h"

#include <QMetaObject>
#include <sqlext.h>

#include <chrono>

// The stop and done events, shared with the calls queued to the main window's
// thread so that a call that runs late never touches a deleted thread object.
struct CThreadSend::Shared {
    std::mutex mutex;
    std::condition_variable cv;
    bool stop = false;
    bool done = false;
};

namespace {
constexpr int kEndOfBusiness = 44;
} // namespace

CThreadSend::CThreadSend(QObject* mainWnd) : m_pMainWnd(mainWnd), m_shared(std::make_shared<Shared>()) {}

CThreadSend::~CThreadSend()
{
    SetStopEvent();
    wait();
    Disconnect();
}

void CThreadSend::SetSetup(const Setup& setup)
{
    m_setup = setup;
    m_nLastLogID = setup.nLastLogID;
}

void CThreadSend::SetRowHandler(RowHandler handler) { m_fnRow = std::move(handler); }

void CThreadSend::SetStopEvent()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->cv.notify_all();
}

bool CThreadSend::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->done;
}

bool CThreadSend::WaitDone(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    const auto isDone = [this] { return m_shared->done; };
    if (timeoutMs < 0) {
        m_shared->cv.wait(lock, isDone);
        return true;
    }
    return m_shared->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), isDone);
}

int CThreadSend::IntervalMs() const
{
    // A single word the phone settings may change at any time.
    const int useWebCid = m_setup.pUseWebCid ? std::atomic_ref<const int>(*m_setup.pUseWebCid).load() : 0;
    return useWebCid == 1 ? kFastIntervalMs : kSlowIntervalMs;
}

void CThreadSend::run()
{
    m_nLastLogID = m_setup.nLastLogID;
    if (!Connect())
        ShowConnectFailure(); // no poll in this run
    else
        SendLoop();
    Disconnect();
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->done = true;
    }
    m_shared->cv.notify_all();
}

// The one place the thread's connection is made.
bool CThreadSend::Connect()
{
    if (!m_pConn)
        m_pConn = std::make_unique<CPrivateConnection>();
    if (!m_pConn->Open(m_setup.db))
        return false;
    ++m_nConnects;
    return true;
}

void CThreadSend::Disconnect()
{
    if (m_pConn)
        m_pConn->Close();
}

std::chrono::steady_clock::time_point CThreadSend::NextPoll(std::chrono::steady_clock::time_point last,
                                                            std::chrono::steady_clock::time_point now,
                                                            std::chrono::milliseconds interval)
{
    const auto due = last + interval;
    if (due >= now || interval.count() <= 0)
        return due;
    return now + (interval - (now - due) % interval);
}

bool CThreadSend::SendLoop()
{
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        {
            const auto due = NextPoll(last, std::chrono::steady_clock::now(), std::chrono::milliseconds(IntervalMs()));
            std::unique_lock<std::mutex> lock(m_shared->mutex);
            if (m_shared->cv.wait_until(lock, due, [this] { return m_shared->stop; }))
                return true;
        }
        last = std::chrono::steady_clock::now();
        PollSendLog();
        ++m_nPolls;
        for (const SENDLOG& row : m_arrLog) {
            {
                std::lock_guard<std::mutex> lock(m_shared->mutex);
                if (m_shared->stop)
                    break;
            }
            Dispatch(row);
        }
    }
}

void CThreadSend::PollSendLog()
{
    m_arrLog.clear();
    const SQLHDBC dbc = m_pConn ? m_pConn->Dbc() : SQL_NULL_HDBC;
    if (dbc == SQL_NULL_HDBC) {
        Disconnect();
        Connect(); // a failure here shows again at the next poll
        return;
    }
    const CResult<std::vector<SENDLOG>> rows =
        COrderService::ReadSendLog(dbc, m_setup.nCompanyCode, m_setup.nGroupCode, m_nLastLogID.load());
    if (!rows) {
        // Silent: drop the connection and make it again; the last id did not
        // move, so the first good poll brings what was written meanwhile.
        Disconnect();
        Connect();
        return;
    }
    for (const SENDLOG& row : rows.Value()) {
        m_arrLog.append(row);
        m_nLastLogID = row.nLogID;
    }
}

void CThreadSend::Dispatch(const SENDLOG& row)
{
    switch (row.nType) {
    case SENDLOG::TypeOrderChanged:
    case SENDLOG::TypeDispatchRequest:
        // The order is current before the next row (and a request's popup).
        SendRow(row);
        break;
    case SENDLOG::TypeNotice:
    case SENDLOG::TypeDispatchCancel:
    case SENDLOG::TypeRefreshTime:
        PostRow(row);
        break;
    case SENDLOG::TypeShutdown:
        if (ShowShutdownBox(row.nValueB)) {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (!m_shared->stop)
                QMetaObject::invokeMethod(m_pMainWnd, "close", Qt::QueuedConnection);
        }
        break;
    case SENDLOG::TypeWebCid:
        if (m_setup.pUseWebCid && std::atomic_ref<const int>(*m_setup.pUseWebCid).load() != 0)
            PostRow(row);
        break;
    default:
        break; // other types are not for this program
    }
}

// Nothing is handed on once the stop event is set: the handler's owner may be gone.
void CThreadSend::PostRow(const SENDLOG& row)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->stop || !m_fnRow)
        return;
    QMetaObject::invokeMethod(
        m_pMainWnd,
        [shared = m_shared, handler = m_fnRow, row] {
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->stop) // closing: nothing more is handled
                    return;
            }
            handler(row);
        },
        Qt::QueuedConnection);
}

// Runs `work` on the main window's thread and waits until it ran or the stop
// event is set. That thread never waits for this one without first setting
// the stop event, so the two cannot wait for each other.
template <class Work>
static bool RunOnMainThread(QObject* window, const std::shared_ptr<CThreadSend::Shared>& shared, Work work)
{
    auto ran = std::make_shared<bool>(false);
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (shared->stop)
        return false;
    const bool queued = QMetaObject::invokeMethod(
        window,
        [shared, ran, work]() mutable {
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->stop) // closing: nothing more is handled
                    return;
            }
            work();
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                *ran = true;
            }
            shared->cv.notify_all();
        },
        Qt::QueuedConnection);
    if (!queued)
        return false;
    shared->cv.wait(lock, [&] { return *ran || shared->stop; });
    return *ran;
}

bool CThreadSend::SendRow(const SENDLOG& row)
{
    if (!m_fnRow)
        return false;
    return RunOnMainThread(m_pMainWnd, m_shared, [handler = m_fnRow, row] { handler(row); });
}

bool CThreadSend::ShowShutdownBox(int marker)
{
    const QString text = marker == kEndOfBusiness
                             ? QStringLiteral("업무 마감을 위해 프로그램을 종료 합니다.")
                             : QStringLiteral("서버 점검및 업데이트를 위하여 프로그램을 종료 합니다.\n\n"
                                              "1분후 다시 샐행하여 주십시오.");
    // No poll while the box is up.
    return RunOnMainThread(m_pMainWnd, m_shared, [text] { ShowMessageBox(text, QString(), MB_OK); });
}

void CThreadSend::ShowConnectFailure()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->stop)
        return;
    QMetaObject::invokeMethod(
        m_pMainWnd, [] { ShowMessageBox(QStringLiteral("DB 접속 실패2"), QStringLiteral("에러"), MB_OK); },
        Qt::QueuedConnection);
}
