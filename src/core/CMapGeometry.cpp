/*
 * Converts map points to WGS84 degrees and back in two steps, with radians in between, and answers
 * distance and polygon questions on the same grid. Towards degrees, TmInverse undoes the
 * projection and ShiftDatum then leaves the Bessel ellipsoid; towards the grid the two steps run
 * in reverse order, ending in truncation to whole metres. Both polygon tests feed EvenOdd and
 * differ only in how they read a point. The shared constants must stay consistent, because the
 * forward and inverse series use the same coefficients.
 */
#include "core/CMapGeometry.h"

#include "core/CRegionFiles.h"

#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
// In radians; on this ellipsoid it is about 0.6 mm along the meridian (6377397 * 1e-10).
constexpr double kConvergence = 1e-10;
constexpr int kMaxRounds = 7;

constexpr double kBesselA = 6377397.155;
constexpr double kBesselB = 6356078.96325;
constexpr double kBesselRatio = 0.9966572268855349; // b/a as the projection uses it
constexpr double kWgsA = 6378137.0;
constexpr double kWgsB = 6356752.3142;

constexpr double kScale = 0.9999;
constexpr double kPhi0 = 0.663225115757845;     // 38 degrees
constexpr double kLambda0 = 2.23402144255174;   // 128 degrees
constexpr double kFalseEasting = 400000.0;
constexpr double kFalseNorthing = 600000.0;

// Squared eccentricity, about 0.006674, taken from the ratio above and not from kBesselB, which
// only ShiftDatum uses.
constexpr double kE2 = 1.0 - kBesselRatio * kBesselRatio;
constexpr double kEp2 = kE2 / (1.0 - kE2);
constexpr double kE4 = kE2 * kE2;
constexpr double kE6 = kE4 * kE2;
constexpr double kM0 = 1.0 - kE2 / 4.0 - 3.0 * kE4 / 64.0 - 5.0 * kE6 / 256.0;
constexpr double kM2 = 3.0 / 8.0 * (kE2 + kE4 / 4.0 + 15.0 * kE6 / 128.0);
constexpr double kM4 = 15.0 / 256.0 * (kE4 + 3.0 * kE6 / 4.0);
constexpr double kM6 = 35.0 * kE6 / 3072.0;

// Metres along the meridian from the equator to phi, as a series cut off after sin(6 phi).
// TmInverse solves this same series for phi, so a changed term or coefficient must change there
// too.
double MeridianArc(double phi)
{
    return kBesselA * (kM0 * phi - kM2 * std::sin(2.0 * phi) + kM4 * std::sin(4.0 * phi)
                       - kM6 * std::sin(6.0 * phi));
}

// May be computed during program start-up, so static initialisers in other files must not call the
// projection: they could still see 0 here.
const double kMl0 = MeridianArc(kPhi0);

// Truncation toward zero; NaN and values beyond 32 bits give INT_MIN, as the
// processor's own conversion does, instead of undefined behaviour.
int TruncateToInt(double v)
{
    // Written as a negated range because NaN fails both comparisons and so lands here too. The
    // open bounds still admit 2147483647.9, which truncates to 2147483647.
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Even-odd crossing test over any point source; the crossing abscissa is
// formed in 64 bits so that long edges cannot overflow.
template <typename PointAt>
bool EvenOdd(int x, int y, int count, PointAt pointAt)
{
    bool inside = false;
    if (count <= 0)
        return false;
    // Starting with the last point tests the closing edge first, so the ring need not repeat its
    // first point.
    int j = count - 1;
    for (int i = 0; i < count; ++i) {
        qint32 xi = 0, yi = 0, xj = 0, yj = 0;
        pointAt(i, xi, yi);
        pointAt(j, xj, yj);
        // Each edge owns its lower end but not its upper one, so a vertex where the outline
        // continues upward counts once. Horizontal edges match neither half, which also keeps the
        // divisor below from being zero.
        if ((yi <= y && y < yj) || (yj <= y && y < yi)) {
            const std::int64_t xc = (std::int64_t(xj) - xi) * (std::int64_t(y) - yi)
                                        / (std::int64_t(yj) - yi)
                                    + xi;
            // Only crossings strictly to the right count. For the square (0,0) to (10,10) and y =
            // 5, x = 0 passes only the edge at 10 and is inside, while x = 10 passes none and is
            // outside.
            if (x < xc)
                inside = !inside;
        }
        j = i;
    }
    return inside;
}
} // namespace

