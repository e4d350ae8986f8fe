#include "core/CObjCompany.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CViewHome.h"
#include "platform/CSound.h"
#include "platform/CStatusBarEx.h"
#include "platform/WindowMessages.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingWindow.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <sqlext.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr int kOwn = 1000;       // the operator's company
constexpr int kBranch = 1001;    // own, head office kOwn: counted
constexpr int kSister = 1002;    // own, another head office: not counted
constexpr int kOther = 2000;     // another company
constexpr int kCutOff = 3000;    // on the cut-off list

class OrderCache : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM tbOrder; DELETE FROM tbOrderOwnCompany; DELETE FROM tbSendLog;"
            "INSERT INTO tbOrderOwnCompany VALUES (1000, 1001), (1000, 1002)");
        CPloverApp& app = App();
        app.m_nCompanyCode = kOwn;
        app.m_nUserID = 5;
        app.m_bRightShowCount = true;
        app.m_nSound = 0;
        app.m_nStateCount.fill(0);
        app.m_dtLastRefresh = COrderFields::ZeroDateTime();
        LogInToCompany(kOwn); // an operator of the company, before the frame's panes read
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        AddCompany(kOwn, kOwn);
        AddCompany(kBranch, kOwn);
        AddCompany(kSister, 4000);
        doc->m_arrCutOffCompany = {kCutOff};
        for (int i = 0; i < 3; ++i) {
            windows[i] = std::make_unique<RecordingWindow>();
            frame->m_arrBaechaDlg[size_t(i)] = windows[i].get();
        }
        CSound::ResetRequests();
    }

    void TearDown() override
    {
        App().m_pDoc = nullptr;
        doc.reset();
        frame.reset();
    }

    void AddCompany(int id, int parent)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = parent;
        doc->m_mapOurCompany[id] = std::move(c);
    }

    // An order of today, last changed an hour ago (outside the changed-orders window).
    void AddOrder(int id, int company, int state, int rider = 0, int share = 0, int cutoff_company_id = 0)
    {
        Sql(QStringLiteral(
                "INSERT INTO tbOrder (order_id, company_id, state, rider_id, share_kind, cutoff_company_id, customer_name,"
                " customer_phone, start_name, dest_name, remark, customer_charge, basic_fare, total_fare,"
                " start_place, dest_place, biz_id, distance, consign_info, card_result, changed_at)"
                " VALUES (%1, %2, %3, %4, %5, %6, '고객%1', '010-1111-%1', '출발%1', '도착%1', '적요%1', 5000,"
                " 10000, 12000, '역삼동', '잠실동', 77, 1500, 1, 3, localtimestamp - interval '1 hour')")
                .arg(id)
                .arg(company)
                .arg(state)
                .arg(rider)
                .arg(share)
                .arg(cutoff_company_id));
    }

    CObjOrder* Cached(int id)
    {
        auto it = doc->m_mapOrder.find(id);
        return it == doc->m_mapOrder.end() ? nullptr : it->second.get();
    }

    CObjRiderOrder* ListOf(int rider)
    {
        auto it = doc->m_mapRiderOrder.find(rider);
        return it == doc->m_mapRiderOrder.end() ? nullptr : it->second.get();
    }

    static bool Holds(const CObjRiderOrder* list, int orderID)
    {
        if (!list)
            return false;
        for (const CObjDetectRiderOrder* e : list->m_arrOrder)
            if (e->m_nOrderID == orderID)
                return true;
        return false;
    }

    // Riders named by the list notices the first dispatch window got.
    QVector<int> NotifiedRiders() const
    {
        QVector<int> riders;
        for (const auto& m : windows[0]->messages)
            if (m.id == UM_RIDER_ORDERS_CHANGED)
                riders << int(m.wParam);
        return riders;
    }

    void ClearMessages()
    {
        for (auto& w : windows)
            w->messages.clear();
    }

    QString StatePane(int state) const { return frame->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + state); }

    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr; // owned by the frame
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<RecordingWindow> windows[3];
};

