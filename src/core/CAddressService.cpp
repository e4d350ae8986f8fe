/*
 * Looks up addresses, places and positions over HTTP and turns the answers into rows or a single
 * address. Each search builds a URL from a setting or its default, waits for the reply, decodes
 * the body and hands the text to a reader, which needs no network. Two kinds of failure are kept
 * apart on the way: no usable reply gives an error text, while a reply that is not what was
 * expected sets a flag. Coordinates are checked for being finite and inside the country before
 * they become map positions.
 */
#include "core/CAddressService.h"

#include "core/CPloverApp.h"
#include "core/CodePage.h"
#include "core/TextHelpers.h"
#include "platform/CProfile.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <cmath>

namespace {

// Get breaks off a reply once more than this has been received.
constexpr qint64 kMaxBody_bytes = 4 * 1024 * 1024;
constexpr int kDefaultTimeout_ms = 10000;

// Bytes that are valid UTF-8, decoded; false (and nothing) for any other.
bool DecodeUtf8(const QByteArray& bytes, QString& text)
{
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    if (decoder.hasError())
        text.clear();
    return !decoder.hasError();
}

QString Setting(const char* key, const char* fallback = "")
{
    const QString v =
        CProfile::GetProfileString(QStringLiteral("SETTING"), QLatin1String(key), QString()).trimmed();
    // A value of blanks alone counts as not set and gives the fallback.
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// "scheme://host[:port]" of a setting, without a trailing slash.
QString Base(const char* key, const char* fallback)
{
    QString base = Setting(key, fallback);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl ServiceUrl(const QString& base, const QString& pathAndQuery)
{
    // Strict parsing makes a malformed setting an invalid URL, which Get refuses, instead of
    // quietly repairing it.
    return QUrl::fromEncoded((base + pathAndQuery).toUtf8(), QUrl::StrictMode);
}

// Text search of the map-page answer: find(k, i) is -1 for a start outside the text.
qsizetype Find(const QString& text, const QString& key, qsizetype from)
{
    // indexOf would count a negative start from the end of the text. Refusing it lets a failed
    // search pass its -1 through the searches that follow.
    if (from < 0 || from > text.size())
        return -1;
    return text.indexOf(key, from);
}

// The value after a key: from skip characters after the ":" that follows it
// up to the next "\",". Start is set to where the value begins (-1 when none).
QString ValueAfter(const QString& text, qsizetype keyPos, int skip, qsizetype& start)
{
    const qsizetype colon = Find(text, QStringLiteral(":"), keyPos);
    start = colon < 0 ? -1 : colon + skip;
    // In "x": "127.1", the colon is at 3, a skip of 3 passes the colon, the blank and the quote,
    // and the value runs from 6 to the quote at 11.
    const qsizetype end = Find(text, QStringLiteral("\","), start);
    // With no end found the value is empty, but start stays set, so the caller can go on from
    // there.
    if (start < 0 || end < start)
        return QString();
    return text.mid(start, end - start);
}

QString Text(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Fixed notation with seven decimals avoids exponents: 127.5 becomes "127.5000000".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 7);
    return QString();
}

QPoint Position(const QString& xText, const QString& yText)
{
    // x is the longitude and y the latitude. PositionOf checks both texts before it calls this.
    return CPloverApp::LonLatToMap(ParseMoneyFloat(xText), ParseMoneyFloat(yText));
}

// A text field: a string, or absent when it may be (then empty).
bool TextField(const QJsonObject& o, const char* key, bool required, QString& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Only a missing key counts as absent; a JSON null is not undefined and fails the string test
    // below.
    if (v.isUndefined() && !required) {
        out.clear();
        return true;
    }
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

// A coordinate field: a text (or a number) that is a finite number.
bool CoordinateField(const QJsonObject& o, const char* key, QString& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString() && !v.isDouble())
        return false;
    out = Text(v);
    double value = 0;
    return CAddressService::ReadCoordinate(out, value);
}

// The position of a row: both coordinates finite and inside the country.
bool PositionOf(const QString& xText, const QString& yText, QPoint& p)
{
    double lon = 0, lat = 0;
    if (!CAddressService::ReadCoordinate(xText, lon) || !CAddressService::ReadCoordinate(yText, lat)
        || !CAddressService::InsideCountry(lon, lat))
        return false;
    // p is written only on success; a refused row leaves it untouched.
    p = Position(xText, yText);
    return true;
}

// The "documents" of a Kakao answer; false when the answer is not one.
bool Documents(const QString& text, QJsonArray& documents)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue v = doc.object().value(QStringLiteral("documents"));
    // An empty array passes: it is a proper answer without hits.
    if (!v.isArray())
        return false;
    documents = v.toArray();
    return true;
}

// A result that could not be asked (no answer) or that came back not valid.
template <class Result>
bool Failed(const CAddressService::Reply& reply, Result& out)
{
    // The order matters: without an answer there is no status to judge, so the transport error is
    // reported first. It returns true when the caller should return out as it is.
    if (!reply.Answered()) {
        out.strError = reply.strError;
        return true;
    }
    if (!reply.Ok()) {
        out.bBadAnswer = true;
        return true;
    }
    return false;
}

} // namespace

