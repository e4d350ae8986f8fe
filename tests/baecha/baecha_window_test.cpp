// The dispatch status window, a rider's current orders and the rider
// phone-in window: the rider filters, the document's rider-order lists they
// read, and against the real database the search, the frame's pools and a
// rider's call.
#include "core/CObjCompany.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CDlgRiderBaecha.h"
#include "dispatch/CDlgRiderCall.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CRCellWnd.h"
#include "dispatch/CViewBaecha.h"
#include "dispatch/DispatchCommands.h"
#include "document/CPloverDoc.h"
#include "document/CRiderOrderStore.h"
#include "mainframe/CBaechaPool.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Builds a rider with just the fields the filters look at. The rider group goes into m_nCol14 and
// the number of orders held into m_nCount1; the same two fields carry those values when the
// server's rider list is read further down.
CObjRider Rider(int id, int company, int carType, int group, bool loggedOn, int held)
{
    CObjRider r;
    r.m_nRiderID = id;
    r.m_nCompanyID = company;
    r.m_nCarType = carType;
    r.m_nCol14 = group;
    r.m_bConnected = loggedOn ? 1 : 0;
    r.m_nCount1 = held;
    return r;
}

// Four riders cover the pairs of logged on or off and idle or holding, and each filter is run over
// all of them in one fixed order, so the expected ids must be written in that order too.
TEST(BaechaFilter, RidersPassByAttendanceVehicleGroupAndCompany)
{
    const CObjRider onIdle = Rider(1, 700, 0, 5, true, 0);
    const CObjRider offHolding = Rider(2, 700, 4, 0, false, 1);
    const CObjRider offIdle = Rider(3, 701, 5, 6, false, 0);
    const CObjRider onHolding = Rider(4, 701, 1, 5, true, 2);
    struct Case {
        const char* name;
        CDlgBaecha::Filter filter;
        std::vector<int> passing;
    };
    // A filter reads attendance, vehicle, group, company. Zero means no restriction for
    // attendance, group and company, but vehicle needs -1 for that, because 0 is the motorbike's
    // own code: {0, 0, 0, 0} passes rider 1 alone, {0, -1, 0, 0} passes all four.
    const Case cases[] = {
        {"all", {0, -1, 0, 0}, {1, 2, 3, 4}},
        // 출근: logged on, or logged off but still holding an order.
        {"on duty", {1, -1, 0, 0}, {1, 2, 4}},
        // 미출근: neither logged on nor holding an order.
        {"off duty", {2, -1, 0, 0}, {3}},
        {"motorbike", {0, 0, 0, 0}, {1}},
        {"subway is code 4", {0, 4, 0, 0}, {2}},
        {"truck is code 5", {0, 5, 0, 0}, {3}},
        {"group 5", {0, -1, 5, 0}, {1, 4}},
        {"company 701", {0, -1, 0, 701}, {3, 4}},
        {"on duty in group 5 of 701", {1, -1, 5, 701}, {4}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const CObjRider* r : {&onIdle, &offHolding, &offIdle, &onHolding})
            if (CDlgBaecha::Passes(*r, c.filter))
                got.push_back(r->m_nRiderID);
        EXPECT_EQ(got, c.passing) << c.name;
    }
    // The filter box puts 전체 in front, so a vehicle's index there is its code plus one: 지하철 is
    // code 4 at index 5. The phone-in window's list has no such entry, and index and code are
    // equal.
    EXPECT_EQ(CDlgBaecha::CarTypeTexts(),
              (QStringList{"전체", "오토바이", "다마스", "라보", "밴", "지하철", "트럭"}));
    EXPECT_EQ(CDlgRiderCall::CarTypeTexts(), (QStringList{"오토바이", "다마스", "라보", "밴", "지하철", "트럭"}));
}

// The document's store and what a cell shows of its lists.
class RiderOrderStore : public ::testing::Test {
protected:
    void SetUp() override { doc = std::make_unique<CPloverDoc>(app); }
    // Stores an order in the document without telling anyone, so no rider list changes until a
    // rebuild. The returned pointer stays valid while the document's map keeps the order.
    CObjOrder* Put(int id, int rider, int state, int centre = 70)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nRiderID = rider;
        o->m_nState = short(state);
        o->m_nRef62 = centre;
        o->m_nTotalFare = 1000 * id;
        // The dispatch time grows by a minute with the id, order 1 at 09:01 and order 3 at 09:03,
        // so newest first means highest id first in the expected lists.
        o->m_dtBaecha = QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addSecs(60 * id);
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }
    // Looks the rider up with find, since indexing the map would insert an empty entry and hide
    // the difference between a rider without a list and one with a list.
    CObjRiderOrder* List(int rider)
    {
        const auto it = doc->m_mapRiderOrder.find(rider);
        return it == doc->m_mapRiderOrder.end() ? nullptr : it->second.get();
    }
    // Gives a fresh cell list the rider's shared list and returns the order ids it shows, from top
    // to bottom. Nothing is copied back, so whatever the cell leaves out must still be in the
    // shared list afterwards.
    std::vector<int> Shown(int rider, bool showCompleted)
    {
        CRCellList cells(nullptr, doc.get());
        cells.resize(155, 400);
        cells.SetOrders(List(rider), showCompleted ? 1 : 0);
        std::vector<int> ids;
        for (int i = 0; i < cells.Count(); ++i)
            ids.push_back(cells.OrderAt(i)->m_nOrderID);
        return ids;
    }

    // The document is built on this application object, so app is declared first and destroyed
    // last.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
};

