// The rider position window against the real server: the rider and order
// parts, the map drawing on a recording map and on the client's own map page,
// and the address lookup against the address services' double.
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "document/CPloverDoc.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "ridermsg/RiderMsgFixture.h"
#include "support/HttpsServerDouble.h"
#include "support/RecordingMessageSink.h"
#include "web/CDlgRiderPos.h"
#include "web/CMapPageServer.h"
#include "web/CViewHOrderMap.h"
#include "web/MapPageProbe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Every map call as a line.
class RecordingMap : public IRiderPosMap {
public:
    // Kept in call order. Tests compare the whole list where order matters, and clear it to look
    // at a single refresh.
    QStringList calls;
    // There is no widget behind this map, so nothing reports that a page has loaded and Show has
    // to call OnMapLoaded itself.
    QWidget* Widget() override { return nullptr; }
    void AddMarker(const MapMarker& m) override
    {
        calls << QStringLiteral("marker %1 %2 %3 %4").arg(m.strKind).arg(m.x).arg(m.y).arg(m.strLabel);
    }
    void DeleteShape(const QString& group, const QString& id) override
    {
        // With both texts empty this gives "delete /", the line the longitude and latitude test
        // looks for.
        calls << QStringLiteral("delete %1/%2").arg(group, id);
    }
    void RemoveAllShapes() override { calls << QStringLiteral("remove all"); }
    void SearchRoute(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("route %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void SetCenter(int x, int y) override { calls << QStringLiteral("centre %1 %2").arg(x).arg(y); }
    // Stored unshortened, so tests can check quoting and escaping character by character.
    void ExecScript(const QString& script) override { calls << QStringLiteral("script ") + script; }
};

// Must agree with the position SetUp writes to rider_status, as the expected centre and route
// lines are built from these constants.
constexpr int kRiderX = 310000, kRiderY = 546000; // rider 501's position
constexpr int kStartX = 312000, kStartY = 547000;
constexpr int kDestX = 315000, kDestY = 549000;

// The fixed end of the rider's marker script. It closes the AddShape call, so a test appends it
// directly after the TEXT part.
const QString kContent = QStringLiteral(
    "CONTENT:'<DIV style=\"background-color:#FFA147;font-family:굴림;font-size:12px;border:solid 1px black;"
    "border-top:solid 1px #DDC;border-left:solid 1px #DDC;\"></DIV>'});");

// Writes a map point the way the script does, with six decimals from %f. Another precision here
// would break the exact comparison.
QString LonLat(int x, int y)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%f,%f", p.x(), p.y());
    return QString::fromLatin1(buf);
}

class RiderPos : public RiderMsgDb {
protected:
    void SetUp() override
    {
        RiderMsgDb::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the code
        // below would run without a working server.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory, so tests neither read nor change the
        // user's own profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CProfile::WriteProfileString("SETTING", "MAP_IMAGE_HOST", "img.example:81");
        // no outside service is asked unless a test says so
        CProfile::WriteProfileString("SETTING", "ADDR_GEOCODE_URL", "http://127.0.0.1:1");
        // The doubled quote is SQL for a single apostrophe. The name 김'기사 then forces the scripts
        // to escape it. The position equals kRiderX and kRiderY.
        Sql("UPDATE riders SET name = '김''기사', car_type = 1 WHERE rider_id = 501;"
            "UPDATE rider_status SET pos_x = 310000, pos_y = 546000 WHERE rider_id = 501");
        // A new company object drops whatever was set before, such as the company number 1828 that
        // one test assigns.
        App().m_company = CObjCompany();
        App().m_company.m_nCenterCode = 10;
        App().m_company.m_strTel = QStringLiteral("02-111-2222");
        // Type 0 draws with map coordinates and a route. The first test switches to 1 for
        // longitude and latitude.
        App().m_nOrderMapType = 0;
        App().m_nServer = 1;
        doc = std::make_unique<CPloverDoc>(App());
        // The application gets a plain pointer while the fixture keeps ownership, so TearDown has
        // to clear it before freeing the document.
        App().m_pDoc = doc.get();
        auto rider = std::make_unique<CObjRider>();
        rider->m_nRiderID = 501;
        rider->m_nCompanyID = 1000;
        rider->m_nCarType = 1;
        rider->m_nOrderCount = 1;
        // The active rider in the document is separate from the row in the database. The icon test
        // changes only this object.
        doc->m_mapActiveRider[501] = std::move(rider);
    }
    void TearDown() override
    {
        // The window goes first because it works on the application and its document. The
        // application's pointer is cleared next, and only then is the document freed.
        window.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        // Undoes the renaming in SetUp, which was written to the database and would outlast this
        // fixture.
        Sql("UPDATE riders SET name = '김기사' WHERE rider_id = 501");
        RiderMsgDb::TearDown();
    }

