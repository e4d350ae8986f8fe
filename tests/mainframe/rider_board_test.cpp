// The rider status board over fixture caches: bands, order, the describing
// order, the filter and the count panes, the check column, the single
// rider update and a reload of the rider cache under the rows. No database.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CRiderBoardBands.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CStatusBarEx.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Drives the rider board at two levels, without a database. CRiderBoardBands is given two rider
// maps directly: one holds the riders to show, the other holds entries with the same ids whose
// order lists say what each rider carries. It sorts the first map's riders into bands and writes
// count, text, place and time back into them, so the tests read both the bands and the riders.
// CPaneRiderInfo is then run over the same pair of maps inside a document, with timers, clicks and
// updates called by hand. All times fall on one fixed day, so only the time of day decides an
// order.
const QDate kDay(2026, 3, 2);
QDateTime At(int h, int m, int s = 0) { return QDateTime(kDay, QTime(h, m, s)); }

// Riders and short orders of one fixture; the caches own the riders, the
// fixture the short orders (as the document's short-order map would).
struct Caches {
    // Keyed by rider id. An entry here and the one under the same id in `active` are separate
    // objects, so orders reach a shown rider only through the id.
    COwnMap<CObjRider> pane;
    COwnMap<CObjRider> active;
    // Held by pointer so that an order's address, which the rider lists keep, does not move when
    // the vector grows.
    std::vector<std::unique_ptr<CObjSmplOrder>> orders;
    std::recursive_mutex lock;

    // On duty at `duty` unless onDuty is false; registered place older.
    CObjRider& Rider(int id, QDateTime duty, bool onDuty = true, int carType = 0, bool connected = false)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_strName = QStringLiteral("기사%1").arg(id);
        r->m_nOnDuty = onDuty ? 1 : 0;
        r->m_nCarType = carType;
        r->m_bConnected = connected ? 1 : 0;
        r->m_dtTime2 = duty;
        r->m_dtTime3 = At(6, 0);
        r->m_dtDayBefore = At(5, 0);
        r->m_strRegPlace = QStringLiteral("등록%1").arg(id);
        // Taken before the move, which leaves `r` null. The rider itself stays where it is on the
        // heap, so the returned reference holds until the map entry is replaced or erased.
        CObjRider& ref = *r;
        pane[id] = std::move(r);
        return ref;
    }
    // A short order on the rider's list (of its entry in the active map).
    CObjSmplOrder& Order(int riderID, int state, const QDateTime& pickup, const QDateTime& complete = QDateTime(),
                         const char* start = "출발", const char* dest = "도착")
    {
        // operator[] makes an empty slot on first use, which is then filled with an entry that has
        // nothing but its id. Later orders for the same rider join that entry's list.
        auto& holder = active[riderID];
        if (!holder) {
            holder = std::make_unique<CObjRider>();
            holder->m_nRiderID = riderID;
        }
        auto o = std::make_unique<CObjSmplOrder>();
        // Numbered from the count of orders so far: 100, 101 and so on, unique within one fixture.
        o->m_nOrderID = int(orders.size()) + 100;
        o->m_nRiderID = riderID;
        o->m_nCompanyID = 1000;
        o->m_nState = state;
        o->m_dtPickup = pickup;
        o->m_dtComplete = complete;
        o->m_strStartPlace = QString::fromUtf8(start);
        o->m_strDestPlace = QString::fromUtf8(dest);
        // The list gets a plain pointer; ownership goes to `orders` on the next line. Moving the
        // unique_ptr does not change the address just stored.
        holder->m_listOrder.append(o.get());
        orders.push_back(std::move(o));
        return *orders.back();
    }
};

// Reads each id through the row's rider pointer, so the cache that the rows were built from must
// still be alive.
std::vector<int> Ids(const std::vector<tagRiderInfo>& rows)
{
    std::vector<int> ids;
    for (const tagRiderInfo& r : rows)
        ids.push_back(r.pRider->m_nRiderID);
    return ids;
}

