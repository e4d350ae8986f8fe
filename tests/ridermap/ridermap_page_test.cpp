// The rider control map's calls on the client's own map page in a real
// browser: each call is logged and changes what the page shows.
#include "web/MapPageProbe.h"

#include "core/CPloverApp.h"
#include "web/CMapPageServer.h"
#include "web/CMapScript.h"
#include "web/CViewHMap.h"

#include <QUrl>

namespace {

using namespace mapprobe;
using RiderMapPage = MapPageTest;

// Sends the window's map scripts to the map page in a real browser and checks what the page then
// shows and logs. CMapScript builds each call, ExecScript sends it, and the probe's Shapes, State
// and Calls read the result back. The page answers in its own time, so each step waits for the
// effect of the last call sent before it reads anything else. Positions are compared as longitude
// and latitude, after the same MapToLonLat conversion.
void ExpectAt(const QJsonObject& shape, int x, int y)
{
    const QPointF want = CPloverApp::MapToLonLat(x, y);
    // Scripts carry coordinates with six decimals, so rounding is off by at most 0.0000005, within
    // the tolerance of 1e-6.
    EXPECT_NEAR(shape.value("lng").toDouble(), want.x(), 1e-6) << qPrintable(QJsonDocument(shape).toJson());
    EXPECT_NEAR(shape.value("lat").toDouble(), want.y(), 1e-6) << qPrintable(QJsonDocument(shape).toJson());
}

QJsonArray Centre(CMapViewBase& view) { return State(view).value("centre").toArray(); }

TEST_F(RiderMapPage, EachCallChangesThePageAsItsLogShows)
{
    auto* view = new CViewHMap(app, &host);
    view->resize(640, 480);
    view->OpenMapPage(0);
    ASSERT_TRUE(WaitLoaded(1));

    // A rider marker with a name that needs escaping arrives whole.
    MapTrackedRider r;
    r.nRiderID = 7;
    // A quote, a backslash or a line break written raw would end or change the script's string
    // literal.
    r.strName = QStringLiteral("O'Ne\\il\n김");
    r.nRiderNo = 12;
    r.strPhone = QStringLiteral("010'1");
    r.strSecond = QStringLiteral("</script>");
    r.x = 310000;
    r.y = 550000;
    r.strCompany = QStringLiteral("한빛'");
    r.nCarKind = 1;
    r.nOrders = 2;
    view->ExecScript(CMapScript::AddRiderMarker4(r));
    view->ExecScript(CMapScript::AddCustomerFlag(CMapPageServer::Hosts().strImageHost, 311000, 551000, 55));
    view->ExecScript(CMapScript::AddCircle(311000, 551000, 2000));
    QHash<QString, QJsonObject> shapes;
    // The lambda refreshes shapes on each try, so the checks below work on the reading that had
    // all three.
    ASSERT_TRUE(QTest::qWaitFor([&] { shapes = Shapes(*view); return shapes.size() >= 3; }, kWait_ms));
    ASSERT_TRUE(shapes.contains("rider/7"));
    EXPECT_EQ(shapes["rider/7"].value("text").toString(), QStringLiteral("12-O'Ne\\il\n김"));
    EXPECT_EQ(shapes["rider/7"].value("phone").toString(), QStringLiteral("010'1"));
    EXPECT_EQ(shapes["rider/7"].value("second").toString(), QStringLiteral("</script>"));
    EXPECT_EQ(shapes["rider/7"].value("company").toString(), QStringLiteral("한빛'"));
    // Vehicle kind 1 with two orders gives pickdama.png; the move below sends 0 and 0 and gets
    // bike.png.
    EXPECT_TRUE(shapes["rider/7"].value("img").toString().endsWith("pickdama.png"));
    EXPECT_TRUE(shapes["rider/7"].value("shown").toBool());
    ExpectAt(shapes["rider/7"], 310000, 550000);
    ASSERT_TRUE(shapes.contains("customer/55"));
    ExpectAt(shapes["customer/55"], 311000, 551000);
    EXPECT_EQ(shapes["customer/55"].value("text").toString(), QStringLiteral("고객"));
    EXPECT_TRUE(shapes["customer/55"].value("img").toString().endsWith("/corvan/FlagBlue3.png"));
    ASSERT_TRUE(shapes.contains("circle/circle1"));
    EXPECT_EQ(shapes["circle/circle1"].value("type").toString(), "circle");
    EXPECT_EQ(shapes["circle/circle1"].value("radius").toInt(), 2000);
    ExpectAt(shapes["circle/circle1"], 311000, 551000);

    // Moved and hidden, then shown again where it is.
    view->ExecScript(CMapScript::MoveRiderMarker2(7, 312000, 552000, 0, 0, false));
    // A marker that was gone would also read as not shown; the position check that follows proves
    // it is still on the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shapes(*view)["rider/7"].value("shown").toBool(); }, kWait_ms));
    shapes = Shapes(*view);
    ExpectAt(shapes["rider/7"], 312000, 552000);
    EXPECT_TRUE(shapes["rider/7"].value("img").toString().endsWith("/bike.png"));
    view->ExecScript(CMapScript::MoveRiderMarker2(7, 312000, 552000, 0, 0, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shapes(*view)["rider/7"].value("shown").toBool(); }, kWait_ms));

