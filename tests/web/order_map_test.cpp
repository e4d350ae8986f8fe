// The order window's map page: its script texts, and its drawings on the
// client's own map page in a real browser.
#include "MapPageProbe.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/WindowMessages.h"
#include "support/HttpsServerDouble.h"
#include "support/RecordingWindow.h"
#include "web/CMapPageServer.h"
#include "web/CMapScript.h"
#include "web/COrderMapPage.h"

#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

using namespace mapprobe;

// Builds the "longitude,latitude" text that a script is expected to contain, using the
// application's own conversion. %f writes six decimals, so the expected strings match only if the
// script is written with the same precision and order.
QString LonLat(int x, int y)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%f,%f", p.x(), p.y());
    return QString::fromLatin1(buf);
}

// Common tail of the grid marker scripts. It also closes the AddShape({ that each expected text
// opens, so a grid expectation is complete only with this appended.
const QString kContent = QStringLiteral(
    "CONTENT:'<DIV style=\"background-color:#FFA147;font-family:굴림;font-size:12px;border:solid 1px black;"
    "border-top:solid 1px #DDC;border-left:solid 1px #DDC;\"></DIV>'});");

// Position and rider number are fixed so the expected scripts can spell them out as literals. The
// cases vary only the image, name, state word and distance.
MapRider Rider(const QString& image, const QString& name, const QString& word, double km)
{
    MapRider r;
    r.x = 380000;
    r.y = 290000;
    r.strImage = image;
    r.nRiderNo = 7;
    r.strName = name;
    r.strStateWord = word;
    r.fDistance_km = km;
    return r;
}

