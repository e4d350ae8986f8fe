#pragma once
// Map grid (Bessel 1841 transverse Mercator, metres) <-> WGS84 degrees,
// straight distances and the even-odd point-in-polygon test.
// Pure functions: no state, no allocation.
#include <QPoint>
#include <QPointF>
#include <QString>

class CRegionFiles;

class CMapGeometry {
public:
    // WGS84 (longitude, latitude) in degrees of a map point; (-1, -1) when the
    // latitude iteration does not converge.
    static QPointF MapToLonLat(int x, int y);
    // Map point (easting, northing), truncated toward zero, of a WGS84 position.
    static QPoint LonLatToMap(double longitude, double latitude);
    // Straight distance of two map points in kilometres.
    static float GetStraightDistance(int x1, int y1, int x2, int y2);
    // Even-odd rule; left and lower edges are inside, right and upper edges outside.
    static bool PointInPolygon(int x, int y, const QPoint* points, int count);
    // The same over packed little-endian pairs of signed 32-bit x, y (8 bytes a
    // point, any alignment), as they lie in the region files.
    static bool PointInPolygonPacked(int x, int y, const uchar* points, int count);
    // Name of the area holding a map point; empty without region files.
    static QString GetDongName(CRegionFiles* regionFiles, int x, int y);

    // Steps of the conversions, in radians.
    // Molodensky shift with heights 0: direction +1 WGS84 -> Bessel, otherwise Bessel -> WGS84.
    static void ShiftDatum(double& lambda, double& phi, int direction);
    // Bessel longitude/latitude -> grid easting/northing, before truncation.
    static void TmForward(double lambda, double phi, double& x, double& y);
    // Grid -> Bessel longitude/latitude; false when the footpoint latitude does not converge.
    static bool TmInverse(double x, double y, double& lambda, double& phi);
};
