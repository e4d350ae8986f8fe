// The pop-up rider status board over caches the test fills: band order, the
// order across midnight, the counter line, damaged short-order lists, the
// single-rider update, the manual refresh under a reload that frees riders,
// the timers and the keys. No database.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CRiderBoardBands.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A fixed day keeps the expected orders and times independent of the clock, also when the tests
// run around midnight.
const QDate kToday(2026, 3, 2);
QDateTime At(int h, int m, int s = 0) { return QDateTime(kToday, QTime(h, m, s)); }
QDateTime Yesterday(int h, int m) { return QDateTime(kToday.addDays(-1), QTime(h, m)); }

// The tests write riders and orders straight into the document's maps, then drive the board
// through its handlers. The two load functions are replaced by counters, so a test can tell how
// often a reload was asked for, or can put its own function there to play the server.
class RiderStatusBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
        app.m_nRiderStateType = 1;
        app.m_company.m_nCompanyID = 1000;
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 10;
        doc = std::make_unique<CPloverDoc>(app);
        // The user's own company must be in the map, because the board decides from a rider's
        // company whether it may show the rider.
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_nParentCode = 1000;
        own->m_nCenterCode = 10;
        doc->m_mapAllCompany[1000] = std::move(own);
        app.m_pDoc = doc.get();
        sources = std::make_unique<CDocCellSources>(app, *doc);
        CCellSources::SetCurrent(sources.get());
        board = std::make_unique<CDlgRiderState>(app);
        // Both replacements must be set before OnInitDialog, which already loads the riders once;
        // that is why paneLoads is 1 when a test begins.
        board->m_fnLoadPaneRiders = [this] { ++paneLoads; };
        board->m_fnLoadShortOrders = [this] { ++orderLoads; };
        board->OnInitDialog();
    }
    // The board goes before the sources and the document it reads, and each global pointer is
    // cleared before its target is freed.
    void TearDown() override
    {
        board.reset();
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        app.m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    // On duty since `duty` unless off; location and position times older.
    CObjRider& Rider(int id, QDateTime duty, bool onDuty = true, int carType = 0, bool connected = false)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nCompanyID = 1000;
        r->m_strName = QStringLiteral("기사%1").arg(id);
        r->m_nOnDuty = onDuty ? 1 : 0;
        r->m_nCarType = carType;
        r->m_bConnected = connected ? 1 : 0;
        r->m_dtTime2 = duty;
        r->m_dtTime3 = Yesterday(5, 0);
        r->m_dtDayBefore = Yesterday(4, 0);
        r->m_strRegPlace = QStringLiteral("등록%1").arg(id);
        // The reference is taken before the move empties r. The object itself stays where it is,
        // so the reference holds until the rider is replaced or the map is cleared.
        CObjRider& ref = *r;
        doc->m_mapPaneRider[id] = std::move(r);
        return ref;
    }
    // A short order on the rider's list in m_mapActiveRider, owned by the
    // document's short-order map.
    CObjSmplOrder& Order(int riderID, int state, const QDateTime& pickup, int orderID = 0)
    {
        // The list hangs on a separate rider object in the active map, not on the one in
        // m_mapPaneRider; it is created with the first order.
        auto& holder = doc->m_mapActiveRider[riderID];
        if (!holder) {
            holder = std::make_unique<CObjRider>();
            holder->m_nRiderID = riderID;
        }
        auto o = std::make_unique<CObjSmplOrder>();
        // Zero means the next free number, starting at 501. Other values pass unchanged, so a test
        // can plant a negative number as a damaged entry.
        o->m_nOrderID = orderID ? orderID : ++lastOrderID;
        o->m_nRiderID = riderID;
        o->m_nCompanyID = 1000;
        o->m_nState = state;
        o->m_dtPickup = pickup;
        // Completion is half an hour after pickup: an order picked up at 9:00 is complete at 9:30.
        o->m_dtComplete = pickup.addSecs(1800);
        o->m_strStartPlace = QStringLiteral("출발%1").arg(riderID);
        o->m_strDestPlace = QStringLiteral("도착%1").arg(riderID);
        CObjSmplOrder& ref = *o;
        // The list gets only the raw pointer; the map below owns the order. Its key is a running
        // number, so orders with odd or equal numbers do not replace each other.
        holder->m_listOrder.append(o.get());
        doc->m_mapSimpleOrder[++lastKey] = std::move(o);
        return ref;
    }
    std::vector<int> RowIds() const
    {
        std::vector<int> ids;
        CReportModel* model = board->Grid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            ids.push_back(static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i))->m_nRiderKey);
        return ids;
    }
    int Rows() const { return board->Grid()->GetModel()->GetRecordCount(); }
    // Whether another thread can take the short-order lock now.
    bool LockIsFree()
    {
        bool free = false;
        // The attempt must come from another thread: a recursive mutex would let the thread that
        // holds it lock again, which would hide a lock left behind. The join makes the result
        // ready to read.
        std::thread([&] {
            if (doc->m_csSimpleOrder.try_lock()) {
                free = true;
                doc->m_csSimpleOrder.unlock();
            }
        }).join();
        return free;
    }

    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
    std::unique_ptr<CDlgRiderState> board;
    int paneLoads = 0;
    int orderLoads = 0;
    int lastOrderID = 500;
    int lastKey = 0;
};

