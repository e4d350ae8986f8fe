/*
 * Turns map data into page addresses and JavaScript call texts; nothing here runs them. A region
 * number goes through RegionCentre to a grid point, and calls for a longitude and latitude page
 * convert grid points with MapToLonLat and print them through Fixed6. A map type of 0 selects the
 * variant that keeps grid integers, so one type has to be used for a page and for the scripts sent
 * to it. Free texts in scripts pass through JsString once, at the point where they enter a quoted
 * literal. The methods keep no state between calls.
 */
#include "web/CMapScript.h"

#include "core/CPloverApp.h"

#include <array>

namespace {
// Grid points in region order, region 1 at index 0; regions 5 and 14 share a centre.
constexpr std::array<QPoint, CMapScript::kRegions> kCentres = {{
    {309946, 552094}, {380443, 287300}, {454537, 363662}, {431189, 391088}, {519098, 327481},
    {295543, 285177}, {344992, 416820}, {259597, 247508}, {319665, 358196}, {463217, 293484},
    {520913, 380443}, {348205, 414168}, {354711, 448463}, {519098, 327481},
}};
constexpr int kRegion2FirstX = 498111;
const QString kPlaceGeometry = QStringLiteral("OFFSET:[16, 32], SIZE:[32,32]");
const QString kRiderGeometry = QStringLiteral("OFFSET:[20,20], SIZE:[30,20]");
const QString kOrderGroup = QStringLiteral("Order");

// Closes the object and the call that MarkShape opens, which is why the text before it ends in a
// comma.
const QString kContent = QStringLiteral(
    "CONTENT:'<DIV style=\"background-color:#FFA147;font-family:굴림;font-size:12px;border:solid 1px black;"
    "border-top:solid 1px #DDC;border-left:solid 1px #DDC;\"></DIV>'});");

QString ImageUrl(const QString& imageHost, const QString& image)
{
    // The address lands inside a quoted script literal, so host and image name are escaped here
    // and callers insert the result unchanged.
    return QStringLiteral("http://%1/corvan/%2").arg(CMapScript::JsString(imageHost), CMapScript::JsString(image));
}

QString ImageUrl(const QString& imageHost, const MapMarker& marker)
{
    return ImageUrl(imageHost, CMapScript::MarkerImage(marker.strKind));
}

QString LonLatPair(int x, int y, const char* sep)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    return CMapScript::Fixed6(p.x()) + QLatin1String(sep) + CMapScript::Fixed6(p.y());
}
} // namespace

QPoint CMapScript::RegionCentre(int region, bool orderMapFirstPage)
{
    // Region 0 or 15 becomes 1, which keeps the index below within the array.
    if (region < 1 || region > kRegions)
        region = 1;
    QPoint p = kCentres[size_t(region - 1)];
    // Just X changes: region 2 starts at (498111, 287300) instead of (380443, 287300).
    if (region == 2 && orderMapFirstPage)
        p.setX(kRegion2FirstX);
    return p;
}

QString CMapScript::JsString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    // Works one character at a time, so a backslash added by an escape is never escaped again:
    // it's becomes it\'s.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        // Older JavaScript engines end a string literal at these two separators.
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        case '/':
            // "</script>" and the like cannot close anything.
            out += (i > 0 && text.at(i - 1) == QLatin1Char('<')) ? QLatin1String("\\/") : QLatin1String("/");
            break;
        default:
            // Two hex digits, zero padded: character 1 becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString CMapScript::Fixed6(double v) { return QString::number(v, 'f', 6); }

QString CMapScript::HMapInitialUrl(const MapHosts& hosts, int region)
{
    return QStringLiteral("http://%1/map/map_pc_new1.asp?ServerID=%2").arg(hosts.strWebHost, QString::number(region));
}

QString CMapScript::MapServerUrl(const MapHosts& hosts, int region, bool orderMapFirstPage)
{
    const QPoint c = RegionCentre(region, orderMapFirstPage);
    return QStringLiteral("http://%1/MapService/MainMap_New.html?X=%2&Y=%3&LV=%4")
        .arg(hosts.strMapServer, QString::number(c.x()), QString::number(c.y()), QString::number(kLevel));
}

QString CMapScript::HMapPageUrl(const MapHosts& hosts, int kind, int region, int width_px, int height_px)
{
    if (kind == 0)
        return MapServerUrl(hosts, region, false);
    const QPoint c = RegionCentre(region);
    const QPointF ll = CPloverApp::MapToLonLat(c.x(), c.y());
    // The page is asked to be smaller than the view: 800 by 600 gives 760 by 570.
    const int w = width_px - 40;
    const int h = height_px - 30;
    // Kind 1 sends bare numbers; any other nonzero kind sends quoted sizes with a px unit.
    const QString pattern = kind == 1
                                ? QStringLiteral("http://%1/navermap.asp?xsize=%2&ysize=%3&xpos=%4&ypos=%5")
                                : QStringLiteral("http://%1/daummap.asp?xsize='%2px'&ysize='%3px'&xpos=%4&ypos=%5");
    return pattern.arg(hosts.strWebHost, QString::number(w), QString::number(h), Fixed6(ll.x()), Fixed6(ll.y()));
}

