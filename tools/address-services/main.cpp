// corvantis-address-services [--port N]
// A stand-in of the outside address services for the demo, plain HTTP on
// 127.0.0.1: the address and keyword search, the mobile map search page and
// the reverse geocoding, answering from a few recorded places. Point
// SETTING/ADDR_KAKAO_URL, ADDR_NAVER_URL and ADDR_GEOCODE_URL at
// http://127.0.0.1:<port>. Prints "listening <port>" once it accepts.
// The geocoding answer can be bent for trials: --geocode-results N results,
// --geocode-status S as its status, --geocode-pad N bytes of blanks added
// to its body, --geocode-delay-ms N before it is sent.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Texts are UTF-8. A missing phone or road address is an empty string and never null, because the
// code below reads the first character without checking the pointer.
struct Place {
    const char* name;
    const char* phone;
    const char* address;
    const char* road;
    const char* roadDong;
    double lon;
    double lat;
};

// The list must not be empty, since Geocode starts from the first entry. The last place has no
// road address and so shows how each answer looks without one.
const Place kPlaces[] = {
    {"서울시청", "02-120", "서울 중구 태평로1가 31", "서울 중구 세종대로 110", "태평로1가", 126.977829, 37.566317},
    {"역삼역", "02-6110-2221", "서울 강남구 역삼동 804", "서울 강남구 강남대로 지하 396", "역삼동", 127.036421, 37.500622},
    {"신림역", "", "서울 관악구 신림동 1640-1", "서울 관악구 남부순환로 지하 1614", "신림동", 126.929810, 37.484201},
    {"부산역", "1544-7788", "부산 동구 초량동 1187-1", "부산 동구 중앙대로 206", "초량동", 129.041540, 35.115225},
    {"수원역", "", "경기 수원시 팔달구 매산로1가 18", "", "", 127.000111, 37.265720},
};
// Limit for a request whose header has not ended yet.
constexpr qsizetype kMaxRequest_bytes = 16 * 1024;

// How the geocoding answers.
struct GeocodeMode {
    int results = 3;
    int status = 200;
    int pad_bytes = 0;
    int delay_ms = 0;
};
// Written in main before the event loop starts and only read afterwards.
GeocodeMode g_geocode;

// Looks for the whole trimmed query as one piece of text in name, address and road joined by
// spaces. "초량동" finds only 부산역, and "서울" finds three places. An empty query finds all five. The
// pointers lead into the constant table and stay valid.
QList<const Place*> Matching(const QString& query)
{
    QList<const Place*> out;
    for (const Place& p : kPlaces) {
        const QString text = QString::fromUtf8(p.name) + ' ' + QString::fromUtf8(p.address) + ' ' +
                             QString::fromUtf8(p.road);
        if (query.trimmed().isEmpty() || text.contains(query.trimmed()))
            out << &p;
    }
    return out;
}

// Coordinates go out as text with six decimals, so 129.04154 becomes "129.041540".
QString Number(double v) { return QString::number(v, 'f', 6); }

QByteArray KakaoAddress(const QString& query)
{
    QJsonArray docs;
    for (const Place* p : Matching(query)) {
        QJsonObject d{{"address_name", QString::fromUtf8(p->address)}, {"x", Number(p->lon)}, {"y", Number(p->lat)}};
        // A place without a road address gets an explicit null instead of an object with empty
        // texts.
        if (*p->road)
            d.insert("road_address", QJsonObject{{"address_name", QString::fromUtf8(p->road)},
                                                 {"region_3depth_name", QString::fromUtf8(p->roadDong)}});
        else
            d.insert("road_address", QJsonValue::Null);
        docs << d;
    }
    return QJsonDocument(QJsonObject{{"documents", docs}}).toJson(QJsonDocument::Compact);
}

