// The rider control map on a recording map: which riders are listed, the
// marker calls of a first load, a reload and a redraw, the countdown, the
// rider's orders, the waiting orders and the texts put into scripts.
#include "RiderMapFixture.h"

#include "controls/CRecordDetect.h"
#include "core/CObjOrder.h"
#include "core/CObjSmplOrder.h"
#include "dispatch/CRecordRiderFind.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "web/CMapScript.h"
#include "web/WebCommands.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <cstdio>

namespace {

using namespace ridermap;
using Filter = CDlgRiderDetect::Filter;

// Checks the rider control window by the scripts it sends to a recording map and by the rows in
// its grids. A test puts riders or orders into the document, opens the window and calls a handler
// such as LoadRiders or OnTimer itself, so no browser or real clock is involved. LonLat and Ids
// turn coordinates and recorded calls into comparable text. The recorded scripts pile up until
// they are cleared, so a test clears them before a step whose own calls it wants to see. The last
// test builds the main frame and drives the window through its command instead.
QString LonLat(int x, int y)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%f,%f", p.x(), p.y());
    return QString::fromLatin1(buf);
}

// The rider ids of the calls of one function, in order, and for
// moveMarker2 the show flag after the id ("7:1").
QStringList Ids(const QStringList& scripts, const QString& fn)
{
    QStringList out;
    // The greedy middle part leaves the last single digit for the flag: moveMarker2(7, 127.0,
    // 37.5, 0, 0, 1); gives 7 and 1.
    const QRegularExpression re(QStringLiteral("^%1\\((\\d+),.*, (\\d)\\);$").arg(fn));
    for (const QString& s : scripts) {
        // The bracket keeps addMarker from also matching addMarker4.
        if (!s.startsWith(fn + '('))
            continue;
        if (fn == QLatin1String("moveMarker2")) {
            const auto m = re.match(s);
            // A call in an unexpected form is kept whole, so it fails the comparison instead of
            // vanishing.
            out << (m.hasMatch() ? m.captured(1) + ':' + m.captured(2) : s);
        } else {
            out << s.mid(fn.size() + 1).section(',', 0, 0);
        }
    }
    return out;
}

// Fills the filter in its member order. Company 0 means none chosen; scope 0 is all, 1 the group
// and 2 the branches. The vehicle is one above the rider's car type, so 2 picks car type 1, and 0
// leaves vehicles unfiltered.
Filter F(int company, int scope, int vehicle = 0, const char* search = "")
{
    return Filter{company, scope, vehicle, QString::fromUtf8(search)};
}

QStringList GridRiders(CDlgRiderDetect& dlg)
{
    QStringList ids;
    CReportModel* m = dlg.RiderGrid()->GetModel();
    for (int i = 0; i < m->GetRecordCount(); ++i)
        ids << QString::number(static_cast<CRecordDetectRiderInfo*>(m->GetRecord(i))->m_nRiderID);
    // Sorted as text, so a test need not know the row order; ids with the same number of digits
    // also come out in numeric order.
    ids.sort();
    return ids;
}