// Rebuild turns the flat order map into one list per rider. The case checks three things in turn:
// what the lists hold, whom a rebuild notifies, and what a cell makes of a list with completed
// orders switched off and on.
TEST_F(RiderOrderStore, TheRebuildKeepsEveryOrderAndTheCellLeavesOutWhatItDoesNotShow)
{
    // Rider 7: reserved, dispatched, completed; rider 8: reserved only;
    // rider 9: completed only; an order of a cut-off centre; one without rider.
    Put(1, 7, 1);
    Put(2, 7, 3);
    Put(3, 7, 6);
    Put(4, 8, 1);
    Put(5, 9, 6);
    Put(6, 9, 6);
    Put(7, 7, 4, 99);
    Put(8, 0, 2);
    doc->m_arrCutOffCompany = {99};
    // A list a window already holds survives the rebuild.
    doc->m_mapRiderOrder[7] = std::make_unique<CObjRiderOrder>(*doc->m_mapOrder[7]);
    // The list in place beforehand was built from order 7, the one whose centre is cut off. The
    // rebuild therefore has to drop that order and take in 1, 2 and 3 while keeping the object
    // itself, because windows point at it.
    CObjRiderOrder* held = List(7);
    QVector<int> published;
    const CSubscription sub =
        doc->Changes().OnRiderOrders([&](const CRiderOrdersChange& c) { published.append(c.nRiderID); });

    CRiderOrderStore::Rebuild(*doc);

    // The address is compared, not the content: a replaced list would leave a window's cell with a
    // dangling pointer. It is an ASSERT because the lines below read through held.
    ASSERT_EQ(List(7), held);
    std::vector<int> ids;
    for (const CObjDetectRiderOrder* o : held->m_arrOrder)
        ids.push_back(o->m_nOrderID);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1})); // newest first, the cut-off order gone
    ASSERT_NE(List(8), nullptr);
    ASSERT_NE(List(9), nullptr);
    EXPECT_EQ(List(9)->m_arrOrder.size(), 2);
    // Order 8 has rider 0, which means no rider, and must not create a list under that key.
    EXPECT_EQ(List(0), nullptr);
    // The order in which riders are announced is not part of the check, so the ids are sorted
    // first. The comparison still fails if a rider is announced twice.
    std::sort(published.begin(), published.end());
    EXPECT_EQ(published, (QVector<int>{7, 8, 9}));

    // A rebuild that changes nothing tells nobody; one changed order tells its rider.
    published.clear();
    // Publishing depends on a comparison with what the list already holds. Order 2 going from
    // state 3 to 5 changes rider 7's list and names rider 7 once; riders 8 and 9 stay silent.
    CRiderOrderStore::Rebuild(*doc);
    EXPECT_TRUE(published.isEmpty());
    doc->m_mapOrder.at(2)->m_nState = 5;
    CRiderOrderStore::Rebuild(*doc);
    EXPECT_EQ(published, QVector<int>{7});
    doc->m_mapOrder.at(2)->m_nState = 3;
    CRiderOrderStore::Rebuild(*doc);
    // Order 2 is back in state 3 here, which the cases below count on, and the list is still the
    // same object after four rebuilds.
    ASSERT_EQ(List(7), held);

    struct Case {
        int rider;
        bool showCompleted;
        std::vector<int> shown;
    };
    // With the switch off, the completed order 3 is hidden for rider 7 and both orders of rider 9
    // are. Two hidden neighbours matter: a loop that removed one and stepped on would skip the
    // second and still show it.
    const Case cases[] = {
        {7, false, {2, 1}},    // the reserved order shows beside the dispatched one
        {7, true, {3, 2, 1}},
        {8, false, {}},        // a lone reserved order does not
        {8, true, {4}},
        {9, false, {}},        // two completed orders next to each other
        {9, true, {6, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.rider, c.showCompleted), c.shown) << c.rider << (c.showCompleted ? " on" : " off");
    // Nothing was taken off the shared lists.
    EXPECT_EQ(List(9)->m_arrOrder.size(), 2);
    EXPECT_EQ(held->m_arrOrder.size(), 3);
}

