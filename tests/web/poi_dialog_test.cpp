// The address search dialog against a double of the address services and
// the client's own map page in a real browser.
#include "MapPageProbe.h"

#include "core/CAddressService.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/HttpsServerDouble.h"
#include "support/RecordingMessageSink.h"
#include "web/CDlgPOIList.h"
#include "web/CHtmlMapView.h"
#include "web/CHtmlView.h"
#include "web/CMapPageServer.h"
#include "web/CRecordReportPOIList.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Upper limit for waits on the browser and on callbacks. QTest::qWaitFor returns as soon as its
// condition holds, so a passing run does not spend this time.
constexpr int kWait_ms = 30000;
// Joined by literal concatenation, so the macro must be a string literal. The slash at the end is
// needed because file names are appended directly.
const QString kCerts = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
const QString kSetting = QStringLiteral("SETTING");

// Two documents, of which only the first has a road address. The old-address grid therefore gets
// two rows and the new-address grid one, and the tests rely on that difference.
const char kKakaoAddress[] =
    R"({"documents":[)"
    R"({"address_name":"서울 중구 태평로1가 31","road_address":{"address_name":"서울 중구 세종대로 110",)"
    R"("region_3depth_name":"태평로1가"},"x":"126.977829","y":"37.566317"},)"
    R"({"address_name":"경기도 수원시 팔달구 인계동 1111","road_address":null,"x":"127.028601","y":"37.263573"}]})";
// One place with both kinds of address, so it gives one row in each grid.
const char kKakaoKeyword[] =
    R"({"documents":[{"address_name":"서울 종로구 관철동 45","phone":"02-111-2222","place_name":"종로 맛집",)"
    R"("road_address_name":"서울 종로구 종로 100","x":"126.9869","y":"37.5700"}]})";

// Builds the map search page with the given number of entries, numbered from 0. Since %1 stands in
// the index, the name and the address, one arg(i) fills all three: entry 0 has the address "부산광역시
// 동구 초량동 0".
QByteArray NaverPage(int results)
{
    // The script line is written even for zero results. This is what separates a page that found
    // nothing from an answer that is not the page at all.
    QString page = QStringLiteral("<html><script>require(['search'], function(search) {\n");
    for (int i = 0; i < results; ++i)
        page += QStringLiteral("{ \"index\": \"%1\", \"name\": \"곳%1\", \"fullAddress\": \"부산광역시 동구 초량동 %1\", "
                               "\"x\": \"129.0415\", \"y\": \"35.1152\", \"z\": \"\" };\n")
                    .arg(i);
    return (page + QStringLiteral("});</script></html>")).toUtf8();
}

// Three results that differ only in their number, so that a test can tell which one the dialog
// took. The last has the address "대한민국 서울 강남구 역삼2동 2".
QByteArray Geocode()
{
    QByteArray body = "{\n   \"results\" : [\n";
    // The first arg() fills each %1 with the number and the second fills %2 with the separator: a
    // comma after results 0 and 1, nothing after result 2, which keeps the array valid JSON.
    for (int i = 0; i < 3; ++i)
        body += QStringLiteral("      {\n         \"address_components\" : [\n            {\n"
                               "               \"long_name\" : \"역삼%1동\",\n               \"types\" : [ \"x\" ]\n"
                               "            }\n         ],\n         \"formatted_address\" : \"대한민국 서울 강남구 역삼%1동 %1\"\n"
                               "      }%2\n")
                    .arg(i)
                    .arg(i < 2 ? "," : "")
                    .toUtf8();
    return body + "   ],\n   \"status\" : \"OK\"\n}\n";
}

using mapprobe::RunJs;

// Takes only the visible columns, in the model's order, so a comparison fails on a wrong caption,
// a wrong order or a column that should be hidden.
QStringList Captions(CReportControl* grid)
{
    QStringList out;
    for (CReportColumn* c : grid->GetModel()->GetVisibleColumns())
        out << c->GetCaption();
    return out;
}

// The cast is unchecked: the grid must hold CRecordReportPOIList records and the index must be
// below the record count.
const CPoiRow& RowOf(CReportControl* grid, int i)
{
    return static_cast<CRecordReportPOIList*>(grid->GetModel()->GetRecord(i))->Row();
}