TEST_F(OrderCache, FullLoadFillsTheCacheCountsAndReturnsTheSendLogID)
{
    AddOrder(100001, kOwn, 2);
    AddOrder(100002, kOwn, 3, 7);
    AddOrder(100003, kBranch, 2);
    AddOrder(100004, kSister, 4);
    AddOrder(100005, kOther, 2, 0, 1);
    AddOrder(100006, kOther, 2, 0, 3);
    Sql("UPDATE tbOrder SET pass_company_id = 1000 WHERE order_id = 100006"); // handed over to us
    AddOrder(100007, kOther, 2, 0, 0);          // not shared: not sent
    AddOrder(100008, kOwn, 5, 0, 0, kCutOff);   // cut off
    Sql("SELECT corv_send_log(1, 0, 0, 16); SELECT corv_send_log(1, 0, 0, 16)");
    const int lastLog = Scalar("SELECT max(nID) FROM tbSendLog").toInt();
    ASSERT_GT(lastLog, 0);

    EXPECT_EQ(doc->LoadAllOrders(), lastLog);
    EXPECT_EQ(doc->m_mapOrder.size(), 6u);
    EXPECT_EQ(Cached(100008), nullptr);
    EXPECT_EQ(Cached(100007), nullptr);
    const std::array<int, 10> counts = {0, 0, 2, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(App().m_nStateCount, counts);
    EXPECT_EQ(StatePane(2), "접수:2");
    EXPECT_EQ(StatePane(3), "배차:1");
    EXPECT_EQ(StatePane(4), "진행:0");
    EXPECT_GT(App().m_dtLastRefresh, QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));

    const CObjOrder* own = Cached(100001);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->m_bOtherCompany);
    EXPECT_EQ(own->m_strCustomerName, "고객100001");
    EXPECT_EQ(own->m_nCustomerCharge, 5000);
    EXPECT_EQ(own->m_nBizID, 77);
    EXPECT_EQ(Cached(100004)->m_bOtherCompany, false);

    // Another company's order: the customer texts always go; start,
    // destination and remark unless it is handed over (kind 3 or 4).
    struct Case {
        int id;
        bool placesKept;
    };
    for (Case c : {Case{100005, false}, Case{100006, true}}) {
        const CObjOrder* o = Cached(c.id);
        ASSERT_TRUE(o) << c.id;
        EXPECT_TRUE(o->m_bOtherCompany) << c.id;
        EXPECT_TRUE(o->m_strCustomerName.isEmpty()) << c.id;
        EXPECT_TRUE(o->m_strCustomerPhone.isEmpty()) << c.id;
        EXPECT_EQ(o->m_nCustomerCharge, 0) << c.id;
        EXPECT_EQ(o->m_strStartName.isEmpty(), !c.placesKept) << c.id;
        EXPECT_EQ(o->m_strRemark.isEmpty(), !c.placesKept) << c.id;
        EXPECT_EQ(o->m_strStartPlace, "역삼동") << c.id;
    }
}

// A connection of the test with an open transaction.
class Writer {
public:
    explicit Writer(const CDbConfig& cfg)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        const QString cs = cfg.ConnectionString();
        m_ok = SQL_SUCCEEDED(SQLDriverConnectW(m_dbc, nullptr, (SQLWCHAR*)cs.utf16(), SQL_NTS, nullptr, 0, nullptr,
                                               SQL_DRIVER_NOPROMPT));
        SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~Writer()
    {
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    bool Run(const char* sql)
    {
        SQLHSTMT h = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &h);
        const bool ok = SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS));
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return m_ok && ok;
    }
    bool Commit() { return SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT)); }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_ok = false;
};