// Head office 700 (centre 70) with branch 701; 800 is another head office.
class BaechaWindowDb : public DbTest {
public:
    // Runs once for the whole suite. When the base class has no application to offer, nothing is
    // inserted and s_operator stays 0.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Rider 74 works for branch 701 but is in group 51 of company 700, so filtering by group
        // 51 gives 71 and 74 while filtering by company 701 gives 73 and 74. Rider 81 belongs to
        // head office 800 and must not turn up in the lists of 700. Order 9005 starts without a
        // rider.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO rider_groups (group_id, company_id, name) VALUES (51, 700, '오전조'), (52, 701, '오후조');
INSERT INTO baecha_groups (group_id, center_code, name) VALUES (61, 70, '강남'), (62, 70, '강북');
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, pda_phone, car_type, rider_group_id,
                    baecha_group_id, memo, balance, own_delay_minutes, own_delay_count,
                    share_delay_minutes, share_delay_count) VALUES
    (71, 700, 11, '김하나', '01011110001', '01022220001', 0, 51, 62, '야간 가능', 35000, 10, 2, 30, 3),
    (72, 700, 12, '이두리', '01011110002', '01022220002', 4, 0, 0, '', 0, 0, 0, 0, 0),
    (73, 701, 13, '박세나', '01011110003', '01022220003', 5, 52, 0, '', 0, 0, 0, 0, 0),
    (74, 701, 14, '최네리', '01011110004', '01022220004', 1, 51, 0, '메모', 1000, 5, 1, 5, 1),
    (81, 800, 15, '정다섯', '01011110005', '01022220005', 0, 0, 0, '', 0, 0, 0, 0, 0);