    // An order of the document in the state; points of 0 are none.
    CObjOrder& DocOrder(int id, int state, int startX, int destX)
    {
        // An order already stored under the id is replaced and destroyed, so a reference from an
        // earlier call with the same id becomes invalid.
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nState = short(state);
        o->m_nRiderID = 501;
        o->m_nRiderCompanyID = 1000;
        o->m_nStartX = startX;
        // An x of 0 makes y 0 as well, so a point is either complete or absent. DocOrder(2, 3,
        // kStartX, 0) has its pickup at 312000, 547000 and its destination at 0, 0.
        o->m_nStartY = startX ? kStartY : 0;
        o->m_nDestX = destX;
        o->m_nDestY = destX ? kDestY : 0;
        o->m_strStartDong = QStringLiteral("역삼동");
        o->m_strDestDong = QStringLiteral("서초동");
        o->m_strCustomerName = QStringLiteral("고객");
        // Taken before the move. The order stays at the same heap address when the map takes over
        // the pointer, so the reference remains good.
        CObjOrder& ref = *o;
        doc->m_mapOrder[id] = std::move(o);
        return ref;
    }
    // The window with a recording map, after its first refresh and drawing.
    RecordingMap& Show(int riderID, int orderID)
    {
        // Replaces the window of an earlier call, so a map reference returned by that call must
        // not be used any more.
        window = std::make_unique<CDlgRiderPos>(App());
        // Has to be set before anything makes the map. It also makes the downcast in the return
        // statement valid.
        window->m_fnMakeMap = [](CDlgRiderPos&) { return new RecordingMap; };
        window->m_nRiderID = riderID;
        window->m_nOrderID = orderID;
        window->Refresh();
        // Stands in for the load message of a real page. The first drawing comes with this call,
        // so calls already holds it when Show returns.
        window->OnMapLoaded();
        return static_cast<RecordingMap&>(*window->Map());
    }
    // Reads an edit or a label by its control id. A missing control or another type gives "?", so
    // it cannot pass for an emptied field.
    QString Text(int id) const
    {
        if (auto* e = qobject_cast<QLineEdit*>(window->Control(id)))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(window->Control(id)))
            return l->text();
        return QStringLiteral("?");
    }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgRiderPos> window;
};

TEST_F(RiderPos, RiderMarkerScriptsEscapeTheNameAndUseTheImageHost)
{
    DocOrder(1, 4, kStartX, kDestX);
    // Computed with the application's own distance function, so the test checks the chosen end
    // point and the rounding to one decimal, not the formula itself.
    const QString km = QString::number(CPloverApp::GetStraightDistance(kStartX, kStartY, kRiderX, kRiderY), 'f', 1);

    RecordingMap& grid = Show(501, 1);
    // The exact list also fixes the order: both markers, the centre, the route from rider to
    // pickup, and the rider last. In state 4 the label reads [출] with the distance to the pickup.
    // The apostrophe in the name arrives as \' because a bare one would end the script's string.
    EXPECT_EQ(grid.calls,
              (QStringList{QStringLiteral("marker start %1 %2 출발동:역삼동").arg(kStartX).arg(kStartY),
                           QStringLiteral("marker dest %1 %2 도착동:서초동").arg(kDestX).arg(kDestY),
                           QStringLiteral("centre %1 %2").arg(kRiderX).arg(kRiderY),
                           QStringLiteral("route %1 %2 %3 %4").arg(kRiderX).arg(kRiderY).arg(kStartX).arg(kStartY),
                           "script AddShape({SHAPE:'MARK', POINT:[310000,546000], OFFSET:[20,20], SIZE:[30,20], "
                           "IMGURL:'http://img.example:81/corvan/pickdama.png', GROUP:'기사', ID:'riderpos',"
                           "TEXT:'11-김\\'기사([출]" + km + "Km)'," + kContent}));
    EXPECT_EQ(Text(901), QStringLiteral("김'기사"));

    // a later refresh clears the four shapes first
    grid.calls.clear();
    window->Refresh();
    ASSERT_GE(grid.calls.size(), 4);
    EXPECT_EQ(grid.calls.mid(0, 4), (QStringList{"delete Order/start", "delete Order/dest", "delete route/route1",
                                                 "delete 기사/riderpos"}));

    // longitude and latitude: no route; the first drawing deletes with two
    // empty texts before the rider
    App().m_nOrderMapType = 1;
    // State 5 turns the label from [출] to [도] and measures to the destination instead of the
    // pickup.
    doc->m_mapOrder[1]->m_nState = 5;
    const QString kmDest = QString::number(CPloverApp::GetStraightDistance(kDestX, kDestY, kRiderX, kRiderY), 'f', 1);
    RecordingMap& lonLat = Show(501, 1);
    // Two markers, the centre, the empty delete and the script make five. It is an ASSERT because
    // at() below must not be called beyond the end of the list.
    ASSERT_EQ(lonLat.calls.size(), 5) << qPrintable(lonLat.calls.join('\n'));
    EXPECT_EQ(lonLat.calls.at(2), QStringLiteral("centre %1 %2").arg(kRiderX).arg(kRiderY));
    EXPECT_EQ(lonLat.calls.at(3), QStringLiteral("delete /"));
    // This form passes the distance as an argument of its own instead of putting it inside the
    // label, and gives the point in degrees.
    EXPECT_EQ(lonLat.calls.at(4), "script AddShape(" + LonLat(kRiderX, kRiderY) +
                                      ",'http://img.example:81/corvan/pickdama.png','11-김\\'기사[도]','" + kmDest +
                                      "', 0)");
    lonLat.calls.clear();
    window->Refresh();
    // With map type 1 a refresh clears everything in one call, where type 0 deletes four named
    // shapes. value(0) yields an empty text if nothing was called, so the check fails without
    // going out of range.
    EXPECT_EQ(lonLat.calls.value(0), QStringLiteral("remove all"));
}