TEST(RiderBoardBands, TimeKeysAreHhmmssAndInvalidTimesSortFirst)
{
    EXPECT_EQ(CRiderBoardBands::TimeKey(At(9, 5, 7)), 90507);
    EXPECT_EQ(CRiderBoardBands::TimeKey(At(0, 0, 0)), 0);
    // An invalid QTime gives -1 for hour, minute and second, so the key is -1*10000 - 1*100 - 1 =
    // -10101. That is below midnight's 0, which puts riders without a time at the head of a band.
    EXPECT_EQ(CRiderBoardBands::TimeKey(QDateTime()), -10101);
    // An invalid time on either side makes the answer false, so a search for the latest entry
    // neither takes an invalid time nor replaces one it already holds.
    EXPECT_FALSE(CRiderBoardBands::Later(QDateTime(), At(1, 0)));
    EXPECT_FALSE(CRiderBoardBands::Later(At(1, 0), QDateTime()));
}

TEST(RiderBoardBands, AnEmptyCacheGivesNoRows)
{
    Caches c;
    CRiderBoardBands bands;
    // An empty board is still a success: 1 is the result for a finished rebuild, -1 for one given
    // up.
    EXPECT_EQ(bands.Rebuild(c.pane, c.active, c.lock), 1);
    EXPECT_TRUE(bands.Rows().empty());
    EXPECT_EQ(bands.m_nAllCount, 0);
}

TEST(RiderBoardBands, WaitingThenBusyThenOffDutyEachWaitingLongestFirst)
{
    Caches c;
    c.Rider(1, At(9, 0));                   // waiting since 09:00
    c.Rider(2, At(8, 30));                  // waiting since 08:30
    // Sorts by key -10101, ahead of 83000 for rider 2 and 90000 for rider 1.
    c.Rider(3, QDateTime());                // waiting, no valid time: first
    c.Rider(4, At(7, 0));                   // busy, picked up at 10:00
    c.Order(4, 4, At(10, 0));
    // On duty later than rider 4 but picked up earlier. The expected 5, 4 therefore shows that the
    // busy band goes by pickup time, not by duty time.
    c.Rider(5, At(7, 30));                  // busy, picked up at 09:30
    c.Order(5, 3, At(9, 30));
    c.Rider(6, At(6, 30), false);           // off duty
    c.Rider(7, At(6, 40), false);           // off duty, with an order
    // A current order does not lift rider 7 into the busy band: being off duty outweighs it.
    c.Order(7, 5, At(11, 0));

    CRiderBoardBands bands;
    ASSERT_EQ(bands.Rebuild(c.pane, c.active, c.lock), 1);
    EXPECT_EQ(Ids(bands.m_arrWait), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Ids(bands.m_arrBusy), (std::vector<int>{5, 4}));
    EXPECT_EQ(Ids(bands.m_arrOff), (std::vector<int>{6, 7}));
    EXPECT_EQ(Ids(bands.Rows()), (std::vector<int>{3, 2, 1, 5, 4, 6, 7}));
    EXPECT_EQ(bands.m_nAllCount, 7);
    // The busy rider: counted, described by its order, placed at its start.
    const CObjRider& busy = *c.pane.at(4);
    // These fields are written by the rebuild into the cached rider; the fixture never set them.
    EXPECT_EQ(busy.m_nOrderCount, 1);
    EXPECT_EQ(busy.m_nOrderState, 4);
    EXPECT_EQ(busy.m_strOrderText, QStringLiteral("출발->도착"));
    EXPECT_EQ(busy.m_strDong, QStringLiteral("출발"));
    EXPECT_EQ(busy.m_dtTime1, At(10, 0));
    // Index 1 because rider 5 comes first; a pickup at 10:00:00 makes the key 10*10000 = 100000.
    EXPECT_EQ(bands.m_arrBusy[1].nTimeKey, 100000);
    // State 2 is what a rider without any order is given.
    EXPECT_EQ(c.pane.at(1)->m_nOrderState, 2);
}

