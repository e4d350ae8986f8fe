#include "core/CPloverApp.h"
#include "mainframe/CThreadSend.h"
#include "platform/WindowMessages.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingWindow.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int kOwn = 1000;   // group 1
constexpr int kOther = 2000; // group 2

class SyncThread : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM tbSendLog; DELETE FROM tbOrder;");
        PutCompanies({{1000, "본사", 1}, {2000, "타사", 2}});
        LogInToCompany(kOwn); // the thread's connection binds to this session
        start = Scalar("SELECT COALESCE(max(nID), 0) FROM tbSendLog").toInt();
    }
    void TearDown() override
    {
        if (thread) {
            thread->SetStopEvent();
            thread->wait();
        }
    }

    void Start(int useWebCid, int lastLogID, const std::optional<CDbConfig>& db = std::nullopt)
    {
        webCid = useWebCid;
        CThreadSend::Setup setup;
        setup.db = db ? *db : App().m_dbConfig;
        setup.nCompanyCode = kOwn;
        setup.nGroupCode = 1;
        setup.nLastLogID = lastLogID;
        setup.pUseWebCid = &webCid;
        thread = std::make_unique<CThreadSend>(&window);
        thread->SetSetup(setup);
        thread->start();
    }

    // Processes events until `done` holds or `ms` passed.
    template <class Pred>
    static bool WaitFor(Pred done, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return done();
    }

    int Log(int group, int company, int valueA, int valueB, int type)
    {
        return Scalar(QStringLiteral("SELECT corv_send_log_to(%1, %2, %3, %4, %5)")
                          .arg(group)
                          .arg(company)
                          .arg(valueA)
                          .arg(valueB)
                          .arg(type))
            .toInt();
    }

    QVector<std::tuple<int, quintptr, qintptr>> Messages() const
    {
        QVector<std::tuple<int, quintptr, qintptr>> out;
        for (const auto& m : window.messages)
            out.append({m.id, m.wParam, m.lParam});
        return out;
    }

    RecordingWindow window;
    int webCid = 0;
    int start = 0;
    std::unique_ptr<CThreadSend> thread;
};

// Each row type becomes its message, in the server's order; rows of other
// types, other groups and other companies are not delivered.
TEST_F(SyncThread, RowsBecomeMessagesInOrder)
{
    Log(1, 0, 0, 501, 11);
    Log(1, 0, 0, 100001, 16);
    Log(2, 0, 0, 100002, 16);       // another group
    Log(1, 0, 0, 100003, 22);
    Log(0, 0, 0, 0, 31);            // every group
    Log(1, 0, 0, 7, 12);            // unknown types
    Log(1, 0, 0, 8, 40);
    Log(0, kOther, 0, 100004, 16);  // another company
    Log(0, kOwn, 0, 100005, 16);    // this company only
    const int last = Log(1, 0, 0, 100006, 16);
    Start(1, start);
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && window.messages.size() >= 5; }));
    const QVector<std::tuple<int, quintptr, qintptr>> expected = {
        {UM_SYNC_NOTICE, 11, 501},
        {UM_SYNC_ORDER_CHANGED, 16, 100001},
        {UM_SYNC_DISPATCH_CANCEL, 22, 100003},
        {UM_SYNC_REFRESH_TIME, 0, 0},
        {UM_SYNC_ORDER_CHANGED, 16, 100005},
        {UM_SYNC_ORDER_CHANGED, 16, 100006},
    };
    WaitFor([&] { return window.messages.size() >= expected.size(); }, 2000);
    EXPECT_EQ(Messages(), expected);

    // A poll without rows moves nothing and sends nothing.
    const int polls = thread->PollCount();
    ASSERT_TRUE(WaitFor([&] { return thread->PollCount() >= polls + 2; }));
    EXPECT_EQ(thread->LastLogID(), last);
    EXPECT_EQ(Messages(), expected);
}