// A change committed while the day's read is under way is either in the rows
// or after the send-log id that comes with them: here it commits while the
// read waits for the send log, so it must be in the rows. The id is the
// newest, or an older one of the office when the read woke before the
// writer's office lock was let go (the table lock goes first at commit):
// then the reader only reads the change again.
TEST_F(OrderCache, ChangeCommittedDuringTheFullLoadIsNotLost)
{
    AddOrder(100001, kOwn, 2);
    frame->SetDocument(nullptr); // the load runs on a worker thread here
    Writer writer(TestDatabase::Config(DbName()));
    ASSERT_TRUE(writer.Run("LOCK TABLE tbSendLog IN ACCESS EXCLUSIVE MODE"));
    int result = -1;
    std::thread load([&] { result = doc->LoadAllOrders(); });
    QElapsedTimer waited;
    waited.start();
    while (Scalar("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                  " AND datname = current_database()") != "1"
           && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(writer.Run("UPDATE tbOrder SET state = 4 WHERE order_id = 100001"));
    EXPECT_TRUE(writer.Run("SELECT corv_send_log(1, 100001, 0, 16)"));
    EXPECT_TRUE(writer.Commit());
    load.join();
    const int logID = Scalar("SELECT max(nID) FROM tbSendLog").toInt();
    ASSERT_TRUE(Cached(100001));
    EXPECT_EQ(Cached(100001)->m_nState, 4);
    EXPECT_GT(result, 0);
    EXPECT_LE(result, logID);
}

TEST_F(OrderCache, EmptyFullLoadEmptiesTheCacheAndEveryCounter)
{
    doc->m_mapOrder[5] = std::make_unique<CObjOrder>();
    App().m_nStateCount.fill(3);
    Sql("SELECT corv_send_log(1, 0, 0, 16)");
    EXPECT_EQ(doc->LoadAllOrders(), Scalar("SELECT max(nID) FROM tbSendLog").toInt());
    EXPECT_TRUE(doc->m_mapOrder.empty());
    for (int c : App().m_nStateCount)
        EXPECT_EQ(c, 0);
}

TEST_F(OrderCache, FullLoadWithTheConnectionDownOnlyReconnects)
{
    AddOrder(100001, kOwn, 2);
    ASSERT_GE(doc->LoadAllOrders(), 0);
    const QDateTime mark = App().m_dtLastRefresh;
    const auto counts = App().m_nStateCount;
    AddOrder(100002, kOwn, 2);

    App().m_bConnected = false;
    EXPECT_EQ(doc->LoadAllOrders(), 0);
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_EQ(doc->m_mapOrder.size(), 1u);
    EXPECT_EQ(App().m_nStateCount, counts);
    EXPECT_EQ(App().m_dtLastRefresh, mark);
}

TEST_F(OrderCache, FailedFullLoadKeepsCacheAndCountersAndShowsNothing)
{
    AddOrder(100001, kOwn, 2);
    AddOrder(100002, kOwn, 3, 7);
    doc->LoadAllOrders();
    const auto counts = App().m_nStateCount;
    ASSERT_EQ(counts[2], 1);

    Sql("ALTER FUNCTION ca_SGetAllOrder11(integer, integer) RENAME TO ca_sgetallorder11_off");
    RecordingMessageSink sink;
    EXPECT_EQ(doc->LoadAllOrders(), 0);
    Sql("ALTER FUNCTION ca_sgetallorder11_off(integer, integer) RENAME TO ca_SGetAllOrder11");
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_EQ(doc->m_mapOrder.size(), 2u);
    EXPECT_EQ(App().m_nStateCount, counts);
    EXPECT_EQ(StatePane(2), "접수:1");
    EXPECT_GT(doc->LoadAllOrders(), -1); // works again after the reconnect
    EXPECT_EQ(doc->m_mapOrder.size(), 2u);
}

TEST_F(OrderCache, ChangedOrderArrivesThroughTheIncrementalLoadInPlace)
{
    AddOrder(100001, kOwn, 3, 7);
    AddOrder(100002, kOwn, 2);
    doc->LoadAllOrders();
    for (auto& [id, o] : doc->m_mapOrder)
        view->AddRow(o.get());
    CObjOrder* before = Cached(100001);
    ASSERT_TRUE(before);
    doc->UpdateRiderOrderList(*before); // rider 7 holds it
    ASSERT_TRUE(Holds(ListOf(7), 100001));
    ClearMessages();
    App().m_nSound = 1;

    Sql("UPDATE tbOrder SET state = 4, rider_id = 8, basic_fare = 15000 WHERE order_id = 100001");
    doc->LoadChangedOrders(false);

    EXPECT_EQ(doc->m_arrChangedOrder, QVector<int>{100001});
    EXPECT_EQ(Cached(100001), before); // same object
    EXPECT_EQ(before->m_nState, 4);
    EXPECT_EQ(before->m_nRiderID, 8);
    EXPECT_EQ(before->m_strCustomerName, "고객100001");
    EXPECT_FALSE(Holds(ListOf(7), 100001));
    ASSERT_TRUE(ListOf(8));
    EXPECT_EQ(ListOf(8)->m_arrOrder.value(0)->m_nOrderID, 100001);
    EXPECT_EQ(ListOf(8)->m_arrOrder.value(0)->m_nState, 4);
    // The merge tells 7 and 8 once each; the board leaves the lists to it.
    EXPECT_EQ(NotifiedRiders(), (QVector<int>{7, 8}));
    EXPECT_EQ(windows[2]->messages.size(), windows[0]->messages.size());
    // The board row was refreshed once, through the board's own subscription.
    const int row = view->FindRow(100001);
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->Rows()[row].nRefreshCount, 1);
    EXPECT_EQ(CSound::RequestCount(), 1);
    EXPECT_EQ(CSound::LastRequest(), "ding.wav");

    // Read again (the window reaches back a few seconds): already in state 4, no sound.
    doc->LoadChangedOrders(false);
    EXPECT_EQ(CSound::RequestCount(), 1);
    EXPECT_EQ(Cached(100001), before);
}

TEST_F(OrderCache, IncrementalLoadAddsNewOrdersButNotCutOffOnes)
{
    AddOrder(100001, kOwn, 2);
    doc->LoadAllOrders();
    view->AddRow(Cached(100001));
    Sql("INSERT INTO tbOrder (order_id, company_id, state) VALUES (100002, 1000, 2);"
        "INSERT INTO tbOrder (order_id, company_id, state, cutoff_company_id) VALUES (100003, 1000, 2, 3000)");
    doc->LoadChangedOrders(false);
    ASSERT_TRUE(Cached(100002));
    EXPECT_EQ(Cached(100003), nullptr);
    EXPECT_GE(view->FindRow(100002), 0);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), "검색건수:2");

    // Nothing changed since the mark: no rows, nothing touched.
    ClearMessages();
    App().m_dtLastRefresh = App().m_dtLastRefresh.addSecs(60);
    const QDateTime mark = App().m_dtLastRefresh;
    frame->StatusBar()->SetPaneText(CMainFrame::PaneFirstState + 2, QStringLiteral("marker"));
    doc->LoadChangedOrders(false);
    EXPECT_TRUE(doc->m_arrChangedOrder.isEmpty());
    EXPECT_EQ(App().m_dtLastRefresh, mark);
    EXPECT_EQ(doc->m_mapOrder.size(), 2u);
    EXPECT_EQ(StatePane(2), "marker");
    EXPECT_TRUE(windows[0]->messages.isEmpty());
}