// Compares whole scripts, so a changed space or field order fails too. The first argument picks
// the form: 0 gives the grid call with named fields, 1 the longitude and latitude call with
// positional ones. Distances round to one decimal: 1.44 becomes 1.4 and 12.96 becomes 13.0. Quotes
// and backslashes gain a backslash, "</" becomes "<\/" and a line break becomes the two characters
// \n, which keeps the name inside its quoted string.
TEST(OrderMapScript, RiderMarkerTexts)
{
    struct Case {
        const char* what;
        QString got;
        QString want;
    } cases[] = {
        {"grid", CMapScript::AddRiderOrderMap(0, "10.1.2.3", Rider("bikenew.png", "김기사", "출", 1.44)),
         "AddShape({SHAPE:'MARK', POINT:[380000,290000], OFFSET:[20,20], SIZE:[30,20], "
         "IMGURL:'http://10.1.2.3/corvan/bikenew.png', GROUP:'기사', ID:'riderpos',TEXT:'7-김기사([출]1.4Km)'," +
             kContent},
        {"grid, no leg", CMapScript::AddRiderOrderMap(0, "h", Rider("dama.png", "박", "도", 0.0)),
         "AddShape({SHAPE:'MARK', POINT:[380000,290000], OFFSET:[20,20], SIZE:[30,20], "
         "IMGURL:'http://h/corvan/dama.png', GROUP:'기사', ID:'riderpos',TEXT:'7-박([도]0.0Km)'," + kContent},
        // the distance goes into the quoted field with one decimal, the last field is 0
        {"longitude and latitude", CMapScript::AddRiderOrderMap(1, "10.1.2.3", Rider("bike.png", "김기사", "도", 12.96)),
         "AddShape(" + LonLat(380000, 290000) + ",'http://10.1.2.3/corvan/bike.png','7-김기사[도]','13.0', 0)"},
        {"a name with quotes, backslash and markup, grid",
         CMapScript::AddRiderOrderMap(0, "h", Rider("bike.png", "a'b\"c\\d</div>", "출", 2.0)),
         "AddShape({SHAPE:'MARK', POINT:[380000,290000], OFFSET:[20,20], SIZE:[30,20], "
         "IMGURL:'http://h/corvan/bike.png', GROUP:'기사', ID:'riderpos',TEXT:'7-a\\'b\\\"c\\\\d<\\/div>([출]2.0Km)'," +
             kContent},
        {"the same name, longitude and latitude",
         CMapScript::AddRiderOrderMap(1, "h", Rider("bike.png", "a'b\"c\\d</div>\n", "출", 2.0)),
         "AddShape(" + LonLat(380000, 290000) + ",'http://h/corvan/bike.png','7-a\\'b\\\"c\\\\d<\\/div>\\n[출]','2.0', 0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// The flag chooses between two images for one vehicle kind. Kinds 3 and 5 share the truck images
// of 2, while 6, 11 and -1 get the same bike images as 0, so a number outside the usual kinds
// still yields an image.
TEST(OrderMapScript, RiderImageByVehicleAndOrdersInHand)
{
    struct Case {
        int carKind;
        const char* with;
        const char* without;
    } cases[] = {
        {0, "bikenew.png", "bike.png"},         {1, "pickdama.png", "dama.png"},
        {2, "picktruck.png", "truck.png"},      {3, "picktruck.png", "truck.png"},
        {4, "subway_blue.png", "subway_red.png"}, {5, "picktruck.png", "truck.png"},
        {6, "bikenew.png", "bike.png"},         {11, "bikenew.png", "bike.png"},
        {-1, "bikenew.png", "bike.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMapScript::RiderImage(c.carKind, true), c.with) << c.carKind;
        EXPECT_EQ(CMapScript::RiderImage(c.carKind, false), c.without) << c.carKind;
    }
}

// States 3 and 4 lead to the start, 5 and 6 to the destination, and the other states listed have
// no leg. A target whose x is 0 or negative counts as having no position: state 5 with destination
// x 0 gives no route and does not fall back to the start at 100. The word still follows the state,
// so state 3 without a start keeps its own word.
TEST(OrderMapScript, LegByState)
{
    struct Case {
        int state;
        int startX, destX;
        bool route;
        int x;
        const char* word;
    } cases[] = {
        {3, 100, 200, true, 100, "출"}, {4, 100, 200, true, 100, "출"}, {3, 0, 200, false, 0, "출"},
        {3, -5, 200, false, 0, "출"},   {5, 100, 200, true, 200, "도"}, {6, 100, 200, true, 200, "도"},
        {5, 100, 0, false, 0, "도"},    {0, 100, 200, false, 0, "도"},  {1, 100, 200, false, 0, "도"},
        {2, 100, 200, false, 0, "도"},  {7, 100, 200, false, 0, "도"},  {9, 100, 200, false, 0, "도"},
    };
    for (const Case& c : cases) {
        tagOrderMapContent o;
        o.nState = c.state;
        o.nStartX = c.startX;
        // Each y is its x plus 1, so a leg that mixed the two places or swapped the axes would
        // show. With start x 0 the start y is 1, yet the leg must still report y 0.
        o.nStartY = c.startX + 1;
        o.nDestX = c.destX;
        o.nDestY = c.destX + 1;
        const COrderMapPage::tagLeg leg = COrderMapPage::Leg(o);
        EXPECT_EQ(leg.bRoute, c.route) << c.state << ' ' << c.startX << ' ' << c.destX;
        EXPECT_EQ(leg.x, c.x) << c.state;
        EXPECT_EQ(leg.y, c.route ? c.x + 1 : 0) << c.state;
        EXPECT_EQ(leg.strWord, QString::fromUtf8(c.word)) << c.state;
    }
}

// --- in the browser ---

constexpr int kStartX = 380000, kStartY = 290000;
constexpr int kDestX = 383000, kDestY = 294000;
// The offset to the destination is 2000 by 3000, so the straight distance is sqrt(2000² + 3000²) =
// 3605.6 m. That is the 3.6Km expected in the labels of picked-up orders below.
constexpr int kRiderX = 381000, kRiderY = 291000;

// Both places are filled in for any state. With rider false the rider fields keep their defaults,
// so a test that wants an incomplete order clears single fields afterwards.
tagOrderMapContent Order(int state, bool rider)
{
    tagOrderMapContent o;
    o.nStartX = kStartX;
    o.nStartY = kStartY;
    o.nDestX = kDestX;
    o.nDestY = kDestY;
    o.strStartDong = QStringLiteral("역삼동");
    o.strDestDong = QStringLiteral("삼성동");
    o.nState = state;
    if (rider) {
        o.bRider = true;
        o.nRiderX = kRiderX;
        o.nRiderY = kRiderY;
        o.nRiderNo = 7;
        o.strRiderName = QStringLiteral("김기사");
        // Having orders in hand selects the bikenew.png image that the drawing tests expect,
        // instead of bike.png.
        o.nOrdersInHand = 2;
    }
    return o;
}

// Takes a [longitude, latitude] array and compares it with the converted grid point, in degrees.
// Coordinates written with six decimals are off by up to 0.0000005, which the default tolerance
// allows. A missing value reads as 0 and fails the comparison without crashing.
void ExpectAt(const QJsonValue& lngLat, int x, int y, double tolerance = 1e-6)
{
    const QPointF want = CPloverApp::MapToLonLat(x, y);
    EXPECT_NEAR(lngLat.toArray().at(0).toDouble(), want.x(), tolerance);
    EXPECT_NEAR(lngLat.toArray().at(1).toDouble(), want.y(), tolerance);
}

void ExpectShapeAt(const QJsonObject& shape, int x, int y)
{
    ExpectAt(QJsonArray{shape.value("lng"), shape.value("lat")}, x, y);
}

class OrderMapPage : public MapPageTest {
protected:
    // A loaded page of the given map kind.
    COrderMapPage* Open(int kind)
    {
        app.m_nOrderMapType = kind;
        auto* page = COrderMapPage::Create(app, &host);
        page->resize(640, 480);
        // Waits for one load more than the host has counted so far, so a second page opened in the
        // same test is not taken as loaded because of the first. EXPECT is used because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(WaitLoaded(LoadedCount(host) + 1));
        return page;
    }
    // The call list is emptied a second time because RemoveAllShape is itself recorded as a call.
    static void Forget(COrderMapPage& page) { RunJs(page, "window.__calls.length = 0; RemoveAllShape(); __calls.length = 0;"); }
    // Reads what the browser really shows, not what the scripts asked for. The texts are sorted so
    // that the result does not depend on the order of the elements in the page.
    static QString Labels(COrderMapPage& page)
    {
        return RunJs(page, "Array.from(document.querySelectorAll('.corv-label')).map(e => e.textContent).sort().join('|')")
            .toString();
    }
};

TEST_F(OrderMapPage, GridPageDrawsStartDestinationAndTheRiderOnItsWay)
{
    COrderMapPage* page = Open(0);
    page->OnPageShown(); // the grid page keeps what it shows
    page->Draw(Order(3, true));

    const QJsonArray calls = Calls(*page);
    // Stops here on a mismatch, because the checks below read arguments by position: call 2 must
    // be setCenter and call 3 SearchRoute.
    ASSERT_EQ(CallNames(calls), (QStringList{"AddShape", "AddShape", "setCenter", "SearchRoute", "mapObj.getDistance",
                                             "AddShape"}));
    EXPECT_EQ(Args(calls, 2), (QJsonArray{kRiderX, kRiderY}));
    const QJsonObject route = Args(calls, 3).at(0).toObject();
    EXPECT_EQ(route.value("SPOINT").toArray(), (QJsonArray{kRiderX, kRiderY})); // rider to the start
    EXPECT_EQ(route.value("EPOINT").toArray(), (QJsonArray{kStartX, kStartY}));

    auto shapes = Shapes(*page);
    // Shapes are keyed as group/id. The four are the two places, the rider and the route line.
    ASSERT_EQ(shapes.size(), 4) << qPrintable(shapes.keys().join(','));
    ExpectShapeAt(shapes["Order/start"], kStartX, kStartY);
    ExpectShapeAt(shapes["Order/dest"], kDestX, kDestY);
    ExpectShapeAt(shapes["기사/riderpos"], kRiderX, kRiderY);
    EXPECT_EQ(shapes["Order/start"].value("text").toString(), QStringLiteral("출발동:역삼동"));
    EXPECT_EQ(shapes["Order/dest"].value("text").toString(), QStringLiteral("도착동:삼성동"));
    // sqrt(1000² + 1000²) m from the start
    EXPECT_EQ(shapes["기사/riderpos"].value("text").toString(), QStringLiteral("7-김기사([출]1.4Km)"));
    EXPECT_EQ(shapes["기사/riderpos"].value("img").toString(),
              "http://" + CMapPageServer::Instance()->HostAndPort() + "/corvan/bikenew.png");
    EXPECT_EQ(shapes["route/route1"].value("type").toString(), "line");
    for (const auto& s : shapes)
        EXPECT_TRUE(s.value("shown").toBool());
    ExpectAt(State(*page).value("centre"), kRiderX, kRiderY, 1e-9);
    EXPECT_EQ(Labels(*page), QStringLiteral("7-김기사([출]1.4Km)|도착동:삼성동|출발동:역삼동"));
    // the three images come from the page server
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A failed image also counts as complete, so the natural width must be above 0 as
            // well. The widths are sorted as text, which is fine while they all have two digits.
            return RunJs(*page, "Array.from(document.querySelectorAll('img.leaflet-marker-icon'))"
                                ".filter(i => i.complete && i.naturalWidth > 0).map(i => i.naturalWidth).sort()"
                                ".join(',')")
                       .toString() == "30,32,32";
        },
        kWait_ms));
}

TEST_F(OrderMapPage, NamesWithQuotesBackslashesAndMarkupAreShownAsText)
{
    // If this were read as markup, the broken image would set window.__hit.
    const QString dong = QStringLiteral("역삼'동\"\\</div><img src=x onerror=\"window.__hit=1\">");
    // Tries two more ways to set window.__hit: a script element, and a line break followed by a
    // quote and bracket that would end the string in the drawing call.
    const QString name = QStringLiteral("김'기\"사\\</DIV><script>window.__hit=2</script>\n');window.__hit=3;//");
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        COrderMapPage* page = Open(kind);
        tagOrderMapContent o = Order(5, true);
        o.strStartDong = dong;
        o.strDestDong = dong;
        o.strRiderName = name;
        page->Draw(o);
        const auto shapes = Shapes(*page);
        // Only the grid page draws a route line, hence 4 shapes there and 3 on the other page.
        ASSERT_EQ(shapes.size(), kind == 0 ? 4 : 3) << qPrintable(shapes.keys().join(','));
        QStringList texts;
        for (const auto& s : shapes)
            if (s.value("type").toString() == "mark")
                texts << s.value("text").toString();
        texts.sort();
        // On the grid page the word and distance are part of the text sent. On the other page the
        // distance travels as a separate field and is joined to the text after a space.
        const QString rider = kind == 0 ? "7-" + name + QStringLiteral("([도]3.6Km)") : "7-" + name + QStringLiteral("[도] 3.6Km");
        QStringList want{rider, QStringLiteral("도착동:") + dong, QStringLiteral("출발동:") + dong};
        want.sort();
        EXPECT_EQ(texts, want);
        EXPECT_EQ(Labels(*page), want.join('|'));
        // No element inside a label means that the markup stayed plain text, and the undefined
        // __hit below means that none of it ran.
        EXPECT_EQ(RunJs(*page, "document.querySelectorAll('.corv-label *').length").toInt(), 0);
        EXPECT_EQ(RunJs(*page, "typeof window.__hit").toString(), "undefined");
        delete page;
    }
}