TEST_F(RiderPos, IconByVehicleAndOrdersHeld)
{
    // A rider holding at least one order gets the other picture of the pair: type 1 has
    // pickdama.png with 2 orders and dama.png with none. Types 2, 3 and 5 use the truck pictures,
    // and 7 falls back to those of type 0.
    struct Case {
        int carType, orders;
        const char* image;
    } cases[] = {{0, 1, "bikenew.png"}, {0, 0, "bike.png"},         {1, 2, "pickdama.png"}, {1, 0, "dama.png"},
                 {2, 1, "picktruck.png"}, {3, 0, "truck.png"},      {5, 1, "picktruck.png"}, {4, 1, "subway_blue.png"},
                 {4, 0, "subway_red.png"}, {7, 3, "bikenew.png"},   {7, 0, "bike.png"}};
    DocOrder(1, 3, kStartX, kDestX);
    for (const Case& c : cases) {
        // The database keeps car_type 1 and the document holds one order throughout, so the icon
        // has to follow these two fields of the active rider.
        doc->m_mapActiveRider[501]->m_nCarType = c.carType;
        doc->m_mapActiveRider[501]->m_nOrderCount = c.orders;
        RecordingMap& map = Show(501, 1);
        // The rider's script is the last call. The slash before the name and the quote after it
        // make the whole file name match, so bike.png cannot be satisfied by bikenew.png.
        EXPECT_TRUE(map.calls.last().contains(QStringLiteral("/corvan/") + QString::fromLatin1(c.image) + "'"))
            << c.carType << ' ' << c.orders << ' ' << qPrintable(map.calls.last());
    }
}

// Times is a static function of its arguments, so this test needs neither the fixture nor the
// server, and a fixed now keeps the result repeatable.
TEST(RiderPosTimes, TextsPerState)
{
    const QDateTime baecha(QDate(2026, 3, 2), QTime(9, 5));
    const QDateTime pickup(QDate(2026, 3, 2), QTime(9, 40));
    const QDateTime complete(QDate(2026, 3, 2), QTime(10, 20));
    const QDateTime now(QDate(2026, 3, 2), QTime(11, 50));
    const QDateTime zero = COrderFields::ZeroDateTime();
    // Elapsed time runs from dispatch to now until the order is complete: 09:05 to 11:50 is 02:45.
    // In state 6 it stops at completion: 09:05 to 10:20 is 01:15.
    struct Case {
        int state;
        QDateTime baecha;
        const char *dispatch, *pickup, *complete, *elapsed;
    } cases[] = {
        {0, zero, "-", "-", "-", "-"},           {2, zero, "-", "-", "-", "-"},
        {3, baecha, "09:05", "-", "-", "02:45"}, {4, baecha, "09:05", "-", "-", "02:45"},
        {5, baecha, "09:05", "09:40", "-", "02:45"}, {6, baecha, "09:05", "09:40", "10:20", "01:15"},
    };
    for (const Case& c : cases) {
        // Pickup and completion times are passed for every state, so a dash in the result comes
        // from the state and not from a missing time.
        const CDlgRiderPos::tagTimes t = CDlgRiderPos::Times(c.state, c.baecha, pickup, complete, now);
        EXPECT_EQ(t.strBaecha, QString::fromLatin1(c.dispatch)) << c.state;
        EXPECT_EQ(t.strPickup, QString::fromLatin1(c.pickup)) << c.state;
        EXPECT_EQ(t.strComplete, QString::fromLatin1(c.complete)) << c.state;
        EXPECT_EQ(t.strElapsed, QString::fromLatin1(c.elapsed)) << c.state;
    }
}