INSERT INTO rider_status (rider_id, connected) VALUES (71, true), (72, false), (73, false), (74, true)
ON CONFLICT (rider_id) DO UPDATE SET connected = excluded.connected;
INSERT INTO tbOrder (order_id, company_id, rider_id, rider_company_id, state, total_fare, dt_register) VALUES
    (9001, 700, 72, 700, 4, 12000, localtimestamp(0)),
    (9002, 700, 74, 701, 3, 8000, localtimestamp(0)),
    (9003, 701, 74, 701, 5, 9000, localtimestamp(0)),
    (9004, 700, 74, 701, 6, 30000, localtimestamp(0)),
    (9005, 700, 0, 0, 0, 7000, localtimestamp(0));
)SQL"));
        // The login needs company 700, which the insert above has just created. Its user id is
        // kept for the suite and given to the application again before each case.
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CPloverApp& app = App();
        // The application object outlives a case, so the identity is set anew each time; one case
        // leaves the company code at 800, and without this the next would start as the wrong
        // company.
        app.m_nCompanyCode = 700;
        app.m_nUserID = s_operator;
        app.m_company = CObjCompany();
        app.m_company.m_nCompanyID = 700;
        app.m_company.m_nParentCode = 700;
        app.m_company.m_nCenterCode = 70;
        app.m_company.m_nGroupCode = 7;
        app.m_nQuickMode = 0;
        doc = std::make_unique<CPloverDoc>(app);
        // The application holds a plain pointer to the document, which TearDown clears before it
        // destroys the document.
        app.m_pDoc = doc.get();
        for (const auto& [id, centre, name] : {std::tuple{700, 70, "한빛본사"}, std::tuple{701, 70, "한빛지사"},
                                              std::tuple{800, 80, "남의본사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nCenterCode = centre;
            c->m_nParentCode = id == 800 ? 800 : 700;
            c->m_strName = QString::fromUtf8(name);
            // All three companies go into the map of all companies, but just the two of head
            // office 700 into the map of our own. The copy must be made before the move below
            // empties c. As the maps hold separate objects, a change to one is not seen in the
            // other.
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            if (id != 800)
                doc->m_mapOurCompany[id] = std::move(c);
        }
        // The day's orders as the document holds them.
        PutOrder(9001, 700, 72, 4, 12000);
        // Order 9005 is left out of the document, although the database has it, so that the case
        // which dispatches it sees it arrive through ReloadOrder.
        PutOrder(9002, 700, 74, 3, 8000);
        PutOrder(9003, 701, 74, 5, 9000);
        PutOrder(9004, 700, 74, 6, 30000);
    }
    // Order matters: the windows and the frame work on the document and go first, then the
    // application's pointer is cleared, and then the document is destroyed. The profile override
    // is lifted while its temporary directory still exists.
    void TearDown() override
    {
        windows.clear();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    void PutOrder(int id, int company, int rider, int state, int fare)
    {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nRef62 = 70;
        o->m_nRiderID = rider;
        o->m_nState = short(state);
        o->m_nTotalFare = fare;
        o->m_nBasicFare = fare;
        // Times lie a few seconds in the past and rise with the id: 9002 was dispatched eight
        // seconds ago, 9004 six. The newest order is thus the one with the highest id.
        o->m_dtBaecha = QDateTime::currentDateTime().addSecs(id - 9010);
        doc->m_mapOrder[id] = std::move(o);
    }
    // Opens a status window without the frame's pool. The switch for completed orders is set
    // before the window initialises, so its first board already follows it. On return the board is
    // filled, and cases read its cells without searching. The fixture owns the window; the pointer
    // is valid until TearDown.
    CDlgBaecha* Open(bool showCompleted = false)
    {
        windows.push_back(std::make_unique<CDlgBaecha>(*doc));
        CDlgBaecha* w = windows.back().get();
        w->m_bShowCompleted = showCompleted ? 1 : 0;
        w->DoDataExchange(false);
        w->OnInitDialog();
        return w;
    }
    static std::vector<int> CellRiders(const CDlgBaecha& w)
    {
        std::vector<int> ids;
        for (int i = 0; i < w.View()->GetCellCount(); ++i)
            ids.push_back(w.View()->Cell(i)->RiderID());
        return ids;
    }
    // Tells two situations apart: -1 means the rider has no cell on the board, 0 that the cell is
    // there but shows no order.
    static int Shown(const CDlgBaecha& w, int rider)
    {
        const int cell = w.CellOf(rider);
        return cell < 0 ? -1 : w.View()->Cell(cell)->List()->Count();
    }
    // Called just by the cases that need the frame. Once it has the document, it passes changes of
    // the rider lists on to the windows in its slots.
    void MakeFrame()
    {
        frame = std::make_unique<CMainFrame>(App());
        frame->SetDocument(doc.get());
    }

    static int s_operator;
    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::unique_ptr<CDlgBaecha>> windows;
};
int BaechaWindowDb::s_operator = 0;

TEST_F(BaechaWindowDb, TheServerListsTheHeadOfficeRidersInTheRequestedOrder)
{
    struct Case {
        int sort;
        std::vector<int> riders;
    };
    // 74 holds two orders (the completed one is not held) and 50000 won of
    // the day's orders, 72 one order of 12000.
    const Case cases[] = {{0, {71, 72, 73, 74}}, {1, {74, 72, 71, 73}}, {2, {74, 72, 71, 73}}};
    // The ids are compared as a sequence, so this checks the sort order and also that rider 81 of
    // the other head office is absent. Riders 71 and 73 hold nothing and have no orders today, so
    // they tie at the end of sorts 1 and 2.
    for (const Case& c : cases) {
        const auto riders = CRiderService(App()).BaechaRiders(c.sort);
        ASSERT_TRUE(riders) << c.sort;
        std::vector<int> ids;
        for (const auto& r : *riders)
            ids.push_back(r->m_nRiderID);
        EXPECT_EQ(ids, c.riders) << "sort " << c.sort;
    }
    const auto riders = CRiderService(App()).BaechaRiders(0);
    ASSERT_EQ(riders->size(), 4u);
    // Sort 0 lists by id here, so position 3 is rider 74 and position 1 rider 72.
    const CObjRider& r74 = *riders->at(3);
    EXPECT_EQ(r74.m_nCompanyID, 701);
    EXPECT_EQ(r74.m_nRiderNo, 14);
    EXPECT_EQ(r74.m_strName, QStringLiteral("최네리"));
    EXPECT_EQ(r74.m_strPdaPhone, QStringLiteral("01022220004"));
    EXPECT_EQ(r74.m_bConnected, 1);
    // Orders 9002 and 9003, in states 3 and 5, count as held; 9004 is in state 6, completed, and
    // does not.
    EXPECT_EQ(r74.m_nCount1, 2);
    EXPECT_EQ(r74.m_nCarType, 1);
    EXPECT_EQ(r74.m_nCol14, 51);
    EXPECT_EQ(riders->at(1)->m_bConnected, 0);
    EXPECT_EQ(riders->at(1)->m_nCount1, 1);

    const auto groups = CRiderService(App()).RiderGroups();
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(1).strName, QStringLiteral("오후조"));
    // Another head office's company is refused.
    App().m_nCompanyCode = 800;
    // The login still belongs to company 700 while the application now claims 800. The refusal
    // shows in two ways, a result that tests false and a message to the operator.
    EXPECT_FALSE(CRiderService(App()).BaechaRiders(0));
    EXPECT_FALSE(sink.boxes.isEmpty());
}