TEST_F(OrderMapPage, LonLatPageIsClearedOnEachShowingAndKeepsThePlacesUnderTheRider)
{
    COrderMapPage* page = Open(1);
    page->Draw(Order(0, false));
    ASSERT_EQ(Shapes(*page).size(), 2);
    page->OnPageShown();
    EXPECT_TRUE(Shapes(*page).isEmpty());
    page->Draw(Order(4, true));

    const QJsonArray calls = Calls(*page);
    // The first three calls are the first drawing, then the showing clears the page, and the last
    // five are the second drawing. DelShape comes after the places are drawn again, and the three
    // shapes counted below show that it leaves them in place.
    ASSERT_EQ(CallNames(calls), (QStringList{"AddCuShape", "AddCuShape", "setCenter", "RemoveAllShape", "AddCuShape",
                                             "AddCuShape", "DelShape", "setCenter", "AddShape"}));
    EXPECT_TRUE(Args(calls, 6).isEmpty());
    const QJsonArray rider = Args(calls, 8);
    ASSERT_EQ(rider.size(), 6);
    EXPECT_EQ(rider.at(3).toString(), QStringLiteral("7-김기사[출]"));
    EXPECT_EQ(rider.at(4).toString(), "1.4");
    // The default of -1 makes a missing or non-numeric field fail, where a plain toInt() would
    // return the expected 0.
    EXPECT_EQ(rider.at(5).toInt(-1), 0);
    const auto shapes = Shapes(*page);
    ASSERT_EQ(shapes.size(), 3) << qPrintable(shapes.keys().join(','));
    ExpectShapeAt(shapes["기사/riderpos"], kRiderX, kRiderY);
    EXPECT_TRUE(shapes["기사/riderpos"].value("img").toString().endsWith("/corvan/bikenew.png"));
    // the labels of the cleared markers fade out first
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Labels(*page) == QStringLiteral("7-김기사[출] 1.4Km|도착동:삼성동|출발동:역삼동"); }, kWait_ms))
        << qPrintable(Labels(*page));
    ExpectAt(State(*page).value("centre"), kRiderX, kRiderY);
}

