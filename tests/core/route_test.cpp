// Route distance over HTTPS, the answer reader and the UTF-8 URL encoder.
#include "core/CMapGeometry.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "support/HttpsServerDouble.h"

#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The directory path ends in a slash because certificate file names are appended to it directly,
// as in kCerts + "ca.pem".
const QString kCerts = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
const QString kSetting = QStringLiteral("SETTING");

// Shinrim station to Seoul City Hall, WGS84 degrees.
constexpr double kLon1 = 126.92981, kLat1 = 37.484201, kLon2 = 126.978388, kLat2 = 37.56661;

// The text is encoded byte by byte from its UTF-8 form, with uppercase hex digits and no exception
// for letters or digits. "A" (one byte, 41) gives "%41", while "가" is the three bytes EA B0 80 and
// so gives nine characters.
TEST(UrlEncodeUtf8, EveryByteBecomesThreeCharacters)
{
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"abc", "%61%62%63"},
        {"A1 ", "%41%31%20"},
        {"\n", "%0A"},
        {"가", "%EA%B0%80"},
        {"신림역", "%EC%8B%A0%EB%A6%BC%EC%97%AD"},
        {"%/?&=", "%25%2F%3F%26%3D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPloverApp::UrlEncodeUtf8(QString::fromUtf8(c.text)), QString::fromLatin1(c.encoded)) << c.text;
}

TEST(RouteRequest, BlanksBecomeEncodedCommasAndNothingElseChanges)
{
    // Coordinates are printed with six decimals, so kLat2 = 37.56661 appears as 37.566610. The
    // station names are still plain Hangul at this stage; they are percent-encoded only when the
    // request is sent.
    EXPECT_EQ(CPloverApp::RoutePathAndQuery(kLon1, kLat1, kLon2, kLat2),
              QString::fromUtf8("/findroute2/findCarRoute.nhn?via=&call=route2&output=json&car=0&mileage=12.4"
                                "&start=126.929810%2C37.484201%2C신림역"
                                "&destination=126.978388%2C37.566610%2C서울특별시청&search=2"));
}