// Works the window as the operator does, setting the controls and then searching. The later parts
// build on what the earlier ones leave behind: the last filter leaves one cell, and the line count
// set on it gives the wheel test something to scroll.
TEST_F(BaechaWindowDb, TheFiltersChooseTheCellsOfASearch)
{
    CDlgBaecha* w = Open();
    ASSERT_EQ(w->GroupBox()->count(), 3); // 전체, 오전조, 오후조
    EXPECT_EQ(w->GroupBox()->itemText(0), QStringLiteral("전체"));
    ASSERT_EQ(w->CompanyBox()->count(), 3);
    EXPECT_EQ(w->CompanyBox()->itemData(1).toInt(), 700); // the logged-in company first
    EXPECT_EQ(CellRiders(*w), (std::vector<int>{71, 72, 73, 74}));

    struct Case {
        const char* name;
        int attendance, carIndex, groupIndex, companyIndex;
        std::vector<int> riders;
    };
    // The numbers are positions in the controls, not codes. Index 0 is no restriction; vehicle
    // index 5 is code 4, the subway, and so finds rider 72; company index 2 is branch 701, which
    // comes after the logged-in 700.
    const Case cases[] = {
        {"출근", 1, 0, 0, 0, {71, 72, 74}},
        {"미출근", 2, 0, 0, 0, {73}},
        {"지하철", 0, 5, 0, 0, {72}},
        {"트럭", 0, 6, 0, 0, {73}},
        {"오전조", 0, 0, 1, 0, {71, 74}},
        {"한빛지사", 0, 0, 0, 2, {73, 74}},
        {"출근 오전조 한빛지사", 1, 0, 1, 2, {74}},
    };
    for (const Case& c : cases) {
        // All four controls are set in each round, so no choice of the previous case remains in
        // force.
        w->AttendanceButtons()->button(c.attendance)->setChecked(true);
        w->CarTypeBox()->setCurrentIndex(c.carIndex);
        w->GroupBox()->setCurrentIndex(c.groupIndex);
        w->CompanyBox()->setCurrentIndex(c.companyIndex);
        // Changing a control does not alter the board by itself; the search applies the choices.
        w->OnBnClickedSearch();
        EXPECT_EQ(CellRiders(*w), c.riders) << c.name;
    }

    // Line count 0: cells of 50 pixels.
    w->LinesBox()->setValue(0);
    ASSERT_GT(w->View()->GetCellCount(), 0);
    EXPECT_EQ(w->View()->Cell(0)->height(), 50);
    w->LinesBox()->setValue(2);
    // Two order lines add 44 pixels to the bare cell of 50.
    EXPECT_EQ(w->View()->Cell(0)->height(), 94);
    w->LinesBox()->stepDown(); // wraps at the ends
    w->LinesBox()->setValue(0);
    w->LinesBox()->stepDown();
    // Stepping down from 0 lands on the maximum of 100. The box keeps that value, and the wheel
    // test below relies on it.
    EXPECT_EQ(w->LinesBox()->value(), 100);

    // The wheel over the board scrolls the board, wherever it arrives.
    w->resize(838, 627);
    QScrollBar* bar = w->View()->verticalScrollBar();
    // Only rider 74's cell is left, but with 100 lines it is taller than the board in a window 627
    // high. Without a scroll range the wheel checks would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    const QPointF over = w->View()->mapToGlobal(QPointF(50, 50));
    // The event carries one notch down, an angle of -120, and is sent to the window itself and not
    // to the board. The window has to find out from the position that the pointer is over the
    // board.
    QWheelEvent down(w->mapFromGlobal(over), over, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &down);
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    const QPointF above = w->mapToGlobal(QPointF(50, 20)); // over the filters
    // The same notch at a point 20 pixels below the window's top must leave the board where the
    // first one put it.
    QWheelEvent elsewhere(w->mapFromGlobal(above), above, QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &elsewhere);
    EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(BaechaWindowDb, TwoWindowsReadTheSameListAndNeitherTakesCompletedOrdersOffIt)
{
    MakeFrame();
    CDlgBaecha* off = Open(false);
    CDlgBaecha* on = Open(true);
    // These windows were not made by the pool, so they are put into the frame's slots by hand; the
    // frame hands list changes to the windows it finds there.
    frame->m_arrBaechaDlg[0] = off;
    frame->m_arrBaechaDlg[1] = on;
    CObjRiderOrder* list = doc->m_mapRiderOrder.at(74).get();
    ASSERT_EQ(list->m_arrOrder.size(), 3);
    EXPECT_EQ(Shown(*off, 74), 2);
    EXPECT_EQ(Shown(*on, 74), 3);

    // The rider completes another order: the store changes the list and the
    // frame hands it to both windows, the one that hides completed orders first.
    doc->m_mapOrder.at(9003)->m_nState = 6;
    // Changing the state in the order map is not enough; this call carries it into the rider's
    // list and on to the windows. The list keeps its address and its three entries, and the hiding
    // window goes from two shown orders to one.
    doc->UpdateRiderOrderList(*doc->m_mapOrder.at(9003));
    EXPECT_EQ(doc->m_mapRiderOrder.at(74).get(), list);
    ASSERT_EQ(list->m_arrOrder.size(), 3);
    EXPECT_EQ(Shown(*off, 74), 1);
    EXPECT_EQ(Shown(*on, 74), 3);
    const auto cellOff = off->View()->Cell(off->CellOf(74))->List();
    EXPECT_EQ(cellOff->OrderAt(0)->m_nOrderID, 9002);

    // The rider's current orders still list the completed entries.
    auto pane = std::make_unique<CObjRider>(Rider(74, 701, 1, 51, true, 2));
    pane->m_nRiderNo = 14;
    pane->m_strName = QStringLiteral("최네리");
    pane->m_strPhone = QStringLiteral("01011110004");
    // The rider's name, number and phone come from this map, so the entry must be there before the
    // dialog initialises. The orders come from the shared list that the two windows read.
    doc->m_mapPaneRider[74] = std::move(pane);
    CDlgRiderBaecha dlg(*doc);
    dlg.m_nRiderID = 74;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_strCompany, QStringLiteral("한빛지사"));
    EXPECT_EQ(dlg.m_nRiderNo, 14);
    EXPECT_EQ(dlg.m_strName, QStringLiteral("최네리"));
    EXPECT_EQ(dlg.m_strMobile, FormatPhone(QStringLiteral("01011110004")));
    const CReportModel* model = dlg.Grid()->GetModel();
    EXPECT_EQ(model->GetRecordCount(), 3);
    ASSERT_EQ(model->GetFooterRecordCount(), 1);
    EXPECT_TRUE(model->IsFooterRecordsVisible());
    // Column 2 of the totals row counts the rows and column 6 adds their fares: 8000 + 9000 +
    // 30000 = 47000.
    EXPECT_EQ(model->GetFooterRecord(0)->GetItem(2)->GetCaption(nullptr), QStringLiteral("3건"));
    // the total of its three rows, the completed ones among them
    EXPECT_EQ(model->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), QStringLiteral("47,000"));

    // A rider without orders: only the totals row, 0건 and "-".
    CDlgRiderBaecha empty(*doc);
    // Rider 71 has neither orders nor an entry in the pane's rider map, and the dialog must still
    // open.
    empty.m_nRiderID = 71;
    empty.OnInitDialog();
    EXPECT_EQ(empty.Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(empty.Grid()->GetModel()->GetFooterRecord(0)->GetItem(2)->GetCaption(nullptr), QStringLiteral("0건"));
    EXPECT_EQ(empty.Grid()->GetModel()->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), QStringLiteral("-"));

    // Switching 완료건 보기 on in the first window rebuilds the shared lists in
    // place; the other window's cell keeps a valid list.
    off->ShowCompletedBox()->click();
    EXPECT_EQ(off->m_bShowCompleted, 1);
    EXPECT_EQ(doc->m_mapRiderOrder.at(74).get(), list);
    EXPECT_EQ(Shown(*off, 74), 3);
    EXPECT_EQ(Shown(*on, 74), 3);
}