TEST_F(OrderMapPage, CompanyNumber1828TakesTheRouteDistanceFromThePlaceToTheRider)
{
    const QString certs = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
    HttpsServerDouble routes(certs + "localhost.pem", certs + "localhost.key");
    ASSERT_TRUE(routes.Start());
    // Points the route lookup at the local HTTPS double on its own port, and the next setting
    // names the CA file to use with it.
    CProfile::WriteProfileString("SETTING", "ROUTE_URL", QStringLiteral("https://127.0.0.1:%1/").arg(routes.Port()));
    CProfile::WriteProfileString("SETTING", "ROUTE_CAFILE", certs + "ca.pem");
    HttpsServerDouble::Response answer;
    // 5280 m must show as 5.3Km. The straight distance would show as 3.6Km, so the label tells
    // which source was used.
    answer.body = R"({"totalDistance":5280,"totalTime":900})";
    routes.SetResponse(answer);
    app.m_company.m_nCompanyNo = 1828;

    COrderMapPage* page = Open(0);
    page->Draw(Order(5, true));
    EXPECT_EQ(Shapes(*page)["기사/riderpos"].value("text").toString(), QStringLiteral("7-김기사([도]5.3Km)"));
    ASSERT_EQ(routes.Requests().size(), 1);
    const QPointF dest = CPloverApp::MapToLonLat(kDestX, kDestY);
    const QPointF rider = CPloverApp::MapToLonLat(kRiderX, kRiderY);
    // Both sides are decoded first, so differences in percent-encoding do not matter. The
    // destination comes first and the rider second.
    EXPECT_EQ(QUrl::fromPercentEncoding(routes.Requests().first().target),
              QUrl::fromPercentEncoding(
                  CPloverApp::RoutePathAndQuery(dest.x(), dest.y(), rider.x(), rider.y()).toUtf8()));

    // no leg: nothing is asked
    page->Draw(Order(0, true));
    EXPECT_EQ(routes.Requests().size(), 1);
    EXPECT_EQ(Shapes(*page)["기사/riderpos"].value("text").toString(), QStringLiteral("7-김기사([도]0.0Km)"));
}