TEST(RiderBoardBands, TheDescribingOrder)
{
    // States 3, 4 and 5 count as current in these cases and 6 as completed. Every order has the
    // same start, so the destination alone tells which one was chosen.
    struct Case {
        const char* what;
        std::vector<std::tuple<int, QDateTime, QDateTime, const char*>> orders; // state, pickup, complete, dest
        int state;
        int completed;
        const char* route;
        // Expected m_nOrderCount, which leaves completed orders out: the third case has two orders
        // but a count of 1.
        int current;
    };
    const Case cases[] = {
        {"the later pickup of two current orders",
         {{3, At(10, 0), {}, "가"}, {5, At(11, 0), {}, "나"}, {4, At(10, 30), {}, "다"}}, 5, 0, "출발->나", 3},
        {"an invalid pickup keeps the earlier entry",
         {{3, At(10, 0), {}, "가"}, {4, QDateTime(), {}, "나"}}, 3, 0, "출발->가", 2},
        {"a current order wins over a later completed one",
         {{6, At(9, 0), At(12, 0), "완"}, {4, At(10, 0), {}, "진"}}, 4, 0, "출발->진", 1},
        {"without current orders the latest completion",
         {{6, At(9, 0), At(10, 0), "하나"}, {6, At(9, 30), At(11, 0), "둘"}}, 6, 1, "출발->둘", 0},
    };
    for (const Case& k : cases) {
        // New caches for each case, so no order or count carries over from the one before.
        Caches c;
        c.Rider(1, At(8, 0));
        for (const auto& [state, pickup, complete, dest] : k.orders)
            c.Order(1, state, pickup, complete, "출발", dest);
        CRiderBoardBands bands;
        ASSERT_EQ(bands.Rebuild(c.pane, c.active, c.lock), 1) << k.what;
        const std::vector<tagRiderInfo> rows = bands.Rows();
        // Guards the rows[0] reads below. A failed ASSERT leaves the whole test, so the remaining
        // cases would not run.
        ASSERT_EQ(rows.size(), 1u) << k.what;
        // In the first case 11:00 replaces 10:00 and 10:30 then fails to replace 11:00, which
        // leaves state 5 and the route to 나. In the second, the order without a pickup time cannot
        // displace the one at 10:00.
        EXPECT_EQ(rows[0].nState, k.state) << k.what;
        EXPECT_EQ(rows[0].bCompleted, k.completed) << k.what;
        EXPECT_EQ(c.pane.at(1)->m_strOrderText, QString::fromUtf8(k.route)) << k.what;
        EXPECT_EQ(c.pane.at(1)->m_nOrderCount, k.current) << k.what;
        // A rider with current orders is busy, one with only completed orders waits.
        EXPECT_EQ(bands.m_arrBusy.size(), k.current > 0 ? 1u : 0u) << k.what;
    }
}

TEST(RiderBoardBands, ANegativeIdGivesUpTheRebuild)
{
    Caches c;
    c.Rider(1, At(8, 0));
    // Only the order's company id is negative; the rider's own id is valid. One such order is
    // enough to make the whole rebuild return -1.
    c.Order(1, 4, At(10, 0)).m_nCompanyID = -1;
    CRiderBoardBands bands;
    EXPECT_EQ(bands.Rebuild(c.pane, c.active, c.lock), -1);
    // The first fill does not check the ids.
    bands.FillFirst(c.pane, c.active, c.lock, 0, {});
    EXPECT_EQ(bands.Rows().size(), 1u);
}

