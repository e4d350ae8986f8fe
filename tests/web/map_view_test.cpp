// The map views against the client's own map page in a real browser.
#include "MapPageProbe.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/WindowMessages.h"
#include "support/RecordingWindow.h"
#include "web/CHtmlMapView.h"
#include "web/CHtmlRequest.h"
#include "web/CHtmlView.h"
#include "web/CMapPageServer.h"
#include "web/CViewHMap.h"
#include "web/CViewHOrderMap.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Upper limit for one browser step. The waits end as soon as their condition holds, so a long
// limit costs time only when something fails.
constexpr int kWait_ms = 30000;

using mapprobe::CallNames;
using mapprobe::Calls;
using mapprobe::RunJs;
using mapprobe::Shapes;
using mapprobe::State;

using mapprobe::LoadedCount;

// For grid pages, where the page projects the point itself in full precision. Positions sent as
// text are rounded to six decimals and need the wider 1e-6 used elsewhere.
void ExpectAt(const QJsonObject& shape, int x, int y)
{
    const QPointF want = CPloverApp::MapToLonLat(x, y);
    EXPECT_NEAR(shape.value("lng").toDouble(), want.x(), 1e-9);
    EXPECT_NEAR(shape.value("lat").toDouble(), want.y(), 1e-9);
}

using MapView = mapprobe::MapPageTest;

TEST_F(MapView, PageLoadsOncePerNavigationAndCentresOnTheRegion)
{
    auto* view = new CViewHMap(app, &host);
    view->resize(640, 480);
    EXPECT_EQ(view->objectName(), "32881");
    view->OnInitialUpdate();
    // The count runs on over the life of the host, so the second and third navigation below wait
    // for 2 and 3.
    ASSERT_TRUE(WaitLoaded(1));
    const QUrl url = view->View()->Url();
    EXPECT_EQ(url.host(), "127.0.0.1");
    EXPECT_EQ(url.path(), "/map/map_pc_new1.asp");
    EXPECT_EQ(QUrlQuery(url).queryItemValue("ServerID"), "1");
    // The page turns the region's grid centre into the same position as the client.
    QJsonObject state = State(*view);
    const QPointF r1 = CPloverApp::MapToLonLat(309946, 552094);
    EXPECT_NEAR(state.value("centre").toArray().at(0).toDouble(), r1.x(), 1e-9);
    EXPECT_NEAR(state.value("centre").toArray().at(1).toDouble(), r1.y(), 1e-9);
    EXPECT_EQ(RunJs(*view, "typeof L === 'object' && document.querySelectorAll('.leaflet-container').length").toInt(), 1);
    // A surplus notice could arrive late, so the events run on for a while before the count is
    // checked again.
    QTest::qWait(300);
    EXPECT_EQ(LoadedCount(host), 1);

    // A page of another size: the map takes the size the address gives.
    view->OpenMapPage(2);
    EXPECT_EQ(view->PageKind(), 2);
    ASSERT_TRUE(WaitLoaded(2));
    EXPECT_EQ(view->View()->Url().path(), "/daummap.asp");
    state = State(*view);
    // The 640 by 480 view less the margins of 40 and 30 that the address builder takes off.
    EXPECT_EQ(state.value("size").toArray(), (QJsonArray{600, 450}));
    // The centre came through the address with six decimals, so it can be off by up to half a
    // millionth of a degree.
    EXPECT_NEAR(state.value("centre").toArray().at(0).toDouble(), r1.x(), 1e-6);

    view->OpenMapPage(0);
    ASSERT_TRUE(WaitLoaded(3));
    EXPECT_EQ(view->View()->Url().path(), "/MapService/MainMap_New.html");
    // The address carries LV=4, which the page turns into Leaflet zoom 14.
    EXPECT_EQ(State(*view).value("zoom").toInt(), 14);
    QTest::qWait(300);
    EXPECT_EQ(LoadedCount(host), 3);
}