TEST_F(RiderMapTest, FilterByScopeVehicleSearchAndPosition)
{
    CObjCompany head; // the logged-in head office
    head.m_nParentCode = kOwn;
    head.m_nCenterCode = 10;
    CObjCompany branch = head; // a branch of it
    branch.m_nCenterCode = 11;
    CObjCompany shared = head; // a head office in sharing group 5
    shared.m_nShareGroupID = 5;
    CObjCompany linked = head;
    linked.m_nLinkCode = 77;
    // The code 77 of the company linked is matched here, so only the case that uses linked can
    // reach kOther by it.
    doc->m_mapAllCompany[kOther]->m_nLinkCode = 77;
    Company(3000, "나래", 3000, 30);
    doc->m_mapAllCompany[3000]->m_nShareGroupID = 5;

    struct Case {
        const char* what;
        const CObjCompany& own;
        int code;
        Filter f;
        int company, centre, car, x, y;
        bool connected;
        const char* name;
        bool pass;
    };
    // Each row changes what its text names. The third shows that a centre is enough: kOther has
    // its own head office, but a rider with centre 10 still passes. Group scope turns on who asks:
    // a head office leaves out its whole group, a branch only its own centre, and an office in a
    // sharing group sees that group. Company 9999 is in no map and fails even in the scope of all.
    // A position needs both parts, so 5,0 with the terminal off fails.
    const Case cases[] = {
        {"branch scope: own head office's rider", head, kOwn, F(0, 2), kBranch, 11, 0, 1, 1, false, "김", true},
        {"branch scope: another head office", head, kOwn, F(0, 2), kOther, 20, 0, 1, 1, false, "김", false},
        {"branch scope: another head office in our centre", head, kOwn, F(0, 2), kOther, 10, 0, 1, 1, false, "김", true},
        {"branch scope: linked company", linked, kOwn, F(0, 2), kOther, 20, 0, 1, 1, false, "김", true},
        {"group scope at the head office: own group left out", head, kOwn, F(0, 1), kBranch, 11, 0, 1, 1, false, "김",
         false},
        {"group scope at the head office: other offices' riders", head, kOwn, F(0, 1), kOther, 20, 0, 1, 1, false, "김",
         true},
        {"group scope at a branch: its own centre left out", branch, kBranch, F(0, 1), kBranch, 11, 0, 1, 1, false, "김",
         false},
        {"group scope at a branch: the head office's rider", branch, kBranch, F(0, 1), kOwn, 10, 0, 1, 1, false, "김",
         true},
        {"group scope in a sharing group: same group", shared, kOwn, F(0, 1), 3000, 30, 0, 1, 1, false, "김", true},
        {"group scope in a sharing group: outside it", shared, kOwn, F(0, 1), kBranch, 11, 0, 1, 1, false, "김", false},
        {"all scope", head, kOwn, F(0, 0), kOther, 20, 0, 1, 1, false, "김", true},
        {"company not known", head, kOwn, F(0, 0), 9999, 20, 0, 1, 1, false, "김", false},
        {"another company chosen", head, kOwn, F(kBranch, 0), kOwn, 10, 0, 1, 1, false, "김", false},
        {"that company chosen", head, kOwn, F(kBranch, 0), kBranch, 11, 0, 1, 1, false, "김", true},
        {"vehicle 다마 chosen, a 다마", head, kOwn, F(0, 0, 2), kOwn, 10, 1, 1, 1, false, "김", true},
        {"vehicle 다마 chosen, an 오토", head, kOwn, F(0, 0, 2), kOwn, 10, 0, 1, 1, false, "김", false},
        {"search by number and name", head, kOwn, F(0, 0, 0, "7-김"), kOwn, 10, 0, 1, 1, false, "김", true},
        {"search text not in the name", head, kOwn, F(0, 0, 0, "박"), kOwn, 10, 0, 1, 1, false, "김", false},
        {"search text, rider without a name", head, kOwn, F(0, 0, 0, "박"), kOwn, 10, 0, 1, 1, false, "", true},
        {"no position, terminal off", head, kOwn, F(0, 0), kOwn, 10, 0, 0, 0, false, "김", false},
        {"no position, terminal connected", head, kOwn, F(0, 0), kOwn, 10, 0, 0, 0, true, "김", true},
        {"x only, terminal off", head, kOwn, F(0, 0), kOwn, 10, 0, 5, 0, false, "김", false},
    };
    for (const Case& c : cases) {
        // Built by hand rather than with Rider(), which would take the centre from the company and
        // so rule out mixed cases such as kOther with centre 10.
        CObjRider r;
        r.m_nRiderNo = 7;
        r.m_strName = QString::fromUtf8(c.name);
        r.m_nCompanyID = c.company;
        r.m_nCenterCode = c.centre;
        r.m_nCarType = c.car;
        r.m_nPosX = c.x;
        r.m_nPosY = c.y;
        r.m_bConnected = c.connected;
        EXPECT_EQ(CDlgRiderDetect::PassesFilter(r, c.f, c.own, c.code, doc->m_mapAllCompany), c.pass) << c.what;
    }
}

