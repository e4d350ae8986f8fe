#pragma once
// Stroke data as the riders' handsets send it: a signed 16-bit little-endian
// point count, then x, y pairs of the same kind.
#include <QByteArray>
#include <QPoint>
#include <initializer_list>
#include <vector>

inline QByteArray Le16(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xff);
    b[1] = char((v >> 8) & 0xff);
    return b;
}

// One stroke; `count` overrides the point count written before the points.
inline QByteArray Stroke(const std::vector<QPoint>& points, int count = -1)
{
    QByteArray b = Le16(count < 0 ? int(points.size()) : count);
    for (const QPoint& p : points)
        b += Le16(p.x()) + Le16(p.y());
    return b;
}

// A stroke of n points along a line (x from x0 by 1, y fixed).
inline QByteArray Line(int n, int x0, int y)
{
    std::vector<QPoint> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(x0 + i % 200, y);
    return Stroke(points);
}

// 1 500 bytes: strokes of 100 and 100 points (804 bytes), one of 173 points
// that crosses byte 1 000, and a closing count of 0.
inline QByteArray Signature1500()
{
    const QByteArray b = Line(100, 10, 20) + Line(100, 10, 40) + Line(173, 10, 60) + Le16(0);
    return b;
}