TEST_F(RiderPos, SignaturesOnlyForPickedUpOrders)
{
    for (int state : {0, 1, 2, 3, 4, 5, 6}) {
        // Replaces order 1 on each pass, and Show then builds a new window, so no enabled state is
        // carried over from the state before.
        DocOrder(1, state, kStartX, kDestX);
        Show(501, 1);
        EXPECT_EQ(window->Control(2242)->isEnabled(), state == 5 || state == 6) << state;
    }
}

TEST_F(RiderPos, CentringByRiderOrOrderOrRegion)
{
    const QString start = QStringLiteral("marker start %1 %2 출발동:역삼동").arg(kStartX).arg(kStartY);
    const QString dest = QStringLiteral("marker dest %1 %2 도착동:서초동").arg(kDestX).arg(kDestY);
    const QString atStart = QStringLiteral("centre %1 %2").arg(kStartX).arg(kStartY);
    const QString atDest = QStringLiteral("centre %1 %2").arg(kDestX).arg(kDestY);
    const QString route = QStringLiteral("route %1 %2 %3 %4").arg(kStartX).arg(kStartY).arg(kDestX).arg(kDestY);
    // An x of 0 means that the rider has no position, even though y is still set. The centre then
    // falls to the pickup, next to the destination, and last to the region's default, which exists
    // for region 1 and not for region 4. A route without the rider runs from pickup to
    // destination.
    struct Case {
        const char* what;
        int riderID, riderX, startX, destX, region;
        QStringList calls;
    } cases[] = {
        {"rider x exactly 0, both points", 501, 0, kStartX, kDestX, 1, {start, dest, atStart, route}},
        {"pickup only", 0, 0, kStartX, 0, 1, {start, atStart}},
        {"destination only", 0, 0, 0, kDestX, 1, {dest, atDest}},
        {"neither, region 1", 0, 0, 0, 0, 1, {"centre 309888 552080"}},
        {"neither, region 4", 0, 0, 0, 0, 4, {}},
    };
    for (const Case& c : cases) {
        Sql(QStringLiteral("UPDATE rider_status SET pos_x = %1 WHERE rider_id = 501").arg(c.riderX));
        App().m_nServer = c.region;
        DocOrder(1, 3, c.startX, c.destX);
        RecordingMap& map = Show(c.riderID, 1);
        // The comparison of the full list also proves that no rider script is drawn in these
        // cases.
        EXPECT_EQ(map.calls, c.calls) << c.what;
    }
    // a rider with a position centres on the rider
    Sql("UPDATE rider_status SET pos_x = 310000 WHERE rider_id = 501");
    DocOrder(1, 3, kStartX, kDestX);
    RecordingMap& map = Show(501, 1);
    EXPECT_TRUE(map.calls.contains(QStringLiteral("centre %1 %2").arg(kRiderX).arg(kRiderY)));
    EXPECT_FALSE(map.calls.contains(QStringLiteral("centre 309888 552080")));
    // the map buttons centre on their points
    map.calls.clear();
    // Each button adds one centre line and nothing else, so the exact list shows that they do not
    // redraw.
    window->OnCentreStart();
    window->OnCentreDest();
    window->OnCentreRider();
    EXPECT_EQ(map.calls, (QStringList{QStringLiteral("centre 312000 547000"), QStringLiteral("centre 315000 549000"),
                                      QStringLiteral("centre 310000 546000")}));
}