TEST_F(RiderMapTest, FirstLoadAddsAMarkerPerRiderWithAPosition)
{
    Rider(11, kOwn, 1, "김", 300000, 550000);
    Rider(12, kBranch, 2, "이", 301000, 551000);
    Rider(13, kOwn, 3, "박", 0, 0, true); // listed without a marker
    Rider(14, kOwn, 4, "최", 0, 0);       // neither position nor terminal
    Open();

    dlg->LoadRiders(false);
    EXPECT_EQ(loads, 1);
    QStringList added = Ids(scripts, "addMarker4");
    added.sort();
    EXPECT_EQ(added, (QStringList{"11", "12"}));
    EXPECT_TRUE(Take("moveMarker2").isEmpty());
    EXPECT_EQ(GridRiders(*dlg), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(dlg->RiderCountLabel()->text(), QStringLiteral("3 명"));
    EXPECT_TRUE(dlg->FindRiderRow(11)->m_bHasPosition);
    EXPECT_FALSE(dlg->FindRiderRow(13)->m_bHasPosition);
    // the row shows the window's own copy, not the document's rider
    EXPECT_NE(dlg->FindRiderRow(11)->m_pRider, doc->m_mapActiveRider[11].get());
    // the company name goes with the marker
    EXPECT_TRUE(Take("addMarker4(12,").value(0).contains(QStringLiteral(",'한빛지점',0,0)"))) << qPrintable(scripts.join('\n'));
}

TEST_F(RiderMapTest, ReloadMovesKnownRidersHidesLeaversAndAddsNewcomers)
{
    Rider(11, kOwn, 1, "김", 300000, 550000);
    Rider(12, kOwn, 2, "이", 301000, 551000);
    Rider(13, kOwn, 3, "박", 0, 0, true);
    Open();
    dlg->LoadRiders(false);
    scripts.clear();

    doc->m_mapActiveRider[11]->m_nPosX = 302000;  // moved
    doc->m_mapActiveRider[12]->m_bConnected = 0;  // still there, not moved
    doc->m_mapActiveRider.erase(13);              // left tracking
    Rider(15, kOther, 5, "정", 305000, 555000);   // new
    dlg->LoadRiders(false);

    EXPECT_EQ(Ids(scripts, "addMarker4"), QStringList{"15"});
    // Leaving is sent as a move with show flag 0, so rider 13 appears as 13:0, even though it was
    // listed without a marker.
    QStringList moved = Ids(scripts, "moveMarker2");
    moved.sort();
    // rider 12 is where it was: its marker needs no call
    EXPECT_EQ(moved, (QStringList{"11:1", "13:0"}));
    EXPECT_TRUE(Take(QStringLiteral("moveMarker2(11, %1,").arg(LonLat(302000, 550000).replace(',', ", ")))
                    .size() == 1)
        << qPrintable(scripts.join('\n'));
    EXPECT_EQ(GridRiders(*dlg), (QStringList{"11", "12", "15"}));
    EXPECT_EQ(dlg->m_arrRider.size(), 3u);
    // every entry has its one row, on the same rider object
    for (const auto& r : dlg->m_arrRider)
        EXPECT_EQ(dlg->FindRiderRow(r->m_nRiderID)->m_pRider, r.get());
    EXPECT_EQ(dlg->FindRiderRow(11)->m_pRider->m_nPosX, 302000);

    // a rider without a position whose terminal goes off leaves at the next reload
    Rider(16, kOwn, 6, "강", 0, 0, true);
    dlg->LoadRiders(false);
    EXPECT_EQ(GridRiders(*dlg), (QStringList{"11", "12", "15", "16"}));
    EXPECT_FALSE(dlg->FindRiderRow(16)->m_bHasPosition);
    // With neither a position nor a terminal the rider fails the filter, though it is still among
    // the document's active riders.
    doc->m_mapActiveRider[16]->m_bConnected = 0;
    dlg->LoadRiders(false);
    EXPECT_EQ(GridRiders(*dlg), (QStringList{"11", "12", "15"}));
}

TEST_F(RiderMapTest, RedrawRebuildsWithoutHidingAndOutsideProvidersClearTheirPageFirst)
{
    Rider(11, kOwn, 1, "김", 300000, 550000);
    Rider(12, kOwn, 2, "이", 301000, 551000);
    Open();
    dlg->LoadRiders(false);
    scripts.clear();

    doc->m_mapActiveRider.erase(12);
    // The new page has no markers, so rider 12 needs no hiding call and rider 11 is added afresh
    // instead of moved.
    dlg->OnMapLoaded(); // a fresh page: full redraw
    EXPECT_EQ(Ids(scripts, "addMarker4"), QStringList{"11"});
    EXPECT_TRUE(Take("moveMarker2").isEmpty()) << qPrintable(scripts.join('\n'));
    EXPECT_EQ(GridRiders(*dlg), QStringList{"11"});
    EXPECT_EQ(dlg->m_arrRider.size(), 1u);

    // "네이버" opens its page once; its reloads clear the page and redraw
    dlg->OnMapType(1);
    dlg->OnMapType(1);
    EXPECT_EQ(pages, QList<int>{1});
    // The recording map loads no page, so the test reports the load itself before asking for a
    // reload.
    dlg->OnMapLoaded();
    scripts.clear();
    doc->m_mapActiveRider[11]->m_nPosX = 300500;
    dlg->LoadRiders(false);
    // Clearing has to be the first script, or it would take the new markers off as well.
    EXPECT_EQ(scripts.value(0), QStringLiteral("RemoveAllShape();"));
    EXPECT_EQ(Ids(scripts, "addMarker4"), QStringList{"11"});
    EXPECT_TRUE(Take("moveMarker2").isEmpty());
    dlg->OnMapType(0);
    EXPECT_EQ(pages, (QList<int>{1, 0}));
}

TEST_F(RiderMapTest, HiddenWindowLoadsTheDocumentOnly)
{
    Rider(11, kOwn, 1, "김", 300000, 550000);
    Open();
    dlg->hide();
    dlg->LoadRiders(false);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(scripts.isEmpty());
    EXPECT_TRUE(GridRiders(*dlg).isEmpty());
}

TEST_F(RiderMapTest, CountdownReloadsAfterNineSecondsThenEveryEight)
{
    Open();
    QList<int> loadTicks;
    // The ticks are counted by hand instead of waiting. The first reload comes on tick 9 and the
    // next ones 8 later, on 17 and 25, so 26 ticks cover three rounds; a fourth would need tick
    // 33.
    for (int tick = 1; tick <= 26; ++tick) {
        const int before = loads;
        dlg->OnTimer(CDlgRiderDetect::TimerCountDown);
        if (loads != before)
            loadTicks << tick;
        if (tick == 1) {
            EXPECT_EQ(dlg->CountDownLabel()->text(), QStringLiteral("갱신 :  7초"));
        }
    }
    EXPECT_EQ(loadTicks, (QList<int>{9, 17, 25}));
    EXPECT_TRUE(dlg->Timers().IsActive(CDlgRiderDetect::TimerCountDown));
}

TEST_F(RiderMapTest, TextsInScriptsAreEscaped)
{
    CObjRider& r = Rider(11, kOwn, 3, "", 300000, 550000);
    r.m_strName = QStringLiteral("O'Ne\\il\n김");
    r.m_strPhone = QStringLiteral("010'1");
    r.m_strPdaPhone = QStringLiteral("a\r\nb");
    doc->m_mapAllCompany[kOwn]->m_strName = QStringLiteral("한빛'</script>");
    r.m_nCarType = 2;
    // A stored count without orders in the list: the load passes it on as the last argument and
    // does not recount.
    r.m_nOrderCount = 1;
    Open();
    dlg->LoadRiders(false);
    // A quote gets a backslash, a backslash is doubled, and line breaks are written as \n and \r.
    // The slash of the closing script tag gets a backslash too, so that an HTML parser does not
    // see the tag end there. Numbers go in bare: id, rider number, position, car type and order
    // count.
    EXPECT_EQ(Take("addMarker4").value(0),
              QStringLiteral("addMarker4(11,'O\\'Ne\\\\il\\n김',3, '010\\'1','a\\r\\nb',%1,'한빛\\'<\\/script>',2,1)")
                  .arg(LonLat(300000, 550000)));
}

TEST_F(RiderMapTest, RiderOrdersCountTotalAndAnotherCentresAmount)
{
    CObjRider& r = Rider(11, kOwn, 1, "김", 300000, 550000);
    // The document's map owns the order and the rider's list only points to it; the pointer is
    // taken before the move, which empties o.
    auto add = [&](int id, int state, int fare, int rider) {
        auto o = std::make_unique<CObjSmplOrder>();
        o->m_nOrderID = id;
        o->m_nState = state;
        o->m_nTotalFare = fare;
        o->m_nRiderID = rider;
        r.m_listOrder.append(o.get());
        doc->m_mapSimpleOrder[id] = std::move(o);
    };
    // Orders in states 3 and 5 get a row, so the count is 2. State 6 adds only its fare, giving
    // 10000 + 7000 + 5000 = 22000. State 2 adds nothing, and order 5 is skipped for its rider id
    // 99 even though it is in rider 11's list.
    add(1, 3, 10000, 11);
    add(2, 5, 7000, 11);
    add(3, 6, 5000, 11);  // completed: in the total, without a row
    add(4, 2, 9000, 11);  // waiting: neither
    add(5, 4, 3000, 99);  // another rider's
    auto pane = std::make_unique<CObjRider>(r);
    doc->m_mapPaneRider[11] = std::move(pane);
    Open();

    EXPECT_EQ(dlg->CountRiderOrders(11), 2);
    EXPECT_EQ(doc->m_mapActiveRider[11]->m_nOrderCount, 2);
    EXPECT_EQ(doc->m_mapPaneRider[11]->m_nOrderCount, 2);
    EXPECT_EQ(dlg->CountRiderOrders(77), 0);

    dlg->m_nSelRiderID = 11;
    dlg->FillRiderOrders();
    CReportModel* m = dlg->RiderOrderGrid()->GetModel();
    EXPECT_EQ(m->GetRecordCount(), 2);
    ASSERT_EQ(m->GetFooterRecordCount(), 1);
    auto* total = m->GetFooterRecord(0);
    EXPECT_EQ(total->GetItem(2)->GetCaption(nullptr), QStringLiteral("2건"));
    EXPECT_EQ(total->GetItem(6)->GetCaption(nullptr), QStringLiteral("22,000"));

    // a rider of another centre: the count stays, the amounts do not show
    doc->m_mapActiveRider[11]->m_nCenterCode = 20;
    // The logged-in company has centre 10, so centre 20 hides the amount. The single footer row
    // shows that a refill replaces the old total instead of adding one.
    dlg->FillRiderOrders();
    EXPECT_EQ(m->GetFooterRecordCount(), 1);
    EXPECT_EQ(m->GetFooterRecord(0)->GetItem(2)->GetCaption(nullptr), QStringLiteral("2건"));
    EXPECT_EQ(m->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), QStringLiteral("-"));
    doc->m_mapSimpleOrder.clear();
}

