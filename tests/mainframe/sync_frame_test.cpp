#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/COrderFields.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/SendLogRow.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "platform/CStatusBarEx.h"
#include "support/RecordingMessageSink.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <memory>
#include <functional>
#include <thread>

namespace {

constexpr int kOwn = 1000;   // group 1
constexpr int kOther = 2000; // group 2

// A frame with its board and document on a database whose orders another
// connection changes.
class SyncFrame : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        PutCompanies({{1000, "본사", 1}, {2000, "타사", 2}, {3000, "제3사", 3}});
        Sql("DELETE FROM tbOrder; DELETE FROM tbSendLog; DELETE FROM tbOrderOwnCompany;"
            "UPDATE server_settings SET value = 5 WHERE name = 'order_refresh_seconds'");
        CPloverApp& app = App();
        app.m_nCompanyCode = kOwn;
        app.m_nUserID = LogInToCompany(kOwn);
        app.m_company.m_nGroupCode = 1;
        app.m_nUseWebCid = 1;
        app.m_nOrderRefreshTime = 5;
        app.m_dtLastRefresh = COrderFields::ZeroDateTime();
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kOwn;
        own->m_nParentCode = kOwn;
        doc->m_mapOurCompany[kOwn] = std::move(own);
    }
    void TearDown() override
    {
        if (frame)
            frame->StopSendThread();
        App().m_pDoc = nullptr;
        doc.reset();
        frame.reset();
    }

    void AddOrder(int id, int company, int state)
    {
        Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state, customer_name, start_name, dest_name,"
                           " total_fare, changed_at) VALUES (%1, %2, %3, '고객', '출발', '도착', 12000,"
                           " localtimestamp - interval '1 hour')")
                .arg(id)
                .arg(company)
                .arg(state));
    }
    // The document's full load, as the board's first fill does it.
    void LoadAll() { App().m_nLastSendLogID = doc->LoadAllOrders(); }

    template <class Pred>
    static bool WaitFor(Pred done, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return done();
    }

    CObjOrder* Cached(int id) const { return doc->FindOrder(id); }
    // A send-log row as the reader hands it to the document.
    void Row(int type, int id) { doc->ApplySendLog(SENDLOG{0, 0, id, type}); }
    // Runs SQL on a connection of its own, as another client would.
    void OtherClient(const QString& sql) { ASSERT_TRUE(TestDatabase::Run(TestDatabase::Config(DbName()), sql)); }

    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
};

// Another client adds an order and moves one on: both reach the cache and
// the board through the thread and the document.
TEST_F(SyncFrame, ChangeByAnotherClientReachesCacheAndBoard)
{
    AddOrder(100001, kOwn, 2);
    LoadAll();
    ASSERT_TRUE(Cached(100001));
    ASSERT_EQ(view->FindRow(100002), -1);
    frame->StartSendThread();

    OtherClient(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = 100001"));
    OtherClient(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state, customer_name, total_fare)"
                               " VALUES (100002, 1000, 2, '새고객', 9000)"));
    ASSERT_TRUE(WaitFor([&] { return Cached(100002) && Cached(100001)->m_nState == 4; }));
    EXPECT_GE(view->FindRow(100002), 0);
    EXPECT_GE(view->FindRow(100001), 0);
    EXPECT_EQ(Cached(100002)->m_nTotalFare, 9000);

    // An order of another group never reaches this client.
    OtherClient(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, state, share_kind)"
                               " VALUES (100003, 2000, 2, 0)"));
    const int marker = Scalar("SELECT corv_send_log(1, 0, 0, 12)").toInt(); // a type it skips
    ASSERT_TRUE(WaitFor([&] { return frame->SendThread()->LastLogID() == marker; }));
    EXPECT_EQ(Cached(100003), nullptr);
}

// An order passed on to another group goes there too: that group's client
// learns of it, and this one of the change that took it away.
TEST_F(SyncFrame, OrderLeavingTheGroupLogsForBothGroups)
{
    AddOrder(100001, kOwn, 2);
    const int before = Scalar("SELECT COALESCE(max(nID), 0) FROM tbSendLog").toInt();
    OtherClient(QStringLiteral("UPDATE tbOrder SET company_id = 2000 WHERE order_id = 100001"));
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT string_agg(r_value2::text, ',') FROM dbo.ca_GetSendLog(1000, 1, %1)")
                         .arg(before)),
              "100001");
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT string_agg(r_value2::text, ',') FROM dbo.ca_GetSendLog(2000, 2, %1)")
                         .arg(before)),
              "100001");
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM dbo.ca_GetSendLog(3000, 3, %1)").arg(before)), "0");
}

