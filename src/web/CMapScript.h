#pragma once
// Page addresses and script texts of the map views, built without a browser.
// Grid coordinates are the integers of the map grid; longitude and latitude
// are printed with six decimals. Every text put into a script string is
// escaped for a single-quoted JavaScript literal.
#include <QPoint>
#include <QString>

// A marker: kind "start" shows the start image, any other kind the
// destination image.
struct MapMarker {
    int x = 0;
    int y = 0;
    QString strLabel;
    QString strKind;
};

// The rider marker of the order map.
struct MapRider {
    int x = 0;
    int y = 0;
    QString strImage; // file name of the marker image
    int nRiderNo = 0;
    QString strName;
    QString strStateWord; // where the rider is heading: "출" or "도"
    double fDistance_km = 0.0;
};

// A rider marker of the rider control map.
struct MapTrackedRider {
    int nRiderID = 0;
    QString strName;
    int nRiderNo = 0;
    QString strPhone;
    QString strSecond; // the second text the page shows with the marker
    int x = 0;
    int y = 0;
    QString strCompany; // "?" when the company is not known
    int nCarKind = 0;
    int nOrders = 0;
};

// Hosts ("name" or "name:port") the addresses are built on.
struct MapHosts {
    QString strWebHost;   // the company web host of the map pages
    QString strMapServer; // the map server
    QString strImageHost; // the web server that holds the marker images
};

class CMapScript {
public:
    static constexpr int kRegions = 14;
    static constexpr int kLevel = 4;

    // The start centre of region 1 to 14; another number gets region 1's.
    // The order map's first page of region 2 uses X = 498111.
    static QPoint RegionCentre(int region, bool orderMapFirstPage = false);

    // The text inside a single-quoted JavaScript literal: backslash, quotes,
    // line breaks, other control characters, U+2028/9 and "</" escaped.
    static QString JsString(const QString& text);
    static QString Fixed6(double v); // "%f"

    // Pages.
    static QString HMapInitialUrl(const MapHosts& hosts, int region);
    static QString MapServerUrl(const MapHosts& hosts, int region, bool orderMapFirstPage);
    static QString HMapPageUrl(const MapHosts& hosts, int kind, int region, int width_px, int height_px);
    static QString OrderMapUrl(const MapHosts& hosts, int mapType, int region, bool firstPage);

    // Scripts; mapType is the map-type flag (0: grid calls, else longitude
    // and latitude calls).
    static QString SetCenter(int mapType, int x, int y);
    static QString MarkerImage(const QString& kind); // "start_pos.png" / "end_pos.png"
    static QString AddMarkerHMap(int mapType, const QString& imageHost, const MapMarker& marker);
    static QString AddMarkerOrderMap(int mapType, const QString& imageHost, const MapMarker& marker);
    // The rider's image by vehicle kind and whether the rider holds orders.
    static QString RiderImage(int carKind, bool withOrders);
    // The rider marker; with the flag set the distance goes into the quoted
    // field with one decimal and the last field is 0.
    static QString AddRiderOrderMap(int mapType, const QString& imageHost, const MapRider& rider);
    static QString SearchRoute(int x1, int y1, int x2, int y2);
    static QString RouteDistance(int x1, int y1, int x2, int y2);
    static QString DeleteShape(int mapType, const QString& group, const QString& id);
    static QString RemoveAllShapes();

    // --- rider control map ---
    // Longitude and latitude from the grid point; texts escaped.
    static QString AddRiderMarker4(const MapTrackedRider& rider);
    static QString MoveRiderMarker2(int riderID, int x, int y, int carKind, int orders, bool show);
    // The flag of a waiting order at its pickup point (grid integers).
    static QString AddCustomerFlag(const QString& imageHost, int x, int y, int orderID);
    static QString DelCustomerFlag(int orderID);
    // The circle "circle1" around a grid point, radius in metres.
    static QString AddCircle(int x, int y, int radius_m);
    // Latitude first.
    static QString MoveMarker(int x, int y);
    static QString MoveCenter(int x, int y);
    static QString SetLevel(int level);
    static QString RemoveAllShape(); // "RemoveAllShape();"
    // --- end of rider control map ---

private:
    // "AddShape({SHAPE:'MARK', …" with the geometry text as it is.
    static QString MarkShape(int x, int y, const QString& geometry, const QString& imageUrl, const QString& group,
                             const QString& id, const QString& text);
};
