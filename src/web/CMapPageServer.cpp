/*
 * Answers the map views' HTTP requests from inside the process. An accepted socket goes to Serve,
 * which gathers bytes until the header is complete, cuts the query off the path and passes method
 * and path to Answer. Answer picks a resource file, a Leaflet file, a generated script or a drawn
 * image, and Serve writes the reply and closes the connection. Hosts ties this to the address
 * builders: a host left unset is replaced by this server's own address, which also creates the
 * server on first use.
 */
#include "web/CMapPageServer.h"

#include "platform/CProfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

namespace {
constexpr qsizetype kMaxRequest_bytes = 16 * 1024;

const char* const kPagePaths[] = {
    "/map/map_pc_new1.asp", "/navermap.asp", "/daummap.asp", "/naverordermap.asp", "/MapService/MainMap_New.html",
    "/accmap/Addrmap.asp",
};
const char* const kLeafletFiles[] = {
    "leaflet.js",          "leaflet.css",           "images/marker-icon.png", "images/marker-icon-2x.png",
    "images/marker-shadow.png", "images/layers.png", "images/layers-2x.png",
};

QByteArray ReadFile(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

QByteArray Png(const QImage& img)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

QString Setting(const char* key)
{
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QLatin1String(key), QString()).trimmed();
}

QByteArray StatusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 405: return "Method Not Allowed";
    default: return "Not Found";
    }
}
} // namespace

CMapPageServer::CMapPageServer(QObject* parent) : QTcpServer(parent)
{
    // One signal may find several connections queued, so the loop empties the queue.
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection())
            Serve(s);
    });
    // Port 0 lets the system choose; if listening fails, HostAndPort returns an empty text.
    listen(QHostAddress::LocalHost, 0);
}

CMapPageServer* CMapPageServer::Instance()
{
    // The application object owns the server and deletes it at exit; the QPointer then turns null
    // instead of dangling.
    static QPointer<CMapPageServer> server;
    if (!server)
        server = new CMapPageServer(QCoreApplication::instance());
    return server;
}

QString CMapPageServer::HostAndPort() const
{
    return isListening() ? QStringLiteral("127.0.0.1:%1").arg(serverPort()) : QString();
}

MapHosts CMapPageServer::Hosts()
{
    MapHosts hosts{Setting("MAP_WEB_HOST"), Setting("MAP_SERVER_HOST"), Setting("MAP_IMAGE_HOST")};
    // Each host falls back by itself, so a set MAP_IMAGE_HOST can go with this server's own pages.
    for (QString* h : {&hosts.strWebHost, &hosts.strMapServer, &hosts.strImageHost})
        if (h->isEmpty())
            *h = Instance()->HostAndPort();
    return hosts;
}

QString CMapPageServer::LeafletDir() { return QStringLiteral("/usr/share/javascript/leaflet"); }

// Builds a script that assigns one global object: the tile address and the fourteen region centres
// keyed "1" to "14", for example "1":[309946,552094]. The JSON writer takes care of quoting the
// setting.
QByteArray CMapPageServer::ConfigScript()
{
    QString tiles = Setting("MAP_TILE_URL");
    const QUrl url(tiles);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        tiles.clear();
    QJsonObject regions;
    for (int r = 1; r <= CMapScript::kRegions; ++r) {
        const QPoint c = CMapScript::RegionCentre(r);
        regions.insert(QString::number(r), QJsonArray{c.x(), c.y()});
    }
    QJsonObject cfg;
    cfg.insert(QStringLiteral("tileUrl"), tiles);
    cfg.insert(QStringLiteral("regions"), regions);
    return "window.CORV_MAP_CONFIG = " + QJsonDocument(cfg).toJson(QJsonDocument::Compact) + ";\n";
}

// A pin: blue for the start, red for the destination.
QByteArray CMapPageServer::MarkerPng(bool start)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before Png reads the image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(start ? QColor(0x1e, 0x64, 0xd2) : QColor(0xd2, 0x28, 0x28));
        QPainterPath pin;
        pin.moveTo(16, 31);
        // The circle has its centre at (16, 13) and radius 11. Starting at 225 degrees, lower
        // left, the negative sweep runs clockwise over the top to the lower right, and closing the
        // path returns to the tip at (16, 31).
        pin.arcTo(QRectF(5, 2, 22, 22), 225, -270);
        pin.closeSubpath();
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 13), 4, 4);
    }
    return Png(img);
}