// Gives each test its own profile file, a double that answers for all three services and a sink
// for messages. A test sets the answer first, then opens a dialog or calls one of its handlers,
// and then reads the grids, the result fields, the recorded requests and the messages. Searches
// are checked right after the call, while anything that goes through the map page has to be waited
// for.
class PoiDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its profile or server.
        ASSERT_TRUE(dir.isValid());
        // Comes before the writes below, so that they go to the temporary file.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(server.Start());
        // The port is known only once the server has started, so the addresses cannot be written
        // earlier.
        UseServices(server.Port());
        CProfile::WriteProfileString(kSetting, QStringLiteral("ADDR_CAFILE"), kCerts + QStringLiteral("ca.pem"));
        CProfile::WriteProfileInt(kSetting, QStringLiteral("ADDR_TIMEOUT_MS"), 5000);
        app.m_nServer = 1;
        // The answer for tests that set none of their own. It holds for every following request
        // until the next call of Answer.
        Answer(kKakaoAddress);
    }
    // Runs before the members are destroyed, so the override is gone before the temporary
    // directory is.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // Points the three services at one port. SetUp passes the port of the double; the failure test
    // passes a port where nobody listens.
    static void UseServices(quint16 port)
    {
        for (const char* key : {"ADDR_KAKAO_URL", "ADDR_NAVER_URL", "ADDR_GEOCODE_URL"})
            CProfile::WriteProfileString(kSetting, QLatin1String(key), QStringLiteral("https://127.0.0.1:%1").arg(port));
    }
    // The same body goes out whatever path is asked, so a test must set the body that fits the
    // service it is about to call. The other fields keep the defaults of Response.
    void Answer(const QByteArray& body)
    {
        HttpsServerDouble::Response r;
        r.body = body;
        server.SetResponse(r);
    }
    // The request targets as sent, still percent-encoded and in order of arrival. Tests use the
    // size as a request counter and the last entry as the latest search.
    QList<QByteArray> Targets() const
    {
        QList<QByteArray> out;
        for (const auto& r : server.Requests())
            out << r.target;
        return out;
    }
    // The page loads through the event loop, which qWaitFor keeps running. Call it after
    // OnInitDialog, and assert the result, since it is false on a timeout.
    bool WaitPage(CDlgPOIList& dlg)
    {
        return QTest::qWaitFor([&] { return dlg.m_pMapView->IsPageLoaded(); }, kWait_ms);
    }

    QTemporaryDir dir;
    CPloverApp app;
    RecordingMessageSink boxes;
    HttpsServerDouble server{kCerts + QStringLiteral("localhost.pem"), kCerts + QStringLiteral("localhost.key")};
};