// Calls the bands directly, without a board or document. The maps own the riders, the vector owns
// the orders, and the lists in the active map point into that vector.
TEST(RiderBoardBandsDays, WaitingAndBusyRidersSortByTheFullTime)
{
    // Idle since 23:00 yesterday stands above idle since 08:00 today, also
    // when the time of day alone says otherwise; the same in the busy band.
    COwnMap<CObjRider> pane, active;
    std::vector<std::unique_ptr<CObjSmplOrder>> orders;
    std::recursive_mutex lock;
    auto rider = [&](int id, const QDateTime& duty) -> CObjRider& {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nOnDuty = 1;
        r->m_dtTime2 = duty;
        CObjRider& ref = *r;
        pane[id] = std::move(r);
        return ref;
    };
    // Each call replaces the rider's holder, so a rider has one order at most in this test.
    auto order = [&](int riderID, const QDateTime& pickup) {
        auto& holder = active[riderID];
        holder = std::make_unique<CObjRider>();
        holder->m_nRiderID = riderID;
        auto o = std::make_unique<CObjSmplOrder>();
        o->m_nOrderID = riderID * 10;
        o->m_nRiderID = riderID;
        o->m_nState = 3;
        o->m_dtPickup = pickup;
        holder->m_listOrder.append(o.get());
        orders.push_back(std::move(o));
    };
    rider(1, At(8, 0));
    rider(2, Yesterday(23, 0));
    rider(3, Yesterday(7, 0));
    // A rider without a duty time is included to fix where an empty time sorts: before all real
    // ones.
    rider(4, QDateTime());
    rider(5, At(1, 0));
    order(5, At(9, 30));
    // Riders 5 and 6 came on duty at the same moment, so only the pickup time of their orders can
    // separate them.
    rider(6, At(1, 0));
    order(6, Yesterday(22, 45));

    // The first fill and the later rebuild are separate calls and must agree; otherwise rows would
    // change places at the first rebuild.
    for (bool first : {false, true}) {
        CRiderBoardBands bands;
        if (first)
            bands.FillFirst(pane, active, lock, 0, {});
        else
            ASSERT_EQ(bands.Rebuild(pane, active, lock), 1);
        std::vector<int> wait, busy;
        for (const tagRiderInfo& r : bands.m_arrWait)
            wait.push_back(r.pRider->m_nRiderID);
        for (const tagRiderInfo& r : bands.m_arrBusy)
            busy.push_back(r.pRider->m_nRiderID);
        // By time of day alone riders 3, 1 and 2 would follow each other as 7:00, 8:00 and 23:00.
        // With the date, 23:00 yesterday comes before 8:00 today. The key of rider 2 is still 23 *
        // 10000 = 230000.
        EXPECT_EQ(wait, (std::vector<int>{4, 3, 2, 1})) << (first ? "first" : "rebuild");
        EXPECT_EQ(busy, (std::vector<int>{6, 5})) << (first ? "first" : "rebuild");
        // The shown key stays the time of day.
        EXPECT_EQ(bands.m_arrWait[2].nTimeKey, 230000);
    }
}