// Here the road address is a plain text field, empty when there is none, unlike the null of the
// address search.
QByteArray KakaoKeyword(const QString& query)
{
    QJsonArray docs;
    for (const Place* p : Matching(query))
        docs << QJsonObject{{"address_name", QString::fromUtf8(p->address)}, {"place_name", QString::fromUtf8(p->name)},
                            {"road_address_name", QString::fromUtf8(p->road)}, {"phone", QString::fromUtf8(p->phone)},
                            {"x", Number(p->lon)}, {"y", Number(p->lat)}};
    return QJsonDocument(QJsonObject{{"documents", docs}}).toJson(QJsonDocument::Compact);
}

// Writes one object per place, each on its own line inside the search script. With no match the
// script is still there, only without entries.
QByteArray MapPage(const QString& query)
{
    QString page = QStringLiteral("<html><body><script>require(['search'], function(search) {\n");
    int i = 0;
    for (const Place* p : Matching(query)) {
        // The field is left out completely for a place without a road address.
        const QString road = *p->road ? QStringLiteral(", \"roadAddress\": \"%1\"").arg(QString::fromUtf8(p->road)) : QString();
        // The index is filled in first; the call with several arguments then replaces the other
        // placeholders in one pass, so a percent sign in a place's text could not be taken for a
        // placeholder.
        page += QStringLiteral("{ \"index\": \"%1\", \"name\": \"%2\", \"fullAddress\": \"%3\"%4, \"x\": \"%5\", "
                               "\"y\": \"%6\", \"tel\": \"\" };\n")
                    .arg(i++)
                    .arg(QString::fromUtf8(p->name), QString::fromUtf8(p->address), road, Number(p->lon),
                         Number(p->lat));
    }
    return (page + QStringLiteral("});</script></body></html>")).toUtf8();
}

// Results (three unless told) around the nearest recorded place, as the
// geocoding lists them.
QByteArray Geocode(double lat, double lon)
{
    // Nearest by the sum of the differences in latitude and longitude, in degrees. On a tie the
    // earlier place stays, because the comparison is strict. There is no limit on the distance:
    // even 0,0 gets a place, 부산역, with a sum of about 164.16.
    const Place* best = &kPlaces[0];
    for (const Place& p : kPlaces)
        if (qAbs(p.lat - lat) + qAbs(p.lon - lon) < qAbs(best->lat - lat) + qAbs(best->lon - lon))
            best = &p;
    // Falls back to the name where the road dong is empty, as for 수원역.
    const QString dong = QString::fromUtf8(*best->roadDong ? best->roadDong : best->name);
    QJsonArray results;
    // The results are identical copies. With a count of 0 the list is empty, and the status text
    // in the body is still "OK".
    for (int i = 0; i < g_geocode.results; ++i)
        results << QJsonObject{{"address_components", QJsonArray{QJsonObject{{"long_name", dong}, {"short_name", dong}}}},
                               {"formatted_address", QStringLiteral("대한민국 ") + QString::fromUtf8(best->address)}};
    // Blanks after the closing brace leave the JSON valid, so padding changes only the size of the
    // answer.
    return QJsonDocument(QJsonObject{{"results", results}, {"status", "OK"}}).toJson(QJsonDocument::Indented) +
           QByteArray(g_geocode.pad_bytes, ' ');
}