// A preset position counts only when both coordinates are non-zero. With (309946, 0) and region 8
// the centre of region 8 is used, just as with (0, 0). Regions 0 and 15 have no centre, so without
// a position the address stays empty.
TEST_F(PoiDialog, StartPageIsThePresetPositionOrTheRegionCentre)
{
    // The point holds the longitude in x and the latitude in y, while the query names the latitude
    // first. That is why the first case prints preset.y() before preset.x().
    const QPointF preset = CPloverApp::MapToLonLat(309946, 552094);
    struct Case {
        int x, y, region;
        QString query; // empty: no page
    } cases[] = {
        {309946, 552094, 1, QString::asprintf("lat=%f&lng=%f", preset.y(), preset.x())},
        {0, 0, 1, "lat=37.5642629&lng=126.97467"},
        {309946, 0, 8, "lat=34.760412&lng=127.66228499"},
        {0, 552094, 14, "lat=35.538739&lng=129.311359"},
        {0, 0, 15, QString()},
        {0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        app.m_nServer = c.region;
        // A new dialog for each case, so no position is carried over from the case before.
        CDlgPOIList dlg(app);
        dlg.m_nX = c.x;
        dlg.m_nY = c.y;
        const QString url = dlg.StartPageUrl();
        if (c.query.isEmpty()) {
            EXPECT_TRUE(url.isEmpty()) << qPrintable(url);
            continue;
        }
        // Host and port are asked from the running page server rather than written here, so the
        // comparison does not depend on the port it got.
        EXPECT_EQ(url, "http://" + CMapPageServer::Instance()->HostAndPort() + "/accmap/Addrmap.asp?" + c.query);
    }

    // The page opens there.
    app.m_nServer = 2;
    CDlgPOIList dlg(app);
    dlg.OnInitDialog();
    ASSERT_TRUE(WaitPage(dlg));
    EXPECT_EQ(dlg.m_pMapView->View()->Url().path(), "/accmap/Addrmap.asp");
    // The page returns its state as JSON text, which crosses from script to C++ as a plain string.
    // The centre is an array of longitude, then latitude.
    const QJsonObject state =
        QJsonDocument::fromJson(RunJs(*dlg.m_pMapView, "JSON.stringify(window.__state())").toString().toUtf8()).object();
    EXPECT_NEAR(state.value("centre").toArray().at(0).toDouble(), 129.075641, 1e-9);
    EXPECT_NEAR(state.value("centre").toArray().at(1).toDouble(), 35.179821, 1e-9);
}

// The opening search runs inside OnInitDialog, so its request and rows can be checked at once,
// without a wait. An empty search text is sent too, as "query=" with nothing behind it.
TEST_F(PoiDialog, OpeningSearchesOnceAndFillsBothGrids)
{
    CDlgPOIList dlg(app);
    dlg.OnInitDialog(); // empty search text
    EXPECT_EQ(Targets(), (QList<QByteArray>{"/v2/local/search/address.json?query="}));
    ASSERT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), 2);
    ASSERT_EQ(dlg.NewGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(Captions(dlg.OldGrid()), QStringList{"구주소"});
    EXPECT_EQ(Captions(dlg.NewGrid()), QStringList{"신주소"});
    // Item 2 is the address even though only one column is visible here: hidden columns keep their
    // place in the record.
    EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecord(0)->GetItem(2)->GetCaption(nullptr), "서울 중구 태평로1가 31");
    EXPECT_EQ(dlg.SearchLabel()->text(), "주소");
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // The search button takes the typed text.
    dlg.SearchEdit()->setText(QStringLiteral("세종대로 \"110\""));
    dlg.OnSearchClicked();
    // Decoded before the comparison, so the check is that Hangul, the space and the quotes arrive
    // intact, not how each was escaped.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(Targets().last())),
              QStringLiteral("/v2/local/search/address.json?query=세종대로 \"110\""));
    EXPECT_EQ(dlg.m_strSearch, QStringLiteral("세종대로 \"110\""));
    // Enter in the search edit searches too, and does not end the dialog.
    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
    // Three requests: the opening, the button and the Enter key.
    EXPECT_EQ(Targets().size(), 3);
    EXPECT_EQ(dlg.result(), 0);
}

// Mode 0 searches addresses, mode 2 searches by keyword, and mode 1 uses the address service as
// well. Each change of mode searches again with the current text, so the answer has to be set
// before the click.
TEST_F(PoiDialog, ModesChooseTheServiceTheColumnsAndTheLabel)
{
    {
        // The hidden new-address mode searches addresses but opens with "상호".
        CDlgPOIList dlg(app);
        dlg.m_nSearchMode = 1;
        dlg.OnInitDialog();
        EXPECT_TRUE(Targets().last().startsWith("/v2/local/search/address.json")) << Targets().last().constData();
        EXPECT_EQ(dlg.SearchLabel()->text(), "상호");
    }
    CDlgPOIList dlg(app);
    dlg.m_strSearch = QStringLiteral("맛집");
    dlg.OnInitDialog();
    // The baseline after the opening search; an unchanged count shows that a click on the current
    // mode asked nothing.
    const int before = int(Targets().size());
    dlg.OnModeClicked(0); // the current mode: nothing happens
    EXPECT_EQ(Targets().size(), before);

    Answer(kKakaoKeyword);
    dlg.OnModeClicked(2);
    // The text given before opening is reused by the new mode. Each of its two syllables is three
    // bytes in UTF-8, hence six escapes.
    EXPECT_EQ(Targets().last(), "/v2/local/search/keyword.json?query=%EB%A7%9B%EC%A7%91");
    EXPECT_EQ(dlg.SearchLabel()->text(), "상호");
    EXPECT_EQ(Captions(dlg.OldGrid()), (QStringList{"상호", "전화", "구주소"}));
    EXPECT_EQ(Captions(dlg.NewGrid()), (QStringList{"상호", "전화", "신주소"}));
    ASSERT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecord(0)->GetItem(0)->GetCaption(nullptr), "종로 맛집");
    EXPECT_EQ(dlg.NewGrid()->GetModel()->GetRecord(0)->GetItem(2)->GetCaption(nullptr), "서울 종로구 종로 100");

    Answer(kKakaoAddress);
    // The columns go back to the address layout while the label keeps the word of mode 2; the
    // click on mode 0 below then sets the label again.
    dlg.OnModeClicked(1); // does not change the label
    EXPECT_EQ(dlg.SearchLabel()->text(), "상호");
    EXPECT_EQ(Captions(dlg.OldGrid()), QStringList{"구주소"});
    dlg.OnModeClicked(0);
    EXPECT_EQ(dlg.SearchLabel()->text(), "주소");
}