TEST_F(RiderPos, NoRiderEmptiesTheRiderPartButShowsTheOrder)
{
    // Leaves one order of rider 501 on the server, so the grid has exactly one row to lose. Order
    // 1 below exists only in the document, which is where the order part gets its texts.
    Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrder;"
        "INSERT INTO tbOrder (company_id, cutoff_company_id, rider_id, rider_company_id, state, start_place,"
        " dest_place, start_dong, dest_dong, total_fare, dt_register, dt_receive) VALUES (1000, 1000, 501, 1000,"
        " 4, '가동', '서초동', '가동', '서초동', 10000, localtimestamp(0), localtimestamp(0))");
    DocOrder(1, 3, kStartX, kDestX);
    Show(501, 1);
    // The rider's name and the grid row must be there first, or finding them empty later would
    // prove nothing.
    ASSERT_EQ(Text(901), QStringLiteral("김'기사"));
    ASSERT_EQ(window->Grid()->GetModel()->rowCount(), 1);

    // Setting the id changes nothing on screen by itself. The Refresh below applies it.
    window->m_nRiderID = 0;
    RecordingMap& map = static_cast<RecordingMap&>(*window->Map());
    map.calls.clear();
    window->Refresh();
    for (int id : {787, 794, 901, 2183, 905, 2241, 724})
        EXPECT_EQ(Text(id), QString()) << id;
    // This field goes back to "0" when the rider is gone, not to an empty text like the ones
    // above.
    EXPECT_EQ(Text(903), QStringLiteral("0"));
    EXPECT_EQ(window->Grid()->GetModel()->rowCount(), 0);
    EXPECT_EQ(Text(913), QStringLiteral("역삼동"));
    EXPECT_EQ(Text(816), QStringLiteral("서초동"));
    EXPECT_EQ(Text(776), QStringLiteral("고객"));
    EXPECT_TRUE(map.calls.contains(QStringLiteral("marker start %1 %2 출발동:역삼동").arg(kStartX).arg(kStartY)));
    // With no rider the centre moves to the pickup, as in the centring cases.
    EXPECT_TRUE(map.calls.contains(QStringLiteral("centre %1 %2").arg(kStartX).arg(kStartY)));
    EXPECT_FALSE(std::any_of(map.calls.begin(), map.calls.end(), [](const QString& c) { return c.startsWith("script"); }));
}

TEST_F(RiderPos, OrderGoneFromTheDocumentClearsTheOrderPart)
{
    DocOrder(1, 5, kStartX, kDestX);
    RecordingMap& map = Show(501, 1);
    ASSERT_TRUE(window->Control(2242)->isEnabled());
    // Destroys the order while the window still has its id. The refresh has to look the id up
    // again and treat a miss as no order.
    doc->m_mapOrder.erase(1);
    map.calls.clear();
    window->Refresh();
    EXPECT_EQ(Text(913), QString());
    EXPECT_EQ(Text(816), QString());
    EXPECT_EQ(Text(776), QString());
    EXPECT_FALSE(window->Control(2242)->isEnabled());
    // The refresh may still delete old shapes, and those lines begin with "delete". Only newly
    // drawn markers are ruled out.
    EXPECT_FALSE(std::any_of(map.calls.begin(), map.calls.end(), [](const QString& c) { return c.startsWith("marker"); }));
    EXPECT_EQ(Text(901), QStringLiteral("김'기사")); // the rider stays
}

TEST_F(RiderPos, PartnerRiderHasNoOrderList)
{
    // The document order is stored under the id from the fixture's helper, so the window is opened
    // with that same id.
    const int order = Order(1000, 701, 1573, 1);
    CObjOrder& o = DocOrder(order, 4, kStartX, kDestX);
    o.m_nRiderID = 701;
    o.m_nRiderCompanyID = 1573;
    o.m_bPartnerShare = true;
    auto rider = std::make_unique<CObjRider>();
    rider->m_nRiderID = 701;
    rider->m_nCompanyID = 1573;
    doc->m_mapActiveRider[701] = std::move(rider);
    RecordingMap& map = Show(701, order);
    EXPECT_EQ(Text(901), QStringLiteral("제휴기사"));
    // The name is filled in while the grid stays empty, so a partner's rider loses only the order
    // list and not the whole rider part.
    EXPECT_EQ(window->Grid()->GetModel()->rowCount(), 0);
    // its position came in millionths of a degree
    const QPoint p = CPloverApp::LonLatToMap(127.027610, 37.497950);
    EXPECT_EQ(window->m_nRiderX, p.x());
    EXPECT_EQ(window->m_nRiderY, p.y());
    EXPECT_TRUE(map.calls.contains(QStringLiteral("centre %1 %2").arg(p.x()).arg(p.y())));
}