// The first fill counts the riders' current orders as the rebuild does: a
// count left from before the reload does not decide the band.
TEST(RiderBoardBands, FirstFillNamesTheOwnCentresAreasAndCountsTheCurrentOrders)
{
    Caches c;
    CObjRider& own = c.Rider(1, At(8, 0));
    // Equal to the centre code passed to FillFirst below, which makes this the one rider whose
    // position is looked up.
    own.m_nCenterCode = 70;
    own.m_nPosX = 309911;
    own.m_nPosY = 552074;
    // Taken at face value, this count would put the rider in the busy band. The fill has to count
    // afresh and arrive at 0.
    own.m_nOrderCount = 2; // left from before
    c.Order(1, 6, At(6, 30), At(7, 0)); // completed before going on duty: the place stays
    CObjRider& other = c.Rider(2, At(8, 0));
    // Another centre: the lookup is not asked although a position is set, and the place stays
    // empty.
    other.m_nCenterCode = 72;
    other.m_nPosX = 309911;
    CObjRider& newer = c.Rider(3, At(8, 0));
    // Later than the 08:00 duty time, so the registered place 등록3 becomes the rider's place. The
    // other riders were registered at 06:00, before going on duty.
    newer.m_dtTime3 = At(9, 0); // registered after going on duty
    CObjRider& carrying = c.Rider(4, At(8, 0)); // no count after the reload
    c.Order(4, 4, At(9, 30));
    c.Order(4, 5, At(9, 40));
    // Completed, so it is not counted: states 4 and 5 give the expected count of 2.
    c.Order(4, 6, At(8, 10), At(8, 50));
    int asked = 0;
    CRiderBoardBands bands;
    // Ignores the coordinates and returns one fixed name, so the test fixes how often and for whom
    // the lookup is made, not what it is passed.
    bands.FillFirst(c.pane, c.active, c.lock, 70, [&](int, int) {
        ++asked;
        return QStringLiteral("태평로1가");
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(own.m_strDong, QStringLiteral("태평로1가"));
    EXPECT_EQ(other.m_strDong, QString());
    EXPECT_EQ(newer.m_strDong, QStringLiteral("등록3"));
    EXPECT_EQ(own.m_nOrderCount, 0);
    EXPECT_EQ(carrying.m_nOrderCount, 2);
    // All three went on duty at 08:00, so this also expects riders with equal times to stand in id
    // order.
    EXPECT_EQ(Ids(bands.m_arrWait), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(bands.m_arrBusy), (std::vector<int>{4}));
    EXPECT_EQ(newer.m_dtTime1, At(8, 0)); // no orders: the last event is going on duty

    // the rebuild agrees
    CRiderBoardBands again;
    ASSERT_EQ(again.Rebuild(c.pane, c.active, c.lock), 1);
    EXPECT_EQ(Ids(again.m_arrBusy), (std::vector<int>{4}));
    // Still 2 after a second pass over the same riders: the count is set anew each time, not added
    // to.
    EXPECT_EQ(carrying.m_nOrderCount, 2);
    EXPECT_EQ(own.m_nOrderCount, 0);
}

TEST(RiderBoardBands, FilterByModeAndVehicle)
{
    // truckOn is on duty but not connected and truckOff the reverse, so modes 1 and 2 must give
    // opposite answers for them. motoOn keeps its default car type.
    CObjRider truckOn, truckOff, motoOn;
    truckOn.m_nCarType = truckOff.m_nCarType = 5;
    truckOn.m_nOnDuty = motoOn.m_nOnDuty = 1;
    truckOff.m_bConnected = 1;
    struct Case {
        const CObjRider* rider;
        // Mode 0 takes every rider, 1 those on duty, 2 those connected. Vehicle 0 means no
        // restriction; otherwise the number is one above the car type, so 6 selects type 5. Both
        // conditions must hold.
        int mode, vehicle;
        bool visible;
    };
    const Case cases[] = {
        {&truckOn, 0, 0, true},  {&truckOff, 0, 6, true},  {&motoOn, 0, 6, false},
        {&truckOn, 1, 6, true},  {&truckOff, 1, 6, false}, {&motoOn, 1, 1, true},
        {&truckOn, 2, 0, false}, {&truckOff, 2, 6, true},  {&motoOn, 2, 0, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RiderBoardRowVisible(*k.rider, k.mode, k.vehicle), k.visible) << k.mode << " " << k.vehicle;
}

// The pane over a document whose caches the test fills.
class RiderBoardPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks `pane` before hiding it.
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
        // A company that is its own parent, i.e. a head office. The related-company test compares
        // other companies with these codes.
        app.m_company.m_nCompanyID = 1000;
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 10;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        sources = std::make_unique<CDocCellSources>(app, *doc);
        // Set before the pane is built, and cleared in TearDown after the pane is gone but before
        // the sources are freed, since the current source is shared static state.
        CCellSources::SetCurrent(sources.get());
        pane = std::make_unique<CPaneRiderInfo>(app);
    }
    void TearDown() override
    {
        if (pane)
            pane->hide(); // while its image list lives
        pane.reset();
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        // The app holds a plain pointer to the document, so it is cleared before the document is
        // freed.
        app.m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    CObjRider& Rider(int id, int carType, bool onDuty, bool connected = false, int company = 1000)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nCompanyID = company;
        r->m_nCarType = carType;
        r->m_nOnDuty = onDuty;
        r->m_bConnected = connected;
        // Lower ids have waited longer: id 1 since 08:01, id 2 since 08:02. The remainder keeps
        // the minute within 0 to 59, so an id of 60 or more wraps round and may share a time.
        r->m_dtTime2 = At(8, id % 60);
        CObjRider& ref = *r;
        doc->m_mapPaneRider[id] = std::move(r);
        return ref;
    }
    QString PaneText(int index) const { return pane->CountBar()->GetPaneText(index); }
    // Columns and count panes without the document's reload.
    void SetUpGrid()
    {
        // With no document set, OnInitialUpdate builds the grid and starts the first-fill timer
        // but leaves the test's caches alone. The pointer is put back before any fill needs it.
        CPloverDoc* kept = app.m_pDoc;
        app.m_pDoc = nullptr;
        pane->OnInitialUpdate();
        app.m_pDoc = kept;
    }

    // Declared first and so destroyed last, after everything that may use the profile file inside
    // it.
    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
    std::unique_ptr<CPaneRiderInfo> pane;
};

TEST_F(RiderBoardPane, AnEmptyCacheShowsNoRowsAndZeroCounts)
{
    SetUpGrid();
    EXPECT_TRUE(pane->IsTimerActive(CPaneRiderInfo::TimerFirstFill));
    // The handler is called directly, so no test waits for an event loop or real time.
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    EXPECT_EQ(pane->Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(PaneText(0), QStringLiteral("전체:0"));
    // The first fill stops its own timer and hands over to the periodic rebuild.
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 3000);
    EXPECT_FALSE(pane->IsTimerActive(CPaneRiderInfo::TimerFirstFill));
}

// The first fill counts every mode: the counter line says how many riders
// are on duty and connected before any filter was chosen.
TEST_F(RiderBoardPane, TheFirstFillCountsTheRidersOnDutyAndConnected)
{
    SetUpGrid();
    Rider(1, 0, true, true);
    Rider(2, 5, true);
    Rider(3, 0, false);
    Rider(4, 0, true, true);
    Rider(5, 0, false);
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    EXPECT_EQ(pane->Grid()->GetModel()->GetShownRecordCount(), 5);
    EXPECT_EQ(PaneText(0), QStringLiteral("전체:5"));
    // Riders 1, 2 and 4 are on duty; of these 1 and 4 are connected, hence 3 and 2.
    EXPECT_EQ(PaneText(1), QStringLiteral("출근:3"));
    EXPECT_EQ(PaneText(2), QStringLiteral("접속:2"));
}

// A rider carrying an order shows 진행 from the first fill on, under every
// filter button; one without shows 대기 under every one.
TEST_F(RiderBoardPane, TheBusyCellAgreesUnderEveryFilterButton)
{
    SetUpGrid();
    Rider(1, 0, true, true);
    Rider(2, 0, true, true);
    auto& holder = doc->m_mapActiveRider[1];
    holder = std::make_unique<CObjRider>();
    holder->m_nRiderID = 1;
    // Lives on the stack while the document's entry keeps its address. The list is therefore
    // cleared at the end of the test, as the document itself lives on until TearDown.
    CObjSmplOrder order;
    order.m_nOrderID = 500;
    order.m_nRiderID = 1;
    order.m_nCompanyID = 1000;
    order.m_nState = 4;
    order.m_dtPickup = At(9, 0);
    holder->m_listOrder = {&order};
    // Finds the row again on each call, so no row pointer is kept across a filter change. A
    // missing row gives a text that fails the comparison instead of a null access.
    auto busy = [&](int rider) {
        CRecordPaneRiderInfo* row = pane->FindRow(rider);
        return row ? row->GetItem(CPaneRiderInfo::ColBusy)->GetCaption(nullptr) : QStringLiteral("<no row>");
    };
    pane->resize(900, 400); // every toolbar button on the bar
    pane->show();
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    EXPECT_EQ(busy(1), QStringLiteral("진행"));
    EXPECT_EQ(busy(2), QStringLiteral("대기"));
    auto* bar = pane->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // All comes last, so that its click is a real change from another mode.
    for (int id : {int(CPaneRiderInfo::CmdOnDuty), int(CPaneRiderInfo::CmdConnected), int(CPaneRiderInfo::CmdAll)}) {
        QWidget* button = bar->widgetForAction(pane->Command(id));
        ASSERT_NE(button, nullptr) << id;
        // Clicks the real button, so the path from toolbar to command to filter is covered as well
        // as the filter itself.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(pane->IsCommandChecked(id)) << id;
        EXPECT_EQ(busy(1), QStringLiteral("진행")) << id;
        EXPECT_EQ(busy(2), QStringLiteral("대기")) << id;
    }
    holder->m_listOrder.clear();
}

TEST_F(RiderBoardPane, TruckFilterCountsOnDutyTrucksAndKeepsTheAllCount)
{
    SetUpGrid();
    Rider(1, 5, true);
    Rider(2, 5, true);
    Rider(3, 5, false);
    Rider(4, 0, true);
    pane->OnFilterMode(0);
    EXPECT_EQ(PaneText(0), QStringLiteral("전체:4"));
    pane->VehicleCombo()->setCurrentIndex(6); // 트럭
    // Changing the combo refilters and recounts at once: riders 1, 2 and 3 have car type 5,
    // whether on duty or not.
    EXPECT_EQ(PaneText(0), QStringLiteral("전체:3"));
    pane->OnFilterMode(1);
    EXPECT_EQ(PaneText(1), QStringLiteral("출근:2"));
    EXPECT_EQ(pane->Grid()->GetModel()->GetShownRecordCount(), 2);
    // Mode 1 counts only its own pane; the rebuild counted every rider.
    EXPECT_EQ(PaneText(0), QStringLiteral("전체:4"));
    EXPECT_EQ(PaneText(2), QStringLiteral("접속:0"));
    EXPECT_TRUE(pane->IsCommandChecked(CPaneRiderInfo::CmdOnDuty));
    EXPECT_FALSE(pane->IsCommandChecked(CPaneRiderInfo::CmdAll));
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 10000);
}