TEST_F(RiderMapTest, ControlMapNoticeRecountsAndUpdatesTheRow)
{
    CObjRider& r = Rider(11, kOwn, 1, "김", 300000, 550000);
    Open();
    dlg->LoadRiders(false);
    scripts.clear();
    auto o = std::make_unique<CObjSmplOrder>();
    o->m_nOrderID = 1;
    o->m_nState = 3;
    o->m_nRiderID = 11;
    r.m_listOrder.append(o.get());
    doc->m_mapSimpleOrder[1] = std::move(o);
    r.m_strDong = QStringLiteral("역삼동");

    // The notice is handled within Publish, as the results are read right after it. It recounts
    // the rider's orders and brings the window's own rider copy, its row and its marker up to
    // date.
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::ControlMap, 11, 3, false});
    EXPECT_EQ(doc->m_mapActiveRider[11]->m_nOrderCount, 1);
    EXPECT_EQ(dlg->FindRiderRow(11)->m_pRider->m_nOrderCount, 1);
    EXPECT_EQ(dlg->FindRiderRow(11)->GetItem(2)->GetCaption(nullptr), QStringLiteral("역삼동"));
    // the marker is sent again with the new count
    ASSERT_EQ(Take("addMarker4").size(), 1);
    EXPECT_TRUE(Take("addMarker4").value(0).endsWith(QStringLiteral(",0,1)")));
    // other steps are not the map's
    scripts.clear();
    doc->Changes().Publish(CRiderTrackChange{CRiderTrackChange::Display, 11, 3, false});
    EXPECT_TRUE(scripts.isEmpty());
    // The list is emptied before the map destroys the orders, so the rider keeps no pointer to a
    // freed one.
    r.m_listOrder.clear();
    doc->m_mapSimpleOrder.clear();
}