TEST_F(MapView, PageThatFailsSendsNothingAndTakesNoScripts)
{
    // Listening on port 0 lets the system choose a free port. Closing the socket leaves a port
    // with no listener, so the connection is refused at once and needs no outside network.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    auto* view = new CViewHMap(app, &host);
    QStringList ran;
    // Sees each script the view hands to the browser. It has to stay silent both before the first
    // page and after the failed one.
    view->View()->scriptRecorder = [&](const QString& s) { ran << s; };
    view->SetCenter(1, 2); // nothing loaded yet
    // Must exist before the navigation starts, or the signal could be missed. A failed load still
    // emits it, with false as its argument.
    QSignalSpy finished(view->View(), &CHtmlView::loadFinished);
    view->NavigateTo(QStringLiteral("http://127.0.0.1:%1/none").arg(port));
    ASSERT_TRUE(finished.wait(kWait_ms));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    view->AddMarker(MapMarker{1, 2, "x", "start"});
    QTest::qWait(300);
    EXPECT_EQ(LoadedCount(host), 0);
    EXPECT_TRUE(ran.isEmpty()) << qPrintable(ran.join('\n'));
    EXPECT_FALSE(view->IsPageLoaded());
}

TEST_F(MapView, OrderMapOnTheGrid)
{
    // Has to be set before OnInitialUpdate, which builds the first address from it.
    app.m_nServer = 2;
    auto* view = new CViewHOrderMap(app, &host);
    view->resize(640, 480);
    view->OnInitialUpdate();
    ASSERT_TRUE(WaitLoaded(1));
    EXPECT_EQ(QUrlQuery(view->View()->Url()).queryItemValue("X"), "498111");

    // Holds a quote, a backslash, a line break and a closing script tag, so it comes back
    // unchanged only if the escaping and the page's own handling both work.
    const QString label = QStringLiteral("출발동:역삼동 'A\\B'\n2층 </script>");
    view->AddMarker(MapMarker{380000, 290000, label, "start"});
    view->AddMarker(MapMarker{383000, 294000, QStringLiteral("도착동:삼성동"), "dest"});
    view->SearchRoute(380000, 290000, 383000, 294000);
    view->SetCenter(381000, 292000);

    const QJsonArray calls = Calls(*view);
    // One SearchRoute call on the view runs two scripts: the first draws the line and the second
    // asks for its length.
    ASSERT_EQ(CallNames(calls),
              (QStringList{"AddShape", "AddShape", "SearchRoute", "mapObj.getDistance", "setCenter"}));
    const QJsonObject first = calls.at(0).toObject().value("args").toArray().at(0).toObject();
    EXPECT_EQ(first.value("TEXT").toString(), label);
    EXPECT_EQ(first.value("ID").toString(), "start");
    EXPECT_EQ(first.value("GROUP").toString(), "Order");
    EXPECT_EQ(first.value("POINT").toArray(), (QJsonArray{380000, 290000}));
    EXPECT_EQ(first.value("IMGURL").toString(),
              "http://" + CMapPageServer::Instance()->HostAndPort() + "/corvan/start_pos.png");
    EXPECT_EQ(calls.at(2).toObject().value("args").toArray().at(0).toObject().value("OPACITY").toDouble(), 0.8);

    // Shapes are keyed by group and id. Centring and measuring add none, which leaves two markers
    // and one route.
    auto shapes = Shapes(*view);
    ASSERT_EQ(shapes.size(), 3) << qPrintable(shapes.keys().join(','));
    ExpectAt(shapes["Order/start"], 380000, 290000);
    ExpectAt(shapes["Order/dest"], 383000, 294000);
    EXPECT_EQ(shapes["Order/start"].value("text").toString(), label);
    EXPECT_TRUE(shapes["Order/dest"].value("img").toString().endsWith("/corvan/end_pos.png"));
    const QJsonObject route = shapes["route/route1"];
    EXPECT_EQ(route.value("type").toString(), "line");
    EXPECT_EQ(route.value("color").toString(), "red");
    EXPECT_EQ(route.value("weight").toInt(), 5);
    for (const auto& s : shapes)
        EXPECT_TRUE(s.value("shown").toBool());
    const QJsonObject state = State(*view);
    // The ends are 3000 and 4000 grid units apart, so the straight distance is 5000.
    EXPECT_NEAR(state.value("distance").toDouble(), 5000.0, 1e-9);
    const QPointF c = CPloverApp::MapToLonLat(381000, 292000);
    EXPECT_NEAR(state.value("centre").toArray().at(0).toDouble(), c.x(), 1e-9);
    EXPECT_NEAR(state.value("centre").toArray().at(1).toDouble(), c.y(), 1e-9);
    // The label is shown as text, and both marker images came from the page server.
    EXPECT_EQ(RunJs(*view, "Array.from(document.querySelectorAll('.corv-label')).map(e => e.textContent).join('|')")
                  .toString(),
              label + QStringLiteral("|도착동:삼성동"));
    // Label text parsed as markup could change the number of script elements, so this is counted
    // after the markers are in place.
    EXPECT_EQ(RunJs(*view, "document.querySelectorAll('script').length").toInt(), 4);
    // Images load on their own time, so the page is polled. The width matters because "complete"
    // is also true for an image that failed, whose natural width is 0.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return RunJs(*view, "Array.from(document.querySelectorAll('img.leaflet-marker-icon'))"
                                ".filter(i => i.complete && i.naturalWidth === 32).length")
                       .toInt() == 2;
        },
        kWait_ms));

    // On the grid the group and id reach the page, so the route goes and both markers stay.
    view->DeleteShape("route", "route1");
    shapes = Shapes(*view);
    EXPECT_EQ(shapes.keys().size(), 2);
    EXPECT_FALSE(shapes.contains("route/route1"));
    view->RemoveAllShapes();
    EXPECT_TRUE(Shapes(*view).isEmpty());
    // Looks at the document as well, since the page's own list could be empty while markers or the
    // line were still drawn.
    EXPECT_EQ(RunJs(*view, "document.querySelectorAll('.leaflet-marker-icon, path.leaflet-interactive').length")
                  .toInt(),
              0);

    // A later page of region 2 centres on the other X.
    view->OpenMapPage();
    ASSERT_TRUE(WaitLoaded(2));
    EXPECT_EQ(QUrlQuery(view->View()->Url()).queryItemValue("X"), "380443");
    // The call record belongs to the loaded page, and earlier markers are not sent again after a
    // navigation.
    EXPECT_TRUE(Calls(*view).isEmpty());
}