// Each block opens its own dialog, because a pick ends it. The ways of picking differ in what they
// copy: a double click takes the row's address, Enter on a road row takes its second text, and a
// single click copies address and position without ending the dialog.
TEST_F(PoiDialog, PicksCopyTheirRowValues)
{
    CDlgPOIList base(app);
    base.OnInitDialog();
    // Copies of the rows that the same answer produces, used as expected values for the dialogs
    // below.
    const CPoiRow old0 = RowOf(base.OldGrid(), 0);
    const CPoiRow road0 = RowOf(base.NewGrid(), 0);
    ASSERT_EQ(road0.strSubAddress, QStringLiteral("태평로1가"));

    {   // Double click on an old-address row.
        CDlgPOIList dlg(app);
        // Set beforehand to show that the pick leaves this field alone.
        dlg.m_strOldDong = "keep";
        dlg.OnInitDialog();
        dlg.OnRowDblClicked(dlg.OldGrid(), dlg.OldGrid()->GetModel()->GetRecord(0));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strAddress, old0.strAddress);
        EXPECT_EQ(dlg.m_strSubAddress, QString());
        // Province, district and dong are the first three words of "서울 중구 태평로1가 31".
        EXPECT_EQ(dlg.m_strDong, QStringLiteral("태평로1가"));
        EXPECT_EQ(dlg.m_strProvince, QStringLiteral("서울"));
        EXPECT_EQ(dlg.m_strDistrict, QStringLiteral("중구"));
        EXPECT_EQ(dlg.m_strOldDong, "keep");
        EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), QPoint(old0.nX, old0.nY));
    }
    {   // Double click on a road row: its address, not its second text.
        CDlgPOIList dlg(app);
        dlg.OnInitDialog();
        dlg.OnRowDblClicked(dlg.NewGrid(), dlg.NewGrid()->GetModel()->GetRecord(0));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strAddress, QStringLiteral("서울 중구 세종대로 110"));
        EXPECT_EQ(dlg.m_strSubAddress, QStringLiteral("태평로1가"));
    }
    {   // Enter on the same row: the second text becomes the address.
        CDlgPOIList dlg(app);
        dlg.OnInitDialog();
        // The road row is focused first, and the key goes to the grid's view, not to the grid
        // itself.
        dlg.NewGrid()->SetFocusedRecord(dlg.NewGrid()->GetModel()->GetRecord(0));
        QTest::keyClick(dlg.NewGrid()->GetView(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strAddress, QStringLiteral("태평로1가"));
        EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), QPoint(road0.nX, road0.nY));
    }
    {   // Enter without a selected row takes the first row, never an empty address.
        CDlgPOIList dlg(app);
        // A value that must be gone afterwards: it proves that Enter wrote the address of the
        // first row.
        dlg.m_strAddress = "before";
        dlg.OnInitDialog();
        dlg.OldGrid()->ClearSelection();
        QTest::keyClick(dlg.OldGrid()->GetView(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strAddress, old0.strAddress);
        EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), QPoint(old0.nX, old0.nY));
    }
    {   // Enter in a list without rows keeps the dialog open at its search text.
        CDlgPOIList dlg(app);
        dlg.OnInitDialog();
        dlg.OldGrid()->GetModel()->RemoveAllRecords();
        // The view is filled again from the emptied model, so that the key press meets a list
        // without rows.
        dlg.OldGrid()->Populate();
        QTest::keyClick(dlg.OldGrid()->GetView(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), 0);
    }
    {   // A single click keeps the dialog open and shows the row on the map.
        CDlgPOIList dlg(app);
        dlg.OnInitDialog();
        // The click makes the map page run a function, so the page has to be loaded before it.
        ASSERT_TRUE(WaitPage(dlg));
        dlg.OnRowClicked(dlg.OldGrid(), dlg.OldGrid()->GetModel()->GetRecord(1));
        const CPoiRow& r = RowOf(dlg.OldGrid(), 1);
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(dlg.m_strAddress, r.strAddress);
        // Unlike a double click, a single click does not fill in the dong, even though the address
        // and position are copied.
        EXPECT_EQ(dlg.m_strDong, QString());
        EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), QPoint(r.nX, r.nY));
        // The script call reaches the page asynchronously, so the page's own call record is polled
        // until it has an entry.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return RunJs(*dlg.m_pMapView, "window.__calls.length").toInt() > 0; }, kWait_ms));
        const QJsonArray calls =
            QJsonDocument::fromJson(RunJs(*dlg.m_pMapView, "JSON.stringify(window.__calls)").toString().toUtf8()).array();
        const QJsonObject last = calls.last().toObject();
        EXPECT_EQ(last.value("fn").toString(), "startPOI");
        const QJsonArray args = last.value("args").toArray();
        ASSERT_EQ(args.size(), 3);
        EXPECT_EQ(args.at(0).toString(), "주소");
        // The latitude comes before the longitude in this call. The tolerance of 1e-5 degrees is
        // about one metre of latitude and leaves room for rounding on the way through the script.
        EXPECT_NEAR(args.at(1).toDouble(), r.fLat, 1e-5);
        EXPECT_NEAR(args.at(2).toDouble(), r.fLon, 1e-5);
    }
}

