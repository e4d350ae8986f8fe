#pragma once
// The outside web services of the address search: Kakao address and keyword
// search, the Naver mobile map search page and Google reverse geocoding.
// Each call sends one GET and waits for the answer (the UI keeps processing
// events meanwhile). A service that cannot be reached gives an error text; one
// that answers with another HTTP status than 200, a cut or malformed body, a
// body that is not valid UTF-8 where it must be, a map page without its search
// script, an address longer than an order takes, or rows whose fields are not
// of their types or whose positions are not finite or lie outside the country
// gives a bad answer: such rows are dropped.
// Neither is the same as an answer without rows.
//
// Settings (section SETTING):
//   ADDR_KAKAO_URL    scheme and host of the Kakao Local API (https://dapi.kakao.com)
//   ADDR_KAKAO_KEY    its REST API key; no key is built in
//   ADDR_NAVER_URL    the Naver mobile map host (https://m.map.naver.com)
//   ADDR_GEOCODE_URL  the Google Maps API host (https://maps.googleapis.com)
//   ADDR_CAFILE       an extra CA file (PEM) trusted besides the system's
//   ADDR_TIMEOUT_MS   time allowed for one request (10000)
// Certificates are always checked.
#include "core/CPoiRow.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

#include <vector>

struct CPoiResult {
    std::vector<CPoiRow> rows990; // old address or place rows
    std::vector<CPoiRow> rows991; // road address rows
    QString strError;             // why the service could not be asked; empty when it answered
    bool bBadAnswer = false;      // it answered, but not validly (the valid rows are kept)
};

struct CGeocodeResult {
    QString strDong;
    QString strAddress;
    QString strError;             // as in CPoiResult
    bool bBadAnswer = false;
};

class CAddressService {
public:
    struct Reply {
        int nStatus = 0;         // 0 when no answer arrived
        QByteArray contentType;
        QByteArray body;
        QString strError;        // why no answer arrived, or why it is not whole; empty when it is
        bool Answered() const { return nStatus != 0; }
        // A whole answer with status 200.
        bool Ok() const { return nStatus == 200 && strError.isEmpty(); }
    };
    // What the address search tells the operator of an answer that is not valid.
    static QString BadAnswerText();
    // The longest address the reverse geocoding takes: what an order's place
    // holds (511 bytes, 255 Hangul letters in the ANSI code page).
    static constexpr int kMaxAddress_chars = 255;
    // Positions are taken only inside these bounds (degrees, WGS84).
    static constexpr double kMinLon = 124.0, kMaxLon = 132.0, kMinLat = 33.0, kMaxLat = 39.0;
    // A coordinate text read strictly: a finite number, nothing else.
    static bool ReadCoordinate(const QString& text, double& value);
    static bool InsideCountry(double lon, double lat);
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    enum class Redirects { Follow, Keep };

    // One GET with certificate checks and the time-out; the body is capped.
    static Reply Get(const QUrl& url, const Headers& headers, Redirects redirects = Redirects::Follow);
    // The request Get sends (headers, no cache, redirects, certificate
    // checks), for callers that wait for the answer themselves.
    static QNetworkRequest NewRequest(const QUrl& url, const Headers& headers, Redirects redirects);
    // ADDR_TIMEOUT_MS, or its default.
    static int TimeoutMs();

    static QUrl KakaoAddressUrl(const QString& query);
    static QUrl KakaoKeywordUrl(const QString& query);
    static QUrl NaverMapUrl(const QString& query);
    static QUrl GeocodeUrl(float lon, float lat);

    static CPoiResult SearchKakaoAddress(const QString& query);
    static CPoiResult SearchKakaoKeyword(const QString& query);
    static CPoiResult SearchNaverMap(const QString& query);
    // Empty texts when the position has no address or the service failed.
    static CGeocodeResult ReverseGeocode(float lon, float lat);

    // Readers of the answers (no network).
    static QString DecodeKakao(const QByteArray& contentType, const QByteArray& body);
    static CPoiResult ReadKakaoAddress(const QString& text);
    static CPoiResult ReadKakaoKeyword(const QString& text);
    static CPoiResult ReadNaverMap(const QString& text);
    static CGeocodeResult ReadGeocode(const QString& text);
};
