#include "core/CPloverApp.h"
#include "mainframe/CThreadSend.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingWindow.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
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
        thread->SetRowHandler([this](const SENDLOG& row) {
            rows.append({row.nType, row.nValueA, row.nValueB});
            if (onRow)
                onRow(row);
        });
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

    // What the row handler got: type, value A, value B.
    using Row = std::tuple<int, int, int>;
    QVector<Row> rows;
    std::function<void(const SENDLOG&)> onRow;
    // The main window: the rows are handled on its thread, a shutdown closes it.
    RecordingWindow window;
    int webCid = 0;
    int start = 0;
    std::unique_ptr<CThreadSend> thread;
};

// Each row of a known type reaches the handler, in the server's order; rows
// of other types, other groups and other companies do not.
TEST_F(SyncThread, RowsReachTheHandlerInOrder)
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
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && rows.size() >= 5; }));
    const QVector<Row> expected = {
        {11, 0, 501}, {16, 0, 100001}, {22, 0, 100003}, {31, 0, 0}, {16, 0, 100005}, {16, 0, 100006},
    };
    WaitFor([&] { return rows.size() >= expected.size(); }, 2000);
    EXPECT_EQ(rows, expected);

    // A poll without rows moves nothing and hands nothing on.
    const int polls = thread->PollCount();
    ASSERT_TRUE(WaitFor([&] { return thread->PollCount() >= polls + 2; }));
    EXPECT_EQ(thread->LastLogID(), last);
    EXPECT_EQ(rows, expected);
}

TEST_F(SyncThread, StartsAfterTheLastIDItWasGiven)
{
    Log(1, 0, 0, 100001, 16);
    const int seen = Log(1, 0, 0, 100002, 16);
    const int last = Log(1, 0, 0, 100003, 16);
    Start(1, seen);
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last; }));
    WaitFor([&] { return !rows.isEmpty(); }, 2000);
    EXPECT_EQ(rows, (QVector<Row>{Row{16, 0, 100003}}));
}

// The thread waits until an order row was handled (the order is current
// before the next row); a notice behind it is handed on only then.
TEST_F(SyncThread, OrderRowsAreHandledBeforeTheNextRowIsHandedOn)
{
    Log(1, 0, 77, 100009, 21);
    const int last = Log(1, 0, 0, 502, 11);
    bool noticeDuringRequest = false;
    onRow = [&](const SENDLOG& row) {
        if (row.nType != SENDLOG::TypeDispatchRequest)
            return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        noticeDuringRequest = rows.size() > 1;
    };
    Start(1, start);
    ASSERT_TRUE(WaitFor([&] { return rows.size() >= 2; }));
    EXPECT_EQ(thread->LastLogID(), last);
    EXPECT_EQ(rows, (QVector<Row>{{21, 77, 100009}, {11, 0, 502}}));
    EXPECT_FALSE(noticeDuringRequest);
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
        rows.clear();
        const int cti = Log(0, kOwn, 0, 31, 32);
        const int last = Log(1, 0, 0, 100001, 16);
        Start(c.useWebCid, cti - 1);
        EXPECT_EQ(thread->IntervalMs(), c.intervalMs);
        ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && !rows.isEmpty(); }, 8000));
        QVector<Row> expected;
        if (c.forwarded)
            expected.append({32, 0, 31});
        expected.append({16, 0, 100001});
        WaitFor([&] { return rows.size() >= expected.size(); }, 1000);
        EXPECT_EQ(rows, expected);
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

// Polls keep their beat from the start of the last one: handing on rows
// does not push the next poll back; an overrun waits for the next beat.
TEST(SyncThreadBeat, NextPollKeepsTheBeatOfThePollStarts)
{
    using namespace std::chrono;
    const steady_clock::time_point t0{seconds(100)};
    const struct {
        int nowMs; // after the last poll began
        int intervalMs;
        int dueMs; // after the last poll began
    } cases[] = {
        {0, 800, 800},    // rows handed on at once
        {300, 800, 800},  // rows took 300 ms: the beat stays
        {799, 800, 800},
        {800, 800, 800},  // due now
        {1000, 800, 1600}, // overran: the next beat, not now
        {2500, 800, 3200},
        {100, 5000, 5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CThreadSend::NextPoll(t0, t0 + milliseconds(c.nowMs), milliseconds(c.intervalMs)),
                  t0 + milliseconds(c.dueMs))
            << c.nowMs << " ms after the poll began, interval " << c.intervalMs;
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

// The thread waits for an order row to be handled while the user-interface
// thread, not handling events, stops it: the stop ends the wait.
TEST_F(SyncThread, StopWhileARowIsOwedAnAnswerDoesNotDeadlock)
{
    Log(1, 0, 0, 100001, 16);
    Log(1, 0, 0, 100002, 16);
    Start(1, start);
    QElapsedTimer t;
    t.start();
    while (thread->PollCount() < 1 && t.elapsed() < 8000)
        QThread::msleep(10); // no events handled: the thread is stuck in its first row
    ASSERT_EQ(thread->PollCount(), 1);
    QThread::msleep(200);
    thread->SetStopEvent();
    ASSERT_TRUE(thread->WaitDone(5000));
    EXPECT_TRUE(thread->wait(5000));
    // Nothing is handled after the stop, not even later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows.isEmpty());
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
    WaitFor([&] { return rows.size() >= 6; }, 2000);
    QVector<int> orders;
    for (const Row& r : rows)
        orders << std::get<2>(r);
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
    while (rows.size() < kWriters * kEach && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    for (auto& w : writers)
        w.join();
    ASSERT_EQ(failures.load(), 0);
    const int last = Scalar("SELECT max(nID) FROM tbSendLog").toInt();
    ASSERT_TRUE(WaitFor([&] { return thread->LastLogID() == last && rows.size() >= kWriters * kEach; }, 10000));
    std::set<int> seen;
    for (const Row& r : rows)
        seen.insert(std::get<2>(r));
    std::set<int> written;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i)
            written.insert(w * 1000 + i + 1);
    EXPECT_EQ(seen, written);
    EXPECT_EQ(rows.size(), kWriters * kEach);
    EXPECT_GE(thread->PollCount(), 2); // the reader read while they wrote
}

} // namespace