TEST(RiderPosAddress, ThirdResultWithoutTheCountry)
{
    // Ends each address with its index, so the digit in the result tells which entry was chosen: 2
    // is the third.
    auto answer = [](int results, const char* prefix) {
        QJsonArray list;
        for (int i = 0; i < results; ++i)
            list << QJsonObject{{"address_components", QJsonArray{QJsonObject{{"long_name", "중구"}}}},
                                {"formatted_address", QString::fromUtf8(prefix) + QString::number(i)}};
        return QJsonDocument(QJsonObject{{"results", list}, {"status", "OK"}}).toJson();
    };
    // The third result is used whether there are three or four, and the leading 한국 is removed.
    // With two results there is no third, so the address is empty and no earlier one is taken
    // instead.
    EXPECT_EQ(CDlgRiderPos::AddressOfAnswer(answer(3, "한국 서울 중구 ")), QStringLiteral("서울 중구 2"));
    EXPECT_EQ(CDlgRiderPos::AddressOfAnswer(answer(4, "한국 서울 ")), QStringLiteral("서울 2"));
    EXPECT_EQ(CDlgRiderPos::AddressOfAnswer(answer(2, "한국 서울 ")), QString());
    // Cut to 40 bytes the answer is no longer valid JSON, which has to end in an empty address.
    EXPECT_EQ(CDlgRiderPos::AddressOfAnswer(answer(3, "한국 서울 ").left(40)), QString());
    // Holds the key three times but is not a JSON document. A plain text search would find "c"
    // here, so this holds the code to parsing.
    EXPECT_EQ(CDlgRiderPos::AddressOfAnswer("\"formatted_address\" : \"a\", \"formatted_address\" : \"b\", "
                                            "\"formatted_address\" : \"c\""),
              QString());
}

// --- the address services' double ---

class RiderPosGeocode : public RiderPos {
protected:
    // The double started with its options; false when it does not listen.
    bool StartDouble(const QStringList& options)
    {
        // Port 0 lets the system choose a free port, which the double then reports in its first
        // output line.
        process.start(QStringLiteral(CORVANTIS_ADDRESS_SERVICES), QStringList{"--port", "0"} + options);
        if (!process.waitForStarted(10000))
            return false;
        // Waits for a whole line with the event loop running. Reading sooner could return a port
        // number that is cut short.
        if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
            return false;
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("listening "))
            return false;
        // The prefix "listening " has ten characters, so the port starts at index 10. This
        // replaces the address from SetUp and has to happen before a window starts its lookup.
        CProfile::WriteProfileString("SETTING", "ADDR_GEOCODE_URL", "http://127.0.0.1:" + QString::fromLatin1(line.mid(10)));
        return true;
    }
    void TearDown() override
    {
        // The double is stopped before the base class takes down the window and the profile. The
        // wait lets the process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished(5000);
        RiderPos::TearDown();
    }
    // The rider stands at the city hall the double knows.
    void AtCityHall()
    {
        const QPoint p = CPloverApp::LonLatToMap(126.977829, 37.566317);
        Sql(QStringLiteral("UPDATE rider_status SET pos_x = %1, pos_y = %2 WHERE rider_id = 501").arg(p.x()).arg(p.y()));
    }
    // Waits for the lookup with the event loop running, since the answer is delivered through it.
    // After a timeout the check fails, but the text is still returned and shows in the caller's
    // message.
    QString Address()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->IsLookingUp(); }, 15000));
        return Text(724);
    }
    QProcess process;
};

TEST_F(RiderPosGeocode, AnswersOfTheService)
{
    // A failed or unusable answer must give an empty address. The expected text keeps its leading
    // 대한민국, unlike the leading 한국 that is dropped in the parsing test.
    struct Case {
        const char* what;
        QStringList options;
        const char* address;
    } cases[] = {
        {"three results", {}, "대한민국 서울 중구 태평로1가 31"},
        {"two results", {"--geocode-results", "2"}, ""},
        {"status 500", {"--geocode-status", "500"}, ""},
        {"a body over 20000 bytes", {"--geocode-pad", "20000"}, ""},
    };
    AtCityHall();
    DocOrder(1, 4, kStartX, kDestX);
    for (const Case& c : cases) {
        ASSERT_TRUE(StartDouble(c.options)) << c.what;
        Show(501, 1);
        EXPECT_EQ(Address(), QString::fromUtf8(c.address)) << c.what;
        // The same QProcess object serves every case and cannot start again while its program is
        // running.
        process.kill();
        process.waitForFinished(5000);
    }
}