TEST_F(RiderMapTest, WaitingOrdersKeepIdsAndARemovedOrderIsNotRead)
{
    auto order = [&](int id, int company, int state, int centre) {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nState = short(state);
        o->m_nRef62 = centre;
        o->m_nStartX = 300000 + id;
        o->m_nStartY = 550000;
        doc->m_mapOrder[id] = std::move(o);
    };
    order(1, kOwn, 2, 10);     // ours, received
    order(2, kBranch, 0, 11);  // our branch's, waiting
    order(3, kOther, 2, kOwn); // held by our centre code
    order(4, kOther, 2, 20);   // another office's
    order(5, kOwn, 3, 10);     // dispatched
    Open();
    EXPECT_FALSE(dlg->Button(CDlgRiderDetect::IDC_DISPATCH)->isEnabled());

    dlg->LoadReceivedOrders();
    // The window keeps ids, not order pointers; the copy is sorted because the list order is not
    // fixed by the test.
    std::vector<int> ids = dlg->m_arrOrder;
    std::sort(ids.begin(), ids.end());
    // Order 4 is out because neither its company nor its m_nRef62 is ours, order 5 because state 3
    // is already dispatched.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Take("addMarker(").size(), 3u);
    EXPECT_TRUE(dlg->Button(CDlgRiderDetect::IDC_DISPATCH)->isEnabled());
    // images come from the configured image host, escaped
    EXPECT_TRUE(Take("addMarker(").value(0).contains(QStringLiteral("/corvan/FlagBlue3.png', GROUP:'customer'")));

    // the double-clicked order centres the circle
    CReportModel* m = dlg->OrderGrid()->GetModel();
    CReportRecord* first = m->GetRecord(0);
    const int firstID = static_cast<CRecordDetectOrder*>(first)->m_nOrderID;
    scripts.clear();
    dlg->OnOrderDblClicked(first);
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_TRUE(scripts[0].startsWith("moveMarker("));
    EXPECT_EQ(scripts[1], CMapScript::AddCircle(300000 + firstID, 550000, 1000));
    scripts.clear();
    dlg->OnRadius(2);
    EXPECT_EQ(scripts, QStringList{CMapScript::AddCircle(300000 + firstID, 550000, 3000)});

    // the send log removed the chosen order: the dispatch asks for an order
    dlg->OnOrderClicked(first);
    dlg->m_nSelRiderID = 11;
    // Erasing destroys the order while its row is still chosen. The window has to look the id up
    // in the document and treat a miss as no order chosen.
    doc->m_mapOrder.erase(firstID);
    sink.clear();
    dlg->DispatchOrder();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("오더를 선택해 주세요"));
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));

    // the next list takes each old flag off once
    scripts.clear();
    dlg->LoadReceivedOrders();
    // Three, although one order is already gone from the document: flags are removed by the ids of
    // the old list.
    EXPECT_EQ(Take("DelShape(").size(), 3u);
    EXPECT_EQ(dlg->SelectedOrder(), nullptr);
    EXPECT_EQ(dlg->m_arrOrder.size(), 2u);
}

