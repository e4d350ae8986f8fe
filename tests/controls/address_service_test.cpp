// The web address services: readers of their answers, the area words of a
// candidate, and the requests against a double of the services on 127.0.0.1.
#include "core/CAddressService.h"
#include "core/CPloverApp.h"
#include "core/CodePage.h"
#include "platform/CProfile.h"
#include "support/HttpsServerDouble.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The macro is a string literal joined to the path by the preprocessor. The closing slash matters,
// because the tests append bare file names such as ca.pem.
const QString kCerts = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
const QString kSetting = QStringLiteral("SETTING");

// Expected grid positions come from the application's own conversion, with the same narrowing to
// float. The tests therefore prove which longitude and latitude a reader picked, not that the
// projection itself is right.
QPoint Grid(double lon, double lat) { return CPloverApp::LonLatToMap(float(lon), float(lat)); }

// Two documents; the second has no road address.
const char kKakaoAddress[] =
    R"({"documents":[)"
    R"({"address":{"address_name":"서울 중구 태평로1가 31","region_3depth_name":"태평로1가","x":"126.977","y":"37.566"},)"
    R"("address_name":"서울 중구 태평로1가 31","address_type":"REGION_ADDR",)"
    R"("road_address":{"address_name":"서울 중구 세종대로 110","region_3depth_name":"태평로1가","x":"126.977","y":"37.566"},)"
    R"("x":"126.977829174031","y":"37.5663174209601"},)"
    R"({"address":{"address_name":"경기도 수원시 팔달구 인계동 1111"},"address_name":"경기도 수원시 팔달구 인계동 1111",)"
    R"("road_address":null,"x":"127.028601","y":"37.263573"}],)"
    R"("meta":{"is_end":true,"pageable_count":2,"total_count":2}})";

// The first document has escaped quotation marks inside its place name, the second has no phone.
// Both carry an old and a road address, so each should give one row of either kind.
const char kKakaoKeyword[] =
    R"({"documents":[)"
    R"({"address_name":"서울 종로구 관철동 45","category_name":"음식점","phone":"02-111-2222",)"
    R"("place_name":"\"맛집\" 종로점","road_address_name":"서울 종로구 종로 100","x":"126.9869","y":"37.5700"},)"
    R"({"address_name":"경기도 성남시 분당구 정자동 1","place_name":"정자 꽃집",)"
    R"("road_address_name":"경기도 성남시 분당구 정자일로 1","x":"127.1080","y":"37.3660"}],)"
    R"("meta":{"total_count":2}})";

// The mobile map page: results inside a script, one per "index" block.
QString NaverPage(bool twoResults)
{
    // The head holds an "index" of its own, placed before the search script, which a reader must
    // not count as a result. The real block that follows ends at "};" and carries both a
    // "fullAddress" and a "roadAddress".
    QString page = QStringLiteral(
        "<html><head><script>var x = {\"index\": \"0\"};</script></head><body>\n"
        "<script>require(['search'], function(search) { search.init({\n"
        "\"index\": \"0\", \"name\": \"서울시청\", \"fullAddress\": \"서울특별시 중구 태평로1가 31\", "
        "\"roadAddress\": \"서울특별시 중구 세종대로 110\", \"x\": \"126.9783882\", \"y\": \"37.5666103\", \"tel\": \"\" };\n");
    // The second result has only an "address". The fragment after it has a "fullAddress" but no
    // "index", so a search that runs past the "};" of the second block would pick up "beyond the
    // block" by mistake.
    if (twoResults)
        page += QStringLiteral(
            "{ \"index\": \"1\", \"name\": \"부산역\", \"address\": \"부산광역시 동구 초량동 1187\", "
            "\"x\": \"129.0415\", \"y\": \"35.1152\", \"z\": \"\" };\n"
            "{ \"extra\": \"\", \"fullAddress\": \"beyond the block\", \"x\": \"1\", \"y\": \"2\" };\n");
    page += QStringLiteral("});</script></body></html>");
    return page;
}

// Builds a geocoding answer with the given number of results. The names repeat after three:
// results 0 to 3 are called 세종대로, 태평로1가, 중구 and 세종대로 again, so the third result differs from the
// first, the second and the fourth.
QString Geocode(int results)
{
    QString body = QStringLiteral("{\n   \"results\" : [\n");
    const char* const names[] = {"세종대로", "태평로1가", "중구"};
    for (int i = 0; i < results; ++i) {
        // The first arg call fills every %1 at once, that is both component names and the end of
        // the formatted address. The second puts the number into %2, and the third writes a comma
        // after each result but the last, to keep the JSON valid.
        body += QStringLiteral("      {\n         \"address_components\" : [\n            {\n               \"long_name\" : \"%1\",\n"
                               "               \"short_name\" : \"%1\",\n               \"types\" : [ \"political\" ]\n"
                               "            }\n         ],\n         \"formatted_address\" : \"대한민국 서울특별시 중구 %1\",\n"
                               "         \"place_id\" : \"p%2\"\n      }%3\n")
                    .arg(QString::fromUtf8(names[i % 3]))
                    .arg(i)
                    .arg(i + 1 < results ? "," : "");
    }
    body += QStringLiteral("   ],\n   \"status\" : \"OK\"\n}\n");
    return body;
}