TEST_F(RiderStatusBoard, RowsComeWaitingThenBusyThenOffDuty)
{
    Rider(1, At(9, 0));
    Rider(2, At(8, 30));
    Rider(3, At(7, 0));
    Order(3, 4, At(10, 0));
    Rider(4, At(7, 30));
    Order(4, 3, At(9, 45));
    Rider(5, At(6, 0), false);
    Rider(6, At(6, 10), false);
    board->OnFilter(0);
    // Waiting riders sort by duty time, 2 at 8:30 before 1 at 9:00. Busy ones sort by pickup, 4 at
    // 9:45 before 3 at 10:00, although 3 came on duty earlier. Off-duty riders come last, 5 at
    // 6:00 before 6 at 6:10.
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 1, 4, 3, 5, 6}));
    const CRecordPaneRiderInfo* busy = board->FindRow(3);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->GetItem(CRecordPaneRiderInfo::CellProgress)->GetCaption(nullptr), QStringLiteral("(진)출발3->도착3"));
    EXPECT_EQ(busy->GetItem(CRecordPaneRiderInfo::CellBusy)->GetCaption(nullptr), QStringLiteral("진행"));
    EXPECT_EQ(board->FindRow(5)->GetItem(CRecordPaneRiderInfo::CellPlace)->GetCaption(nullptr), QStringLiteral("퇴근"));
}

// The board's 전체 button rebuilds: a rider without orders shows the time it
// came on duty, whatever time it showed before; an order in neither a
// current nor the completed state describes the rider by its duty time (and
// its registered place, when that was set after the rider's last event).
TEST_F(RiderStatusBoard, RebuildShowsTheDutyTimeAndReadsOrdersInOtherStates)
{
    // Looks the row up on each call, because a rebuild may have replaced it. A missing row gives a
    // readable text in the failure instead of a crash.
    auto cell = [this](int rider, int cell) {
        const CRecordPaneRiderInfo* row = board->FindRow(rider);
        return row ? row->GetItem(cell)->GetCaption(nullptr) : QStringLiteral("(no row)");
    };
    using C = CRecordPaneRiderInfo;
    // on duty again at 9:00 after an order it finished at 7:10
    CObjRider& back = Rider(1, At(9, 0));
    // This earlier event must not win: the row has to show 9:00, not 7:10.
    back.m_dtTime1 = At(7, 10);
    // on duty since 8:00; its last order completed at 9:30, then an order
    // of another state; its place was registered at 10:00
    CObjRider& other = Rider(2, At(8, 0));
    other.m_dtTime3 = At(10, 0);
    Order(2, 6, At(9, 0)); // completed at 9:30
    Order(2, 7, At(9, 40));
    // on duty since 8:30, only an order of another state
    CObjRider& plain = Rider(3, At(8, 30));
    // Text left from an earlier order; the rebuild must clear it, since the only order here is in
    // another state.
    plain.m_strOrderText = QStringLiteral("지난길");
    Order(3, 2, At(8, 40));

    // A real click is used, so the button's connection to the rebuild is tested too.
    QTest::mouseClick(board->Button(CDlgRiderState::IDC_ALL), Qt::LeftButton);
    EXPECT_EQ(cell(1, C::CellTime), QStringLiteral("09:00"));
    EXPECT_EQ(cell(1, C::CellProgress), QStringLiteral("-"));
    EXPECT_EQ(cell(2, C::CellProgress), QStringLiteral("등록2(완)"));
    EXPECT_EQ(cell(2, C::CellPlace), QStringLiteral("등록2"));
    // The time shown is the completion, 9:00 plus 30 minutes. The row still sorts by the duty time
    // of 8:00, which puts rider 2 first in the list below.
    EXPECT_EQ(cell(2, C::CellTime), QStringLiteral("09:30"));
    EXPECT_EQ(plain.m_strOrderText, QString());
    EXPECT_EQ(cell(3, C::CellTime), QStringLiteral("08:30"));
    // waiting riders by the time of day of their duty: 8:00, 8:30, 9:00
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 3, 1}));
}