TEST_F(MapView, LongitudeAndLatitudePages)
{
    // Set before the views open their pages, because it decides both the order map's address and
    // the form of its scripts.
    app.m_nOrderMapType = 1;
    auto* map = new CViewHMap(app, &host);
    auto* order = new CViewHOrderMap(app, &host);
    map->OnInitialUpdate();
    order->OnInitialUpdate();
    // Both views report to the same host, so two notices in total mean that each has its page.
    ASSERT_TRUE(WaitLoaded(2));
    EXPECT_EQ(order->View()->Url().path(), "/naverordermap.asp");

    map->SetCenter(381000, 292000);
    map->AddMarker(MapMarker{380000, 290000, QStringLiteral("기사 \"김\""), "rider"});
    map->AddMarker(MapMarker{380500, 290500, QStringLiteral("출발"), "start"});
    EXPECT_EQ(CallNames(Calls(*map)), (QStringList{"setCenter", "AddShape", "AddShape"}));
    const QJsonObject state = State(*map);
    const QPointF c = CPloverApp::MapToLonLat(381000, 292000);
    EXPECT_NEAR(state.value("centre").toArray().at(0).toDouble(), c.x(), 1e-6);
    EXPECT_NEAR(state.value("centre").toArray().at(1).toDouble(), c.y(), 1e-6);
    auto shapes = Shapes(*map);
    ASSERT_TRUE(shapes.contains("Order/rider"));
    EXPECT_EQ(shapes["Order/rider"].value("text").toString(), QStringLiteral("기사 \"김\""));
    EXPECT_TRUE(shapes["Order/rider"].value("img").toString().endsWith("/corvan/end_pos.png"));
    EXPECT_TRUE(shapes["Order/start"].value("img").toString().endsWith("/corvan/start_pos.png"));
    const QPointF p = CPloverApp::MapToLonLat(380000, 290000);
    EXPECT_NEAR(shapes["Order/rider"].value("lng").toDouble(), p.x(), 1e-6); // six decimals on the way
    EXPECT_NEAR(shapes["Order/rider"].value("lat").toDouble(), p.y(), 1e-6);

    order->AddMarker(MapMarker{380000, 290000, QStringLiteral("출발동:역삼동"), "start"});
    order->AddMarker(MapMarker{383000, 294000, QStringLiteral("도착동:삼성동"), "dest"});
    shapes = Shapes(*order);
    ASSERT_EQ(shapes.size(), 2);
    // AddCuShape passes no id, so these shapes cannot be looked up by a known key. The texts are
    // collected and sorted to make the comparison independent of order.
    QStringList texts;
    for (const auto& s : shapes)
        texts << s.value("text").toString();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("도착동:삼성동"), QStringLiteral("출발동:역삼동")}));
    order->DeleteShape("Order", "start"); // with the flag set: the rider marker; the places stay
    EXPECT_EQ(Shapes(*order).size(), 2);
    EXPECT_EQ(CallNames(Calls(*order)), (QStringList{"AddCuShape", "AddCuShape", "DelShape"}));
    EXPECT_TRUE(Calls(*order).last().toObject().value("args").toArray().isEmpty());
}