TEST_F(RiderBoardPane, ACheckedRowStopsThePeriodicRebuild)
{
    SetUpGrid();
    Rider(1, 0, true);
    Rider(2, 0, true);
    pane->OnFilterMode(0);
    CReportModel* model = pane->Grid()->GetModel();
    CReportColumn* check = model->FindColumn(CPaneRiderInfo::ColCheck);
    CReportColumn* name = model->FindColumn(CPaneRiderInfo::ColRider);
    ASSERT_TRUE(pane->IsTimerActive(CPaneRiderInfo::TimerRebuild));
    pane->OnRowClicked(model->GetRecord(0), name); // not the check column
    EXPECT_TRUE(pane->IsTimerActive(CPaneRiderInfo::TimerRebuild));
    // A click on the check column toggles the row. The periodic rebuild pauses while at least one
    // row is checked and resumes when the last is unchecked, so the count goes 2, 1, 0 and only 0
    // restarts it.
    pane->OnRowClicked(model->GetRecord(0), check);
    pane->OnRowClicked(model->GetRecord(1), check);
    EXPECT_FALSE(pane->IsTimerActive(CPaneRiderInfo::TimerRebuild));
    EXPECT_EQ(pane->CheckedCount(), 2);
    pane->OnRowClicked(model->GetRecord(0), check);
    EXPECT_FALSE(pane->IsTimerActive(CPaneRiderInfo::TimerRebuild));
    pane->OnRowClicked(model->GetRecord(1), check);
    EXPECT_TRUE(pane->IsTimerActive(CPaneRiderInfo::TimerRebuild));
    // The restart uses 2000, not the 3000 set by the first fill.
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 2000);
}