QString CAddressService::BadAnswerText() { return QStringLiteral("주소 검색 서비스 응답이 올바르지 않습니다"); }

bool CAddressService::ReadCoordinate(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

bool CAddressService::InsideCountry(double lon, double lat)
{
    // The limits themselves count as inside, and a NaN fails the comparisons.
    return lon >= kMinLon && lon <= kMaxLon && lat >= kMinLat && lat <= kMaxLat;
}

QNetworkRequest CAddressService::NewRequest(const QUrl& url, const Headers& headers, Redirects redirects)
{
    QNetworkRequest request(url);
    for (const auto& h : headers)
        request.setRawHeader(h.first, h.second);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Follow accepts redirects except from https down to http. With manual handling, the redirect
    // reply itself is what the caller gets.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         redirects == Redirects::Follow ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                        : QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = Setting("ADDR_CAFILE");
    if (!caFile.isEmpty()) {
        // The certificates of the file are added to the default ones, so public services still
        // verify. A file that yields none leaves the defaults as they are.
        QList<QSslCertificate> cas = ssl.caCertificates();
        cas += QSslCertificate::fromPath(caFile, QSsl::Pem);
        ssl.setCaCertificates(cas);
    }
    request.setSslConfiguration(ssl);
    return request;
}

int CAddressService::TimeoutMs()
{
    // At most two minutes.
    return CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("ADDR_TIMEOUT_MS"), kDefaultTimeout_ms,
                                   1, 120000);
}

// Blocks the caller in a local event loop until the reply is finished, the deadline passes or the
// body grows too large. Timers and other events still run meanwhile, so code elsewhere can be
// entered during the wait.
CAddressService::Reply CAddressService::Get(const QUrl& url, const Headers& headers, Redirects redirects)
{
    Reply out;
    // Refusing other schemes keeps a setting such as a file URL from being read as if it were a
    // service.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        out.strError = QStringLiteral("서비스 주소가 올바르지 않습니다.");
        return out;
    }
    QNetworkAccessManager manager;
    const QNetworkRequest request = NewRequest(url, headers, redirects);
    const int timeout_ms = TimeoutMs();

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLong = false;
    // abort makes the reply finish, which ends the loop; the flag records why. With loop as
    // context, this connection is gone before the manager is destroyed, so the lambda cannot run
    // then on locals that no longer exist.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // The flag is set before the abort, so further progress signals cannot abort a second
        // time.
        if (received > kMaxBody_bytes && !tooLong) {
            tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Started once and not restarted by arriving data, so it limits the whole request and not the
    // pauses in it.
    deadline.start(timeout_ms);
    // A reply that is already finished will not signal again, and the loop would then have nothing
    // to end it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is valid once the response header has arrived, even if the body was broken off
    // later.
    if (status.isValid()) {
        // An answer arrived; it counts as whole only when nothing broke it off
        // (an error status is told by nStatus, not here).
        out.nStatus = status.toInt();
        out.contentType = reply->rawHeader("Content-Type");
        out.body = reply->readAll();
        const QNetworkReply::NetworkError error = reply->error();
        // Qt reports statuses such as 404 or 500 as errors too. These ranges pick them out, so a
        // complete 404 page has nStatus 404 and an empty strError.
        const bool statusError = (error >= QNetworkReply::ContentAccessDenied
                                  && error <= QNetworkReply::UnknownContentError)
                                 || (error >= QNetworkReply::InternalServerError
                                     && error <= QNetworkReply::UnknownServerError);
        // Both aborts end in Qt's general "cancelled" error, so the flags are asked first to give
        // the real reason.
        if (tooLong)
            out.strError = QStringLiteral("서비스의 응답이 너무 큽니다.");
        else if (timedOut)
            out.strError = QStringLiteral("서비스가 제때 응답하지 않았습니다.");
        else if (error != QNetworkReply::NoError && !statusError)
            out.strError = reply->errorString();
    } else if (timedOut) {
        out.strError = QStringLiteral("서비스가 제때 응답하지 않았습니다.");
    } else {
        out.strError = reply->errorString();
    }
    reply->deleteLater();
    return out;
}