TEST_F(RiderPosGeocode, SlowAnswerKeepsTheWindowResponsiveAndALateOneIsDropped)
{
    AtCityHall();
    DocOrder(1, 4, kStartX, kDestX);
    DocOrder(2, 3, kStartX, 0);
    // The delay must be long enough for the typing below to finish first, as the test checks
    // afterwards that the lookup is still going.
    ASSERT_TRUE(StartDouble({"--geocode-delay-ms", "1500"}));
    Show(501, 1);
    ASSERT_TRUE(window->IsLookingUp());
    // the window takes typing while the answer is on its way
    QTest::keyClicks(window->MessageEdit(), QStringLiteral("ab"));
    EXPECT_EQ(window->MessageEdit()->toPlainText(), QStringLiteral("ab"));
    // The counter follows the typing even during the lookup: two Latin letters count as 2. The
    // padding is trimmed here.
    EXPECT_EQ(Text(1165).trimmed(), QStringLiteral("2"));
    EXPECT_TRUE(window->IsLookingUp());
    EXPECT_EQ(Address(), QStringLiteral("대한민국 서울 중구 태평로1가 31"));

    // the answer for order 1 arrives after the window moved to order 2
    window->m_nOrderID = 1;
    // Starts another lookup although the address of this order has just been shown.
    window->Refresh();
    ASSERT_TRUE(window->IsLookingUp());
    window->m_nOrderID = 2;
    // Without a rider the new display starts no lookup of its own, so an address appearing now
    // could only be the late one.
    window->m_nRiderID = 0;
    window->Refresh();
    // Longer than the double's 1500 ms, and the event loop keeps running, so the old answer has
    // time to arrive and be dropped.
    QTest::qWait(2500);
    EXPECT_EQ(Text(724), QString());
    EXPECT_EQ(Text(913), QStringLiteral("역삼동"));
}

TEST_F(RiderPos, Company1828MeasuresTheRouteInTheBackground)
{
    const QString certs = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
    HttpsServerDouble routes(certs + "localhost.pem", certs + "localhost.key");
    ASSERT_TRUE(routes.Start());
    // Both settings must be written before Show, which starts the measuring. The CA file is the
    // one that goes with the double's certificate.
    CProfile::WriteProfileString("SETTING", "ROUTE_URL", QStringLiteral("https://127.0.0.1:%1/").arg(routes.Port()));
    CProfile::WriteProfileString("SETTING", "ROUTE_CAFILE", certs + "ca.pem");
    HttpsServerDouble::Response answer;
    // 5280 metres becomes 5.3Km in the label, divided by 1000 and rounded to one decimal.
    answer.body = R"({"totalDistance":5280,"totalTime":900})";
    routes.SetResponse(answer);
    // This company number switches the label from the straight distance to the measured route. The
    // number must be set before the window draws.
    App().m_company.m_nCompanyNo = 1828;
    DocOrder(1, 5, kStartX, kDestX);
    DocOrder(2, 3, kStartX, 0);

    // the marker follows the answer; the window is free meanwhile
    RecordingMap& map = Show(501, 1);
    EXPECT_TRUE(window->IsMeasuring());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsMeasuring(); }, 15000));
    ASSERT_FALSE(map.calls.isEmpty());
    // State 5 measures to the destination, hence [도]. The rider's script is the last call because
    // it waits for the answer.
    EXPECT_TRUE(map.calls.last().contains(QStringLiteral("TEXT:'11-김\\'기사([도]5.3Km)'"))) << qPrintable(map.calls.last());
    ASSERT_EQ(routes.Requests().size(), 1);

    // an answer for an order no longer shown draws nothing
    map.calls.clear();
    // Starts the second measurement. The ids change before the event loop runs again, so its
    // answer finds another order on display.
    window->Refresh();
    window->m_nRiderID = 0;
    window->m_nOrderID = 2;
    window->Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsMeasuring(); }, 15000));
    // Gives events still queued after the measurement a chance to run, so that a late drawing
    // would be recorded.
    QTest::qWait(100);
    EXPECT_FALSE(std::any_of(map.calls.begin(), map.calls.end(), [](const QString& c) { return c.startsWith("script"); }))
        << qPrintable(map.calls.join('\n'));
    // One request for each of the two drawings of order 1. Order 2, shown without a rider, asks
    // for none.
    EXPECT_EQ(routes.Requests().size(), 2);
}