QString CMapScript::OrderMapUrl(const MapHosts& hosts, int mapType, int region, bool firstPage)
{
    // firstPage matters for type 0 alone; the other page starts at the table's centre, also for
    // region 2.
    if (mapType == 0)
        return MapServerUrl(hosts, region, firstPage);
    const QPoint c = RegionCentre(region);
    const QPointF ll = CPloverApp::MapToLonLat(c.x(), c.y());
    return QStringLiteral("http://%1/naverordermap.asp?xpos=%2&ypos=%3")
        .arg(hosts.strWebHost, Fixed6(ll.x()), Fixed6(ll.y()));
}

QString CMapScript::SetCenter(int mapType, int x, int y)
{
    if (mapType == 0)
        return QStringLiteral("setCenter(%1, %2);").arg(x).arg(y);
    return QStringLiteral("setCenter(%1);").arg(LonLatPair(x, y, ", "));
}

QString CMapScript::MarkerImage(const QString& kind)
{
    return kind == QLatin1String("start") ? QStringLiteral("start_pos.png") : QStringLiteral("end_pos.png");
}

QString CMapScript::MarkShape(int x, int y, const QString& geometry, const QString& imageUrl, const QString& group,
                              const QString& id, const QString& text)
{
    // All texts go in through one arg call. With chained calls, a label containing "%3" could be
    // filled in by a later argument. Geometry and imageUrl are inserted as they are, so they must
    // come ready for the script.
    return QStringLiteral("AddShape({SHAPE:'MARK', POINT:[%1,%2], %3, IMGURL:'%4', GROUP:'%5', ID:'%6',TEXT:'%7',")
               .arg(QString::number(x), QString::number(y), geometry, imageUrl, JsString(group), JsString(id),
                    JsString(text))
           + kContent;
}

QString CMapScript::AddMarkerHMap(int mapType, const QString& imageHost, const MapMarker& marker)
{
    // The kind serves as shape ID in the group Order, the pair DeleteShape needs to name this
    // marker.
    if (mapType == 0)
        return MarkShape(marker.x, marker.y, kPlaceGeometry, ImageUrl(imageHost, marker), kOrderGroup, marker.strKind,
                         marker.strLabel);
    return QStringLiteral("AddShape(%1,'%2','%3','%4')")
        .arg(LonLatPair(marker.x, marker.y, ","), ImageUrl(imageHost, marker), JsString(marker.strKind),
             JsString(marker.strLabel));
}

QString CMapScript::AddMarkerOrderMap(int mapType, const QString& imageHost, const MapMarker& marker)
{
    if (mapType == 0)
        return MarkShape(marker.x, marker.y, kPlaceGeometry, ImageUrl(imageHost, marker), kOrderGroup, marker.strKind,
                         marker.strLabel);
    return QStringLiteral("AddCuShape(%1,'%2','%3')")
        .arg(LonLatPair(marker.x, marker.y, ","), ImageUrl(imageHost, marker), JsString(marker.strLabel));
}

QString CMapScript::RiderImage(int carKind, bool withOrders)
{
    // Each file name returned here is also a row of the table in CMapPageServer::RiderPng, so a
    // renamed image has to change in both places.
    switch (carKind) {
    case 1: return withOrders ? QStringLiteral("pickdama.png") : QStringLiteral("dama.png");
    case 2:
    case 3:
    case 5: return withOrders ? QStringLiteral("picktruck.png") : QStringLiteral("truck.png");
    case 4: return withOrders ? QStringLiteral("subway_blue.png") : QStringLiteral("subway_red.png");
    default: return withOrders ? QStringLiteral("bikenew.png") : QStringLiteral("bike.png");
    }
}

QString CMapScript::AddRiderOrderMap(int mapType, const QString& imageHost, const MapRider& rider)
{
    const QString distance = QString::number(rider.fDistance_km, 'f', 1);
    const QString url = ImageUrl(imageHost, rider.strImage);
    if (mapType == 0) {
        // Rider 12 named A, heading 출, at 3.46 km reads 12-A([출]3.5Km). It is left unescaped here
        // because MarkShape escapes it.
        const QString text =
            QStringLiteral("%1-%2([%3]%4Km)").arg(QString::number(rider.nRiderNo), rider.strName, rider.strStateWord, distance);
        return MarkShape(rider.x, rider.y, kRiderGeometry, url, QStringLiteral("기사"), QStringLiteral("riderpos"), text);
    }
    // This call is built without MarkShape, so the label is escaped here; the distance goes in its
    // own field.
    const QString label = QStringLiteral("%1-%2[%3]").arg(QString::number(rider.nRiderNo), rider.strName, rider.strStateWord);
    return QStringLiteral("AddShape(%1,'%2','%3','%4', 0)")
        .arg(LonLatPair(rider.x, rider.y, ","), url, JsString(label), distance);
}