QUrl CAddressService::KakaoAddressUrl(const QString& query)
{
    return ServiceUrl(Base("ADDR_KAKAO_URL", "https://dapi.kakao.com"),
                      QStringLiteral("/v2/local/search/address.json?query=") + CPloverApp::UrlEncodeUtf8(query));
}

QUrl CAddressService::KakaoKeywordUrl(const QString& query)
{
    // Address and keyword searches share one base setting, so changing it moves both.
    return ServiceUrl(Base("ADDR_KAKAO_URL", "https://dapi.kakao.com"),
                      QStringLiteral("/v2/local/search/keyword.json?query=") + CPloverApp::UrlEncodeUtf8(query));
}

QUrl CAddressService::NaverMapUrl(const QString& query)
{
    return ServiceUrl(Base("ADDR_NAVER_URL", "https://m.map.naver.com"),
                      QStringLiteral("/search2/search.nhn?query=") + CPloverApp::UrlEncodeUtf8(query) +
                          QStringLiteral("&sm=hty"));
}

QUrl CAddressService::GeocodeUrl(float lon, float lat)
{
    // The service wants the latitude first, the reverse of the parameters: lon 127 and lat 37.5
    // give "latlng=37.500000,127.000000".
    return ServiceUrl(Base("ADDR_GEOCODE_URL", "https://maps.googleapis.com"),
                      QString::asprintf("/maps/api/geocode/json?latlng=%f,%f&sensor=true&language=ko", double(lat),
                                        double(lon)));
}

QString CAddressService::DecodeKakao(const QByteArray& contentType, const QByteArray& body)
{
    // Lower-casing lets "charset=UTF-8" match as well. fromUtf8 replaces invalid bytes instead of
    // refusing them, so KakaoText decodes UTF-8 answers itself and comes here for the others.
    if (contentType.toLower().contains("charset=utf-8"))
        return QString::fromUtf8(body);
    return AnsiToWide(body);
}

namespace {
CAddressService::Headers KakaoHeaders()
{
    // The key is read from the settings for each search, so a changed one takes effect with the
    // next.
    return {{"Authorization", "KakaoAK " + Setting("ADDR_KAKAO_KEY").toLatin1()},
            {"Content-Type", "application/json; charset=\"utf-8\""}};
}
} // namespace

CPoiResult CAddressService::ReadKakaoAddress(const QString& text)
{
    CPoiResult out;
    QJsonArray documents;
    if (!Documents(text, documents)) {
        out.bBadAnswer = true;
        return out;
    }
    // One faulty document flags the result but does not end the loop, so a result can hold good
    // rows and the flag together.
    for (const QJsonValue& v : documents) {
        const QJsonObject doc = v.toObject();
        QString name, x, y;
        QPoint p;
        // toObject gives an empty object for anything else, so v itself has to be tested. The
        // position comes last because it needs both coordinate texts.
        if (!v.isObject() || !TextField(doc, "address_name", true, name) || !CoordinateField(doc, "x", x)
            || !CoordinateField(doc, "y", y) || !PositionOf(x, y, p)) {
            out.bBadAnswer = true;
            continue;
        }
        // The road address: an object, or null when there is none.
        const QJsonValue road = doc.value(QStringLiteral("road_address"));
        QString roadName, roadDong;
        const bool hasRoad = road.isObject();
        if (hasRoad
            && (!TextField(road.toObject(), "address_name", true, roadName)
                || !TextField(road.toObject(), "region_3depth_name", false, roadDong))) {
            out.bBadAnswer = true;
            continue;
        }
        // A road address of another type, such as a text or a number, makes the whole document
        // bad. This is settled before any row is added, so a document never leaves half its rows
        // behind.
        if (!hasRoad && !road.isNull() && !road.isUndefined()) {
            out.bBadAnswer = true;
            continue;
        }
        // Each accepted document gives a row here, but one in rows991 only with a road address.
        // Three documents of which one has none give 3 and 2 rows, so the same index need not mean
        // the same place.
        out.rows990.push_back(CPoiRow::FromAddress(name, p.x(), p.y(), QString()));
        if (hasRoad)
            out.rows991.push_back(CPoiRow::FromAddress(roadName, p.x(), p.y(), roadDong));
    }
    return out;
}