// Follows an order from a change in the database to the boards. The document does not know the
// order at first, so the reload has to add it, put it on rider 71's list and have the frame inform
// all three windows.
TEST_F(BaechaWindowDb, ADispatchBySecondClientReachesTheRiderCellInEveryWindow)
{
    MakeFrame();
    for (int i = 0; i < 3; ++i)
        frame->m_arrBaechaDlg[size_t(i)] = Open(i == 2);
    // Zero and not -1: the rider already has a cell in each window, so what arrives later is an
    // order in an existing cell.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Shown(*windows[size_t(i)], 71), 0);
    // Another PC dispatches order 9005 to rider 71; this client re-reads it
    // as the send log tells.
    Sql(QStringLiteral("UPDATE tbOrder SET rider_id = 71, rider_company_id = 700, state = 3, "
                       "dt_baecha = localtimestamp(0) WHERE order_id = 9005"));
    doc->ReloadOrder(9005);
    ASSERT_NE(doc->FindOrder(9005), nullptr);
    EXPECT_EQ(doc->FindOrder(9005)->m_nRiderID, 71);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Shown(*windows[size_t(i)], 71), 1) << i;
        EXPECT_EQ(windows[size_t(i)]->View()->Cell(windows[size_t(i)]->CellOf(71))->List()->OrderAt(0)->m_nOrderID,
                  9005);
    }
}

TEST_F(BaechaWindowDb, TheEleventhWindowIsRefusedAndAClosedOneComesBackAsItWas)
{
    MakeFrame();
    // The pool creates windows through the factory given here and ties it to the command the case
    // executes.
    CBaechaPool::Register(*frame, BaechaWindowFactory(*doc));
    QAction* command = frame->Commands()->Find(CBaechaPool::kCmdBaecha);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    // Each run of the command fills one more slot, up to the pool's size, and none of them may
    // raise a message.
    for (int i = 0; i < CMainFrame::kBaechaPoolSize; ++i)
        ASSERT_TRUE(frame->Commands()->Execute(CBaechaPool::kCmdBaecha));
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(sink.boxes.isEmpty());
    for (const auto& slot : frame->m_arrBaechaDlg) {
        ASSERT_FALSE(slot.isNull());
        EXPECT_TRUE(slot->isVisible());
        // The flag is read by its property name because the slot's type is not the concrete
        // window; after the cast below it is read as a member.
        EXPECT_TRUE(slot->property("m_bInUse").toBool());
    }
    frame->Commands()->Execute(CBaechaPool::kCmdBaecha);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("배차창은 10개이상 생성할수 없습니다!")});

    // Closing the fourth window hides it; the command opens it again with
    // the same board, without a new search.
    auto* fourth = qobject_cast<CDlgBaecha*>(frame->m_arrBaechaDlg[3].data());
    ASSERT_NE(fourth, nullptr);
    fourth->CarTypeBox()->setCurrentIndex(2); // chosen, not searched
    const std::vector<int> before = CellRiders(*fourth);
    // Vehicle index 2 is code 1, which rider 74 alone drives, so a search on reopening would
    // shrink the board to one cell. The saved ids reveal that, and the saved cell pointer reveals
    // a board rebuilt with the same riders.
    CRCellWnd* cell = fourth->View()->Cell(0);
    fourth->close();
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_FALSE(fourth->m_bInUse);
    // The command was checked with all ten windows open and loses its mark as soon as one of them
    // closes.
    EXPECT_FALSE(command->isChecked());
    // A closed window still follows the riders' lists.
    EXPECT_EQ(Shown(*fourth, 74), 2);

    sink.clear();
    frame->Commands()->Execute(CBaechaPool::kCmdBaecha);
    EXPECT_TRUE(sink.boxes.isEmpty());
    // The closed window keeps its slot and is shown again as the same object, so reopening needs
    // no free slot and no refusal is raised.
    EXPECT_EQ(frame->m_arrBaechaDlg[3].data(), fourth);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_TRUE(fourth->m_bInUse);
    EXPECT_EQ(CellRiders(*fourth), before);
    EXPECT_EQ(fourth->View()->Cell(0), cell);

    // Escape closes like the close box; Enter does not.
    QTest::keyClick(fourth, Qt::Key_Return);
    EXPECT_TRUE(fourth->isVisible());
    QTest::keyClick(fourth, Qt::Key_Escape);
    EXPECT_FALSE(fourth->isVisible());
    EXPECT_FALSE(fourth->m_bInUse);
}