    // The flag goes; the position marker and the centre follow the point.
    view->ExecScript(CMapScript::DelCustomerFlag(55));
    view->ExecScript(CMapScript::MoveMarker(313000, 553000));
    // The position marker is the last of the two calls, so once it is there the flag's removal has
    // run too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shapes(*view).contains("position/pos"); }, kWait_ms));
    shapes = Shapes(*view);
    EXPECT_FALSE(shapes.contains("customer/55"));
    ExpectAt(shapes["position/pos"], 313000, 553000);
    const QPointF p = CPloverApp::MapToLonLat(313000, 553000);
    EXPECT_NEAR(Centre(*view).at(0).toDouble(), p.x(), 1e-6);
    EXPECT_NEAR(Centre(*view).at(1).toDouble(), p.y(), 1e-6);

    view->ExecScript(CMapScript::MoveCenter(305000, 548000));
    view->ExecScript(CMapScript::SetLevel(3));
    // Level 3 sets zoom 15, and as it is sent last, the centre has already moved by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return State(*view).value("zoom").toInt() == 15; }, kWait_ms));
    const QPointF c = CPloverApp::MapToLonLat(305000, 548000);
    EXPECT_NEAR(Centre(*view).at(0).toDouble(), c.x(), 1e-6);
    EXPECT_NEAR(Centre(*view).at(1).toDouble(), c.y(), 1e-6);

    // Each call is in the log with its arguments.
    const QJsonArray calls = Calls(*view);
    // The helpers reach the page under other names: the flag as addMarker and DelShape, the circle
    // as AddShape.
    EXPECT_EQ(CallNames(calls), (QStringList{"addMarker4", "addMarker", "AddShape", "moveMarker2", "moveMarker2",
                                             "DelShape", "moveMarker", "MoveCenter", "setLevel"}));
    EXPECT_EQ(Args(calls, 0).at(1).toString(), QStringLiteral("O'Ne\\il\n김"));
    // Call 3 is the first moveMarker2; its argument 5, after id, longitude, latitude and two
    // zeros, is the show flag.
    EXPECT_EQ(Args(calls, 3).at(5).toInt(), 0);
    EXPECT_EQ(Args(calls, 8).at(0).toInt(), 3);

    // Everything goes at once.
    view->ExecScript(CMapScript::RemoveAllShape());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shapes(*view).isEmpty(); }, kWait_ms));
}

TEST_F(RiderMapPage, ProviderPagesAreTheSamePageUnderTheirAddresses)
{
    auto* view = new CViewHMap(app, &host);
    view->resize(640, 480);
    const struct {
        int kind;
        const char* path;
    } pages[] = {{1, "/navermap.asp"}, {2, "/daummap.asp"}, {0, "/MapService/MainMap_New.html"}};
    // WaitLoaded counts loads over the view's whole life, so the wanted number rises by one with
    // each page.
    int loaded = 0;
    for (const auto& p : pages) {
        view->OpenMapPage(p.kind);
        ASSERT_TRUE(WaitLoaded(++loaded));
        EXPECT_EQ(view->View()->Url().path(), QString::fromLatin1(p.path));
        EXPECT_EQ(State(*view).value("provider").toInt(), p.kind);
        // A missing function would put "undefined" into the joined text and break the comparison.
        EXPECT_EQ(RunJs(*view, "typeof addMarker4 + typeof moveMarker2 + typeof setLevel").toString(),
                  "functionfunctionfunction");
    }
}

} // namespace