TEST_F(RiderStatusBoard, EveryFilterCountsAllThreeNumbers)
{
    Rider(1, At(8, 0), true, 0, true);   // motorbike, on duty, connected
    Rider(2, At(8, 1), true, 5, false);  // truck, on duty
    Rider(3, At(8, 2), false, 5, true);  // truck, off duty, connected
    Rider(4, At(8, 3), false, 0, false); // motorbike, off duty
    Rider(5, At(8, 4), true, 5, true);   // truck, on duty, connected
    struct Case {
        int filter, vehicle;
        int shown;
        const char* line;
    };
    // The counts depend on the vehicle choice and not on the filter. Entry 6 picks car type 5,
    // riders 2, 3 and 5: three in all, two on duty (2 and 5), two connected (3 and 5). Entry 1
    // picks car type 0, riders 1 and 4.
    const Case cases[] = {
        {0, 0, 5, "전체 :  5  출근:  3  접속:  3"}, {1, 0, 3, "전체 :  5  출근:  3  접속:  3"},
        {2, 0, 3, "전체 :  5  출근:  3  접속:  3"}, {1, 6, 2, "전체 :  3  출근:  2  접속:  2"},
        {2, 6, 2, "전체 :  3  출근:  2  접속:  2"}, {0, 1, 2, "전체 :  2  출근:  1  접속:  1"},
    };
    for (const Case& k : cases) {
        // The vehicle is chosen first, so that the filter call sees the final combination before
        // anything is checked.
        board->VehicleCombo()->setCurrentIndex(k.vehicle);
        board->OnFilter(k.filter);
        EXPECT_EQ(board->Grid()->GetModel()->GetShownRecordCount(), k.shown) << k.filter << "/" << k.vehicle;
        EXPECT_EQ(board->CountLine()->text(), QString::fromUtf8(k.line)) << k.filter << "/" << k.vehicle;
        // Listed in the order of the filter numbers, so the loop index can be compared with the
        // filter: exactly one button is down.
        const int buttons[] = {CDlgRiderState::IDC_ALL, CDlgRiderState::IDC_ON_DUTY, CDlgRiderState::IDC_CONNECTED};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(board->Button(buttons[i])->isChecked(), i == k.filter) << buttons[i];
        EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 10000);
    }
}

TEST_F(RiderStatusBoard, ADamagedListReloadsTheShortOrdersAndBuildsOnceMore)
{
    Rider(1, At(8, 0));
    Rider(2, At(7, 0));
    Order(2, 3, At(9, 0));
    Order(2, 4, At(9, 5), -7); // damaged
    bool emptiedFirst = false;
    bool freeWhileLoading = false;
    // Plays the server: it notes whether the lock is free and whether the old list was emptied,
    // then adds one sound order. Had the lock been held here, other threads would wait for the
    // whole load.
    board->m_fnLoadShortOrders = [&] {
        ++orderLoads;
        freeWhileLoading = LockIsFree();
        emptiedFirst = doc->m_mapActiveRider.at(2)->m_listOrder.isEmpty();
        Order(2, 5, At(9, 10)); // the server's sound list
    };
    board->OnFilter(0);
    EXPECT_EQ(orderLoads, 1);
    EXPECT_TRUE(emptiedFirst);
    EXPECT_TRUE(freeWhileLoading);
    EXPECT_TRUE(LockIsFree());
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2}));
    // Only the reloaded order counts. Neither the sound order in state 3 nor the damaged one
    // beside it survives, so the count is 1.
    EXPECT_EQ(board->FindRow(2)->m_nOrderState, 5);
    EXPECT_EQ(doc->m_mapPaneRider.at(2)->m_nOrderCount, 1);

    // Damaged again after the reload: one retry only, no rows of it.
    board->m_fnLoadShortOrders = [&] {
        ++orderLoads;
        Order(2, 4, At(9, 20), -8);
    };
    Order(1, 3, At(9, 30), -9);
    board->OnFilter(0);
    // One load came from the first half. Now the build and its single retry each meet a damaged
    // list and each ask for a reload, 1 + 2 = 3, and no third build follows.
    EXPECT_EQ(orderLoads, 3);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(LockIsFree());
}

