/*
 * Passes coordinate conversion, distance and polygon tests on to CMapGeometry, and the name lookup
 * to a function held by the application.
 */
#include "core/CMapGeometry.h"
#include "core/CPloverApp.h"

QPointF CPloverApp::MapToLonLat(int x, int y) { return CMapGeometry::MapToLonLat(x, y); }

QPoint CPloverApp::LonLatToMap(double longitude, double latitude)
{
    return CMapGeometry::LonLatToMap(longitude, latitude);
}

float CPloverApp::GetStraightDistance(int x1, int y1, int x2, int y2)
{
    return CMapGeometry::GetStraightDistance(x1, y1, x2, y2);
}

bool CPloverApp::PointInPolygon(int x, int y, const QPoint* points, int count)
{
    return CMapGeometry::PointInPolygon(x, y, points, count);
}

QString CPloverApp::GetDongName(int x, int y) const
{
    // Without a lookup function the answer is an empty string, not an error.
    return m_fnDongName ? m_fnDongName(x, y) : QString();
}