// Handles one connection from the first byte to its end. The data received so far is kept in a
// property of the socket, because a request can arrive in several readyRead signals, and the
// socket deletes itself once disconnected.
void Serve(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        // Waits for the blank line that ends the header. Beyond the limit it stops collecting and
        // handles what has arrived, so the buffer does not grow without end.
        if (request.indexOf("\r\n\r\n") < 0 && request.size() <= kMaxRequest_bytes) {
            socket->setProperty("request", request);
            return;
        }
        // Only the request line matters; headers are not looked at.
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        int status = 404;
        int delay_ms = 0;
        QByteArray type = "text/plain; charset=utf-8", body;
        // Anything but a GET with three parts keeps the 404 and the empty body set above.
        if (line.size() == 3 && line[0] == "GET") {
            const QUrl url = QUrl::fromEncoded(line[1]);
            const QUrlQuery q(url);
            // Fully decoded, so that Hangul can be compared with the table. A request without this
            // parameter gives an empty query and therefore every place.
            const QString query = q.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
            status = 200;
            type = "application/json; charset=UTF-8";
            if (url.path() == QLatin1String("/v2/local/search/address.json")) {
                body = KakaoAddress(query);
            } else if (url.path() == QLatin1String("/v2/local/search/keyword.json")) {
                body = KakaoKeyword(query);
            } else if (url.path() == QLatin1String("/search2/search.nhn")) {
                type = "text/html; charset=UTF-8";
                body = MapPage(query);
            } else if (url.path() == QLatin1String("/maps/api/geocode/json")) {
                // The latitude comes first. A missing or unreadable part becomes 0.
                const QStringList ll = q.queryItemValue(QStringLiteral("latlng")).split(QLatin1Char(','));
                body = Geocode(ll.value(0).toDouble(), ll.value(1).toDouble());
                // Only the geocoding is bent by the options. Its body is sent even with an error
                // status, so a client can be tried on a failed answer that still holds results.
                status = g_geocode.status;
                delay_ms = g_geocode.delay_ms;
            } else {
                status = 404;
                type = "text/plain; charset=utf-8";
            }
        }
        // The leading space belongs to the status line, where the reason follows the number
        // directly.
        const QByteArray reason = status == 200 ? " OK" : status == 404 ? " Not Found" : " Error";
        const QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + reason + "\r\nContent-Type: " + type +
                                  "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        socket->setProperty("request", QByteArray());
        // The socket is the context of the timer: if the client leaves during the delay, the
        // socket is deleted and the lambda does not run. The answer is captured by value because
        // the local variable is gone by then.
        QTimer::singleShot(delay_ms, socket, [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        });
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in address services on the loopback interface."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("n"), QStringLiteral("12102"));
    parser.addOption(port);
    const QCommandLineOption results(QStringLiteral("geocode-results"), QStringLiteral("Geocoding results."),
                                     QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption status(QStringLiteral("geocode-status"), QStringLiteral("Geocoding HTTP status."),
                                    QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption pad(QStringLiteral("geocode-pad"), QStringLiteral("Blank bytes after the answer."),
                                 QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption delay(QStringLiteral("geocode-delay-ms"), QStringLiteral("Delay of the answer."),
                                   QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({results, status, pad, delay});
    // Handles --help and unknown options itself, ending the program in both cases.
    parser.process(app);
    // Text that is not a number reads as 0 and is then moved into the range: "abc" gives 0
    // results, but a status of 100.
    g_geocode.results = qBound(0, parser.value(results).toInt(), 10);
    g_geocode.status = qBound(100, parser.value(status).toInt(), 599);
    g_geocode.pad_bytes = qBound(0, parser.value(pad).toInt(), 1 << 20);
    g_geocode.delay_ms = qBound(0, parser.value(delay).toInt(), 600000);
    bool ok = false;
    // The flag is needed because 0 is a valid port here, meaning any free one, and unreadable text
    // would give 0 too.
    const uint p = parser.value(port).toUInt(&ok);
    // Checked before the cast to 16 bits below, which would turn 65536 into 0. Exit code 2 stands
    // for wrong arguments, 1 for a port that cannot be opened.
    if (!ok || p > 65535) {
        QTextStream(stderr) << "usage: corvantis-address-services [--port N]\n";
        return 2;
    }
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        // Takes every waiting connection, since one signal may stand for several.
        while (QTcpSocket* s = server.nextPendingConnection())
            Serve(s);
    });
    if (!server.listen(QHostAddress::LocalHost, quint16(p))) {
        QTextStream(stderr) << "cannot listen: " << server.errorString() << '\n';
        return 1;
    }
    // Prints the port really in use, which matters when 0 was asked for. Qt::endl also flushes, so
    // a program reading the pipe gets the line at once.
    QTextStream(stdout) << "listening " << server.serverPort() << Qt::endl;
    return app.exec();
}
