/*
 * Checks, with no browser, the addresses and script texts that CMapScript builds and the replies
 * of CMapPageServer. Most tests walk a table of cases and compare whole strings, so a changed
 * space or semicolon fails the row that the message names. Expected longitudes and latitudes come
 * from CPloverApp::MapToLonLat itself, so the tables check how positions are formatted and placed,
 * not the projection. The page server tests first point CProfile at a file in a temporary
 * directory, because the server takes its hosts and tile source from those settings.
 */
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "web/CHtmlMapView.h"
#include "web/CMapPageServer.h"
#include "web/CMapScript.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>

namespace {

// "%f, %f" of the WGS84 position of a grid point, as printf prints it.
QString LonLat(int x, int y, const char* sep)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    // Longitude comes first and each number has six decimals. The separator is a parameter because
    // addresses need "&ypos=" between the numbers, setCenter needs ", " and the marker calls need
    // ",".
    char buf[96];
    std::snprintf(buf, sizeof buf, "%f%s%f", p.x(), sep, p.y());
    return QString::fromLatin1(buf);
}

const MapHosts kHosts{QStringLiteral("web.example:8080"), QStringLiteral("10.0.0.5"), QStringLiteral("10.1.2.3")};

// Kind 0 passes grid coordinates and ignores the view size. The other kinds pass longitude and
// latitude and shrink the page by 40 and 30: 640 by 480 gives 600 by 450, and 100 by 100 gives 60
// by 70. Kind 7 gets the same page as kind 2.
TEST(MapPageUrl, EachFamilyAndRegion)
{
    const QString r1 = LonLat(309946, 552094, "&ypos=");
    const QString r2 = LonLat(380443, 287300, "&ypos=");
    // The order map's first page has its own X for region 2, 498111 instead of 380443, but not
    // once the flag is set. Regions 0 and 15 fall back to region 1. The "%2" row guards against
    // filling placeholders one after another, where a host's own "%2" would be replaced by the
    // next value.
    struct Case {
        const char* what;
        QString got;
        QString want;
    } cases[] = {
        {"initial page", CMapScript::HMapInitialUrl(kHosts, 3), "http://web.example:8080/map/map_pc_new1.asp?ServerID=3"},
        {"kind 0", CMapScript::HMapPageUrl(kHosts, 0, 1, 640, 480),
         "http://10.0.0.5/MapService/MainMap_New.html?X=309946&Y=552094&LV=4"},
        {"kind 1", CMapScript::HMapPageUrl(kHosts, 1, 1, 640, 480),
         "http://web.example:8080/navermap.asp?xsize=600&ysize=450&xpos=" + r1},
        {"kind 2", CMapScript::HMapPageUrl(kHosts, 2, 2, 640, 480),
         "http://web.example:8080/daummap.asp?xsize='600px'&ysize='450px'&xpos=" + r2},
        {"kind 7", CMapScript::HMapPageUrl(kHosts, 7, 1, 100, 100),
         "http://web.example:8080/daummap.asp?xsize='60px'&ysize='70px'&xpos=" + r1},
        {"kind 0 region 2", CMapScript::HMapPageUrl(kHosts, 0, 2, 0, 0),
         "http://10.0.0.5/MapService/MainMap_New.html?X=380443&Y=287300&LV=4"},
        {"order map first page region 2", CMapScript::OrderMapUrl(kHosts, 0, 2, true),
         "http://10.0.0.5/MapService/MainMap_New.html?X=498111&Y=287300&LV=4"},
        {"order map later page region 2", CMapScript::OrderMapUrl(kHosts, 0, 2, false),
         "http://10.0.0.5/MapService/MainMap_New.html?X=380443&Y=287300&LV=4"},
        {"order map first page region 13", CMapScript::OrderMapUrl(kHosts, 0, 13, true),
         "http://10.0.0.5/MapService/MainMap_New.html?X=354711&Y=448463&LV=4"},
        {"order map, flag set, region 2", CMapScript::OrderMapUrl(kHosts, 1, 2, true),
         "http://web.example:8080/naverordermap.asp?xpos=" + r2},
        {"region 14", CMapScript::OrderMapUrl(kHosts, 0, 14, true),
         "http://10.0.0.5/MapService/MainMap_New.html?X=519098&Y=327481&LV=4"},
        {"region 0 takes region 1", CMapScript::OrderMapUrl(kHosts, 0, 0, true),
         "http://10.0.0.5/MapService/MainMap_New.html?X=309946&Y=552094&LV=4"},
        {"region 15 takes region 1", CMapScript::HMapPageUrl(kHosts, 1, 15, 640, 480),
         "http://web.example:8080/navermap.asp?xsize=600&ysize=450&xpos=" + r1},
        {"a host holding %2 stays as it is",
         CMapScript::HMapInitialUrl(MapHosts{QStringLiteral("h%2"), {}, {}}, 4),
         "http://h%2/map/map_pc_new1.asp?ServerID=4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// A first argument of 0 selects the grid form, where a marker is one object; 1 and 2 select plain
// arguments with longitude and latitude. The image depends on the marker's last field: "start"
// gets start_pos.png, while "dest" and "rider" both get end_pos.png.
TEST(MapScriptText, ExactTexts)
{
    const MapMarker start{380000, 290000, QStringLiteral("출발동:역삼동"), QStringLiteral("start")};
    const MapMarker dest{381000, 291000, QStringLiteral("도착동:삼성동"), QStringLiteral("dest")};
    const MapMarker other{1, 2, QStringLiteral("x"), QStringLiteral("rider")};
    // Common tail of the grid markers. It closes the call, and its DIV stays empty because the
    // label travels in TEXT.
    const QString content = QStringLiteral(
        "CONTENT:'<DIV style=\"background-color:#FFA147;font-family:굴림;font-size:12px;border:solid 1px black;"
        "border-top:solid 1px #DDC;border-left:solid 1px #DDC;\"></DIV>'});");
    // Both marker functions must give this same text on the grid. They differ with longitude and
    // latitude, where AddCuShape carries no id.
    const QString startShape =
        "AddShape({SHAPE:'MARK', POINT:[380000,290000], OFFSET:[16, 32], SIZE:[32,32], "
        "IMGURL:'http://10.1.2.3/corvan/start_pos.png', GROUP:'Order', ID:'start',TEXT:'출발동:역삼동'," + content;
    struct Case {
        const char* what;
        QString got;
        QString want;
    } cases[] = {
        {"centre, grid", CMapScript::SetCenter(0, 1, 2), "setCenter(1, 2);"},
        {"centre, longitude/latitude", CMapScript::SetCenter(1, 380000, 290000),
         "setCenter(" + LonLat(380000, 290000, ", ") + ");"},
        {"marker, grid", CMapScript::AddMarkerHMap(0, "10.1.2.3", start), startShape},
        {"order marker, grid", CMapScript::AddMarkerOrderMap(0, "10.1.2.3", start), startShape},
        {"marker, destination image", CMapScript::AddMarkerHMap(0, "10.1.2.3", dest),
         "AddShape({SHAPE:'MARK', POINT:[381000,291000], OFFSET:[16, 32], SIZE:[32,32], "
         "IMGURL:'http://10.1.2.3/corvan/end_pos.png', GROUP:'Order', ID:'dest',TEXT:'도착동:삼성동'," + content},
        {"marker, longitude/latitude", CMapScript::AddMarkerHMap(2, "10.1.2.3", start),
         "AddShape(" + LonLat(380000, 290000, ",") +
             ",'http://10.1.2.3/corvan/start_pos.png','start','출발동:역삼동')"},
        {"marker of another kind", CMapScript::AddMarkerHMap(1, "10.1.2.3", other),
         "AddShape(" + LonLat(1, 2, ",") + ",'http://10.1.2.3/corvan/end_pos.png','rider','x')"},
        {"order marker, longitude/latitude", CMapScript::AddMarkerOrderMap(1, "10.1.2.3", dest),
         "AddCuShape(" + LonLat(381000, 291000, ",") + ",'http://10.1.2.3/corvan/end_pos.png','도착동:삼성동')"},
        {"route", CMapScript::SearchRoute(1, 2, 3, 4),
         "SearchRoute({SPOINT:[1,2], EPOINT:[3,4], LINECOLOR:'red', OPACITY:0.800000, MINWEIGHT:5, GROUP:'route', "
         "ID:'route1'});"},
        {"distance", CMapScript::RouteDistance(1, 2, 3, 4), "mapObj.getDistance(new JPoint(1, 2), new JPoint(3, 4));"},
        {"delete, grid", CMapScript::DeleteShape(0, "route", "route1"), "DelShape({GROUP:'route', ID:'route1'})"},
        {"delete, flag set", CMapScript::DeleteShape(1, "route", "route1"), "DelShape()"},
        {"remove all", CMapScript::RemoveAllShapes(), "RemoveAllShape()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// The backslash has to be escaped along with the quotes: the last row's backslash and quote become
// three backslashes and a quote. Were the quote alone escaped, the two backslashes would pair up
// and the quote would end the string. A slash is escaped just after "<", so that "</script>"
// cannot close a script block, and the later "/a" stays as it is.
TEST(MapScriptText, TextsAreEscapedForScript)
{
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("역삼동 1-2"), QStringLiteral("역삼동 1-2")},
        {QStringLiteral("it's"), QStringLiteral("it\\'s")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \\\"hi\\\"")},
        {QStringLiteral("l1\nl2\r\tx"), QStringLiteral("l1\\nl2\\r\\tx")},
        {QStringLiteral("</script>/a"), QStringLiteral("<\\/script>/a")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {QString(QChar(1)) + QChar(0x1f) + QChar(0x7f), QStringLiteral("\\x01\\x1f\\x7f")},
        {QStringLiteral("\\'"), QStringLiteral("\\\\\\'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMapScript::JsString(c.in), c.out) << qPrintable(c.in);

    // Every place a text enters a script goes through it.
    const MapMarker m{1, 2, QStringLiteral("a'b"), QStringLiteral("k'); alert(1); ('")};
    EXPECT_TRUE(CMapScript::AddMarkerHMap(0, "h'", m).contains("IMGURL:'http://h\\'/corvan/end_pos.png'"));
    // Unescaped, this id would close its string and its bracket, and alert(1) would run as a
    // statement of its own.
    EXPECT_TRUE(CMapScript::AddMarkerHMap(0, "h", m).contains("ID:'k\\'); alert(1); (\\'',TEXT:'a\\'b',"));
    EXPECT_TRUE(CMapScript::AddMarkerHMap(1, "h", m).endsWith(",'k\\'); alert(1); (\\'','a\\'b')"));
    EXPECT_TRUE(CMapScript::AddMarkerOrderMap(1, "h", m).endsWith(",'http://h/corvan/end_pos.png','a\\'b')"));
    EXPECT_EQ(CMapScript::DeleteShape(0, "g'", "i\n"), "DelShape({GROUP:'g\\'', ID:'i\\n'})");
}

// The whole text has to be a finite number, with spaces around it allowed. Anything else gives 0
// instead of a partial value, so "37,5" is 0 and not 37.
TEST(MapPagePosition, TextToNumber)
{
    struct Case {
        QVariant text;
        double want;
    } cases[] = {
        {QStringLiteral("127.123456"), 127.123456},
        {QStringLiteral(" 37.5 "), 37.5},
        {QStringLiteral("-1e2"), -100.0},
        {QStringLiteral(""), 0.0},
        {QStringLiteral("37,5"), 0.0},
        {QStringLiteral("abc"), 0.0},
        {QStringLiteral("inf"), 0.0},
        {QStringLiteral("nan"), 0.0},
        {QVariant(), 0.0},
        {QVariant(12.5), 0.0}, // only the element's text counts
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CHtmlMapView::PositionValue(c.text), c.want) << qPrintable(c.text.toString());
}

// Gives each test a settings file of its own, so values written by one test do not reach the next
// or the user's settings.
class MapPageServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    }
    // Runs before dir is destroyed, so the override is dropped while its directory still exists.
    void TearDown() override { CProfile::SetFileOverride(QString()); }
    QTemporaryDir dir;
};

// Calls Answer directly, so paths arrive exactly as written, with no client tidying up ".." first.
TEST_F(MapPageServer, AnswersOnlyItsOwnFiles)
{
    for (const char* page : {"/map/map_pc_new1.asp", "/navermap.asp", "/daummap.asp", "/naverordermap.asp",
                             "/MapService/MainMap_New.html"}) {
        const auto r = CMapPageServer::Answer("GET", page);
        EXPECT_EQ(r.nStatus, 200) << page;
        EXPECT_TRUE(r.body.contains("/corvmap/map.js")) << page;
        // The view reads the picked position from the element with this id, so a page without it
        // could not report one.
        EXPECT_TRUE(r.body.contains("id=\"lng\"")) << page;
    }
    EXPECT_TRUE(CMapPageServer::Answer("GET", "/corvmap/map.js").body.contains("function AddCuShape"));
    EXPECT_EQ(CMapPageServer::Answer("HEAD", "/corvmap/map.js").nStatus, 200);
    for (const char* name : {"/corvan/start_pos.png", "/corvan/end_pos.png"}) {
        const auto r = CMapPageServer::Answer("GET", name);
        // Stops here on a bad status, since decoding the body would then say nothing useful. The
        // 32 by 32 size below matches the SIZE that the marker scripts give.
        ASSERT_EQ(r.nStatus, 200) << name;
        EXPECT_EQ(r.contentType, "image/png");
        EXPECT_EQ(QImage::fromData(r.body, "PNG").size(), QSize(32, 32)) << name;
    }
    EXPECT_NE(CMapPageServer::Answer("GET", "/corvan/start_pos.png").body,
              CMapPageServer::Answer("GET", "/corvan/end_pos.png").body);
    // This file comes from an installed system package, so the failure message names the package.
    const auto leaflet = CMapPageServer::Answer("GET", "/leaflet/leaflet.js");
    ASSERT_EQ(leaflet.nStatus, 200) << "libjs-leaflet is not installed";
    EXPECT_TRUE(leaflet.body.contains("Leaflet"));

    // A known path with another method gives 405, an unknown path 404. Names have to match
    // exactly: a trailing slash, a step upwards, plain or percent-encoded, and an unlisted file
    // under /leaflet/ are all refused, with an empty body.
    struct Refused {
        const char* method;
        const char* path;
        int status;
    } refused[] = {
        {"POST", "/navermap.asp", 405},
        {"PUT", "/corvmap/map.js", 405},
        {"GET", "/", 404},
        {"GET", "/leaflet/../../../../etc/passwd", 404},
        {"GET", "/leaflet/%2e%2e/%2e%2e/etc/passwd", 404},
        {"GET", "/leaflet/leaflet-src.js", 404},
        {"GET", "/corvan/../map.js", 404},
        {"GET", "/map/map_pc_new1.asp/", 404},
    };
    for (const Refused& r : refused) {
        const auto a = CMapPageServer::Answer(r.method, r.path);
        EXPECT_EQ(a.nStatus, r.status) << r.method << ' ' << r.path;
        EXPECT_TRUE(a.body.isEmpty()) << r.path;
    }
}

TEST_F(MapPageServer, TileSourceAndHostsComeFromSettings)
{
    // Asks again on each call, so the checks below also show that a changed setting takes effect
    // without a restart.
    const auto config = [] { return CMapPageServer::Answer("GET", "/corvmap/config.js").body; };
    EXPECT_TRUE(config().contains("\"tileUrl\":\"\"")) << config().constData();
    EXPECT_TRUE(config().contains("\"2\":[380443,287300]"));
    CProfile::WriteProfileString("SETTING", "MAP_TILE_URL", "https://tiles.example/{z}/{x}/{y}.png?a=\"</script>");
    // The quote is escaped to stay inside the JSON string. "</script>" passes unchanged here, as
    // config.js is a script file of its own and not part of an HTML page.
    EXPECT_TRUE(config().contains("\"tileUrl\":\"https://tiles.example/{z}/{x}/{y}.png?a=\\\"</script>\""))
        << config().constData();
    // An address with this scheme is dropped although it holds a {z} placeholder, and the page
    // sees the same empty value as with no setting.
    CProfile::WriteProfileString("SETTING", "MAP_TILE_URL", "javascript:alert(1)//{z}");
    EXPECT_TRUE(config().contains("\"tileUrl\":\"\""));

    // The port is not fixed, so the test compares with what the running server reports. Without
    // settings all three hosts fall back to it.
    const QString local = CMapPageServer::Instance()->HostAndPort();
    ASSERT_TRUE(local.startsWith("127.0.0.1:")) << qPrintable(local);
    MapHosts h = CMapPageServer::Hosts();
    EXPECT_EQ(h.strWebHost, local);
    EXPECT_EQ(h.strMapServer, local);
    EXPECT_EQ(h.strImageHost, local);
    // Spaces around a host are trimmed and a port is kept. Hosts must be called again afterwards,
    // because h holds the earlier values.
    CProfile::WriteProfileString("SETTING", "MAP_WEB_HOST", " maps.example ");
    CProfile::WriteProfileString("SETTING", "MAP_SERVER_HOST", "10.0.0.5");
    CProfile::WriteProfileString("SETTING", "MAP_IMAGE_HOST", "10.1.2.3:81");
    h = CMapPageServer::Hosts();
    EXPECT_EQ(h.strWebHost, "maps.example");
    EXPECT_EQ(h.strMapServer, "10.0.0.5");
    EXPECT_EQ(h.strImageHost, "10.1.2.3:81");
}

} // namespace