TEST_F(SyncThread, StartsAfterTheLastIDItWasGiven)
{
    Log(1, 0, 0, 100001, 16);
    const int seen = Log(1, 0, 0, 100002, 16);
    const int last = Log(1, 0, 0, 100003, 16);
    Start(1, seen);
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last; }));
    WaitFor([&] { return !window.messages.isEmpty(); }, 2000);
    const QVector<std::tuple<int, quintptr, qintptr>> expected = {{UM_SYNC_ORDER_CHANGED, 16, 100003}};
    EXPECT_EQ(Messages(), expected);
}

// The order is re-read (the frame answered) before the popup is asked for.
TEST_F(SyncThread, DispatchRequestReloadsTheOrderFirst)
{
    const int last = Log(1, 0, 77, 100009, 21);
    QVector<int> handledBeforeRequest;
    window.onMessage = [&](const RecordingWindow::Message& m) {
        if (m.id == UM_SYNC_DISPATCH_REQUEST)
            handledBeforeRequest << int(window.messages.size() - 1);
    };
    Start(1, start);
    ASSERT_TRUE(WaitFor([&] { return window.messages.size() >= 2; }));
    EXPECT_EQ(thread->LastLogID(), last);
    const QVector<std::tuple<int, quintptr, qintptr>> expected = {
        {UM_SYNC_ORDER_CHANGED, 77, 100009},
        {UM_SYNC_DISPATCH_REQUEST, 21, 100009},
    };
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(handledBeforeRequest, QVector<int>{1});
}

// Web caller-ID rows follow the setting; only 1 makes the poll fast.
TEST_F(SyncThread, WebCallerIDFollowsTheSetting)
{
    struct Case {
        int useWebCid;
        bool forwarded;
        int intervalMs;
    };
    for (const Case& c : {Case{0, false, 5000}, Case{1, true, 800}, Case{2, true, 5000}}) {
        SCOPED_TRACE(c.useWebCid);
        window.messages.clear();
        const int cti = Log(0, kOwn, 0, 31, 32);
        const int last = Log(1, 0, 0, 100001, 16);
        Start(c.useWebCid, cti - 1);
        EXPECT_EQ(thread->IntervalMs(), c.intervalMs);
        ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && !window.messages.isEmpty(); }, 8000));
        QVector<std::tuple<int, quintptr, qintptr>> expected;
        if (c.forwarded)
            expected.append({UM_SYNC_WEB_CID, 31, 0});
        expected.append({UM_SYNC_ORDER_CHANGED, 16, 100001});
        WaitFor([&] { return window.messages.size() >= expected.size(); }, 1000);
        EXPECT_EQ(Messages(), expected);
        thread->SetStopEvent();
        thread->wait();
    }
}

// The interval is read afresh at every wait.
TEST_F(SyncThread, IntervalIsReadEveryCycle)
{
    Start(0, start);
    EXPECT_EQ(thread->IntervalMs(), 5000);
    webCid = 1;
    EXPECT_EQ(thread->IntervalMs(), 800);
    // The wait already under way ends at its 5 s; from then on it is 800 ms.
    ASSERT_TRUE(WaitFor([&] { return thread->PollCount() >= 3; }, 9000));
}

// Both texts; the main window closes once the box is confirmed.
TEST_F(SyncThread, ShutdownShowsTheBoxThenClosesTheWindow)
{
    struct Case {
        int marker;
        const char* text;
    };
    const Case cases[] = {
        {44, "업무 마감을 위해 프로그램을 종료 합니다."},
        {1, "서버 점검및 업데이트를 위하여 프로그램을 종료 합니다.\n\n1분후 다시 샐행하여 주십시오."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        RecordingMessageSink sink;
        window.show();
        ASSERT_TRUE(window.isVisible());
        const int last = Log(0, 0, 0, c.marker, 30);
        Start(1, last - 1);
        ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }));
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_OK));
        thread->SetStopEvent();
        thread->wait();
    }
}

TEST_F(SyncThread, FailedFirstConnectShowsTheBoxAndNeverPolls)
{
    RecordingMessageSink sink;
    CDbConfig bad = TestDatabase::Config(DbName());
    bad.port = 1; // nothing listens there
    bad.database = QStringLiteral("no_such_db");
    Start(1, start, bad);
    ASSERT_TRUE(WaitFor([&] { return thread->IsDone() && !sink.boxes.isEmpty(); }));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("DB 접속 실패2"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("에러"));
    EXPECT_EQ(thread->PollCount(), 0);
    EXPECT_EQ(thread->ConnectCount(), 0);
}