// Follows a map position from the page's text fields through the geocoding into the dialog.
// Reading the page and asking the service are both asynchronous, so each step ends with a wait for
// IsLookingUp, a callback or the dialog's result.
TEST_F(PoiDialog, MapPositionAddressIsLookedUpOnce)
{
    CDlgPOIList dlg(app);
    dlg.OnInitDialog();
    ASSERT_TRUE(WaitPage(dlg));

    // Nothing picked on the map yet: a message, no request, no end.
    const int searches = int(Targets().size());
    bool done = false;
    dlg.OnRegisterMapPosition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.IsLookingUp(); }, kWait_ms));
    EXPECT_EQ(Targets().size(), searches);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{"지도에서 위치를 먼저 선택하세요."});

    // Writes the position into the page's elements as text, which is where the lookup reads it
    // from.
    RunJs(*dlg.m_pMapView, "lng.textContent = '127.036400'; lat.textContent = '37.500600';");
    Answer(Geocode());
    dlg.ShowMapAddress([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWait_ms));
    // Of the three results the last one is used, here the one numbered 2.
    EXPECT_EQ(dlg.m_strMapAddress, QStringLiteral("대한민국 서울 강남구 역삼2동 2"));
    EXPECT_EQ(dlg.MapAddressEdit()->text(), dlg.m_strMapAddress);
    EXPECT_EQ(dlg.m_strAddress, dlg.m_strMapAddress);
    EXPECT_EQ(dlg.m_strDong, QStringLiteral("역삼2동"));
    EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), CPloverApp::LonLatToMap(127.0364, 37.5006));
    // The request carries the position after it has passed through float: 37.5006f prints as
    // 37.500599, while 127.0364f prints as 127.036400. Comparing with the plain decimals would
    // fail.
    EXPECT_EQ(Targets().last(), QByteArray("/maps/api/geocode/json?latlng=") +
                                    QString::asprintf("%f,%f", double(37.5006f), double(127.0364f)).toLatin1() +
                                    "&sensor=true&language=ko");
    // Showing the address of a position only fills the fields; ending the dialog is left to
    // OnRegisterMapPosition.
    EXPECT_EQ(dlg.result(), 0);

    // The same position again: no request; 현위치로 등록 ends with the address.
    const int asked = int(Targets().size());
    dlg.OnRegisterMapPosition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.result() == QDialog::Accepted; }, kWait_ms));
    EXPECT_EQ(Targets().size(), asked);
    EXPECT_EQ(dlg.m_strAddress, QStringLiteral("대한민국 서울 강남구 역삼2동 2"));
    EXPECT_EQ(dlg.m_strSubAddress, QString());
}