TEST(PoiRow, AreaWordsFollowTheAddressAndPlaceRules)
{
    // In these rows the two rules part only at 경기도 화성시 봉담읍 1: the address rule keeps the province
    // and ends at 봉담읍, the place rule starts at 화성시 and so takes the house number as its third
    // word. Elsewhere a province before a 시 is left out by both, and one before a 군 is shortened,
    // as 경기도 to 경기. Words the address does not have come back empty.
    struct Case {
        const char* address;
        const char* a[3]; // province, district, dong by the address rule
        const char* b[3]; // by the place rule
    } cases[] = {
        {"서울특별시 중구 태평로1가 31", {"서울", "중구", "태평로1가"}, {"서울", "중구", "태평로1가"}},
        {"부산광역시 동구 초량동 1187", {"부산", "동구", "초량동"}, {"부산", "동구", "초량동"}},
        {"경기도 수원시 팔달구 인계동 1111", {"수원시", "팔달구", "인계동"}, {"수원시", "팔달구", "인계동"}},
        {"경기도 화성시 봉담읍 1", {"경기도", "화성시", "봉담읍"}, {"화성시", "봉담읍", "1"}},
        {"경기도 화성시 123", {"화성시", "123", ""}, {"화성시", "123", ""}},
        {"경기도 가평군 가평읍 1", {"경기", "가평군", "가평읍"}, {"경기", "가평군", "가평읍"}},
        {"충청북도 청주시 상당구 1", {"청주시", "상당구", "1"}, {"청주시", "상당구", "1"}},
        {"충청남도 공주시", {"공주시", "", ""}, {"공주시", "", ""}},
        {"전라남도 목포시", {"목포시", "", ""}, {"목포시", "", ""}},
        {"", {"", "", ""}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        QString p, d, g;
        // Comparing the three words as one list prints all of them when a row fails, and the
        // address streamed after it names the row.
        CPoiRow::AreaWordsA(QString::fromUtf8(c.address), p, d, g);
        EXPECT_EQ(QStringList({p, d, g}),
                  QStringList({QString::fromUtf8(c.a[0]), QString::fromUtf8(c.a[1]), QString::fromUtf8(c.a[2])}))
            << c.address;
        CPoiRow::AreaWordsB(QString::fromUtf8(c.address), p, d, g);
        EXPECT_EQ(QStringList({p, d, g}),
                  QStringList({QString::fromUtf8(c.b[0]), QString::fromUtf8(c.b[1]), QString::fromUtf8(c.b[2])}))
            << c.address;
    }
    // Four characters left after the rule: the first and third.
    QString p, d, g;
    // In 충청북도 the first character is 충 and the third is 북, which gives 충북. The table cannot show
    // this, as its four-character provinces all stand before a 시 and are left out.
    CPoiRow::AreaWordsA(QStringLiteral("충청북도 괴산군 괴산읍"), p, d, g);
    EXPECT_EQ(p, QStringLiteral("충북"));
    // A road row of a place keeps the dong word of its old address.
    EXPECT_EQ(CPoiRow::FromRoadPlace("a", "b", "서울 중구 세종대로 110", 1, 2, "경기도 수원시 팔달구 인계동 1").strOldDong,
              QStringLiteral("인계동"));
    // The dong comes from the last argument, not from the road address. In the case above 인계동 is
    // the fourth word of the text but the third area word, since 경기도 is left out before 수원시; here
    // 서울 stays and 태평로1가 is third in both counts.
    EXPECT_EQ(CPoiRow::FromRoadPlace("a", "b", "서울 중구 세종대로 110", 1, 2, "서울 중구 태평로1가 31").strOldDong,
              QStringLiteral("태평로1가"));
}

TEST(AddressReaders, KakaoAddressGivesOldRowsAndRoadRowsWhereThereIsARoadAddress)
{
    const CPoiResult r = CAddressService::ReadKakaoAddress(QString::fromUtf8(kKakaoAddress));
    // The sizes are asserted, not just expected, because the lines below index into both lists and
    // would read past their end if a row were absent.
    ASSERT_EQ(r.rows990.size(), 2u);
    ASSERT_EQ(r.rows991.size(), 1u);
    EXPECT_EQ(r.rows990[0].strAddress, QStringLiteral("서울 중구 태평로1가 31"));
    EXPECT_EQ(r.rows990[0].strSubAddress, QString());
    EXPECT_EQ(r.rows990[0].strDong, QStringLiteral("태평로1가"));
    // The position is the document's own x and y with their longer fractions, not the rounded
    // 126.977 and 37.566 nested in its two address objects.
    EXPECT_EQ(QPoint(r.rows990[0].nX, r.rows990[0].nY), Grid(126.977829174031, 37.5663174209601));
    EXPECT_EQ(r.rows991[0].strAddress, QStringLiteral("서울 중구 세종대로 110"));
    // A road row carries the dong name as its second text, while the old-address row of the same
    // document leaves that text empty.
    EXPECT_EQ(r.rows991[0].strSubAddress, QStringLiteral("태평로1가"));
    // Both rows of a document share one position, whatever coordinates the road address object has
    // itself.
    EXPECT_EQ(QPoint(r.rows991[0].nX, r.rows991[0].nY), QPoint(r.rows990[0].nX, r.rows990[0].nY));
    EXPECT_EQ(r.rows990[1].strProvince, QStringLiteral("수원시"));
    EXPECT_EQ(QPoint(r.rows990[1].nX, r.rows990[1].nY), Grid(127.028601, 37.263573));
    // The row's longitude and latitude come back from its grid position.
    const QPointF back = CPloverApp::MapToLonLat(r.rows990[1].nX, r.rows990[1].nY);
    // The degrees are worked back from the whole-number grid position, so they may differ slightly
    // from the 127.028601 in the answer. Comparing with the converted value instead of the input
    // allows for that rounding.
    EXPECT_FLOAT_EQ(r.rows990[1].fLon, float(back.x()));
    EXPECT_FLOAT_EQ(r.rows990[1].fLat, float(back.y()));
}

TEST(AddressReaders, KakaoKeywordGivesAPlaceRowAndARoadRowPerDocument)
{
    const CPoiResult r = CAddressService::ReadKakaoKeyword(QString::fromUtf8(kKakaoKeyword));
    ASSERT_EQ(r.rows990.size(), 2u);
    ASSERT_EQ(r.rows991.size(), 2u);
    // The JSON escapes must be resolved: the name is held with plain quotation marks and without
    // backslashes.
    EXPECT_EQ(r.rows990[0].strPlaceName, QStringLiteral("\"맛집\" 종로점"));
    EXPECT_EQ(r.rows990[0].strPhone, QStringLiteral("02-111-2222"));
    EXPECT_EQ(r.rows990[0].strAddress, QStringLiteral("서울 종로구 관철동 45"));
    EXPECT_EQ(r.rows990[0].strDong, QStringLiteral("관철동"));
    EXPECT_EQ(r.rows991[0].strAddress, QStringLiteral("서울 종로구 종로 100"));
    // The road address 서울 종로구 종로 100 has no dong in it; 관철동 is taken from the document's old
    // address.
    EXPECT_EQ(r.rows991[0].strOldDong, QStringLiteral("관철동"));
    // Without a phone the phone cell stays empty.
    EXPECT_EQ(r.rows990[1].strPhone, QString());
    EXPECT_EQ(r.rows991[1].strProvince, QStringLiteral("성남시"));
    EXPECT_EQ(r.rows991[1].strOldDong, QStringLiteral("정자동"));
    EXPECT_EQ(QPoint(r.rows991[1].nX, r.rows991[1].nY), Grid(127.1080, 37.3660));
}

TEST(AddressReaders, MapPageBlocksTakeFullAddressOnlyInsideTheirBlock)
{
    const CPoiResult r = CAddressService::ReadNaverMap(NaverPage(true));
    ASSERT_EQ(r.rows990.size(), 2u);
    // A map page gives rows in the first list only. The road address of a result becomes the
    // second text of its row instead of a row of its own.
    EXPECT_TRUE(r.rows991.empty());
    EXPECT_EQ(r.rows990[0].strAddress, QStringLiteral("서울특별시 중구 태평로1가 31"));
    EXPECT_EQ(r.rows990[0].strSubAddress, QStringLiteral("서울특별시 중구 세종대로 110"));
    EXPECT_EQ(QPoint(r.rows990[0].nX, r.rows990[0].nY), Grid(126.9783882, 37.5666103));
    // The second block's "fullAddress" lies beyond its end: its "address" is taken.
    EXPECT_EQ(r.rows990[1].strAddress, QStringLiteral("부산광역시 동구 초량동 1187"));
    EXPECT_EQ(r.rows990[1].strSubAddress, QString());
    EXPECT_EQ(r.rows990[1].strProvince, QStringLiteral("부산"));
    // The "index" before the script block is not a result.
    EXPECT_TRUE(CAddressService::ReadNaverMap(QStringLiteral("{\"index\": \"0\", \"name\": \"a\", "
                                                            "\"address\": \"b\", \"x\": \"1\", \"y\": \"2\" };"))
                    .rows990.empty());
}

TEST(AddressReaders, MalformedAnswersAreToldApartFromAnswersWithoutRows)
{
    // body, whether the Kakao readers and the geocoding call it not valid
    // (none is the map page: without its search script every one is a bad
    // answer there; a page without results has the script).
    struct Case {
        // No body here gives a row, so the flag alone separates "nothing found" from an answer
        // that cannot be used. An empty document list is valid for the Kakao readers but not for
        // the geocoding, and ZERO_RESULTS is the reverse. An empty result list with REQUEST_DENIED
        // is still a bad answer. The text cut short holds one whole document, which must not be
        // rescued from it.
        const char* body;
        bool kakaoBad;
        bool geocodeBad;
    } cases[] = {
        {"", true, true},
        {"not json", true, true},
        {R"({"errorType":"InvalidArgument","message":"query is empty"})", true, true},
        {R"({"documents":{"address_name":"x"}})", true, true},
        {R"([1,2,3])", true, true},
        {R"({"documents":[{"address_name":"a","x":"126.9","y":"37.5"},)", true, true}, // cut short
        {R"({"documents":[]})", false, true},
        {R"({"results":[],"status":"ZERO_RESULTS"})", true, false},
        {R"({"results":[],"status":"REQUEST_DENIED","error_message":"key"})", true, true},
        {R"({"results":{},"status":"OK"})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const QString body = QString::fromUtf8(c.body);
        const CPoiResult address = CAddressService::ReadKakaoAddress(body);
        const CPoiResult keyword = CAddressService::ReadKakaoKeyword(body);
        EXPECT_TRUE(address.rows990.empty() && address.rows991.empty());
        EXPECT_TRUE(keyword.rows990.empty() && keyword.rows991.empty());
        EXPECT_EQ(address.bBadAnswer, c.kakaoBad);
        EXPECT_EQ(keyword.bBadAnswer, c.kakaoBad);
        const CPoiResult page = CAddressService::ReadNaverMap(body);
        EXPECT_TRUE(page.rows990.empty());
        // The flag is expected for every body, even the two that are valid empty answers of the
        // other services, because none has the search script.
        EXPECT_TRUE(page.bBadAnswer);
        const CGeocodeResult geo = CAddressService::ReadGeocode(body);
        EXPECT_TRUE(geo.strAddress.isEmpty());
        EXPECT_EQ(geo.bBadAnswer, c.geocodeBad);
    }
}

TEST(AddressReaders, RowsWithFieldsOfOtherTypesOrPositionsOutsideTheCountryAreDropped)
{
    // One valid document, then the one under test: the valid row stays, the
    // other is dropped and the answer is told as not valid.
    const char* const good = R"({"address_name":"서울 중구 태평로1가 31","place_name":"시청","x":"126.977","y":"37.566"})";
    // The odd positions are ones that a lenient number reader might let through: NaN and infinity,
    // 1e999 which overflows a double, 126.9abc with a number at its start, and 2147483648, one
    // more than a 32-bit int can hold. Others are proper numbers that lie outside the country.
    struct Case {
        const char* document;
        bool bad;             // for both readers
        bool keywordOnly = false; // a field only the keyword search reads
    } cases[] = {
        {R"({"address_name":"부산 동구 초량동","place_name":"역","x":"129.0415","y":"35.1152"})", false},
        {R"({"address_name":"a","x":129.0415,"y":35.1152})", false}, // numbers are taken as they stand
        {R"({"address_name":"a","x":"NaN","y":"37.5"})", true},
        {R"({"address_name":"a","x":"126.9","y":"nan"})", true},
        {R"({"address_name":"a","x":"1e999","y":"37.5"})", true},
        {R"({"address_name":"a","x":"-inf","y":"37.5"})", true},
        {R"({"address_name":"a","x":"","y":"37.5"})", true},
        {R"({"address_name":"a","x":" ","y":"37.5"})", true},
        {R"({"address_name":"a","x":"126.9abc","y":"37.5"})", true},
        {R"({"address_name":"a","x":"0","y":"0"})", true},        // the sea off Africa
        {R"({"address_name":"a","x":"126.9","y":"-37.5"})", true},
        {R"({"address_name":"a","x":"139.69","y":"35.68"})", true}, // Tokyo
        {R"({"address_name":"a","x":"2147483648","y":"37.5"})", true},
        {R"({"address_name":"a","x":null,"y":"37.5"})", true},
        {R"({"address_name":"a","x":["126.9"],"y":"37.5"})", true},
        {R"({"address_name":"a","x":{"v":"126.9"},"y":"37.5"})", true},
        {R"({"address_name":"a","x":true,"y":"37.5"})", true},
        {R"({"address_name":"a","y":"37.5"})", true},
        {R"({"address_name":7,"x":"126.9","y":"37.5"})", true},
        {R"({"address_name":null,"x":"126.9","y":"37.5"})", true},
        {R"({"x":"126.9","y":"37.5"})", true},
        {R"({"address_name":"a","place_name":["p"],"x":"126.9","y":"37.5"})", true, true},
        {R"({"address_name":"a","phone":12345,"x":"126.9","y":"37.5"})", true, true},
        {R"("a document that is a text")", true},
        {R"(42)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Both documents go in through one arg call, which fills %1 and %2 in a single pass, so
        // the text of the first is not searched for markers.
        const QString body = QStringLiteral(R"({"documents":[%1,%2]})").arg(QString::fromUtf8(good), QString::fromUtf8(c.document));
        const CPoiResult address = CAddressService::ReadKakaoAddress(body);
        const CPoiResult keyword = CAddressService::ReadKakaoKeyword(body);
        // A field that only the keyword search reads must not cost the address search a row. With
        // "phone":12345 the address reader keeps two rows and no flag, while the keyword reader
        // keeps one row and sets it.
        const bool addressBad = c.bad && !c.keywordOnly;
        EXPECT_EQ(address.bBadAnswer, addressBad);
        EXPECT_EQ(keyword.bBadAnswer, c.bad);
        EXPECT_EQ(address.rows990.size(), addressBad ? 1u : 2u);
        EXPECT_EQ(keyword.rows990.size(), c.bad ? 1u : 2u);
        // None of these documents has a road_address_name, yet the keyword reader still gives a
        // road row for each one it accepts, so both of its lists have the same length.
        EXPECT_EQ(keyword.rows991.size(), c.bad ? 1u : 2u);
        for (const CPoiRow& r : address.rows990) {
            EXPECT_GT(r.nX, 0);
            EXPECT_GT(r.nY, 0);
        }
    }
    // The road address is an object or null.
    for (const char* road : {R"("서울 중구 세종대로 110")", "7", R"({"address_name":5})",
                             R"({"address_name":"r","region_3depth_name":[1]})"}) {
        SCOPED_TRACE(road);
        // A road address of the wrong type costs the whole document. Its address_name, x and y are
        // valid here, yet the old-address row must not be kept either.
        const CPoiResult r = CAddressService::ReadKakaoAddress(
            QStringLiteral(R"({"documents":[{"address_name":"a","x":"126.9","y":"37.5","road_address":%1}]})")
                .arg(QString::fromUtf8(road)));
        EXPECT_TRUE(r.bBadAnswer);
        EXPECT_TRUE(r.rows990.empty());
        EXPECT_TRUE(r.rows991.empty());
    }
    // The map page's positions are read the same way.
    const CPoiResult page = CAddressService::ReadNaverMap(QStringLiteral(
        "<script>require(['search'], function(search) {\n"
        "\"index\": \"0\", \"name\": \"a\", \"fullAddress\": \"서울 중구\", \"x\": \"126.97\", \"y\": \"37.56\", \"t\": \"\" };\n"
        "{ \"index\": \"1\", \"name\": \"b\", \"address\": \"나쁜 곳\", \"x\": \"NaN\", \"y\": \"1e999\", \"t\": \"\" };\n"
        "});</script>"));
    EXPECT_EQ(page.rows990.size(), 1u);
    EXPECT_TRUE(page.bBadAnswer);
    // A geocoding result whose texts are not texts.
    EXPECT_TRUE(CAddressService::ReadGeocode(Geocode(3).replace(QStringLiteral("\"long_name\" : \"중구\""),
                                                                 QStringLiteral("\"long_name\" : 7")))
                    .bBadAnswer);
}

TEST(AddressReaders, AMapPageWithItsSearchScriptAndNoResultsIsNoResult)
{
    // Either way of opening the script, require or define, marks the page as a real answer.
    // Neither page has an "index" block, so the outcome is no rows and no flag.
    const char* const pages[] = {
        "<html><body><script>require(['search'], function(search) {\n});</script></body></html>",
        "<html><body><script>define(function(search) { search.init({}); });</script></body></html>",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const CPoiResult r = CAddressService::ReadNaverMap(QString::fromUtf8(page));
        EXPECT_TRUE(r.rows990.empty());
        EXPECT_FALSE(r.bBadAnswer);
    }
}

TEST(AddressReaders, GeocodeTakesTheThirdResult)
{
    // Four results are used so that the third is not also the last: taking the first or the last
    // would give 세종대로 instead of 중구.
    const CGeocodeResult three = CAddressService::ReadGeocode(Geocode(4));
    EXPECT_EQ(three.strDong, QStringLiteral("중구"));
    EXPECT_EQ(three.strAddress, QStringLiteral("대한민국 서울특별시 중구 중구"));
    // With fewer than three results both texts stay empty; the reader does not fall back to the
    // last one there is.
    const CGeocodeResult two = CAddressService::ReadGeocode(Geocode(2));
    EXPECT_TRUE(two.strDong.isEmpty());
    EXPECT_TRUE(two.strAddress.isEmpty());
}

TEST(AddressReaders, KakaoTextIsUtf8OnlyWhenTheAnswerSaysSo)
{
    const QString text = QStringLiteral("{\"a\":\"서울\"}");
    // The charset is found in either letter case and with or without a blank after the semicolon.
    // Without one the bytes are read in the ANSI code page, so the same text has to be encoded
    // differently to come back equal.
    EXPECT_EQ(CAddressService::DecodeKakao("application/json;charset=UTF-8", text.toUtf8()), text);
    EXPECT_EQ(CAddressService::DecodeKakao("application/json; charset=utf-8", text.toUtf8()), text);
    EXPECT_EQ(CAddressService::DecodeKakao("application/json", WideToAnsi(text)), text);
}

// --- against the double ---

class AddressServiceTest : public ::testing::Test {
protected:
    // The order matters. The profile must be redirected before the first write, or the writes
    // would go to the profile in normal use, and the server must be running before its port can be
    // put into the addresses. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ASSERT_TRUE(m_profileDir.isValid());
        CProfile::SetFileOverride(m_profileDir.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(m_server.Start());
        UseServices(QStringLiteral("https://127.0.0.1:%1").arg(m_server.Port()));
        CProfile::WriteProfileString(kSetting, QStringLiteral("ADDR_CAFILE"), kCerts + QStringLiteral("ca.pem"));
        CProfile::WriteProfileString(kSetting, QStringLiteral("ADDR_KAKAO_KEY"),
                                     QStringLiteral("0123456789abcdef0123456789abcdef"));
        CProfile::WriteProfileInt(kSetting, QStringLiteral("ADDR_TIMEOUT_MS"), 3000);
    }
    // The override is static and would outlast the test. It is dropped while the temporary
    // directory still exists, since the fixture's members are destroyed only after this call.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // Points all three services at one base; the path of each request then shows which service was
    // meant. Tests call it again to move to another port, which works only if the settings are
    // read anew for each request.
    static void UseServices(const QString& base)
    {
        for (const char* key : {"ADDR_KAKAO_URL", "ADDR_NAVER_URL", "ADDR_GEOCODE_URL"})
            CProfile::WriteProfileString(kSetting, QLatin1String(key), base);
    }
    // Sets the answer for the requests that follow, until it is replaced. It starts from a fresh
    // response, so a content length or location set by an earlier case does not carry over.
    void Answer(const QByteArray& body, int status = 200)
    {
        HttpsServerDouble::Response r;
        r.status = status;
        r.body = body;
        m_server.SetResponse(r);
    }
    // Gives an empty request when none has arrived, so that a test fails on its comparison instead
    // of calling last() on an empty list.
    HttpsServerDouble::Request LastRequest() const
    {
        const auto requests = m_server.Requests();
        return requests.isEmpty() ? HttpsServerDouble::Request{} : requests.last();
    }

    QTemporaryDir m_profileDir;
    HttpsServerDouble m_server{kCerts + QStringLiteral("localhost.pem"), kCerts + QStringLiteral("localhost.key")};
};

TEST_F(AddressServiceTest, EachOperationSendsItsRequestAndReadsTheAnswer)
{
    // The double holds one answer at a time, so each one must be set just before the call that is
    // to read it.
    Answer(kKakaoAddress);
    const CPoiResult address = CAddressService::SearchKakaoAddress(QStringLiteral("태평로 31"));
    EXPECT_TRUE(address.strError.isEmpty()) << qPrintable(address.strError);
    EXPECT_EQ(address.rows990.size(), 2u);
    EXPECT_EQ(address.rows991.size(), 1u);
    HttpsServerDouble::Request req = LastRequest();
    EXPECT_EQ(req.method, "GET");
    EXPECT_TRUE(req.target.startsWith("/v2/local/search/address.json?query=")) << req.target.constData();
    // The key is the one SetUp wrote to the profile, which shows that it is taken from there and
    // placed after the scheme word.
    EXPECT_EQ(req.Header("authorization"), "KakaoAK 0123456789abcdef0123456789abcdef");
    EXPECT_EQ(req.Header("content-type"), "application/json; charset=\"utf-8\"");

    Answer(kKakaoKeyword);
    const CPoiResult keyword = CAddressService::SearchKakaoKeyword(QStringLiteral("맛집"));
    EXPECT_EQ(keyword.rows990.size(), 2u);
    EXPECT_EQ(keyword.rows991.size(), 2u);
    // The query is percent-encoded UTF-8: 맛 is the bytes EB A7 9B and 집 is EC A7 91.
    EXPECT_TRUE(LastRequest().target.startsWith("/v2/local/search/keyword.json?query=%EB%A7%9B%EC%A7%91"))
        << LastRequest().target.constData();

    Answer(NaverPage(false).toUtf8());
    const CPoiResult naver = CAddressService::SearchNaverMap(QStringLiteral("시청"));
    ASSERT_EQ(naver.rows990.size(), 1u);
    EXPECT_EQ(naver.rows990[0].strSubAddress, QStringLiteral("서울특별시 중구 세종대로 110"));
    req = LastRequest();
    EXPECT_EQ(req.target, "/search2/search.nhn?query=%EC%8B%9C%EC%B2%AD&sm=hty");
    EXPECT_EQ(req.Header("accept"), "/");
    EXPECT_EQ(req.Header("content-type"), "application/json");

    Answer(Geocode(3).toUtf8());
    const CGeocodeResult geo = CAddressService::ReverseGeocode(126.978388f, 37.56661f);
    EXPECT_EQ(geo.strDong, QStringLiteral("중구"));
    EXPECT_EQ(geo.strAddress, QStringLiteral("대한민국 서울특별시 중구 중구"));
    req = LastRequest();
    // The call takes the longitude first, but the service expects the latitude first. The expected
    // digits are printed from the same floats, because a float holds only about seven digits and
    // its six decimals need not match those of the literal.
    EXPECT_EQ(req.target, QByteArray("/maps/api/geocode/json?latlng=") +
                              QString::asprintf("%f,%f", double(37.56661f), double(126.978388f)).toLatin1() +
                              "&sensor=true&language=ko");
    EXPECT_EQ(req.Header("user-agent"), "My Session");
}

TEST_F(AddressServiceTest, QuotesBlanksAndHangulReachTheServiceEncoded)
{
    Answer(R"({"documents":[]})");
    // The first text is null: a request must go out for it too, with an empty query value.
    const QString texts[] = {QString(), QStringLiteral("강남구 \"역삼동\" 'A&B'=1%2B#?"), QStringLiteral("a+b/c")};
    for (const QString& text : texts) {
        CAddressService::SearchKakaoAddress(text);
        const QByteArray target = LastRequest().target;
        ASSERT_TRUE(target.startsWith("/v2/local/search/address.json?query=")) << target.constData();
        const QByteArray query = target.mid(target.indexOf('=') + 1);
        // One query value, nothing taken as a separator, decoding to the text.
        EXPECT_FALSE(query.contains('&')) << query.constData();
        EXPECT_FALSE(query.contains('#')) << query.constData();
        EXPECT_FALSE(query.contains(' ')) << query.constData();
        EXPECT_FALSE(query.contains('"')) << query.constData();
        // A percent sign in the text has to be escaped as well. 1%2B must travel as 1%252B; sent
        // as it stands, it would decode to 1+ and fail here.
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(query)), text) << query.constData();
        // Every escape has two upper-case hexadecimal digits.
        for (qsizetype i = query.indexOf('%'); i >= 0; i = query.indexOf('%', i + 1)) {
            const QByteArray hex = query.mid(i + 1, 2);
            // fromHex skips characters that are not hexadecimal, so a result of exactly one byte
            // proves that both are digits. The size check catches an escape cut off at the end of
            // the query.
            EXPECT_TRUE(hex.size() == 2 && hex == hex.toUpper() && QByteArray::fromHex(hex).size() == 1)
                << query.constData();
        }
    }
    // "+" would be read as a blank, "/" is kept apart from the path.
    EXPECT_TRUE(LastRequest().target.endsWith("%2Bb%2Fc")) << LastRequest().target.constData();
    // Request 1 is the second text, as the fixture starts a new server for every test and request
    // 0 was the null text. The blank must be %20 and the quotation mark %22.
    EXPECT_TRUE(m_server.Requests().at(1).target.contains("%EA%B0%95%EB%82%A8%EA%B5%AC%20%22"));
}

TEST_F(AddressServiceTest, AnswersThatAreNotWholeOr200AreBadAnswersNotEmptyOnes)
{
    // Each bad case fails for one reason only. The 500 carries a body that would give two rows,
    // and the 404 one that would pass as "nothing found", so the status must decide. The cut body
    // has 60 bytes but announces 2000. The redirect meets the same 302 at its target, so following
    // it never reaches an answer.
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        QByteArray contentLength;
        QByteArray location;
        bool bad;
    } cases[] = {
        {"no rows", 200, R"({"documents":[],"meta":{"total_count":0}})", {}, {}, false},
        {"server error with a JSON body", 500, kKakaoAddress, {}, {}, true},
        {"refused key", 401, R"({"errorType":"AccessDeniedError","message":"wrong key"})", {}, {}, true},
        {"not found", 404, R"({"documents":[]})", {}, {}, true},
        {"body cut short", 200, QByteArray(kKakaoAddress).left(60), "2000", {}, true},
        {"redirect to itself", 302, "", {}, "/v2/local/search/address.json?query=a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpsServerDouble::Response r;
        r.status = c.status;
        r.body = c.body;
        r.contentLength = c.contentLength;
        r.location = c.location;
        m_server.SetResponse(r);
        const CPoiResult address = CAddressService::SearchKakaoAddress(QStringLiteral("a"));
        EXPECT_TRUE(address.rows990.empty());
        EXPECT_TRUE(address.strError.isEmpty()) << qPrintable(address.strError); // it did answer
        EXPECT_EQ(address.bBadAnswer, c.bad);
        EXPECT_EQ(CAddressService::SearchKakaoKeyword(QStringLiteral("a")).bBadAnswer, c.bad);
        const CPoiResult page = CAddressService::SearchNaverMap(QStringLiteral("a"));
        EXPECT_TRUE(page.rows990.empty());
        // The JSON bodies are not the map page either.
        EXPECT_TRUE(page.bBadAnswer);
    }
    // The geocoding does not follow redirects: one is not an answer.
    HttpsServerDouble::Response moved;
    // Names under .invalid are reserved and never resolve, so following this redirect would end in
    // a connection error instead of the bad answer expected here.
    moved.status = 301;
    moved.location = "https://elsewhere.invalid/";
    m_server.SetResponse(moved);
    EXPECT_TRUE(CAddressService::ReverseGeocode(127.0f, 37.5f).bBadAnswer);
    // The body is a complete geocoding answer with a third result, so nothing but the status can
    // cause the refusal.
    Answer(Geocode(3).toUtf8(), 404);
    const CGeocodeResult notFound = CAddressService::ReverseGeocode(127.0f, 37.5f);
    EXPECT_TRUE(notFound.strAddress.isEmpty());
    EXPECT_TRUE(notFound.bBadAnswer);

    // Nobody listening: an error text, no rows, not a bad answer.
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing the listener at once leaves a port number
    // where a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    UseServices(QStringLiteral("https://127.0.0.1:%1").arg(port));
    // An error text means that no answer came, the flag that one came and was not usable. Here the
    // text must be set and the flag must not.
    const CPoiResult refused = CAddressService::SearchKakaoAddress(QStringLiteral("a"));
    EXPECT_TRUE(refused.rows990.empty());
    EXPECT_FALSE(refused.strError.isEmpty());
    EXPECT_FALSE(refused.bBadAnswer);
    EXPECT_FALSE(CAddressService::ReverseGeocode(127.0f, 37.5f).strError.isEmpty());
}

// Answers that came whole with status 200 but are not what the service sends:
// each is a bad answer with no row to pick, not "nothing found".
TEST_F(AddressServiceTest, DamagedAnswersAreBadAnswersWithoutRows)
{
    const QByteArray notUtf8 = "\xEC\x84\xFF\xBF"; // a cut letter and a byte UTF-8 never holds
    QByteArray page = NaverPage(false).toUtf8();
    QByteArray pageNoScript = page;
    // Only the opening of the script changes. The result block stays whole, and its row must still
    // not be offered.
    pageNoScript.replace("require(['search'], function(search) {", "init({");
    QByteArray pageBadBytes = page;
    pageBadBytes.replace(QString::fromUtf8("태평로1가").toUtf8(), notUtf8);
    QByteArray kakaoBadBytes = kKakaoAddress;
    // The bytes are damaged in the second document only, yet no row at all is expected below.
    // Unlike a field of the wrong type, which costs its own document, a broken encoding makes the
    // whole answer unusable.
    kakaoBadBytes.replace(QString::fromUtf8("인계동").toUtf8(), notUtf8);
    QByteArray keywordBadBytes = kKakaoKeyword;
    keywordBadBytes.replace(QString::fromUtf8("꽃집").toUtf8(), notUtf8);
    QByteArray geoBadBytes = Geocode(3).toUtf8();
    geoBadBytes.replace(QString::fromUtf8("대한민국").toUtf8(), notUtf8);
    // Replaces the formatted address of the third result, the only one with this text, by a run of
    // one letter. 가 takes three bytes in UTF-8, so the accepted 255 letters are 765 bytes: the
    // limit counts letters, not bytes.
    const auto geocodeWithAddress = [](int length) {
        return Geocode(3)
            .replace(QStringLiteral("대한민국 서울특별시 중구 중구"), QString(length, QChar(u'가')))
            .toUtf8();
    };

    enum Service { Address, Keyword, MapPage, Geocoding };
    struct Case {
        const char* name;
        Service service;
        QByteArray body;
        bool bad;
        int rows; // rows offered (the geocoding: 1 when it gives the address)
    } cases[] = {
        {"map page", MapPage, page, false, 1},
        {"map page without its search script", MapPage, pageNoScript, true, 0},
        {"map page, not a page at all", MapPage, "Service Temporarily Unavailable", true, 0},
        {"map page, empty", MapPage, "", true, 0},
        {"map page with bytes that are not UTF-8", MapPage, pageBadBytes, true, 0},
        {"address search with bytes that are not UTF-8", Address, kakaoBadBytes, true, 0},
        {"keyword search with bytes that are not UTF-8", Keyword, keywordBadBytes, true, 0},
        {"geocoding with bytes that are not UTF-8", Geocoding, geoBadBytes, true, 0},
        {"geocoding, an address of 255 letters", Geocoding, geocodeWithAddress(255), false, 1},
        {"geocoding, an address of 256 letters", Geocoding, geocodeWithAddress(256), true, 0},
        {"geocoding, an address of 100 000 letters", Geocoding, geocodeWithAddress(100000), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.body);
        // The geocoding returns a type of its own, so it is checked apart from the three searches.
        // Address and dong must come or stay away together; an address that is too long empties
        // the dong as well.
        if (c.service == Geocoding) {
            const CGeocodeResult r = CAddressService::ReverseGeocode(127.0f, 37.5f);
            EXPECT_TRUE(r.strError.isEmpty()) << qPrintable(r.strError);
            EXPECT_EQ(r.bBadAnswer, c.bad);
            EXPECT_EQ(!r.strAddress.isEmpty(), c.rows == 1);
            EXPECT_EQ(!r.strDong.isEmpty(), c.rows == 1);
            // Qt's decoder puts this character in place of bytes it cannot read, so finding it
            // would mean that damaged text had been let through.
            EXPECT_FALSE(r.strAddress.contains(QChar::ReplacementCharacter));
            continue;
        }
        const CPoiResult r = c.service == Address   ? CAddressService::SearchKakaoAddress(QStringLiteral("a"))
                             : c.service == Keyword ? CAddressService::SearchKakaoKeyword(QStringLiteral("a"))
                                                    : CAddressService::SearchNaverMap(QStringLiteral("a"));
        EXPECT_TRUE(r.strError.isEmpty()) << qPrintable(r.strError);
        EXPECT_EQ(r.bBadAnswer, c.bad);
        EXPECT_EQ(int(r.rows990.size()), c.rows);
        EXPECT_TRUE(r.rows991.empty() || !c.bad);
        for (const auto* rows : {&r.rows990, &r.rows991})
            for (const CPoiRow& row : *rows)
                EXPECT_FALSE(row.strAddress.contains(QChar::ReplacementCharacter));
    }
}

TEST_F(AddressServiceTest, ASilentServiceEndsAtTheTimeOut)
{
    // Takes the connection and never answers.
    QTcpServer silent;
    // The connection can be made, but the TLS handshake gets no reply, so only the time-out can
    // end the wait.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    UseServices(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort()));
    // Shorter than the 3000 of SetUp, as three calls wait in turn: about 1500 ms altogether, far
    // below the 20000 allowed at the end for slow machines.
    CProfile::WriteProfileInt(kSetting, QStringLiteral("ADDR_TIMEOUT_MS"), 500);

    QElapsedTimer clock;
    clock.start();
    const CPoiResult keyword = CAddressService::SearchKakaoKeyword(QStringLiteral("a"));
    EXPECT_TRUE(keyword.rows990.empty());
    EXPECT_FALSE(keyword.strError.isEmpty());
    EXPECT_TRUE(CAddressService::SearchNaverMap(QStringLiteral("a")).rows990.empty());
    EXPECT_TRUE(CAddressService::ReverseGeocode(127.0f, 37.5f).strAddress.isEmpty());
    EXPECT_LT(clock.elapsed(), 20000); // three time-outs, not a hang
}

TEST_F(AddressServiceTest, CertificatesAreChecked)
{
    // The test CA is still set at this point, so the refusal has to come from the certificate this
    // server presents.
    HttpsServerDouble wrongName(kCerts + QStringLiteral("wrongname.pem"), kCerts + QStringLiteral("wrongname.key"));
    ASSERT_TRUE(wrongName.Start());
    HttpsServerDouble::Response r;
    r.body = kKakaoAddress;
    wrongName.SetResponse(r);
    UseServices(QStringLiteral("https://127.0.0.1:%1").arg(wrongName.Port()));
    const CPoiResult result = CAddressService::SearchKakaoAddress(QStringLiteral("a"));
    EXPECT_TRUE(result.rows990.empty());
    EXPECT_FALSE(result.strError.isEmpty());
    // The call must fail during the handshake, before the request with its key and search text is
    // sent.
    EXPECT_TRUE(wrongName.Requests().isEmpty());

    // Without the test CA the double's certificate is not trusted either.
    UseServices(QStringLiteral("https://127.0.0.1:%1").arg(m_server.Port()));
    // The same server is accepted in the other tests; the entry removed here is the only
    // difference.
    CProfile::RemoveEntry(kSetting, QStringLiteral("ADDR_CAFILE"));
    Answer(kKakaoAddress);
    EXPECT_TRUE(CAddressService::SearchKakaoAddress(QStringLiteral("a")).rows990.empty());
    // The list covers the whole test, as the first half went to the other server. It shows that
    // nothing was sent before the certificate was refused.
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

} // namespace