// Adjusts both angles in place. The corrections are first-order and evaluated at the input
// position, so shifting there and back returns close to the start, not exactly to it.
void CMapGeometry::ShiftDatum(double& lambda, double& phi, int direction)
{
    // Pass exactly 1 or -1: this test picks the ellipsoids, but the offsets below are multiplied
    // by direction itself, so another value would scale them.
    const bool toBessel = direction == 1;
    const double a1 = toBessel ? kWgsA : kBesselA;
    const double b1 = toBessel ? kWgsB : kBesselB;
    const double a2 = toBessel ? kBesselA : kWgsA;
    const double b2 = toBessel ? kBesselB : kWgsB;
    const double dx = 128.0 * direction;
    const double dy = -481.0 * direction;
    const double dz = -664.0 * direction;

    const double e2 = 1.0 - (b1 / a1) * (b1 / a1);
    const double da = a2 - a1;
    // Flattening is 1 - b/a, so this is the target's flattening minus the source's.
    const double df = b1 / a1 - b2 / a2;

    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    const double w = 1.0 - e2 * sinPhi * sinPhi;
    const double rm = a1 * (1.0 - e2) / std::pow(w, 1.5);
    const double rn = a1 / std::sqrt(w);

    const double dPhi = (-dx * sinPhi * cosLambda - dy * sinPhi * sinLambda + dz * cosPhi
                         + da * rn * e2 * sinPhi * cosPhi / a1
                         + df * (rm * a1 / b1 + rn * b1 / a1) * sinPhi * cosPhi)
                        / rm;
    // Dividing by cosPhi makes this correction grow without bound towards the poles.
    const double dLambda = (-dx * sinLambda + dy * cosLambda) / (rn * cosPhi);

    // Both corrections are complete before either angle changes, since each depends on the
    // original pair.
    lambda += dLambda;
    phi += dPhi;
}

void CMapGeometry::TmForward(double lambda, double phi, double& x, double& y)
{
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    // Longitude offset from the central meridian, shrunk by latitude; both series run in its
    // powers. At kLambda0 and kPhi0 it is 0 and m equals kMl0, leaving the false origin (400000,
    // 600000).
    const double a = cosPhi * (lambda - kLambda0);
    const double a2 = a * a;
    const double g = kEp2 * cosPhi * cosPhi;
    const double t = tanPhi * tanPhi;
    const double n = kBesselA / std::sqrt(1.0 - kE2 * sinPhi * sinPhi);
    const double m = MeridianArc(phi);

    x = kScale * n * a
            * (1.0 + a2 / 6.0 * (1.0 - t + g + a2 / 20.0 * (5.0 - 18.0 * t + t * t + 72.0 * g - 58.0 * kEp2)))
        + kFalseEasting;
    y = kScale
            * (m - kMl0
               + n * tanPhi * a2
                     * (0.5 + a2 / 24.0
                                  * (5.0 - t + 9.0 * g + 4.0 * g * g
                                     + a2 / 30.0 * (61.0 - 58.0 * t + t * t + 600.0 * g - 330.0 * kEp2))))
        + kFalseNorthing;
}