TEST_F(SyncThread, StopDuringTheWaitEndsWithoutAPoll)
{
    Start(0, start); // 5 s wait
    QThread::msleep(100);
    thread->SetStopEvent();
    ASSERT_TRUE(thread->WaitDone(3000));
    EXPECT_EQ(thread->PollCount(), 0);
    EXPECT_TRUE(thread->wait(3000));
}

// The thread waits for the frame to handle a sent message while the frame,
// not handling events, stops it: the stop ends the wait.
TEST_F(SyncThread, StopWhileTheFrameOwesAnAnswerDoesNotDeadlock)
{
    Log(1, 0, 0, 100001, 16);
    Log(1, 0, 0, 100002, 16);
    Start(1, start);
    QElapsedTimer t;
    t.start();
    while (thread->PollCount() < 1 && t.elapsed() < 8000)
        QThread::msleep(10); // no events handled: the thread is stuck in its first send
    ASSERT_EQ(thread->PollCount(), 1);
    QThread::msleep(200);
    thread->SetStopEvent();
    ASSERT_TRUE(thread->WaitDone(5000));
    EXPECT_TRUE(thread->wait(5000));
    // Nothing is handled after the stop, and nothing reaches the window later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.messages.isEmpty());
}

// The server kills the thread's connection: the next poll fails, the thread
// connects again without a word, and the rows written meanwhile all arrive.
TEST_F(SyncThread, KilledConnectionIsRemadeAndNoRowIsLost)
{
    RecordingMessageSink sink;
    const int first = Log(1, 0, 0, 1, 16);
    Start(1, start);
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == first; }));
    ASSERT_EQ(thread->ConnectCount(), 1);
    const int killed =
        Scalar("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database()"
               " AND pid <> pg_backend_pid() AND query LIKE '%ca_GetSendLog%'")
            .toInt();
    ASSERT_EQ(killed, 1);
    int last = 0;
    for (int i = 2; i <= 6; ++i)
        last = Log(1, 0, 0, i, 16);
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last; }, 10000));
    EXPECT_GE(thread->ConnectCount(), 2);
    WaitFor([&] { return window.messages.size() >= 6; }, 2000);
    QVector<int> orders;
    for (const auto& m : window.messages)
        orders << int(m.lParam);
    EXPECT_EQ(orders, (QVector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Many writers whose transactions go on after they took an id: the reader
// sees every id, because a smaller id never commits after a larger one.
TEST_F(SyncThread, ManyWritersLoseNoRow)
{
    Start(1, start);
    constexpr int kWriters = 8;
    constexpr int kEach = 20;
    const CDbConfig cfg = TestDatabase::Config(DbName());
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                const int value = w * 1000 + i + 1;
                const QString sql = QStringLiteral("DO $$ BEGIN PERFORM corv_send_log(1, 0, %1, 16);"
                                                   " PERFORM pg_sleep(random() * 0.01); END $$")
                                        .arg(value);
                if (!TestDatabase::Run(cfg, sql))
                    ++failures;
            }
        });
    QElapsedTimer t;
    t.start();
    while (window.messages.size() < kWriters * kEach && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    for (auto& w : writers)
        w.join();
    ASSERT_EQ(failures.load(), 0);
    const int last = Scalar("SELECT max(nID) FROM tbSendLog").toInt();
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && window.messages.size() >= kWriters * kEach; },
                        10000));
    std::set<int> seen;
    for (const auto& m : window.messages)
        seen.insert(int(m.lParam));
    std::set<int> written;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i)
            written.insert(w * 1000 + i + 1);
    EXPECT_EQ(seen, written);
    EXPECT_EQ(window.messages.size(), kWriters * kEach);
    EXPECT_GE(thread->PollCount(), 2); // the reader read while they wrote
}

} // namespace