TEST_F(RiderMapTest, DispatchNeedsAnOrderThenARider)
{
    Open();
    // Nothing is chosen yet, and the order is asked for first; the rider's turn comes only once an
    // order is there.
    dlg->DispatchOrder();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("오더를 선택해 주세요"));

    auto o = std::make_unique<CObjOrder>();
    o->m_nOrderID = 1;
    o->m_nCompanyID = kOwn;
    o->m_nState = 2;
    doc->m_mapOrder[1] = std::move(o);
    dlg->LoadReceivedOrders();
    dlg->OnOrderClicked(dlg->OrderGrid()->GetModel()->GetRecord(0));
    sink.clear();
    dlg->DispatchOrder();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("기사를 선택해 주세요"));
}

TEST_F(RiderMapTest, ZoomAndRefreshButton)
{
    Open();
    dlg->OnZoom(4);
    // The level sent is one above the position passed in, so 4 gives 5.
    EXPECT_EQ(scripts, QStringList{QStringLiteral("setLevel(5);")});
    EXPECT_TRUE(dlg->m_bRefresh);
    EXPECT_TRUE(dlg->Button(CDlgRiderDetect::IDC_REFRESH)->isChecked());
    dlg->OnBnClickedRefresh();
    EXPECT_FALSE(dlg->m_bRefresh);
    EXPECT_FALSE(dlg->Button(CDlgRiderDetect::IDC_REFRESH)->isChecked());
}

} // namespace