TEST_F(RiderPos, MessagesAndSavedTextsThroughTheConsole)
{
    DocOrder(1, 4, kStartX, kDestX);
    Show(501, 1);
    QPlainTextEdit* edit = window->MessageEdit();
    // Must exist before the first send, as it collects the message boxes the test reads.
    RecordingMessageSink sink;
    edit->setPlainText(QStringLiteral("가나다12"));
    // Each Hangul syllable counts as two: 3 x 2 + 2 = 8, padded to three characters.
    EXPECT_EQ(Text(1165), QStringLiteral("  8"));
    window->OnSendSms();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메시지를 전송하였습니다.")});
    // A text message empties the editor and resets the counter. Sending to the terminal below
    // leaves the text in place.
    EXPECT_EQ(edit->toPlainText(), QString());
    EXPECT_EQ(Text(1165), QStringLiteral("  0"));
    sink.clear();
    edit->setPlainText(QStringLiteral("대기"));
    window->OnSendTerminal();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메시지를 전송하였습니다.")});
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("대기"));
    // Sorted by message_id, so the result shows the order of sending as well as the kind stored
    // for each message.
    EXPECT_EQ(Scalar("SELECT string_agg(kind || '/' || body, ',' ORDER BY message_id) FROM rider_messages"),
              QStringLiteral("sms/가나다12,pda/대기"));

    // saved texts: a second copy is refused
    sink.clear();
    edit->setPlainText(QStringLiteral("연락 주세요"));
    window->OnAddMessage();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(edit->toPlainText(), QString());
    // Has to be entered again because saving emptied the editor.
    edit->setPlainText(QStringLiteral("연락 주세요"));
    window->OnAddMessage();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("중복된 내용입니다.")});
    // Both the table and the list still have one entry, so the refused copy reached neither of
    // them.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrderMsg"), "1");
    EXPECT_EQ(window->SavedList()->count(), 1);

    // without a rider nothing is sent
    sink.clear();
    window->m_nRiderID = 0;
    window->Refresh();
    edit->setPlainText(QStringLiteral("누구"));
    window->OnSendSms();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택된 기사가 없습니다!")});
    // Still the two messages from before, so the refusal happened before anything was stored.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rider_messages"), "2");
}

TEST_F(RiderPos, TheBoardKeepsOneWindowForEveryOrder)
{
    DocOrder(1, 4, kStartX, kDestX);
    // Gets its own pickup name, since DocOrder gives every order the same one and the check below
    // could not tell order 2 from order 1.
    DocOrder(2, 3, kStartX, 0).m_strStartDong = QStringLiteral("논현동");
    // Parent of the window and local to the test, so the window is destroyed with it before
    // TearDown frees the document.
    QWidget board;
    CDlgRiderPos::Open(App(), &board, 501, 1);
    // The second call must find the open window, give it the new ids and refresh it, instead of
    // creating another.
    CDlgRiderPos::Open(App(), &board, 0, 2);
    const QList<CDlgRiderPos*> windows = board.findChildren<CDlgRiderPos*>();
    ASSERT_EQ(windows.size(), 1);
    CDlgRiderPos* w = windows.first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->m_nRiderID, 0);
    EXPECT_EQ(w->m_nOrderID, 2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control(913))->text(), QStringLiteral("논현동"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control(901))->text(), QString());
}

// --- on the client's own map page ---

TEST_F(RiderPos, MapPageHoldsMarkersRouteAndRider)
{
    DocOrder(1, 4, kStartX, kDestX);
    CProfile::WriteProfileString("SETTING", "MAP_IMAGE_HOST", "");
    // Built without Show and without m_fnMakeMap, so the window makes its real map view, which
    // findChild then looks up.
    window = std::make_unique<CDlgRiderPos>(App());
    window->m_nRiderID = 501;
    window->m_nOrderID = 1;
    window->Refresh();
    window->show();
    auto* view = window->findChild<CViewHOrderMap*>();
    ASSERT_NE(view, nullptr);
    // the drawing follows UM_MAP_LOADED
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapprobe::Shapes(*view).contains("기사/riderpos"); }, mapprobe::kWait_ms));
    const auto shapes = mapprobe::Shapes(*view);
    EXPECT_TRUE(shapes.contains("Order/start")) << qPrintable(shapes.keys().join(','));
    EXPECT_TRUE(shapes.contains("Order/dest")) << qPrintable(shapes.keys().join(','));
    EXPECT_TRUE(shapes.contains("route/route1")) << qPrintable(shapes.keys().join(','));
}

} // namespace