// A new order comes with its short form; an order the cache knew keeps the
// short form it had (riders' lists point into it), updated in place.
TEST_F(OrderCache, IncrementalLoadStoresTheShortFormOfANewOrder)
{
    AddOrder(100001, kOwn, 3, 7);
    doc->LoadAllOrders();
    auto known = std::make_unique<CObjSmplOrder>();
    known->m_nOrderID = 100001;
    known->m_nState = 3;
    CObjSmplOrder* knownPtr = known.get();
    doc->m_mapSimpleOrder[100001] = std::move(known);

    Sql("INSERT INTO tbOrder (order_id, company_id, state, rider_id, customer_name, start_place, total_fare)"
        " VALUES (100002, 1000, 4, 8, '새고객', '역삼동', 23000);"
        "UPDATE tbOrder SET state = 4, changed_at = localtimestamp WHERE order_id = 100001");
    App().m_dtLastRefresh = App().m_dtLastRefresh.addSecs(-5);
    doc->LoadChangedOrders(false);

    ASSERT_TRUE(Cached(100002));
    ASSERT_EQ(doc->m_mapSimpleOrder.count(100002), 1u);
    const CObjSmplOrder* added = doc->m_mapSimpleOrder.at(100002).get();
    EXPECT_EQ(added->m_nState, 4);
    EXPECT_EQ(added->m_nRiderID, 8);
    EXPECT_EQ(added->m_nCompanyID, kOwn);
    EXPECT_EQ(added->m_nTotalFare, 23000);
    EXPECT_EQ(added->m_strCustomerName, "새고객");
    EXPECT_EQ(added->m_strStartPlace, "역삼동");
    // Changed, not new: the short form the document had is the same object,
    // brought up to date in place by the rider tracking of the merge.
    EXPECT_EQ(doc->m_mapSimpleOrder.at(100001).get(), knownPtr);
    EXPECT_EQ(knownPtr->m_nState, 4);
}

// A failing incremental load shows the executor's diagnostics, reconnects,
// and changes nothing: not the cache, not the refresh mark, not the panes.
TEST_F(OrderCache, FailedIncrementalLoadReportsReconnectsAndKeepsTheMark)
{
    AddOrder(100001, kOwn, 2);
    doc->LoadAllOrders();
    const QDateTime mark = App().m_dtLastRefresh;
    const auto generation = App().ConnectionGeneration();
    Sql("UPDATE tbOrder SET state = 4, changed_at = localtimestamp WHERE order_id = 100001");
    frame->StatusBar()->SetPaneText(CMainFrame::PaneFirstState + 2, QStringLiteral("marker"));
    ClearMessages();

    Sql("ALTER FUNCTION ca_SGetAutoAllOrder2(integer, integer, text) RENAME TO ca_sgetautoallorder2_off");
    RecordingMessageSink sink;
    doc->LoadChangedOrders(false);
    Sql("ALTER FUNCTION ca_sgetautoallorder2_off(integer, integer, text) RENAME TO ca_SGetAutoAllOrder2");

    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    EXPECT_TRUE(sink.boxes[0].text.startsWith("SQLSTATE:"));
    EXPECT_GT(App().ConnectionGeneration(), generation); // made again
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_EQ(App().m_dtLastRefresh, mark);
    EXPECT_TRUE(doc->m_arrChangedOrder.isEmpty());
    EXPECT_EQ(Cached(100001)->m_nState, 2);
    EXPECT_EQ(StatePane(2), "marker");
    EXPECT_TRUE(windows[0]->messages.isEmpty());

    // The next load reads the change.
    doc->LoadChangedOrders(false);
    EXPECT_EQ(Cached(100001)->m_nState, 4);
}

TEST_F(OrderCache, OrderThatBecomesAnotherCompanysLeavesCacheAndBoard)
{
    AddOrder(100001, kOwn, 2);
    AddOrder(100002, kOwn, 2);
    doc->LoadAllOrders();
    for (auto& [id, o] : doc->m_mapOrder)
        view->AddRow(o.get());
    view->m_pSelOrder = Cached(100001);

    Sql("UPDATE tbOrder SET company_id = 2000, share_kind = 1 WHERE order_id = 100001");
    doc->LoadChangedOrders(false);
    EXPECT_EQ(Cached(100001), nullptr);
    EXPECT_EQ(view->FindRow(100001), -1);
    EXPECT_EQ(view->m_pSelOrder, nullptr);
    EXPECT_EQ(view->Rows().size(), 1);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount), "검색건수:1");
}

TEST_F(OrderCache, ReloadAddsOnceThenMovesTheOrderBetweenRiders)
{
    doc->LoadAllOrders(); // the session now reads as the operator's company
    AddOrder(100001, kOwn, 3, 7);
    AddOrder(100002, kOwn, 3, 8);
    EXPECT_TRUE(doc->ReloadOrder(100002));
    EXPECT_TRUE(doc->ReloadOrder(100001));
    EXPECT_FALSE(doc->ReloadOrder(100001));
    CObjOrder* o = Cached(100001);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->m_bOtherCompany);
    EXPECT_EQ(o->m_strCustomerName, "고객100001");
    EXPECT_EQ(App().m_nStateCount[3], 2);
    EXPECT_TRUE(Holds(ListOf(7), 100001));
    ClearMessages();

    App().m_nSound = 1;
    Sql("UPDATE tbOrder SET state = 4, rider_id = 8 WHERE order_id = 100001");
    EXPECT_FALSE(doc->ReloadOrder(100001));
    EXPECT_EQ(Cached(100001), o);
    EXPECT_FALSE(Holds(ListOf(7), 100001));
    ASSERT_TRUE(ListOf(8));
    ASSERT_EQ(ListOf(8)->m_arrOrder.size(), 2);
    EXPECT_EQ(ListOf(8)->m_arrOrder[0]->m_nOrderID, 100001); // in front of 100002
    EXPECT_EQ(NotifiedRiders(), (QVector<int>{8, 7}));
    EXPECT_EQ(App().m_nStateCount[3], 1);
    EXPECT_EQ(App().m_nStateCount[4], 1);
    EXPECT_EQ(StatePane(3), "배차:1");
    EXPECT_EQ(StatePane(4), "진행:1");
    EXPECT_EQ(CSound::RequestCount(), 1);
}