TEST(RouteAnswer, FirstTotalDistanceUpToTheNextComma)
{
    // The search is textual, not JSON parsing: the key need not be quoted (last case), spaces
    // around the colon are skipped, and the first occurrence wins, so 1.5 is taken and the later
    // 999 ignored. Without a comma after the value, or with a value that is no number, the result
    // is 0.
    struct Case {
        const char* body;
        float metres;
    } cases[] = {
        {R"({"totalDistance":12345,"totalTime":600})", 12345.0f},
        {R"({"summary":{"totalDistance" :  12345 , "x":1}})", 12345.0f},
        {R"({"totalDistance":1.5,"a":{"totalDistance":999,}})", 1.5f},
        {R"({"a":1,"totalDistance":12345})", 0.0f},  // last member: no comma follows
        {R"({"totalDistance":"far","b":2})", 0.0f},
        {R"({"distance":12345,"b":2})", 0.0f},
        {R"({"totalDistance")", 0.0f},
        {"", 0.0f},
        {"totalDistance:7,", 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CPloverApp::ParseRouteDistance(QByteArray(c.body)), c.metres) << c.body;
}

class RouteServiceTest : public ::testing::Test {
protected:
    // The profile is redirected before anything is written, so the settings land in the temporary
    // profile.ini. The server starts before UseService, which puts its port into ROUTE_URL.
    // ROUTE_CAFILE names the test CA that signed the server's certificate.
    void SetUp() override
    {
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ASSERT_TRUE(m_profileDir.isValid());
        CProfile::SetFileOverride(m_profileDir.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(m_server.Start());
        UseService(m_server);
        CProfile::WriteProfileString(kSetting, QStringLiteral("ROUTE_CAFILE"), kCerts + QStringLiteral("ca.pem"));
    }
    // Runs while m_profileDir still exists, so that no later test is left with an override
    // pointing into a deleted directory.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // Takes the server as a parameter so that a test can switch to a second one. The address ends
    // in a slash and the request path begins with one; the target checked in the first test shows
    // that the slash is not doubled.
    static void UseService(const HttpsServerDouble& server)
    {
        CProfile::WriteProfileString(kSetting, QStringLiteral("ROUTE_URL"),
                                     QStringLiteral("https://127.0.0.1:%1/").arg(server.Port()));
    }
    static float Distance() { return CPloverApp::GetRouteDistanceLonLat(kLon1, kLat1, kLon2, kLat2); }
    static HttpsServerDouble::Response Ok(const QByteArray& body)
    {
        HttpsServerDouble::Response r;
        r.body = body;
        return r;
    }

    QTemporaryDir m_profileDir;
    HttpsServerDouble m_server{kCerts + QStringLiteral("localhost.pem"), kCerts + QStringLiteral("localhost.key")};
};

TEST_F(RouteServiceTest, DistanceInKilometresFromTheRequestThePartDescribes)
{
    m_server.SetResponse(Ok(R"({"result":{"totalDistance": 12345 ,"totalTime":1800}})"));

    // The answer is in metres and the result in kilometres: 12345 / 1000 = 12.345.
    EXPECT_FLOAT_EQ(Distance(), 12.345f);
    // The list is kept in a local variable because r below refers to its first element.
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1);
    const auto& r = requests.first();
    EXPECT_EQ(r.method, "GET");
    // The labels travel percent-encoded; the "%2C" separators stay as they are.
    EXPECT_TRUE(r.target.contains("126.929810%2C37.484201%2C%EC%8B%A0")) << r.target.constData();
    // Both sides are decoded because the sent target has encoded labels and RoutePathAndQuery
    // returns plain ones. Decoding would also hide a changed "%2C", which is why the raw text is
    // checked first.
    EXPECT_EQ(QUrl::fromPercentEncoding(r.target),
              QUrl::fromPercentEncoding(CPloverApp::RoutePathAndQuery(kLon1, kLat1, kLon2, kLat2).toUtf8()));
    EXPECT_EQ(r.Header("accept"), "/");
    EXPECT_EQ(r.Header("content-type"), "application/json");
}

TEST_F(RouteServiceTest, MapPointsAreConvertedBeforeTheRequest)
{
    m_server.SetResponse(Ok(R"({"totalDistance":5000,"x":0})"));
    const int x1 = 193000, y1 = 442000, x2 = 198000, y2 = 452000;

    EXPECT_FLOAT_EQ(CPloverApp::GetRouteDistance(x1, y1, x2, y2), 5.0f);
    // The expected request uses the same conversion, so this checks that x and y reach the right
    // places for start and destination, not the accuracy of the projection.
    const QPointF from = CMapGeometry::MapToLonLat(x1, y1);
    const QPointF to = CMapGeometry::MapToLonLat(x2, y2);
    ASSERT_EQ(m_server.Requests().size(), 1);
    EXPECT_EQ(QUrl::fromPercentEncoding(m_server.Requests().first().target),
              QUrl::fromPercentEncoding(CPloverApp::RoutePathAndQuery(from.x(), from.y(), to.x(), to.y()).toUtf8()));
}

TEST_F(RouteServiceTest, AnswersWithoutAUsableDistanceGiveZero)
{
    const QByteArray good = R"({"totalDistance":12345,"b":1})";
    // 50000 bytes are read without Content-Length: the value must lie inside them.
    const QByteArray within = QByteArray(49000, ' ') + good;
    // The key starts at byte 49990, so only its first ten bytes fit into the 50000 read. In the
    // case above, the comma after the value is byte 49023 and is still read.
    const QByteArray beyond = QByteArray(49990, ' ') + good;
    struct Case {
        const char* name;
        HttpsServerDouble::Response response;
        float km;
    } cases[] = {
        {"status 404", {404, good, true, {}, {}}, 0.0f},
        {"status 500", {500, good, true, {}, {}}, 0.0f},
        {"no totalDistance", Ok(R"({"error":"no route"})"), 0.0f},
        {"not JSON", Ok("<html>busy</html>"), 0.0f},
        {"last member", Ok(R"({"a":1,"totalDistance":12345})"), 0.0f},
        {"announced length ends before the comma", {200, good, true, "22", {}}, 0.0f},
        {"no Content-Length, value within 50000 bytes", {200, within, false, {}, {}}, 12.345f},
        {"no Content-Length, value beyond 50000 bytes", {200, beyond, false, {}, {}}, 0.0f},
    };
    for (const Case& c : cases) {
        m_server.SetResponse(c.response);
        EXPECT_FLOAT_EQ(Distance(), c.km) << c.name;
    }
}

TEST_F(RouteServiceTest, CertificateForAnotherNameIsRefused)
{
    HttpsServerDouble wrongName(kCerts + QStringLiteral("wrongname.pem"), kCerts + QStringLiteral("wrongname.key"));
    ASSERT_TRUE(wrongName.Start());
    wrongName.SetResponse(Ok(R"({"totalDistance":12345,"b":1})"));
    UseService(wrongName);

    // Signed by the trusted test CA, so only the name is wrong.
    EXPECT_FLOAT_EQ(Distance(), 0.0f);
    // A connection without a request shows that the zero comes from the refused handshake, not
    // from a server that was never reached.
    EXPECT_GE(wrongName.ConnectionCount(), 1);
    EXPECT_TRUE(wrongName.Requests().isEmpty());
}

TEST_F(RouteServiceTest, CertificateOfAnUntrustedIssuerIsRefused)
{
    m_server.SetResponse(Ok(R"({"totalDistance":12345,"b":1})"));
    // The same certificate is accepted in the tests above; without this entry its issuer is
    // unknown, and the usable answer set here must not be fetched.
    CProfile::RemoveEntry(kSetting, QStringLiteral("ROUTE_CAFILE"));

    EXPECT_FLOAT_EQ(Distance(), 0.0f);
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(RouteServiceTest, OnlySecureAddressesAreUsed)
{
    m_server.SetResponse(Ok(R"({"totalDistance":12345,"b":1})"));
    CProfile::WriteProfileString(kSetting, QStringLiteral("ROUTE_URL"),
                                 QStringLiteral("http://127.0.0.1:%1").arg(m_server.Port()));
    EXPECT_FLOAT_EQ(Distance(), 0.0f);
    // The address points at a listening port, so a count of zero shows that the scheme is rejected
    // before a connection is opened.
    EXPECT_EQ(m_server.ConnectionCount(), 0);
}

TEST_F(RouteServiceTest, UnreachableServiceGivesZero)
{
    quint16 port = 0;
    {
        // Listening on port 0 lets the system pick a free port. The probe must go out of scope
        // before Distance() runs, otherwise something would still be listening there.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    CProfile::WriteProfileString(kSetting, QStringLiteral("ROUTE_URL"), QStringLiteral("https://127.0.0.1:%1").arg(port));
    EXPECT_FLOAT_EQ(Distance(), 0.0f);
}

} // namespace