TEST_F(PoiDialog, ServiceFailuresLeaveTheGridsEmptyWithAMessage)
{
    // Listening on port 0 gets a free port from the system. After close() nobody listens there, so
    // the connection is refused at once instead of running into the timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    UseServices(port);
    CDlgPOIList dlg(app);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(dlg.NewGrid()->GetModel()->GetRecordCount(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1);
    // Only the beginning of the text is compared.
    EXPECT_TRUE(boxes.texts().first().startsWith("주소 검색 서비스에 연결하지 못했습니다.")) << qPrintable(boxes.texts().first());
    EXPECT_EQ(dlg.result(), 0);

    // A failed geocoding is silent and leaves the cleared fields empty.
    ASSERT_TRUE(WaitPage(dlg));
    RunJs(*dlg.m_pMapView, "lng.textContent = '127.0'; lat.textContent = '37.5';");
    // Set beforehand to show that the lookup clears the field before it asks, so no earlier
    // address is left after a failure.
    dlg.m_strAddress = "old";
    bool done = false;
    dlg.ShowMapAddress([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWait_ms));
    EXPECT_TRUE(dlg.m_strAddress.isEmpty());
    EXPECT_TRUE(dlg.m_strMapAddress.isEmpty());
    // Still the one message from the opening search.
    EXPECT_EQ(boxes.boxes.size(), 1);
}

// Separates an empty answer from a bad one. A 500 counts as bad even with usable rows in its body.
// In the third case only the row with the position "NaN" is dropped: the other row is shown and
// the message comes as well. The search text is empty throughout, so the case without rows gives
// no message.
TEST_F(PoiDialog, BadAnswersAreToldAndAnswersWithoutRowsAreNot)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        int rows;
        bool told;
    } cases[] = {
        {"no rows", 200, R"({"documents":[]})", 0, false},
        {"server error with the rows", 500, kKakaoAddress, 0, true},
        {"a position that is not a number", 200,
         R"({"documents":[{"address_name":"a","road_address":null,"x":"NaN","y":"37.5"},)"
         R"({"address_name":"b","road_address":null,"x":"127.028601","y":"37.263573"}]})",
         1, true},
        {"not the service's answer", 200, "<html>busy</html>", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpsServerDouble::Response r;
        r.status = c.status;
        r.body = c.body;
        server.SetResponse(r);
        // The sink is shared by the cases, so it is emptied before each one.
        boxes.clear();
        CDlgPOIList dlg(app);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), c.rows);
        // Compares the whole list, so a second message would fail as well.
        EXPECT_EQ(boxes.texts(), c.told ? QStringList{CAddressService::BadAnswerText()} : QStringList());
        EXPECT_EQ(dlg.result(), 0);
    }
}

// A typed text that finds nothing is told, in the words of the mode, and the
// text is ready to be typed over.
TEST_F(PoiDialog, ATextThatFindsNothingIsTold)
{
    HttpsServerDouble::Response r;
    r.status = 200;
    r.body = R"({"documents":[]})";
    server.SetResponse(r);
    // The message quotes the search text and points to the other kind of search: mode 0 suggests
    // the keyword search, mode 2 the address search.
    struct Case {
        int mode;
        const char* told;
    } cases[] = {
        {0, "\"판교역\"(으)로 찾은 주소가 없습니다.\n\n주소를 바꾸거나 상호검색으로 찾아 보세요."},
        {2, "\"판교역\"(으)로 찾은 상호가 없습니다.\n\n상호를 바꾸거나 주소검색으로 찾아 보세요."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CDlgPOIList dlg(app);
        // Text and mode are set before opening, so the opening search is already the one that
        // finds nothing.
        dlg.m_strSearch = QStringLiteral("판교역");
        dlg.m_nSearchMode = c.mode;
        dlg.OnInitDialog();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.told)}) << c.mode;
        EXPECT_EQ(dlg.result(), 0) << c.mode;
    }
}

