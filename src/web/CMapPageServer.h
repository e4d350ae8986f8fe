#pragma once
// The client's own map page, served over HTTP on 127.0.0.1 on a port the
// system picks. It answers the page addresses the map views build (every map
// family gets the same page), the marker images, the page's script and
// settings, and the Leaflet files of the machine; anything else is 404.
//
// Settings (section SETTING), each empty by default:
//   MAP_WEB_HOST, MAP_SERVER_HOST, MAP_IMAGE_HOST  "host" or "host:port" of the
//       map pages, the map server page and the marker images; empty: this server.
//   MAP_TILE_URL  a tile address with {z}/{x}/{y} for the page's background
//       (http or https only); empty: a plain background.
#include "web/CMapScript.h"

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

class CMapPageServer : public QTcpServer {
    Q_OBJECT
public:
    // The one server of the process, listening from its first use on.
    static CMapPageServer* Instance();
    // "127.0.0.1:port"; empty when it could not listen.
    QString HostAndPort() const;
    // The hosts the views build on: the settings, else this server.
    static MapHosts Hosts();

    static QString LeafletDir(); // where the machine keeps Leaflet

    struct Reply {
        int nStatus = 404;
        QByteArray contentType;
        QByteArray body;
    };
    // The answer to a request for the path (query already removed).
    static Reply Answer(const QByteArray& method, const QByteArray& path);

private:
    explicit CMapPageServer(QObject* parent);
    void Serve(QTcpSocket* socket);
    static QByteArray ConfigScript();
    static QByteArray MarkerPng(bool start);
    // The order map's rider images (bike.png, pickdama.png, ...); empty for another name.
    static QByteArray RiderPng(const QByteArray& name);
};