// Finds the latitude on the central meridian with the same arc length, then corrects it for the
// distance east or west. On failure lambda and phi stay untouched.
bool CMapGeometry::TmInverse(double x, double y, double& lambda, double& phi)
{
    const double xs = x - kFalseEasting;
    const double ys = y - kFalseNorthing;

    const double con = (kMl0 + ys / kScale) / kBesselA;
    double p = con;
    bool converged = false;
    for (int round = 0; round < kMaxRounds; ++round) {
        // MeridianArc solved for its linear term, hence the flipped signs; each round puts the
        // last p into the sine terms. A NaN never meets the tolerance, so it ends as a failure
        // after kMaxRounds.
        const double delta =
            (con + kM2 * std::sin(2.0 * p) - kM4 * std::sin(4.0 * p) + kM6 * std::sin(6.0 * p)) / kM0 - p;
        p += delta;
        if (std::fabs(delta) <= kConvergence) {
            converged = true;
            break;
        }
    }
    if (!converged)
        return false;

    // At or past a pole tanPhi and 1 / cosPhi are unusable, so the result is the pole itself,
    // chosen by the sign of ys, on the central meridian.
    if (std::fabs(p) < kHalfPi) {
        const double sinPhi = std::sin(p);
        const double cosPhi = std::cos(p);
        const double tanPhi = std::tan(p);
        const double g = kEp2 * cosPhi * cosPhi;
        const double t = tanPhi * tanPhi;
        const double w = 1.0 - kE2 * sinPhi * sinPhi;
        const double n = kBesselA / std::sqrt(w);
        const double r = n * (1.0 - kE2) / w;
        const double d = xs / (n * kScale);
        const double d2 = d * d;

        phi = p
              - (n * tanPhi * d2 / r)
                    * (0.5 - d2 / 24.0
                                 * (5.0 + 3.0 * t + 10.0 * g - 4.0 * g * g - 9.0 * kEp2
                                    - d2 / 30.0
                                          * (61.0 + 90.0 * t + 298.0 * g + 45.0 * t * t - 252.0 * kEp2
                                             - 3.0 * g * g)));
        lambda = kLambda0
                 + d
                       * (1.0 - d2 / 6.0
                                    * (1.0 + 2.0 * t + g
                                       - d2 / 20.0
                                             * (5.0 - 2.0 * g + 28.0 * t - 3.0 * g * g + 8.0 * kEp2
                                                + 24.0 * t * t)))
                       / cosPhi;
    } else {
        phi = ys < 0.0 ? -kHalfPi : kHalfPi;
        lambda = kLambda0;
    }
    return true;
}

QPointF CMapGeometry::MapToLonLat(int x, int y)
{
    double lambda = 0.0, phi = 0.0;
    if (!TmInverse(double(x), double(y), lambda, phi))
        return QPointF(-1.0, -1.0);
    ShiftDatum(lambda, phi, -1);
    return QPointF(lambda * 180.0 / kPi, phi * 180.0 / kPi);
}

QPoint CMapGeometry::LonLatToMap(double longitude, double latitude)
{
    double lambda = longitude * kPi / 180.0;
    double phi = latitude * kPi / 180.0;
    ShiftDatum(lambda, phi, 1);
    double x = 0.0, y = 0.0;
    TmForward(lambda, phi, x, y);
    // Truncation, not rounding: 400000.9 becomes 400000. A NaN input makes both coordinates
    // INT_MIN.
    return QPoint(TruncateToInt(x), TruncateToInt(y));
}

float CMapGeometry::GetStraightDistance(int x1, int y1, int x2, int y2)
{
    // Widened before subtracting, as the difference of two ints could overflow. Points 3000 and
    // 4000 apart on the axes give 5.0.
    const double dx = double(x1) - double(x2);
    const double dy = double(y1) - double(y2);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy)) / 1000.0f;
}

bool CMapGeometry::PointInPolygon(int x, int y, const QPoint* points, int count)
{
    return EvenOdd(x, y, count, [points](int i, qint32& px, qint32& py) {
        px = points[i].x();
        py = points[i].y();
    });
}

bool CMapGeometry::PointInPolygonPacked(int x, int y, const uchar* points, int count)
{
    return EvenOdd(x, y, count, [points](int i, qint32& px, qint32& py) {
        // The index is widened before the multiplication so the byte offset is not limited to int
        // range.
        px = qFromLittleEndian<qint32>(points + 8 * std::size_t(i));
        py = qFromLittleEndian<qint32>(points + 8 * std::size_t(i) + 4);
    });
}

QString CMapGeometry::GetDongName(CRegionFiles* regionFiles, int x, int y)
{
    return regionFiles ? regionFiles->GetDongName(x, y) : QString();
}
