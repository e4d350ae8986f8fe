// Car-route distance from the outside route service, and the UTF-8 URL encoder.
#include "core/CPloverApp.h"

#include "core/CCurlEasy.h"
#include "core/CMapGeometry.h"
#include "core/TextHelpers.h"
#include "platform/CProfile.h"

#include <QPointF>

namespace {

const char kDefaultRouteUrl[] = "https://map.naver.com";
// Answers without Content-Length are read up to this many bytes.
constexpr qint64 kDefaultBodyBytes = 50000;
// An announced length is never taken beyond this.
constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;
constexpr long kConnectTimeout_s = 10;
// This covers the whole request, connecting included: a connect that takes 8 s leaves 12 s for the
// answer.
constexpr long kRequestTimeout_s = 20;

// Filled by OnHeader and OnBody through their user pointer. It can live on the stack of
// GetRouteDistanceLonLat because curl_easy_perform returns only when the transfer is over.
struct Answer {
    QByteArray contentLength;  // raw header value of the final response
    bool hasContentLength = false;
    QByteArray body;
    qint64 limit = -1;         // fixed when the body starts
};

// libcurl passes one header line per call, without a terminating zero, so the length must come
// from size * count. Returning any other number would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* a = static_cast<Answer*>(user);
    const size_t n = size * count;
    const QByteArray line(data, qsizetype(n));
    if (line.startsWith("HTTP/")) {
        // A new response (after an interim one) starts afresh.
        a->hasContentLength = false;
        a->contentLength.clear();
    } else if (line.toLower().startsWith("content-length:")) {
        a->hasContentLength = true;
        // 15 is the length of "content-length:"; "Content-Length: 8200" and its line end leave
        // "8200".
        a->contentLength = line.mid(15).trimmed();
    }
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* a = static_cast<Answer*>(user);
    const size_t n = size * count;
    if (a->limit < 0) {
        const qint64 announced = a->hasContentLength
                                     ? qint64(ParseMoney(QString::fromLatin1(a->contentLength)))
                                     : kDefaultBodyBytes;
        // The lower bound 0 matters: a limit left negative would count as not yet fixed and be
        // worked out again for the next chunk.
        a->limit = qBound<qint64>(0, announced, kMaxBodyBytes);
    }
    // With a limit of 50000, 49000 bytes held and 3000 offered, room is 1000: those 1000 are
    // appended and 0 is returned.
    const qint64 room = a->limit - a->body.size();
    const qint64 take = qMin<qint64>(room, qint64(n));
    a->body.append(data, qsizetype(take));
    // Returning less than offered ends the transfer once the buffer is full.
    return take == qint64(n) ? n : 0;
}

// The wire form of the request target: bytes outside printable ASCII are
// percent-encoded, everything else goes as the text has it.
QByteArray WireTarget(const QString& pathAndQuery)
{
    const QByteArray utf8 = pathAndQuery.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    static const char hex[] = "0123456789ABCDEF";
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        // The percent sign passes unchanged, so the "%2C" from RoutePathAndQuery is not encoded
        // twice. 신 becomes "%EC%8B%A0".
        if (b > 0x20 && b < 0x7F) {
            out += ch;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

} // namespace

// Encodes every byte, letters and digits too: "A1" gives "%41%31". It suits single values only,
// since a whole URL would lose its separators.
QString CPloverApp::UrlEncodeUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    static const char16_t hex[] = u"0123456789ABCDEF";
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        out += QChar(u'%');
        out += QChar(hex[b >> 4]);
        out += QChar(hex[b & 0x0F]);
    }
    return out;
}

QString CPloverApp::RoutePathAndQuery(double lon1, double lat1, double lon2, double lat2)
{
    QString text = QString::asprintf(
        "/findroute2/findCarRoute.nhn?via=&call=route2&output=json&car=0&mileage=12.4"
        "&start=%f %f 신림역&destination=%f %f 서울특별시청&search=2",
        lon1, lat1, lon2, lat2);
    // Done after formatting, because a "%2C" inside the format would be read as a conversion.
    // 127.1 and 37.5 give "127.100000%2C37.500000%2C신림역".
    text.replace(QLatin1Char(' '), QLatin1String("%2C"));
    return text;
}

// A plain text search for the first "totalDistance", not a JSON parse, so it also works on a body
// that was cut off. The comma after the number is required: without it the number itself may be
// cut short, and the result is 0.
float CPloverApp::ParseRouteDistance(const QByteArray& body)
{
    const QString text = QString::fromUtf8(body);
    const qsizetype at = text.indexOf(QLatin1String("totalDistance"));
    if (at < 0)
        return 0.0f;
    const qsizetype colon = text.indexOf(QLatin1Char(':'), at);
    if (colon < 0)
        return 0.0f;
    const qsizetype comma = text.indexOf(QLatin1Char(','), colon + 1);
    if (comma < 0)
        return 0.0f;
    return ParseMoneyFloat(text.mid(colon + 1, comma - colon - 1));
}

bool CPloverApp::MeasuresByRoute() const { return m_company.m_nCompanyNo == 1828; }

// The route branch blocks the caller for the length of a web request, and its 0 on failure is
// passed on without falling back to the straight distance.
float CPloverApp::TripDistance(int x1, int y1, int x2, int y2) const
{
    return MeasuresByRoute() ? GetRouteDistance(x1, y1, x2, y2) : GetStraightDistance(x1, y1, x2, y2);
}

float CPloverApp::GetRouteDistance(int x1, int y1, int x2, int y2)
{
    const QPointF from = CMapGeometry::MapToLonLat(x1, y1);
    const QPointF to = CMapGeometry::MapToLonLat(x2, y2);
    return GetRouteDistanceLonLat(from.x(), from.y(), to.x(), to.y());
}

float CPloverApp::GetRouteDistanceLonLat(double lon1, double lat1, double lon2, double lat2)
{
    QString base = CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("ROUTE_URL"),
                                              QLatin1String(kDefaultRouteUrl)).trimmed();
    // Only a secure connection is used; anything else is no usable service.
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return 0.0f;
    // The path added below begins with a slash, so the base must not end in one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QByteArray url = WireTarget(base) + WireTarget(RoutePathAndQuery(lon1, lat1, lon2, lat2));
    const QByteArray caFile = CProfile::GetProfileString(QStringLiteral("SETTING"),
                                                         QStringLiteral("ROUTE_CAFILE")).toLocal8Bit();

    CCurlEasy curl;
    if (!curl)
        return 0.0f;
    CURL* h = curl.get();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: /");
    headers = curl_slist_append(headers, "Content-Type: application/json");
    Answer answer;
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeout_s);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, kRequestTimeout_s);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    // A failure after part of the body arrived still leaves that part to read.
    curl_easy_perform(h);
    // Stays 0 when no response arrived, so the test below also catches a failed connection. The
    // result of curl_easy_perform cannot serve for this, as it also reports an error when OnBody
    // stops at the limit.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // libcurl keeps only a pointer to this list, so it may be freed no earlier than after the
    // transfer.
    curl_slist_free_all(headers);
    if (status != 200)
        return 0.0f;
    // An answer of 8500 is returned as 8.5.
    return ParseRouteDistance(answer.body) / 1000.0f;
}