TEST_F(RiderStatusBoard, UpdateRiderAddsRowsOfTheGroupOnly)
{
    // Each entry is company, parent and centre, measured against the user's 1000, 1000 and 10.
    // Company 1100 shares only the parent, 1200 only the centre, and 2000 neither.
    for (auto [id, parent, center] : {std::tuple{1000, 1000, 10}, {1100, 1000, 11}, {1200, 1200, 10}, {2000, 2000, 20}}) {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = parent;
        c->m_nCenterCode = center;
        doc->m_mapAllCompany[id] = std::move(c);
    }
    CObjRider& stranger = Rider(50, At(8, 0));
    stranger.m_nCompanyID = 2000;
    CObjRider& unknown = Rider(51, At(8, 0));
    // Company 9999 is not in the map at all; such a rider must be passed over like one of a
    // foreign group.
    unknown.m_nCompanyID = 9999;
    board->UpdateRider(&stranger, 3);
    board->UpdateRider(&unknown, 3);
    EXPECT_EQ(Rows(), 0);
    struct Case {
        int rider, company;
    };
    int rows = 0;
    // One match is enough: the same parent or the same centre each lets the rider in.
    for (Case k : {Case{52, 1000}, Case{53, 1100}, Case{54, 1200}}) {
        CObjRider& r = Rider(k.rider, At(8, 0));
        r.m_nCompanyID = k.company;
        board->UpdateRider(&r, 0);
        EXPECT_EQ(Rows(), ++rows) << k.company;
        EXPECT_NE(board->FindRow(k.rider), nullptr) << k.company;
        board->UpdateRider(&r, 0); // the row is there: no second one
        EXPECT_EQ(Rows(), rows) << k.company;
    }
    // Every way out released the short-order lock.
    EXPECT_TRUE(LockIsFree());
}

TEST_F(RiderStatusBoard, TheHubsDisplayNoticesReachTheBoardOfThePopUpForm)
{
    Rider(7, At(8, 0));
    // From here the board hears the document's notices, until the call with a null pointer below
    // ends it.
    board->FollowDocument(doc.get());
    // The setting is read when a notice arrives, so changing it between two notices is enough to
    // turn the board's reaction off or on.
    app.m_nRiderStateType = 0;
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::Display, 7, 3, false});
    EXPECT_EQ(Rows(), 0);
    app.m_nRiderStateType = 1;
    // Another kind of notice for the same rider must not create a row.
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::RiderChanged, 7, 3, false});
    EXPECT_EQ(Rows(), 0);
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::Display, 7, 3, false});
    EXPECT_EQ(Rows(), 1);
    // The second notice changes the state of the existing row, 3 to 4, and adds no other.
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::Display, 7, 4, false});
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(board->FindRow(7)->m_nOrderState, 4);
    board->FollowDocument(nullptr);
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::Display, 7, 5, false});
    // Still 4: the notice with state 5 came after the board had stopped following.
    EXPECT_EQ(board->FindRow(7)->m_nOrderState, 4);
}

TEST_F(RiderStatusBoard, TheManualRefreshLeavesNoRowOfAFreedRider)
{
    for (int id : {1, 2, 3})
        Rider(id, At(8, id));
    // Gives rider 3 a place in the busy band, so that more than one band holds rider pointers when
    // the riders are freed.
    Order(3, 3, At(9, 0));
    board->OnTimer(CDlgRiderState::TimerFirstBuild);
    ASSERT_EQ(Rows(), 3);
    bool emptyWhileLoading = false;
    // Rows and bands must both be empty by the time this runs, because it frees the riders they
    // point to.
    board->m_fnLoadPaneRiders = [&] {
        ++paneLoads;
        emptyWhileLoading = Rows() == 0 && board->m_bands.Rows().empty();
        // The reload frees every rider; rider 2 does not come back.
        doc->ClearPaneRiders();
        Rider(1, At(8, 1));
        Rider(3, At(8, 3));
    };
    board->OnRefresh();
    EXPECT_TRUE(emptyWhileLoading);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3}));
    // Comparing addresses, not only numbers: riders 1 and 3 return under the same numbers as new
    // objects, so an old pointer would carry the right number only by chance.
    for (const tagRiderInfo& info : board->m_bands.Rows())
        EXPECT_EQ(info.pRider, doc->m_mapPaneRider.at(info.pRider->m_nRiderID).get());
    // Painting reads every row's rider.
    CReportModel* model = board->Grid()->GetModel();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            model->data(model->index(r, c), Qt::BackgroundRole);
    // The first build alone gives one row per rider too, rows made before it
    // included.
    board->UpdateRider(&Rider(4, At(8, 4)), 0);
    // The row of rider 4 was added by a single update, outside a full build; the first build that
    // follows must not add it a second time.
    ASSERT_EQ(RowIds(), (std::vector<int>{1, 3, 4}));
    board->FirstBuild();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 4}));
}