TEST_F(OrderCache, NewOrderSoundOnlyWhenSwitchedOnAndTheOrderReachesState4)
{
    struct Case {
        int sound;
        int from;
        int to;
        int plays;
    };
    const Case cases[] = {{1, 3, 4, 1}, {0, 3, 4, 0}, {1, 4, 4, 0}, {1, 2, 3, 0}};
    doc->LoadAllOrders();
    int id = 100100;
    for (const Case& c : cases) {
        ++id;
        AddOrder(id, kOwn, c.from);
        App().m_nSound = 0;
        ASSERT_TRUE(doc->ReloadOrder(quint32(id)));
        App().m_nSound = c.sound;
        CSound::ResetRequests();
        Sql(QStringLiteral("UPDATE tbOrder SET state = %1 WHERE order_id = %2").arg(c.to).arg(id));
        doc->ReloadOrder(quint32(id));
        EXPECT_EQ(CSound::RequestCount(), c.plays) << c.sound << " " << c.from << "->" << c.to;
    }
}

TEST_F(OrderCache, ReloadKeepsTheMembersOnlyTheFullRowCarries)
{
    AddOrder(100001, kOwn, 2);
    doc->LoadAllOrders();
    Sql("UPDATE tbOrder SET biz_id = 0, distance = 0, consign_info = 0, card_result = 0, state = 6"
        " WHERE order_id = 100001");
    EXPECT_FALSE(doc->ReloadOrder(100001));
    const CObjOrder* o = Cached(100001);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->m_nState, 6);
    EXPECT_EQ(o->m_nBizID, 77);
    EXPECT_EQ(o->m_nDistance, 1500);
    EXPECT_TRUE(o->m_bConsignInfo);
    EXPECT_EQ(o->m_nCardResult, 3);
}

TEST_F(OrderCache, FailedOrEmptyReloadChangesNothing)
{
    AddOrder(100001, kOwn, 3, 7);
    doc->LoadAllOrders();
    ASSERT_EQ(App().m_nStateCount[3], 1);

    // Gone on the server: nothing added, the cached order and its counter stay.
    EXPECT_FALSE(doc->ReloadOrder(999999));
    EXPECT_EQ(Cached(999999), nullptr);
    Sql("DELETE FROM tbOrder WHERE order_id = 100001");
    EXPECT_FALSE(doc->ReloadOrder(100001));
    ASSERT_TRUE(Cached(100001));
    EXPECT_EQ(Cached(100001)->m_nState, 3);
    EXPECT_EQ(App().m_nStateCount[3], 1);

    // A cached order of a cut-off company is not read.
    AddOrder(100002, kOwn, 2);
    ASSERT_TRUE(doc->ReloadOrder(100002));
    Cached(100002)->m_nRef62 = kCutOff;
    Sql("UPDATE tbOrder SET state = 4 WHERE order_id = 100002");
    EXPECT_FALSE(doc->ReloadOrder(100002));
    EXPECT_EQ(Cached(100002)->m_nState, 2);

    // The main connection was given up while the server answers again: the
    // re-read makes it again without a word and reads (nothing added).
    Cached(100002)->m_nRef62 = 0;
    RecordingMessageSink sink;
    App().m_bConnected = false;
    EXPECT_FALSE(doc->ReloadOrder(100002));
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_EQ(Cached(100002)->m_nState, 4);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// A re-read runs on the main connection: twenty of them open no connection
// of their own.
TEST_F(OrderCache, ReloadOpensNoConnectionOfItsOwn)
{
    AddOrder(100001, kOwn, 2);
    doc->LoadAllOrders();
    const auto sessions = [] {
        return Scalar("SELECT sessions FROM pg_stat_database WHERE datname = current_database()").toInt();
    };
    const int before = sessions();
    const int reads = doc->OrderReadCount();
    for (int i = 0; i < 20; ++i)
        ASSERT_FALSE(doc->ReloadOrder(100001));
    EXPECT_EQ(doc->OrderReadCount() - reads, 20);
    // The count reading itself opens one; twenty checks would show as twenty more.
    EXPECT_LT(sessions() - before, 10);
}

// The merge on orders the cache already holds, without the server.
class OrderMerge : public OrderCache {
protected:
    CObjOrder* Put(int id, int company, int state, int rider)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nState = short(state);
        o->m_nRiderID = rider;
        o->m_nBasicFare = 9000;
        o->m_nTotalFare = 11000;
        o->m_strStartPlace = QStringLiteral("역삼동");
        o->m_strCustomerName = QStringLiteral("홍길동");
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }
};