namespace {

using namespace ridermap;

// Command 244 of the frame: made hidden at start-up, shown and hidden by the
// command with "갱신" pressed exactly while shown; the close box hides it.
TEST_F(RiderMapTest, FrameCommandShowsHidesAndCloseClearsTheFlag)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    // The pointer does not own the document; it is cleared again below, before TearDown destroys
    // it.
    App().m_pDoc = doc.get();
    {
        // The inner block destroys the frame while the document pointer is still set.
        CMainFrame frame(App());
        QAction* command = frame.Commands()->Find(244);
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->isEnabled());
        RegisterWebCommands(App(), &frame);
        command = frame.Commands()->Find(244);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->isEnabled());

        frame.CreateRiderDetect();
        auto* window = qobject_cast<CDlgRiderDetect*>(frame.RiderDetectWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isHidden());
        // As a child of the frame, the window is destroyed with it and needs no delete here.
        EXPECT_EQ(window->parentWidget(), &frame);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("기사 관제"));
        frame.CreateRiderDetect(); // once
        EXPECT_EQ(frame.RiderDetectWindow(), window);

        // Starts from hidden; three turns end in shown, so that the close below has something to
        // hide.
        const bool steps[] = {true, false, true};
        for (bool shown : steps) {
            command->trigger();
            EXPECT_EQ(window->isVisible(), shown);
            EXPECT_EQ(frame.m_bRiderDetectShown, shown);
            EXPECT_EQ(window->m_bRefresh, shown);
            EXPECT_EQ(window->Button(CDlgRiderDetect::IDC_REFRESH)->isChecked(), shown);
        }
        // Closing must also clear the frame's flag, or the next command would hide a window that
        // is already hidden.
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(frame.m_bRiderDetectShown);
        EXPECT_EQ(frame.RiderDetectWindow(), window); // lives on
        command->trigger();
        EXPECT_TRUE(window->isVisible());
        // Done while the frame the commands were registered with still exists.
        UnregisterWebOpeners();
    }
    App().m_pDoc = nullptr;
    CProfile::SetFileOverride(QString());
}

} // namespace