TEST_F(RiderStatusBoard, FirstBuildAfterFiveSecondsThenRebuildsOnlyWhileShown)
{
    EXPECT_EQ(paneLoads, 1);
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerFirstBuild), 5000);
    EXPECT_TRUE(board->IsTimerActive(CDlgRiderState::TimerFirstBuild));
    Rider(1, At(8, 0));
    // Adding a rider to the map alone does not draw it; the row appears only with the first build.
    EXPECT_EQ(Rows(), 0);
    board->OnTimer(CDlgRiderState::TimerFirstBuild);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(board->CountLine()->text(), QStringLiteral("전체 :  1  출근:  1  접속:  0"));
    EXPECT_FALSE(board->IsTimerActive(CDlgRiderState::TimerFirstBuild));
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 3000);

    Rider(2, At(8, 5));
    ASSERT_FALSE(board->isVisible());
    // While the board is hidden the tick skips the rebuild, so rider 2 stays out, but it sets the
    // timer again at 10 seconds so that later ticks still come.
    board->OnTimer(CDlgRiderState::TimerRebuild);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 10000);
    board->show();
    board->OnTimer(CDlgRiderState::TimerRebuild);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(board->CountLine()->text(), QStringLiteral("전체 :  2  출근:  2  접속:  0"));
    board->hide();
}

TEST_F(RiderStatusBoard, RefreshTwiceWithinThirtySecondsRefreshesOnce)
{
    Rider(1, At(8, 0));
    board->OnTimer(CDlgRiderState::TimerFirstBuild);
    QPushButton* refresh = board->Button(CDlgRiderState::IDC_REFRESH);
    refresh->click();
    // One load came from opening the board and one from the click; the short orders were not
    // loaded at opening.
    EXPECT_EQ(paneLoads, 2);
    EXPECT_EQ(orderLoads, 1);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRefreshGate), 30000);
    // Called directly, past the disabled button, to show that the handler itself also refuses a
    // second refresh.
    board->OnRefresh();
    EXPECT_EQ(paneLoads, 2);
    // The tick is sent by hand instead of waiting 30 seconds. It must enable the button and stop
    // its own timer.
    board->OnTimer(CDlgRiderState::TimerRefreshGate);
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_FALSE(board->IsTimerActive(CDlgRiderState::TimerRefreshGate));
    board->OnRefresh();
    EXPECT_EQ(paneLoads, 3);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(RiderStatusBoard, EnterInTheSearchBoxKeepsTheBoardOpen)
{
    Rider(1, At(8, 0));
    Rider(2, At(8, 1));
    board->OnTimer(CDlgRiderState::TimerFirstBuild);
    board->show();
    board->activateWindow();
    QLineEdit* search = board->SearchEdit();
    search->setFocus();
    // Setting the text narrows the rows at once, with no Enter: only rider 1 has 등록1 as its place.
    search->setText(QStringLiteral("등록1"));
    EXPECT_EQ(board->Grid()->GetModel()->GetShownRecordCount(), 1);
    // Return and the keypad's Enter are different key codes, so both are pressed.
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Enter);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(search->text(), QStringLiteral("등록1"));
    EXPECT_EQ(board->Grid()->GetModel()->GetShownRecordCount(), 1);
    // Enter elsewhere moves on like Tab and keeps the board open as well.
    QPushButton* all = board->Button(CDlgRiderState::IDC_ALL);
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Return);
    EXPECT_TRUE(board->isVisible());
    EXPECT_NE(board->focusWidget(), all);
    EXPECT_EQ(board->m_nFilter, 0);
    board->hide();
}

TEST_F(RiderStatusBoard, ResizePlacesTheGridAndTheCounterLine)
{
    board->show();
    board->resize(500, 400);
    // Lets the pending resize events arrive before positions are read.
    QCoreApplication::processEvents();
    ASSERT_EQ(board->size(), QSize(500, 400));
    // The grid is 2 pixels wider than the 500 of the board and ends at 37 + 340 = 377, which
    // leaves 5 pixels above the counter line at 382.
    EXPECT_EQ(board->Grid()->geometry(), QRect(0, 37, 502, 340));
    EXPECT_EQ(board->CountLine()->pos(), QPoint(3, 382));
    board->hide();
}

} // namespace