TEST_F(OrderMerge, StateSixKeepsTheEntryStateSevenDeletesIt)
{
    CObjOrder* o = Put(1, kOwn, 5, 7);
    doc->UpdateRiderOrderList(*o);
    view->AddRow(o);
    ClearMessages();

    o->m_nState = 6;
    o->m_strStartPlace = QStringLiteral("서초동");
    doc->MergeOrder(o);
    ASSERT_TRUE(Holds(ListOf(7), 1));
    const CObjDetectRiderOrder* e = ListOf(7)->m_arrOrder[0];
    EXPECT_EQ(e->m_nState, 6);
    EXPECT_EQ(e->m_nTotalFare, 9000); // an update takes the basic fare
    EXPECT_EQ(e->m_strStartPlace, "서초동");
    EXPECT_EQ(view->Rows()[view->FindRow(1)].nRefreshCount, 1);

    o->m_nState = 7;
    doc->MergeOrder(o);
    ASSERT_TRUE(ListOf(7));
    EXPECT_TRUE(ListOf(7)->m_arrOrder.isEmpty()); // the list stays, empty
    EXPECT_EQ(NotifiedRiders(), (QVector<int>{7, 7})); // one per merge
}

TEST_F(OrderMerge, StateTwoLeavesEveryRidersListEachToldWithItsOwnRider)
{
    CObjOrder* o = Put(1, kOwn, 3, 7);
    doc->UpdateRiderOrderList(*o);
    o->m_nRiderID = 9;
    doc->UpdateRiderOrderList(*o); // a stale entry with rider 9 too
    ASSERT_TRUE(Holds(ListOf(7), 1) && Holds(ListOf(9), 1));
    ClearMessages();

    o->m_nState = 2;
    o->m_nRiderID = 8;
    doc->MergeOrder(o);
    EXPECT_FALSE(Holds(ListOf(7), 1));
    EXPECT_FALSE(Holds(ListOf(9), 1));
    EXPECT_EQ(ListOf(8), nullptr);
    QVector<int> riders = NotifiedRiders();
    std::sort(riders.begin(), riders.end());
    EXPECT_EQ(riders, (QVector<int>{7, 9}));
    for (const auto& m : windows[0]->messages) {
        const auto* list = reinterpret_cast<const CObjRiderOrder*>(m.lParam);
        EXPECT_EQ(list, ListOf(int(m.wParam)));
    }
}

TEST_F(OrderMerge, RiderChangeWhileCarryingLeavesTheOldRidersList)
{
    CObjOrder* o = Put(1, kOwn, 5, 7);
    doc->UpdateRiderOrderList(*o);
    o->m_nRiderID = 8;
    doc->MergeOrder(o);
    EXPECT_FALSE(Holds(ListOf(7), 1));
    EXPECT_TRUE(Holds(ListOf(8), 1));
}

TEST_F(OrderMerge, AnotherCompanysOrderIsMasked)
{
    CObjOrder* o = Put(1, kOther, 2, 0);
    doc->MergeOrder(o);
    EXPECT_TRUE(o->m_bOtherCompany);
    EXPECT_TRUE(o->m_strCustomerName.isEmpty());
}

// What the document's change hub published, as a subscriber sees it.
class NoticeRecorder {
public:
    explicit NoticeRecorder(CPloverDoc& doc) : m_doc(doc)
    {
        m_orders = doc.Changes().OnOrder([this](const COrderChange& c) {
            orders.push_back(c);
            // Every notice but a removal names an order the cache holds now.
            if (!c.Has(OrderRemoved) && !c.Has(OrdersReloaded)) {
                const CObjOrder* o = m_doc.FindOrder(c.nOrderID);
                if (!o)
                    ++missing;
                else
                    seenStates.push_back(o->m_nState);
            }
            if (c.Has(OrderRemoved) && m_doc.FindOrder(c.nOrderID))
                ++stillCached;
        });
        m_riders = doc.Changes().OnRiderOrders([this](const CRiderOrdersChange& c) {
            riders.push_back(c.nRiderID);
            EXPECT_EQ(c.pList, m_doc.m_mapRiderOrder.at(c.nRiderID).get());
        });
    }
    std::vector<COrderChange> orders;
    std::vector<int> riders;
    std::vector<int> seenStates;
    int missing = 0;
    int stillCached = 0;

private:
    CPloverDoc& m_doc;
    CSubscription m_orders;
    CSubscription m_riders;
};

// The order's entries over every rider's list.
int EntriesOf(const CPloverDoc& doc, int orderID, int* rider = nullptr)
{
    int count = 0;
    for (const auto& [riderID, list] : doc.m_mapRiderOrder)
        for (const CObjDetectRiderOrder* e : list->m_arrOrder)
            if (e->m_nOrderID == orderID) {
                ++count;
                if (rider)
                    *rider = riderID;
            }
    return count;
}

using OrderNotices = OrderCache;