CPoiResult CAddressService::ReadKakaoKeyword(const QString& text)
{
    CPoiResult out;
    QJsonArray documents;
    if (!Documents(text, documents)) {
        out.bBadAnswer = true;
        return out;
    }
    for (const QJsonValue& v : documents) {
        const QJsonObject doc = v.toObject();
        QString address, place, phone, road, x, y;
        QPoint p;
        if (!v.isObject() || !TextField(doc, "address_name", true, address)
            || !TextField(doc, "place_name", false, place) || !TextField(doc, "phone", false, phone)
            || !TextField(doc, "road_address_name", false, road) || !CoordinateField(doc, "x", x)
            || !CoordinateField(doc, "y", y) || !PositionOf(x, y, p)) {
            out.bBadAnswer = true;
            continue;
        }
        // Here both lists get a row per accepted document and stay in step. Without a road address
        // the second row has an empty one and still carries the plain address.
        out.rows990.push_back(CPoiRow::FromPlace(place, phone, address, p.x(), p.y()));
        out.rows991.push_back(CPoiRow::FromRoadPlace(place, phone, road, p.x(), p.y(), address));
    }
    return out;
}

// The map page is HTML with the results inside a script: read by text search.
CPoiResult CAddressService::ReadNaverMap(const QString& text)
{
    CPoiResult out;
    const QString kIndex = QStringLiteral("\"index\":");
    // Starting from the script keeps matching words in the HTML before it from being taken for
    // results.
    qsizetype scriptPos = Find(text, QStringLiteral("require(['search']"), 0);
    if (scriptPos < 0)
        scriptPos = Find(text, QStringLiteral("function(search)"), 0);
    // Without the search script it is not the map page's answer (a page
    // without results still has it).
    if (scriptPos < 0) {
        out.bBadAnswer = true;
        return out;
    }
    qsizetype pos = Find(text, kIndex, scriptPos);
    while (pos >= 0) {
        // Without a closing "};" this is -1: the full address and the road address then count as
        // outside the block and are not used.
        const qsizetype blockEnd = Find(text, QStringLiteral("};"), pos);
        const qsizetype namePos = Find(text, QStringLiteral("name"), pos);
        qsizetype addrPos = Find(text, QStringLiteral("\"fullAddress\""), namePos);
        // A hit beyond the block belongs to a later entry, so the plain address is searched for
        // instead.
        if (addrPos < 0 || addrPos > blockEnd) {
            addrPos = Find(text, QStringLiteral("\"address\""), namePos);
            if (addrPos < 0)
                break;
        }
        qsizetype start = -1;
        const QString address = ValueAfter(text, addrPos, 3, start);
        // Each field moves pos forward, so the text must hold address, road address, x and y in
        // this order. A value that could not be located makes pos -1, and the next search ends the
        // loop.
        pos = start;
        QString road;
        const qsizetype roadPos = Find(text, QStringLiteral("\"roadAddress\""), pos);
        // Without a road address in the block, pos stays at the address, so the search for x does
        // not skip anything.
        if (roadPos >= 0 && roadPos <= blockEnd) {
            road = ValueAfter(text, roadPos, 3, start);
            pos = start;
        }
        const qsizetype xPos = Find(text, QStringLiteral("\"x\":"), pos);
        // Leaving here keeps the rows found so far and does not flag the answer.
        if (xPos < 0)
            break;
        const QString x = ValueAfter(text, xPos, 3, start);
        pos = start;
        const qsizetype yPos = Find(text, QStringLiteral("\"y\":"), pos);
        if (yPos < 0)
            break;
        const QString y = ValueAfter(text, yPos, 3, start);
        pos = start;
        QPoint p;
        // A position that is unreadable or outside the country costs this entry alone; the loop
        // goes on with the next.
        if (PositionOf(x, y, p))
            out.rows990.push_back(CPoiRow::FromAddress(address, p.x(), p.y(), road));
        else
            out.bBadAnswer = true;
        // pos is now past this entry's fields, so each round starts further on and the loop must
        // end.
        pos = Find(text, kIndex, pos);
    }
    return out;
}