TEST_F(MapView, PagePositionIsRead)
{
    auto* view = new CHtmlMapView(&host);
    view->resize(640, 480);
    std::optional<std::pair<double, double>> got;
    // The position arrives through a callback, so this runs the event loop until it has come. A
    // timeout returns -1 for both values, which cannot be mistaken for the 0 that means no
    // position.
    auto ask = [&] {
        got.reset();
        view->GetPagePosition([&](double lng, double lat) { got = std::make_pair(lng, lat); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, kWait_ms));
        return got.value_or(std::make_pair(-1.0, -1.0));
    };
    // The callback must come even without a page, or a caller waiting for it would hang.
    EXPECT_EQ(ask(), std::make_pair(0.0, 0.0)); // no page yet

    QSignalSpy finished(view->View(), &CHtmlView::loadFinished);
    view->InitialNavigate("http://" + CMapPageServer::Instance()->HostAndPort() + "/map/map_pc_new1.asp?ServerID=1");
    ASSERT_TRUE(finished.wait(kWait_ms));
    EXPECT_EQ(LoadedCount(host), 0); // this view does not announce its page
    EXPECT_EQ(ask(), std::make_pair(0.0, 0.0)); // nothing picked

    // A click on the map picks a position.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::qWait(500);
    // QWebEngineView takes mouse input through an inner widget, its focus proxy. Events sent to
    // the outer view would not reach the page.
    QWidget* input = view->View()->Browser()->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::mousePress(input, Qt::LeftButton, {}, QPoint(320, 200));
    QTest::qWait(50);
    QTest::mouseRelease(input, Qt::LeftButton, {}, QPoint(320, 200));
    // The browser handles the click in another process, so the texts fill in some time after the
    // release.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RunJs(*view, "lng.textContent").toString().isEmpty(); }, kWait_ms));
    const QString lngText = RunJs(*view, "lng.textContent").toString();
    const QString latText = RunJs(*view, "lat.textContent").toString();
    auto pos = ask();
    EXPECT_DOUBLE_EQ(pos.first, lngText.toDouble());
    EXPECT_DOUBLE_EQ(pos.second, latText.toDouble());
    // A rough check that the click landed in the region's area. The exact value depends on the
    // pixel and zoom, so it is compared with the page's text above.
    EXPECT_NEAR(pos.first, 127.0, 1.0) << qPrintable(lngText);
    EXPECT_NEAR(pos.second, 37.5, 1.0) << qPrintable(latText);

    // Each half is converted separately: an unreadable latitude becomes 0 while the longitude is
    // kept. The next step removes the element itself, which also gives 0 for that half alone.
    RunJs(*view, "lng.textContent = '127.123456'; lat.textContent = 'north';");
    EXPECT_EQ(ask(), std::make_pair(127.123456, 0.0));
    RunJs(*view, "lat.textContent = '37.5'; lng.remove();");
    EXPECT_EQ(ask(), std::make_pair(0.0, 37.5));
}

// A successful load sends the host no notice, so code that uses this view has to listen to
// loadFinished instead.
TEST_F(MapView, RequestViewOnlyNavigates)
{
    auto* view = new CHtmlRequest(&host);
    EXPECT_EQ(view->objectName(), "32900");
    QSignalSpy finished(view->View(), &CHtmlView::loadFinished);
    view->Navigate("http://" + CMapPageServer::Instance()->HostAndPort() + "/navermap.asp");
    ASSERT_TRUE(finished.wait(kWait_ms));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(LoadedCount(host), 0);
}

} // namespace