// One change to one order, through each way the document reads it: one order
// notice with what changed, one update per rider list it touched, and each
// dispatch window told once per touched list.
TEST_F(OrderNotices, OneChangeGivesOneNoticeAndOneUpdatePerTouchedList)
{
    struct Case {
        const char* what;
        const char* update;
        unsigned flags;
        std::vector<int> lists; // riders whose list changed
        int state;
        int rider;
    };
    const Case cases[] = {
        {"state and fare, same rider", "state = 5, basic_fare = 15000", OrderState | OrderFare, {7}, 5, 7},
        {"to another rider", "state = 4, rider_id = 8", OrderState | OrderRider, {7, 8}, 4, 8},
    };
    const std::function<void(CPloverDoc&)> paths[] = {
        [](CPloverDoc& d) { d.LoadChangedOrders(false); },
        [](CPloverDoc& d) { d.ReloadOrder(100001); },
    };
    int pathIndex = 0;
    for (const auto& path : paths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (pathIndex == 0 ? " / incremental load" : " / reload"));
            Sql("DELETE FROM tbOrder");
            AddOrder(100001, kOwn, 3, 7);
            doc->ClearRiderOrders();
            doc->LoadAllOrders();
            doc->UpdateRiderOrderList(*Cached(100001));
            ClearMessages();
            NoticeRecorder rec(*doc);
            App().m_dtLastRefresh = App().m_dtLastRefresh.addSecs(-5);

            Sql(QStringLiteral("UPDATE tbOrder SET %1, changed_at = localtimestamp WHERE order_id = 100001")
                    .arg(QString::fromUtf8(c.update)));
            path(*doc);

            ASSERT_EQ(rec.orders.size(), 1u);
            const COrderChange& n = rec.orders[0];
            EXPECT_EQ(n.nOrderID, 100001);
            EXPECT_EQ(n.flags & ~unsigned(OrderContent), c.flags);
            EXPECT_FALSE(n.Has(OrderAdded));
            EXPECT_EQ(n.nOldState, 3);
            EXPECT_EQ(n.nState, c.state);
            EXPECT_EQ(n.nOldRiderID, 7);
            EXPECT_EQ(n.nRiderID, c.rider);
            std::vector<int> lists = rec.riders;
            std::sort(lists.begin(), lists.end());
            EXPECT_EQ(lists, c.lists);
            for (auto& w : windows) {
                int told = 0;
                for (const auto& m : w->messages)
                    told += m.id == UM_RIDER_ORDERS_CHANGED;
                EXPECT_EQ(told, int(c.lists.size()));
            }
            int rider = 0;
            EXPECT_EQ(EntriesOf(*doc, 100001, &rider), 1);
            EXPECT_EQ(rider, c.rider);
            EXPECT_EQ(view->Rows()[view->FindRow(100001)].nRefreshCount, 1);
        }
        ++pathIndex;
    }
}

TEST_F(OrderNotices, ANewOrderIsAnnouncedAsAdded)
{
    doc->LoadAllOrders();
    NoticeRecorder rec(*doc);
    AddOrder(100002, kOwn, 3, 9);
    ASSERT_TRUE(doc->ReloadOrder(100002));
    ASSERT_EQ(rec.orders.size(), 1u);
    EXPECT_TRUE(rec.orders[0].Has(OrderAdded));
    EXPECT_EQ(rec.orders[0].nOldState, -1);
    EXPECT_EQ(rec.riders, std::vector<int>{9});
    EXPECT_GE(view->FindRow(100002), 0);
    EXPECT_EQ(StatePane(3), "배차:1");
}

// Whatever way the order travels between riders, it ends in exactly one list:
// its rider's while the rider holds it, none after.
TEST_F(OrderNotices, AnOrderMovingBetweenRidersStaysInExactlyOneList)
{
    CObjOrder* o = nullptr;
    {
        auto fresh = std::make_unique<CObjOrder>();
        fresh->m_nOrderID = 1;
        fresh->m_nCompanyID = kOwn;
        o = fresh.get();
        doc->m_mapOrder[1] = std::move(fresh);
    }
    struct Step {
        int state;
        int rider;
        bool viaMerge; // else through the frame's rider-order command
    };
    const Step steps[] = {{3, 7, true}, {5, 8, true}, {6, 9, false}, {4, 7, true},
                          {5, 8, false}, {6, 8, true}, {3, 9, true}, {7, 9, true}};
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.state << "/" << st.rider << (st.viaMerge ? " merge" : " command"));
        o->m_nState = short(st.state);
        o->m_nRiderID = st.rider;
        if (st.viaMerge) {
            doc->MergeOrder(o);
        } else {
            // The command path only adds: the old rider's entry goes at the next merge.
            frame->UpdateRiderOrders(o, st.state);
            doc->MergeOrder(o);
        }
        int rider = 0;
        const bool held = st.state >= 3 && st.state <= 6;
        EXPECT_EQ(EntriesOf(*doc, 1, &rider), held ? 1 : 0);
        if (held) {
            EXPECT_EQ(rider, st.rider);
        }
    }
}