CGeocodeResult CAddressService::ReadGeocode(const QString& text)
{
    CGeocodeResult out;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // After a failed parse the document is empty and these values are undefined, so reading them
    // before the check does no harm.
    const QJsonValue resultsValue = doc.object().value(QStringLiteral("results"));
    const QJsonValue status = doc.object().value(QStringLiteral("status"));
    // "ZERO_RESULTS" is an answer without an address; any other status than
    // "OK" (a refused key, a spent quota) is not an answer.
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !resultsValue.isArray() || !status.isString()
        || (status.toString() != QLatin1String("OK") && status.toString() != QLatin1String("ZERO_RESULTS"))) {
        out.bBadAnswer = true;
        return out;
    }
    const QJsonArray results = resultsValue.toArray();
    // Fewer than three results give an empty address without the flag, as the values below are
    // taken from the third.
    if (results.size() < 3)
        return out;
    const QJsonObject third = results.at(2).toObject();
    const QJsonArray parts = third.value(QStringLiteral("address_components")).toArray();
    // With no components this is a null value, which fails the string test below and flags the
    // answer.
    const QJsonValue longName = parts.isEmpty() ? QJsonValue() : parts.at(0).toObject().value(QStringLiteral("long_name"));
    QString address;
    if (!longName.isString() || !TextField(third, "formatted_address", true, address)) {
        out.bBadAnswer = true;
        return out;
    }
    // An address is a line of text, not a page: one longer than an order's
    // place takes is not the service's.
    if (longName.toString().size() > kMaxAddress_chars || address.size() > kMaxAddress_chars) {
        out.bBadAnswer = true;
        return out;
    }
    out.strDong = longName.toString();
    out.strAddress = address;
    return out;
}

namespace {
// The text of a Kakao answer: UTF-8 when it says so (then only valid UTF-8),
// else the ANSI code page's.
bool KakaoText(const CAddressService::Reply& reply, QString& text)
{
    // Only this branch can fail; decoding with the ANSI code page is always taken as a success.
    if (reply.contentType.toLower().contains("charset=utf-8"))
        return DecodeUtf8(reply.body, text);
    text = CAddressService::DecodeKakao(reply.contentType, reply.body);
    return true;
}
} // namespace

// An answer that is not the text it says it is (bytes that are not UTF-8)
// is a bad answer: no row with replacement characters is offered.
CPoiResult CAddressService::SearchKakaoAddress(const QString& query)
{
    // The request, the failure test, the decoding and the reading follow in this order, and each
    // step returns early, so the reader never sees an error page.
    const Reply reply = Get(KakaoAddressUrl(query), KakaoHeaders());
    CPoiResult failed;
    if (Failed(reply, failed))
        return failed;
    QString text;
    if (!KakaoText(reply, text)) {
        failed.bBadAnswer = true;
        return failed;
    }
    return ReadKakaoAddress(text);
}

CPoiResult CAddressService::SearchKakaoKeyword(const QString& query)
{
    const Reply reply = Get(KakaoKeywordUrl(query), KakaoHeaders());
    CPoiResult failed;
    // At this point failed holds either the error text or the flag, and no rows.
    if (Failed(reply, failed))
        return failed;
    QString text;
    if (!KakaoText(reply, text)) {
        failed.bBadAnswer = true;
        return failed;
    }
    return ReadKakaoKeyword(text);
}

CPoiResult CAddressService::SearchNaverMap(const QString& query)
{
    const Reply reply =
        Get(NaverMapUrl(query), {{"Accept", "/"}, {"Content-Type", "application/json"}, {"Connection", "Keep-Alive"}});
    CPoiResult failed;
    if (Failed(reply, failed))
        return failed;
    QString text;
    // The page is taken as UTF-8 whatever its Content-Type says, unlike the Kakao answers.
    if (!DecodeUtf8(reply.body, text)) {
        failed.bBadAnswer = true;
        return failed;
    }
    return ReadNaverMap(text);
}

CGeocodeResult CAddressService::ReverseGeocode(float lon, float lat)
{
    // Redirects are not followed here, so a redirect comes back as the reply and goes through the
    // same failure test.
    const Reply reply = Get(GeocodeUrl(lon, lat), {{"User-Agent", "My Session"}}, Redirects::Keep);
    CGeocodeResult failed;
    if (Failed(reply, failed))
        return failed;
    QString text;
    if (!DecodeUtf8(reply.body, text)) {
        failed.bBadAnswer = true;
        return failed;
    }
    return ReadGeocode(text);
}