TEST_F(RiderBoardPane, ASingleRiderUpdateAddsOnlyRidersOfRelatedCompanies)
{
    SetUpGrid();
    // Id, parent and centre. 1100 shares parent 1000 with the app's own company although its
    // centre differs; 2000 has a parent of its own.
    for (auto [id, parent, center] : {std::tuple{1000, 1000, 10}, {1100, 1000, 11}, {2000, 2000, 20}}) {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = parent;
        c->m_nCenterCode = center;
        doc->m_mapAllCompany[id] = std::move(c);
    }
    CObjRider stranger, sister, unknown;
    stranger.m_nRiderID = 50;
    stranger.m_nCompanyID = 2000;
    sister.m_nRiderID = 51;
    sister.m_nCompanyID = 1100;
    unknown.m_nRiderID = 52;
    // Not in the document's company map, so no relation can be found and the rider gets no row.
    unknown.m_nCompanyID = 9999;
    pane->FormatRiderRoute(&stranger, 3);
    pane->FormatRiderRoute(&unknown, 3);
    EXPECT_EQ(pane->Grid()->GetModel()->GetRecordCount(), 0);
    // The sister company's rider gets a row although the rider is not in the document's cache: the
    // update adds it on its own.
    pane->FormatRiderRoute(&sister, 3);
    ASSERT_NE(pane->FindRow(51), nullptr);
    EXPECT_EQ(pane->Grid()->GetModel()->GetRecordCount(), 1);
}