// Exactly one hit ends the dialog as if the row had been picked; with two hits the rows wait for a
// choice, and with none the dialog stays as it is.
TEST_F(PoiDialog, MapSearchWithOneHitIsAPick)
{
    struct Case {
        int results;
        bool picked;
    } cases[] = {{1, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        CDlgPOIList dlg(app);
        Answer(NaverPage(c.results));
        // Called without OnInitDialog, so no opening search comes before it. The second and third
        // arguments do not appear in the request checked below.
        dlg.SearchNaverMap(QStringLiteral("초량동"), QStringLiteral("1"), QStringLiteral("2"));
        EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), c.results);
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.picked) << c.results;
        if (c.picked) {
            EXPECT_EQ(dlg.m_strAddress, QStringLiteral("부산광역시 동구 초량동 0"));
            EXPECT_EQ(dlg.m_strDong, QStringLiteral("초량동"));
            EXPECT_EQ(QPoint(dlg.m_nX, dlg.m_nY), CPloverApp::LonLatToMap(129.0415f, 35.1152f));
        }
        EXPECT_EQ(Targets().last(), "/search2/search.nhn?query=%EC%B4%88%EB%9F%89%EB%8F%99&sm=hty");
    }
}

// A map-page answer that is not the page (no search script) or not UTF-8 is
// told as a bad answer, not shown as "nothing found", and nothing is picked.
TEST_F(PoiDialog, DamagedMapPageAnswersAreToldAsBadAnswers)
{
    QByteArray notUtf8 = NaverPage(1);
    // Puts the byte FF, which cannot occur in UTF-8, inside a started three-byte sequence. The
    // script and the rest of the entry stay intact, so only the encoding is wrong.
    notUtf8.replace(QString::fromUtf8("초량동").toUtf8(), "\xEC\xB4\xFF");
    // Makes sure the replacement found its text; otherwise the second answer would be a valid
    // page.
    ASSERT_NE(notUtf8, NaverPage(1));
    const QByteArray answers[] = {"<html><body>점검 중입니다</body></html>", notUtf8};
    for (const QByteArray& body : answers) {
        SCOPED_TRACE(body.left(40).constData());
        boxes.clear();
        CDlgPOIList dlg(app);
        Answer(body);
        dlg.SearchNaverMap(QStringLiteral("초량동"), QStringLiteral("1"), QStringLiteral("2"));
        EXPECT_EQ(dlg.OldGrid()->GetModel()->GetRecordCount(), 0);
        EXPECT_EQ(boxes.texts(), QStringList{CAddressService::BadAnswerText()});
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    }
}

// The variable asked holds the number of requests expected so far and is raised in the comparison
// after each button that must search. The pressed page becomes the checked button, and going back
// a group returns to page 1 of group 0.
TEST_F(PoiDialog, PagingRowSearchesAgainOnEveryButton)
{
    CDlgPOIList dlg(app);
    dlg.OnInitDialog();
    int asked = int(Targets().size());
    // Page 1 is current after opening, so this click must not search.
    dlg.OnPageClicked(1); // the current page
    EXPECT_EQ(Targets().size(), asked);
    dlg.OnPageClicked(3);
    EXPECT_EQ(dlg.m_nPage, 3);
    EXPECT_TRUE(dlg.PageButton(3)->isChecked());
    EXPECT_FALSE(dlg.PageButton(1)->isChecked());
    EXPECT_EQ(Targets().size(), ++asked);

    // Without a page count ">" hides itself and the page buttons; "<" brings them back.
    dlg.OnNextPages();
    EXPECT_EQ(Targets().size(), ++asked);
    EXPECT_TRUE(dlg.NextButton()->isHidden());
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(dlg.PageButton(k)->isHidden()) << k;
    EXPECT_FALSE(dlg.PrevButton()->isHidden());
    dlg.OnPrevPages();
    EXPECT_EQ(Targets().size(), ++asked);
    EXPECT_EQ(dlg.m_nPage, 1);
    EXPECT_EQ(dlg.m_nPageGroup, 0);
    EXPECT_TRUE(dlg.PrevButton()->isHidden());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(dlg.PageButton(k)->isHidden()) << k;
        EXPECT_EQ(dlg.PageButton(k)->text(), QString::number(k));
        EXPECT_EQ(dlg.PageButton(k)->isChecked(), k == 1);
    }
}

} // namespace