QString CMapScript::SearchRoute(int x1, int y1, int x2, int y2)
{
    // Chained arg calls work here because the inserted numbers contain no percent sign.
    return QStringLiteral("SearchRoute({SPOINT:[%1,%2], EPOINT:[%3,%4], LINECOLOR:'red', OPACITY:0.800000, "
                          "MINWEIGHT:5, GROUP:'route', ID:'route1'});")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2);
}

QString CMapScript::RouteDistance(int x1, int y1, int x2, int y2)
{
    // The script's value is the distance; CHtmlView::ExecScript drops results, so a caller who
    // needs the number has to run it with a result callback.
    return QStringLiteral("mapObj.getDistance(new JPoint(%1, %2), new JPoint(%3, %4));")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2);
}

QString CMapScript::DeleteShape(int mapType, const QString& group, const QString& id)
{
    if (mapType == 0)
        return QStringLiteral("DelShape({GROUP:'%1', ID:'%2'})").arg(JsString(group), JsString(id));
    return QStringLiteral("DelShape()");
}

QString CMapScript::RemoveAllShapes() { return QStringLiteral("RemoveAllShape()"); }

QString CMapScript::AddRiderMarker4(const MapTrackedRider& r)
{
    const QPointF p = CPloverApp::MapToLonLat(r.x, r.y);
    // Ten placeholders are filled by one arg call, so a percent sign in a name or phone text stays
    // as it is. Longitude comes before latitude here.
    return QStringLiteral("addMarker4(%1,'%2',%3, '%4','%5',%6,%7,'%8',%9,%10)")
        .arg(QString::number(r.nRiderID), JsString(r.strName), QString::number(r.nRiderNo), JsString(r.strPhone),
             JsString(r.strSecond), Fixed6(p.x()), Fixed6(p.y()), JsString(r.strCompany), QString::number(r.nCarKind),
             QString::number(r.nOrders));
}

QString CMapScript::MoveRiderMarker2(int riderID, int x, int y, int carKind, int orders, bool show)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    return QStringLiteral("moveMarker2(%1, %2, %3, %4, %5, %6);")
        .arg(QString::number(riderID), Fixed6(p.x()), Fixed6(p.y()), QString::number(carKind), QString::number(orders),
             QString::number(show ? 1 : 0));
}

QString CMapScript::AddCustomerFlag(const QString& imageHost, int x, int y, int orderID)
{
    // The order number is the shape ID, which DelCustomerFlag uses with the same group to name
    // this one flag. The CONTENT part appended below closes the call.
    return QStringLiteral("addMarker({SHAPE:'MARK', POINT:[%1,%2], OFFSET:[20,20], SIZE:[64,64], IMGURL:'%3', "
                          "GROUP:'customer', ID:'%4',TEXT:'고객',")
               .arg(QString::number(x), QString::number(y), ImageUrl(imageHost, QStringLiteral("FlagBlue3.png")),
                    QString::number(orderID))
           + QStringLiteral("CONTENT:''});");
}

QString CMapScript::DelCustomerFlag(int orderID)
{
    return QStringLiteral("DelShape({GROUP:'customer', ID:'%1'});").arg(orderID);
}

QString CMapScript::AddCircle(int x, int y, int radius_m)
{
    // The ID is fixed, so two circles cannot be told apart by it.
    return QStringLiteral("AddShape({SHAPE:'CIRCLE', POINT:[%1,%2], RADIUS: %3, LINEWEIGHT: 1, LINECOLOR: 'red', "
                          "FILLCOLOR: 'blue', FILLOPACITY: 0.3, OPACITY: 0.4, GROUP: 'circle', ID:'circle1'});")
        .arg(x)
        .arg(y)
        .arg(radius_m);
}

QString CMapScript::MoveMarker(int x, int y)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    // The reverse of SetCenter, which puts the longitude first.
    return QStringLiteral("moveMarker(%1, %2);").arg(Fixed6(p.y()), Fixed6(p.x()));
}

QString CMapScript::MoveCenter(int x, int y)
{
    const QPointF p = CPloverApp::MapToLonLat(x, y);
    return QStringLiteral("MoveCenter(%1, %2);").arg(Fixed6(p.y()), Fixed6(p.x()));
}

QString CMapScript::SetLevel(int level) { return QStringLiteral("setLevel(%1);").arg(level); }

// Differs from RemoveAllShapes by the closing semicolon.
QString CMapScript::RemoveAllShape() { return QStringLiteral("RemoveAllShape();"); }