TEST_F(RiderBoardPane, ASingleRiderUpdateTakesTheLatestCurrentOrder)
{
    SetUpGrid();
    CObjRider& r = Rider(1, 0, true);
    r.m_nCompanyID = 1000;
    pane->OnFilterMode(0);
    auto& active = doc->m_mapActiveRider[1];
    active = std::make_unique<CObjRider>();
    active->m_nRiderID = 1;
    // Both are on the stack, so the list that points to them is cleared before the test ends.
    CObjSmplOrder a, b;
    a.m_nState = 3;
    a.m_dtPickup = At(10, 0);
    a.m_strStartPlace = QStringLiteral("가");
    a.m_strDestPlace = QStringLiteral("나");
    b.m_nState = 4;
    b.m_dtPickup = At(11, 0);
    b.m_strStartPlace = QStringLiteral("다");
    b.m_strDestPlace = QStringLiteral("라");
    active->m_listOrder = {&a, &b};
    pane->FormatRiderRoute(&r, 2);
    CRecordPaneRiderInfo* row = pane->FindRow(1);
    ASSERT_NE(row, nullptr);
    // b's pickup at 11:00 beats a's at 10:00, so the row takes b's state, time and route, although
    // 2 was passed to the call.
    EXPECT_EQ(row->m_nOrderState, 4);
    EXPECT_EQ(row->m_dtLast, At(11, 0));
    EXPECT_EQ(r.m_strOrderText, QStringLiteral("다->라"));
    // The (진) prefix is added by the cell; the rider's own text stays without it.
    EXPECT_EQ(row->GetItem(CPaneRiderInfo::ColRoute)->GetCaption(nullptr), QStringLiteral("(진)다->라"));
    active->m_listOrder.clear();
}