TEST_F(OrderMapPage, CentringAndRouteFollowWhatTheOrderHas)
{
    COrderMapPage* page = Open(0);
    // The centre of the freshly opened page, kept for the cases that must not move the map.
    const QPointF home = [&] {
        const QJsonArray c = State(*page).value("centre").toArray();
        return QPointF(c.at(0).toDouble(), c.at(1).toDouble());
    }();
    // Clears a place through its x alone. The y values stay set, so a start of 0,290000 must still
    // count as missing.
    auto only = [](int startX, int destX, int state, bool rider) {
        tagOrderMapContent o = Order(state, rider);
        o.nStartX = startX;
        o.nDestX = destX;
        return o;
    };
    // With a rider but no start, the drawing centres twice and ends on the destination. With a
    // start it centres once and stays on the rider. The expected shape keys are written in sorted
    // order, as the loop sorts the actual ones.
    struct Case {
        const char* what;
        tagOrderMapContent order;
        QStringList calls;
        QStringList shapes;
        QPoint centre; // null: where it was
        QString riderText;
    } cases[] = {
        {"nothing to show", only(0, 0, 0, false), {}, {}, {}, {}},
        {"a rider without a position", [&] { auto o = only(0, 0, 3, true); o.nRiderX = 0; return o; }(), {}, {}, {}, {}},
        {"a rider off duty", [&] { auto o = only(0, 0, 3, true); o.bRider = false; return o; }(), {}, {}, {}, {}},
        {"only the destination", only(0, kDestX, 0, false), {"AddShape", "setCenter"}, {"Order/dest"},
         {kDestX, kDestY}, {}},
        {"start and destination", only(kStartX, kDestX, 0, false),
         {"AddShape", "AddShape", "setCenter", "SearchRoute", "mapObj.getDistance"},
         {"Order/dest", "Order/start", "route/route1"}, {kStartX, kStartY}, {}},
        {"picked up, no start position", only(0, kDestX, 5, true),
         {"AddShape", "setCenter", "SearchRoute", "mapObj.getDistance", "AddShape", "setCenter"},
         {"Order/dest", "route/route1", "기사/riderpos"}, {kDestX, kDestY}, QStringLiteral("7-김기사([도]3.6Km)")},
        {"dispatched, no start position", only(0, kDestX, 3, true), {"AddShape", "setCenter", "AddShape", "setCenter"},
         {"Order/dest", "기사/riderpos"}, {kDestX, kDestY}, QStringLiteral("7-김기사([출]0.0Km)")},
        {"received: no leg", only(kStartX, kDestX, 0, true), {"AddShape", "AddShape", "setCenter", "AddShape"},
         {"Order/dest", "Order/start", "기사/riderpos"}, {kRiderX, kRiderY}, QStringLiteral("7-김기사([도]0.0Km)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forget(*page);
        // Puts the centre back to where the page opened, since the cases share one page and the
        // previous one may have moved it. The unmoved cases compare with that opening centre to
        // 1e-9 degrees. The list is cleared afterwards so this call is not counted as part of the
        // drawing.
        RunJs(*page, QStringLiteral("setCenter(%1, %2); __calls.length = 0;").arg(309946).arg(552094));
        page->Draw(c.order);
        EXPECT_EQ(CallNames(Calls(*page)), c.calls);
        const auto shapes = Shapes(*page);
        QStringList keys = shapes.keys();
        keys.sort();
        EXPECT_EQ(keys, c.shapes);
        if (!c.riderText.isEmpty()) {
            EXPECT_EQ(shapes["기사/riderpos"].value("text").toString(), c.riderText);
        }
        if (c.centre.isNull()) {
            const QJsonArray centre = State(*page).value("centre").toArray();
            EXPECT_NEAR(centre.at(0).toDouble(), home.x(), 1e-9);
            EXPECT_NEAR(centre.at(1).toDouble(), home.y(), 1e-9);
        } else {
            ExpectAt(State(*page).value("centre"), c.centre.x(), c.centre.y(), 1e-9);
        }
    }
}

} // namespace