// Goes through the frame as a real call does: the caller's number finds the rider, a free slot
// gets a window, and the window fills itself from the database and from the document's active
// rider. The callback given to the factory empties the slot again on closing.
TEST_F(BaechaWindowDb, ARiderCallOpensThePhoneInWindowWithTheRidersRecordAndOrders)
{
    MakeFrame();
    frame->m_fnCreateRiderCall = RiderCallFactory(
        *doc, [this](int slot, const QWidget* w) {
            // The slot is cleared only while it still holds the window that is closing, so a late
            // notice cannot remove another window that has since taken the slot.
            if (frame->m_arrRiderCall[size_t(slot)] == w)
                frame->m_arrRiderCall[size_t(slot)] = nullptr;
        });
    // Rider 74's short orders: two in progress and one completed.
    auto active = std::make_unique<CObjRider>();
    active->m_nRiderID = 74;
    // The rider's list stores bare pointers, and this vector owns the orders. It ends with the
    // case, before the document does, which is why the list is cleared at the end.
    std::vector<std::unique_ptr<CObjSmplOrder>> shorts;
    // Besides the completed 9004, order 9009 in state 2 is also left out of the grid. What remains
    // is 8000 + 9000 = 17000; with 9009 it would be 22000.
    for (const auto& [id, state, fare] : {std::tuple{9002, 3, 8000}, std::tuple{9003, 5, 9000},
                                          std::tuple{9004, 6, 30000}, std::tuple{9009, 2, 5000}}) {
        auto o = std::make_unique<CObjSmplOrder>();
        o->m_nOrderID = id;
        o->m_nRiderID = 74;
        o->m_nState = state;
        o->m_nTotalFare = fare;
        active->m_listOrder.append(o.get());
        shorts.push_back(std::move(o));
    }
    doc->m_mapActiveRider[74] = std::move(active);

    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01011110004"), QStringLiteral("3"), -1);
    auto* dlg = qobject_cast<CDlgRiderCall*>(frame->m_arrRiderCall[0].data());
    ASSERT_NE(dlg, nullptr) << qPrintable(sink.texts().join('\n'));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nRiderID, 74);
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_CALLER)->text(), QStringLiteral("01011110004"));
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_NAME)->text(), QStringLiteral("최네리"));
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_NAME)->font().pixelSize(), 18);
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_COMPANY)->text(), QStringLiteral("한빛지사"));
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_RIDER_NO)->text(), QStringLiteral("14"));
    EXPECT_EQ(dlg->Edit(CDlgRiderCall::IDC_BALANCE)->text(), QStringLiteral("1,000"));
    EXPECT_EQ(dlg->MemoEdit()->toPlainText(), QStringLiteral("메모"));
    // Vehicle code 1 is used directly as the position in the phone-in window's list, which has no
    // 전체 entry.
    EXPECT_EQ(dlg->CarTypeBox()->currentText(), QStringLiteral("다마스"));
    // The two dispatch groups of centre 70 follow a prompt at index 0. Rider 74 has group 0, so
    // the prompt stays selected.
    EXPECT_EQ(dlg->GroupBox()->count(), 3);
    EXPECT_EQ(dlg->GroupBox()->currentIndex(), 0); // group 0: "배차 그룹 선택"
    EXPECT_EQ(dlg->GroupBox()->itemText(1), QStringLiteral("강남"));
    const CReportModel* model = dlg->Grid()->GetModel();
    EXPECT_EQ(model->GetRecordCount(), 2);
    EXPECT_TRUE(model->IsFooterRecordsVisible());
    EXPECT_EQ(model->GetFooterRecord(0)->GetItem(2)->GetCaption(nullptr), QStringLiteral("2건"));
    // the total of the two rows, not of the completed order left out
    EXPECT_EQ(model->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), QStringLiteral("17,000"));

    // The own rider with a dispatch group, then closing frees the slot at once.
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01011110001"), QStringLiteral("3"), -1);
    // The first window still occupies slot 0, so the second call goes to slot 1.
    auto* second = qobject_cast<CDlgRiderCall*>(frame->m_arrRiderCall[1].data());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GroupBox()->currentText(), QStringLiteral("강북"));
    EXPECT_EQ(second->Edit(CDlgRiderCall::IDC_SHARE_MIN)->text(), QStringLiteral("30"));
    // This field shows own_delay_count, which is 2 for rider 71, while share_delay_count is 3; the
    // differing values would expose a mix-up.
    EXPECT_EQ(second->Edit(CDlgRiderCall::IDC_BAECHA_COUNT)->text(), QStringLiteral("2"));
    QTest::keyClick(dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    dlg->close();
    // The slot is empty as soon as close returns, without waiting for the event loop, so the next
    // call can take it at once.
    EXPECT_TRUE(frame->m_arrRiderCall[0].isNull());
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01011110001"), QStringLiteral("3"), -1);
    EXPECT_FALSE(frame->m_arrRiderCall[0].isNull());
    // The old pointer is used here for its address alone and is not read through after the close.
    EXPECT_NE(frame->m_arrRiderCall[0].data(), dlg);
    // Empties the list before the orders it points to are destroyed with this case's locals.
    doc->m_mapActiveRider[74]->m_listOrder.clear();
}