// One order changed by another client: its one send-log row reaches the
// document, which reads the order once and publishes one notice; every
// subscriber (the frame's state panes, the board and this test) gets it
// once, and the board refreshes the row once.
TEST_F(SyncFrame, OneChangeIsOneReadAndOneNoticePerSubscriber)
{
    AddOrder(100001, kOwn, 2);
    AddOrder(100002, kOwn, 2);
    App().m_bRightShowCount = true;
    LoadAll();
    const int row = view->FindRow(100001);
    ASSERT_GE(row, 0);
    std::vector<COrderChange> seen;
    CChangeHub& hub = doc->Changes();
    CSubscription mine = hub.OnOrder([&](const COrderChange& c) { seen.push_back(c); });
    const int subscribers = hub.SubscriberCount<COrderChange>();
    EXPECT_EQ(subscribers, 3);
    const int deliveries = hub.DeliveryCount<COrderChange>();
    const int reads = doc->OrderReadCount();
    const int refreshes = view->Rows()[row].nRefreshCount;
    const int logged = Scalar("SELECT COALESCE(max(nID), 0) FROM tbSendLog").toInt();
    frame->StartSendThread();

    OtherClient(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = 100001"));
    ASSERT_TRUE(WaitFor([&] { return Cached(100001)->m_nState == 4; }));
    // Whatever else the change brought has arrived once the reader is past a later row.
    const int marker = Scalar("SELECT corv_send_log(1, 0, 0, 12)").toInt();
    ASSERT_TRUE(WaitFor([&] { return frame->SendThread()->LastLogID() >= marker; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM dbo.ca_GetSendLog(1000, 1, %1) WHERE r_value2 = 100001")
                            .arg(logged)),
              "1");
    EXPECT_EQ(doc->OrderReadCount() - reads, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nOrderID, 100001);
    EXPECT_TRUE(seen[0].Has(OrderState));
    EXPECT_EQ(seen[0].nOldState, 2);
    EXPECT_EQ(seen[0].nState, 4);
    EXPECT_EQ(hub.DeliveryCount<COrderChange>() - deliveries, subscribers);
    EXPECT_EQ(view->Rows()[view->FindRow(100001)].nRefreshCount - refreshes, 1);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + 4), QStringLiteral("진행:1"));
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + 2), QStringLiteral("접수:1"));
}

// The type-16 path for an order the board does not show yet adds the row.
TEST_F(SyncFrame, OrderChangedForAnUnknownOrderAddsIt)
{
    LoadAll();
    AddOrder(100005, kOwn, 2);
    Row(SENDLOG::TypeOrderChanged, 100005);
    ASSERT_TRUE(Cached(100005));
    EXPECT_GE(view->FindRow(100005), 0);
}

// A withdrawal clears the request marks of the cached order without a
// re-read; an order the client does not hold is left alone.
TEST_F(SyncFrame, DispatchWithdrawalClearsTheMarksOfTheCachedOrder)
{
    AddOrder(100001, kOwn, 2);
    LoadAll();
    CObjOrder* order = Cached(100001);
    ASSERT_TRUE(order);
    order->m_nShareKind = 3;
    order->m_nRiderCompanyID = 2000;
    order->m_strCustomerName = QStringLiteral("그대로");
    const int reads = doc->OrderReadCount();
    Row(SENDLOG::TypeDispatchCancel, 100001);
    EXPECT_EQ(Cached(100001)->m_nShareKind, 0);
    EXPECT_EQ(Cached(100001)->m_nRiderCompanyID, 0);
    EXPECT_EQ(Cached(100001)->m_strCustomerName, QStringLiteral("그대로")); // not re-read
    EXPECT_EQ(doc->OrderReadCount(), reads);
    Row(SENDLOG::TypeDispatchCancel, 999999);
    Row(SENDLOG::TypeDispatchRequest, 999999);
    EXPECT_EQ(Cached(999999), nullptr);
}

// The changed interval is read again; its send-log row comes from the change.
TEST_F(SyncFrame, RefreshIntervalChangeReachesTheClient)
{
    LoadAll();
    frame->StartSendThread();
    OtherClient(QStringLiteral("UPDATE server_settings SET value = 9 WHERE name = 'order_refresh_seconds'"));
    EXPECT_TRUE(WaitFor([&] { return App().m_nOrderRefreshTime == 9; }));
}