// A vehicle tag: the colour of the vehicle kind, with a yellow corner for a
// rider holding orders (the red and blue subway tags tell the same).
QByteArray CMapPageServer::RiderPng(const QByteArray& name)
{
    struct Tag {
        const char* name;
        QRgb colour;
        bool holding;
    };
    // These names must match what CMapScript::RiderImage returns; a name absent here gives an
    // empty array, and Answer turns that into 404.
    static const Tag kTags[] = {
        {"bike.png", 0x2e7d32, false},        {"bikenew.png", 0x2e7d32, true}, {"dama.png", 0xef6c00, false},
        {"pickdama.png", 0xef6c00, true},     {"truck.png", 0x6d4c41, false},  {"picktruck.png", 0x6d4c41, true},
        {"subway_red.png", 0xc62828, false}, {"subway_blue.png", 0x1565c0, false},
    };
    const Tag* tag = nullptr;
    for (const Tag& t : kTags)
        if (name == t.name)
            tag = &t;
    if (!tag)
        return {};
    QImage img(30, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(tag->colour));
        p.drawRoundedRect(QRectF(1, 1, 28, 18), 4, 4);
        if (tag->holding) {
            p.setBrush(QColor(0xff, 0xd6, 0x00));
            p.drawEllipse(QPointF(23, 7), 4, 4);
        }
    }
    return Png(img);
}

CMapPageServer::Reply CMapPageServer::Answer(const QByteArray& method, const QByteArray& path)
{
    Reply r;
    if (method != "GET" && method != "HEAD") {
        r.nStatus = 405;
        return r;
    }
    // Stays false for an unknown path and for a file that cannot be opened, and both end as 404.
    bool ok = false;
    for (const char* page : kPagePaths) {
        if (path == page) {
            r.body = ReadFile(QStringLiteral(":/web/map.html"), &ok);
            r.contentType = "text/html; charset=utf-8";
        }
    }
    if (path == "/corvmap/map.js") {
        r.body = ReadFile(QStringLiteral(":/web/map.js"), &ok);
        r.contentType = "application/javascript; charset=utf-8";
    } else if (path == "/corvmap/config.js") {
        r.body = ConfigScript();
        r.contentType = "application/javascript; charset=utf-8";
        ok = true;
    } else if (path == "/corvan/start_pos.png" || path == "/corvan/end_pos.png") {
        r.body = MarkerPng(path == "/corvan/start_pos.png");
        r.contentType = "image/png";
        ok = !r.body.isEmpty();
    } else if (path.startsWith("/corvan/")) {
        r.body = RiderPng(path.mid(int(qstrlen("/corvan/"))));
        r.contentType = "image/png";
        ok = !r.body.isEmpty();
    } else if (path.startsWith("/leaflet/")) {
        const QByteArray name = path.mid(int(qstrlen("/leaflet/")));
        // The file is opened by the list's own entry, never by the requested text, so a name such
        // as "../x" matches nothing.
        for (const char* file : kLeafletFiles) {
            if (name == file) {
                r.body = ReadFile(LeafletDir() + QLatin1Char('/') + QLatin1String(file), &ok);
                r.contentType = name.endsWith(".js") ? "application/javascript"
                                : name.endsWith(".css") ? "text/css"
                                                        : "image/png";
            }
        }
    }
    if (ok)
        r.nStatus = 200;
    else
        r.body.clear();
    return r;
}

void CMapPageServer::Serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Data may come in pieces, so readyRead can fire several times; the part read so far is kept
    // in the socket's "request" property until the blank line that ends the header.
    connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        if (socket->property("answered").toBool())
            return;
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        // An unfinished header of up to 16384 bytes waits for more; a longer one falls through and
        // gets 400.
        if (end < 0 && request.size() <= kMaxRequest_bytes) {
            socket->setProperty("request", request);
            return;
        }
        // Set before the reply, so bytes that arrive later are not taken for a second request.
        socket->setProperty("answered", true);
        Reply r;
        QByteArray method;
        // "GET /navermap.asp?xpos=1 HTTP/1.1" gives three parts, and the path becomes
        // "/navermap.asp".
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        if (end < 0 || line.size() != 3 || !line[2].startsWith("HTTP/")) {
            r.nStatus = 400;
        } else {
            method = line[0];
            QByteArray path = line[1];
            const qsizetype q = path.indexOf('?');
            if (q >= 0)
                path.truncate(q);
            r = Answer(method, path);
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.nStatus) + ' ' + StatusText(r.nStatus) + "\r\n";
        if (!r.contentType.isEmpty())
            head += "Content-Type: " + r.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(r.body.size()) +
                "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
        socket->write(head);
        // HEAD gets the same headers as GET would, Content-Length included, just without the body.
        if (method != "HEAD")
            socket->write(r.body);
        // Closes after the pending bytes are written; the disconnected signal then frees the
        // socket.
        socket->disconnectFromHost();
    });
}