// Whether details are shown depends on the centre of the rider's company. With 701 moved to centre
// 71 while the application stays in 70, name, number, phones and balance still appear and the rest
// is withheld.
TEST_F(BaechaWindowDb, ARiderOfAnotherCentreShowsNoMemoLimitsOrOrders)
{
    // Just the entry in the map of all companies changes; the copy among our own companies keeps
    // centre 70.
    doc->m_mapAllCompany.at(701)->m_nCenterCode = 71; // the branch answers another call centre
    auto active = std::make_unique<CObjRider>();
    active->m_nRiderID = 74;
    CObjSmplOrder held;
    held.m_nOrderID = 9002;
    held.m_nRiderID = 74;
    held.m_nState = 3;
    held.m_nTotalFare = 8000;
    // An order in state 3 is a row in the grid for a rider of the own centre, as the previous case
    // shows, so the empty grid below is due to the centre. The list points at a local object and
    // is cleared before that object goes.
    active->m_listOrder.append(&held);
    doc->m_mapActiveRider[74] = std::move(active);

    CDlgRiderCall dlg(*doc);
    dlg.m_nSlot = 0;
    // The rider id has to be set before OnInitDialog, which loads the record by it.
    dlg.m_nRiderID = 74;
    dlg.m_strCallerNo = QStringLiteral("01011110004");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Edit(CDlgRiderCall::IDC_NAME)->text(), QStringLiteral("최네리"));
    EXPECT_EQ(dlg.Edit(CDlgRiderCall::IDC_RIDER_NO)->text(), QStringLiteral("14"));
    EXPECT_EQ(dlg.Edit(CDlgRiderCall::IDC_PDA)->text(), QStringLiteral("01022220004"));
    EXPECT_EQ(dlg.Edit(CDlgRiderCall::IDC_BALANCE)->text(), QStringLiteral("1,000"));
    EXPECT_EQ(dlg.MemoEdit()->toPlainText(), QString());
    // The database has 5 and 1 for these limits, so the zeros are put in place of real values and
    // are not what was loaded.
    for (int id : {CDlgRiderCall::IDC_SHARE_MIN, CDlgRiderCall::IDC_SHARE_COUNT, CDlgRiderCall::IDC_BAECHA_MIN,
                   CDlgRiderCall::IDC_BAECHA_COUNT})
        EXPECT_EQ(dlg.Edit(id)->text(), QStringLiteral("0")) << id;
    EXPECT_EQ(dlg.CarTypeBox()->count(), 0);
    ASSERT_EQ(dlg.GroupBox()->count(), 1);
    EXPECT_EQ(dlg.GroupBox()->currentText(), QStringLiteral("배차 그룹 선택"));
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);
    doc->m_mapActiveRider[74]->m_listOrder.clear();

    // A company the document does not know: "-", the rest as loaded.
    doc->m_mapAllCompany.erase(701);
    // With the company gone from the map there is no name and no centre to look up; the window
    // must still open and show the rider's own data.
    CDlgRiderCall unknown(*doc);
    unknown.m_nRiderID = 74;
    unknown.OnInitDialog();
    EXPECT_EQ(unknown.Edit(CDlgRiderCall::IDC_COMPANY)->text(), QStringLiteral("-"));
    EXPECT_EQ(unknown.Edit(CDlgRiderCall::IDC_NAME)->text(), QStringLiteral("최네리"));
}

} // namespace