// The board drops an order that left the own group while the document is
// still telling everyone about its change: later subscribers of that notice
// still find it, and it is gone only with the removal notice.
TEST_F(OrderNotices, SubscribersNeverSeeADeletedOrder)
{
    AddOrder(100001, kOwn, 3, 7);
    AddOrder(100002, kOwn, 2);
    doc->LoadAllOrders();
    NoticeRecorder rec(*doc); // subscribed after the frame
    Sql("UPDATE tbOrder SET company_id = 2000, share_kind = 1, rider_id = 0, state = 2,"
        " changed_at = localtimestamp WHERE order_id = 100001");
    App().m_dtLastRefresh = App().m_dtLastRefresh.addSecs(-5);
    doc->LoadChangedOrders(false);

    EXPECT_EQ(rec.missing, 0);
    EXPECT_EQ(rec.stillCached, 0);
    ASSERT_EQ(rec.orders.size(), 2u);
    EXPECT_EQ(rec.orders[0].nOrderID, 100001);
    EXPECT_FALSE(rec.orders[0].Has(OrderRemoved));
    EXPECT_TRUE(rec.orders[1].Has(OrderRemoved));
    EXPECT_EQ(rec.orders[1].nOrderID, 100001);
    EXPECT_EQ(Cached(100001), nullptr);
    EXPECT_EQ(view->FindRow(100001), -1);

    // A full reload replaces every order: one notice, and the board's rows
    // point only at orders of the new cache.
    rec.orders.clear();
    doc->LoadAllOrders();
    ASSERT_EQ(rec.orders.size(), 1u);
    EXPECT_TRUE(rec.orders[0].Has(OrdersReloaded));
    for (const CViewHome::Row& r : view->Rows())
        EXPECT_EQ(r.pOrder, Cached(r.nOrderID));
}

TEST(ChangeHub, NoticesPublishedDuringADeliveryWaitTheirTurn)
{
    CChangeHub hub;
    std::vector<std::string> log;
    CSubscription first = hub.OnOrder([&](const COrderChange& c) {
        log.push_back("first " + std::to_string(c.nOrderID));
        if (c.nOrderID == 1) {
            hub.Publish(COrderChange{2, OrderRemoved}, [&] { log.push_back("apply 2"); });
            hub.Publish(CRiderOrdersChange{7, nullptr});
        }
    });
    CSubscription second = hub.OnOrder([&](const COrderChange& c) { log.push_back("second " + std::to_string(c.nOrderID)); });
    CSubscription lists = hub.OnRiderOrders([&](const CRiderOrdersChange& c) { log.push_back("list " + std::to_string(c.nRiderID)); });
    hub.Publish(COrderChange{1, OrderState});
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "apply 2", "first 2", "second 2", "list 7"}));
    EXPECT_FALSE(hub.Delivering());

    // A subscription ended during a delivery gets nothing more, not even the
    // rest of that notice.
    log.clear();
    CSubscription late;
    CSubscription killer = hub.OnOrder([&](const COrderChange&) { late.Reset(); });
    late = hub.OnOrder([&](const COrderChange& c) { log.push_back("late " + std::to_string(c.nOrderID)); });
    hub.Publish(COrderChange{3, OrderState});
    EXPECT_EQ(log, (std::vector<std::string>{"first 3", "second 3"}));
    log.clear();
    hub.Publish(COrderChange{4, OrderState});
    EXPECT_EQ(log, (std::vector<std::string>{"first 4", "second 4"}));
}

// Each kind of notice reaches the subscribers of that kind only, with its
// ids and flags; the counts say how many were reached.
TEST(ChangeHub, EveryKindReachesOnlyItsOwnSubscribers)
{
    CChangeHub hub;
    std::vector<std::string> log;
    CSubscription customers = hub.On<CCustomerChange>([&](const CCustomerChange& c) {
        log.push_back("customer " + std::to_string(c.nCustomerID) + (c.Has(CustomerContent) ? " content" : ""));
    });
    CSubscription riders = hub.On<CRiderChange>([&](const CRiderChange& c) {
        log.push_back("rider " + std::to_string(c.nRiderID) + (c.Has(RiderDuty) ? " duty" : ""));
    });
    CSubscription riders2 = hub.On<CRiderChange>([&](const CRiderChange&) { log.push_back("rider again"); });
    CSubscription fares = hub.On<CFareChange>([&](const CFareChange& c) {
        log.push_back("fare " + std::to_string(c.nCompanyID) + (c.Has(FareSurcharges) ? " surcharges" : ""));
    });
    CSubscription settings = hub.On<CSettingsChange>([&](const CSettingsChange& c) {
        log.push_back(std::string("settings") + (c.Has(SettingOrderRefreshTime) ? " refresh" : ""));
    });
    hub.Publish(CCustomerChange{7, 1000, CustomerContent});
    hub.Publish(CRiderChange{8, RiderDuty});
    hub.Publish(CFareChange{1000, FareSurcharges});
    hub.Publish(CSettingsChange{SettingOrderRefreshTime});
    hub.Publish(CNoticeChange{12}); // no one listens
    EXPECT_EQ(log, (std::vector<std::string>{"customer 7 content", "rider 8 duty", "rider again",
                                             "fare 1000 surcharges", "settings refresh"}));
    EXPECT_EQ(hub.SubscriberCount<CRiderChange>(), 2);
    EXPECT_EQ(hub.DeliveryCount<CRiderChange>(), 2);
    EXPECT_EQ(hub.DeliveryCount<CNoticeChange>(), 0);
    EXPECT_EQ(hub.SubscriberCount<COrderChange>(), 0);
    riders2.Reset();
    EXPECT_EQ(hub.SubscriberCount<CRiderChange>(), 1);
}

TEST(ChangeHub, ASubscriptionMayOutliveItsHub)
{
    CSubscription sub;
    {
        CChangeHub hub;
        sub = hub.OnCallMoney([](const CCallMoneyChange&) {});
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset(); // nothing to reach: no crash
}

} // namespace