// Closing while the thread waits on the server: the frame's bounded wait
// returns, and the thread ends by itself once the server answers.
// The server goes away under the client and comes back while the box that
// says so is still open: the board follows another client's change all the
// same, its connection made again without a click.
TEST_F(SyncFrame, BoardFollowsWhileTheOutageMessageIsOpen)
{
    TcpRelay relay(App().m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    const CDbConfig direct = App().m_dbConfig;
    App().m_dbConfig = ThroughRelay(direct, relay);
    App().Reconnect();
    ASSERT_TRUE(App().m_bConnected);
    AddOrder(100001, kOwn, 2);
    LoadAll();
    ASSERT_GE(view->FindRow(100001), 0);
    frame->StartSendThread();
    const int marker = Scalar("SELECT corv_send_log(1, 0, 0, 12)").toInt();
    ASSERT_TRUE(WaitFor([&] { return frame->SendThread()->LastLogID() == marker; }));

    relay.Stop(); // the server is gone
    QStringList boxes;
    bool followedWhileOpen = false;
    const MessageBoxSink previous = SetMessageBoxSink([&](const MessageBoxRequest& r) {
        boxes << r.text;
        // While the box is open the server comes back and another client
        // moves the order on; the box waits as a modal box does.
        EXPECT_TRUE(relay.Start());
        OtherClient(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = 100001"));
        followedWhileOpen = WaitFor([&] { return Cached(100001) && Cached(100001)->m_nState == 4; }, 20000);
        return int(IDOK);
    });
    view->RefreshAllRows(false); // the board's refresh meets the outage
    SetMessageBoxSink(previous);
    EXPECT_EQ(boxes, QStringList{CPloverApp::ConnectionLostText(false)});
    EXPECT_TRUE(followedWhileOpen);
    EXPECT_GE(view->FindRow(100001), 0);
    frame->StopSendThread();
    App().m_dbConfig = direct;
    App().Reconnect();
}

TEST_F(SyncFrame, StopWhileThePollWaitsOnTheServerDoesNotHang)
{
    LoadAll();
    const CDbConfig cfg = TestDatabase::Config(DbName());
    QString error;
    // The lock is held until the test lets it go, however slowly the reader starts.
    std::thread locker([&] {
        TestDatabase::Run(cfg, QStringLiteral("DO $$ BEGIN LOCK TABLE tbSendLog IN ACCESS EXCLUSIVE MODE;"
                                              " PERFORM pg_sleep(60); END $$"),
                          &error);
    });
    const auto release = [&] {
        Scalar("SELECT count(pg_cancel_backend(pid)) FROM pg_stat_activity"
               " WHERE query LIKE '%pg_sleep(60)%' AND pid <> pg_backend_pid()");
        if (locker.joinable())
            locker.join();
    };
    struct Guard {
        std::function<void()> f;
        ~Guard() { f(); }
    } guard{release};
    ASSERT_TRUE(WaitFor([&] {
        return Scalar("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation"
                      " WHERE c.relname = 'tbsendlog' AND l.mode = 'AccessExclusiveLock' AND l.granted") == "1";
    }));
    frame->StartSendThread();
    CThreadSend* thread = frame->SendThread();
    ASSERT_TRUE(WaitFor(
        [&] {
            return Scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                          " AND wait_event_type = 'Lock' AND query LIKE '%ca_GetSendLog%'") == "1";
        },
        30000)); // the reader runs at idle priority: slow to start on a busy machine
    EXPECT_FALSE(frame->StopSendThread(300)); // still inside the poll
    EXPECT_EQ(frame->SendThread(), nullptr);
    release();
    EXPECT_TRUE(error.contains(QStringLiteral("57014")) || error.contains(QStringLiteral("cancel")))
        << error.toStdString(); // the lock holder was let go by the test
    // The thread ends by itself; it deletes itself later.
    QPointer<CThreadSend> alive(thread);
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }));
}

// The close path waits without a limit while the thread waits for its order
// row to be handled: the stop event ends the thread's wait.
TEST_F(SyncFrame, UnboundedStopWhileTheThreadWaitsForTheFrame)
{
    AddOrder(100001, kOwn, 2);
    LoadAll();
    OtherClient(QStringLiteral("UPDATE tbOrder SET state = 3 WHERE order_id = 100001"));
    frame->StartSendThread();
    QElapsedTimer t;
    t.start();
    while (frame->SendThread()->PollCount() < 1 && t.elapsed() < 8000)
        QThread::msleep(10); // the frame handles nothing: the thread waits in its send
    ASSERT_EQ(frame->SendThread()->PollCount(), 1);
    EXPECT_TRUE(frame->StopSendThread(-1));
    QCoreApplication::processEvents();
    EXPECT_EQ(Cached(100001)->m_nState, 2); // nothing handled after the stop
}

} // namespace