// The rows stay while the document reloads the status riders under them:
// every rider object is freed and made anew, one rider does not come back.
class RiderCacheReload : public RiderBoardPane {
protected:
    QStringList Cells(int riderID) const
    {
        CRecordPaneRiderInfo* row = pane->FindRow(riderID);
        QStringList out;
        // Covers five neighbouring columns: registered place, position, route, busy and time. The
        // expected lists below follow that order.
        for (int c = CPaneRiderInfo::ColRegPlace; c <= CPaneRiderInfo::ColTime; ++c)
            out << (row ? row->GetItem(c)->GetCaption(nullptr) : QStringLiteral("<no row>"));
        return out;
    }
    // What the view asks of every cell when it paints.
    void PaintAll() const
    {
        // The answers are thrown away. What matters is that each cell reads its rider through the
        // row, which must not reach an object the reload has freed.
        CReportModel* model = pane->Grid()->GetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
                    model->data(model->index(r, c), role);
    }
};

TEST_F(RiderCacheReload, RowsShowTheReloadedRidersAndTheGoneOne)
{
    SetUpGrid();
    for (int id : {1, 2, 3}) {
        CObjRider& r = Rider(id, 0, true);
        // 옛 marks values from before the reload and 새 those after it, so a stale cell shows in the
        // comparison.
        r.m_strRegPlace = QStringLiteral("옛등록%1").arg(id);
        r.m_strDong = QStringLiteral("옛위치%1").arg(id);
    }
    pane->OnFilterMode(0);
    ASSERT_EQ(pane->Grid()->GetModel()->GetRecordCount(), 3);
    // Kept on purpose across the reload: the test is about these same rows outliving the riders
    // they were made from.
    std::vector<CRecordPaneRiderInfo*> rows = {pane->FindRow(1), pane->FindRow(2), pane->FindRow(3)};

    // Frees all three riders. Only 1 and 3 are made again, so rider 2 is the one that does not
    // come back.
    doc->ClearPaneRiders();
    CObjRider& one = Rider(1, 0, false);
    one.m_strRegPlace = QStringLiteral("새등록1");
    CObjRider& three = Rider(3, 0, true);
    three.m_strRegPlace = QStringLiteral("새등록3");
    three.m_strDong = QStringLiteral("새위치3");
    // Enough for the busy cell to show 진행 without any order in the active map, as no rebuild
    // recounts before the cells are read.
    three.m_nOrderCount = 2;
    three.m_dtTime1 = At(10, 30);

    // Before the next rebuild: a single-rider update, a refresh of every row,
    // painting, the filter and a double click on the gone rider's row.
    pane->FormatRiderRoute(&three, 0);
    for (CRecordPaneRiderInfo* row : rows)
        row->Refresh();
    PaintAll();
    // Off duty, the position cell shows 퇴근 instead of a place.
    EXPECT_EQ(Cells(1), (QStringList{"새등록1", "퇴근", "-", "대기", "-"}));
    EXPECT_EQ(Cells(2), (QStringList{"-", "(삭제)", "-", "-", "-"}));
    EXPECT_EQ(Cells(3), (QStringList{"새등록3", "새위치3", "-", "진행", "10:30"}));
    EXPECT_TRUE(rows[1]->IsRiderGone());
    // The row finds its rider by id on demand, so it arrives at the new object rather than the one
    // it was built from.
    EXPECT_EQ(rows[2]->FindRider(), &three);

    pane->ApplyFilter();
    // Three records still exist, but the gone rider's row fails the filter and is hidden until a
    // rebuild drops it.
    EXPECT_EQ(pane->Grid()->GetModel()->GetShownRecordCount(), 2);
    bool opened = false;
    // Stands in for the state dialog and records whether it was reached. The assignment also
    // yields the `true` that is returned.
    pane->m_fnRunStateDialog = [&](CDlgSetRiderState&) { return opened = true; };
    pane->OnRowDblClicked(rows[1]);
    EXPECT_FALSE(opened);
    PaintAll();

    // The next rebuild has the reloaded riders only.
    pane->OnFilterMode(0);
    // The rebuild drops the third record, so the pointers in `rows` are not used from here on.
    EXPECT_EQ(pane->Grid()->GetModel()->GetRecordCount(), 2);
    EXPECT_EQ(pane->FindRow(2), nullptr);
}

} // namespace
