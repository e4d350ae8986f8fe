/*
 * Checks the conversion between longitude/latitude and whole-metre map coordinates, the
 * straight-line distance and the point-in-polygon test. The forward path turns degrees into
 * radians, shifts the datum, projects and then truncates to integers, so the tests call the inner
 * steps directly where they need the position before truncation. Polygons go through both the
 * point-array and the packed-byte variant with one expected answer. When PROJ is available, two
 * independently built pipelines serve as a reference over a grid of positions.
 */
#include "core/CMapGeometry.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#ifdef HAVE_PROJ
#include <proj.h>
#endif

namespace {
struct LonLatCase {
    double lon;
    double lat;
    int x;
    int y;
};
} // namespace

// Longitude 128, latitude 38 is the projection's own origin, so its offset of +195 and -306 metres
// comes purely from the datum shift. Exact equality also pins the truncation to whole metres.
TEST(MapGeometry, KnownPointsProjectExactly)
{
    // The datum shift moves the grid origin off (400000, 600000).
    const LonLatCase cases[] = {
        {128.0, 38.0, 400195, 599694},
        {126.978, 37.5665, 309911, 552074},
    };
    for (const auto& c : cases) {
        const QPoint p = CMapGeometry::LonLatToMap(c.lon, c.lat);
        EXPECT_EQ(p, QPoint(c.x, c.y)) << c.lon << ", " << c.lat;
    }
}

TEST(MapGeometry, MapToLonLatRoundTripsWithinOneMetre)
{
    double worst = 0.0;
    // The uneven starts and steps keep the samples off round coordinates; they give 64 by 81
    // points.
    for (int x = 150003; x <= 650000; x += 7919) {
        for (int y = 150007; y <= 800000; y += 8123) {
            const QPointF ll = CMapGeometry::MapToLonLat(x, y);
            const QPoint back = CMapGeometry::LonLatToMap(ll.x(), ll.y());
            // One metre of slack is needed because a result a hair below a whole number, such as
            // 309910.9999, truncates to 309910.
            ASSERT_LE(std::abs(back.x() - x), 1) << x << ", " << y;
            ASSERT_LE(std::abs(back.y() - y), 1) << x << ", " << y;
            // Before truncation the two directions agree to centimetres.
            double lambda = ll.x() * 3.14159265358979 / 180.0;
            double phi = ll.y() * 3.14159265358979 / 180.0;
            // ShiftDatum works in place on radians and has to run before TmForward, which expects
            // angles already on the grid's datum. The argument 1 selects the direction that
            // LonLatToMap needs.
            CMapGeometry::ShiftDatum(lambda, phi, 1);
            double fx = 0.0, fy = 0.0;
            CMapGeometry::TmForward(lambda, phi, fx, fy);
            worst = std::max({worst, std::fabs(fx - x), std::fabs(fy - y)});
        }
    }
    EXPECT_LT(worst, 0.1);
}

TEST(MapGeometry, InverseOfKnownPoint)
{
    // The grid point was itself truncated by up to a metre on each axis, so the result cannot
    // match the original degrees exactly; 2e-5 degrees is roughly two metres.
    const QPointF ll = CMapGeometry::MapToLonLat(309911, 552074);
    EXPECT_NEAR(ll.x(), 126.978, 2e-5);
    EXPECT_NEAR(ll.y(), 37.5665, 2e-5);
}

TEST(MapGeometry, InverseFailsWhenTheIterationCannotConverge)
{
    double lambda = 0.0, phi = 0.0;
    // A NaN never meets a convergence limit, so the inverse must end and report false rather than
    // loop on.
    EXPECT_FALSE(CMapGeometry::TmInverse(400000.0, std::nan(""), lambda, phi));
    EXPECT_TRUE(CMapGeometry::TmInverse(400000.0, 600000.0, lambda, phi));
    // 0.663225115757845 radians is 38 degrees: TmInverse leaves the datum alone, so the grid
    // origin returns the projection's latitude without any shift.
    EXPECT_NEAR(phi, 0.663225115757845, 1e-12);
}

// Converting NaN to int is undefined in C++, so a fixed result is required. Both axes become
// INT_MIN although only the longitude is NaN, because each depends on it.
TEST(MapGeometry, ForwardOfNonFiniteInputIsDefined)
{
    const QPoint p = CMapGeometry::LonLatToMap(std::nan(""), 37.0);
    EXPECT_EQ(p.x(), INT_MIN);
    EXPECT_EQ(p.y(), INT_MIN);
}

// Metres go in and kilometres come out: 3000 and 4000 give a hypotenuse of 5000, hence 5.0.
TEST(MapGeometry, StraightDistance)
{
    EXPECT_EQ(CMapGeometry::GetStraightDistance(0, 0, 3000, 4000), 5.0f);
    EXPECT_EQ(CMapGeometry::GetStraightDistance(3000, 4000, 0, 0), 5.0f);
    EXPECT_EQ(CMapGeometry::GetStraightDistance(309911, 552074, 309911, 552074), 0.0f);
    EXPECT_EQ(CMapGeometry::GetStraightDistance(309911, 552074, 400195, 599694),
              CMapGeometry::GetStraightDistance(400195, 599694, 309911, 552074));
    // Differences beyond 32 bits are formed in double precision.
    const double far = std::sqrt(2.0) * 4294967295.0;
    // Each axis differs by 4294967295. The cast to float comes before the division by 1000, since
    // another order could round differently and break the exact comparison.
    EXPECT_EQ(CMapGeometry::GetStraightDistance(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
              static_cast<float>(far) / 1000.0f);
}

namespace {
struct PolygonCase {
    const char* what;
    std::vector<QPoint> polygon;
    QPoint point;
    bool inside;
};

// Stores each vertex as little-endian x then y, 8 bytes in all, starting at byte 1. Four vertices
// take 33 bytes, and the second vertex's x sits at byte 9. Readers must add the same 1 to the
// pointer.
QByteArray Pack(const std::vector<QPoint>& polygon)
{
    QByteArray b(8 * qsizetype(polygon.size()) + 1, 0); // +1: unaligned start
    for (size_t i = 0; i < polygon.size(); ++i) {
        qToLittleEndian<qint32>(polygon[i].x(), b.data() + 1 + 8 * i);
        qToLittleEndian<qint32>(polygon[i].y(), b.data() + 1 + 8 * i + 4);
    }
    return b;
}
} // namespace

TEST(MapGeometry, PointInPolygonEdgeRules)
{
    // Left and lower edges count as inside, right and upper ones as outside, so squares laid side
    // by side do not both claim a point on their common edge.
    const std::vector<QPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The long side is the line x + y = 200000, so the test points with sums 199999 and 200001 lie
    // just either side of it. Products like 200000 * 100000 no longer fit in 32 bits.
    const std::vector<QPoint> bigTriangle = {{0, 0}, {200000, 0}, {0, 200000}};
    // The sides are 4000000000 long, so even a plain coordinate difference overflows a signed
    // 32-bit int. The long side is x + y = 0, which puts (-1, 0) inside and (1, 0) outside.
    const std::vector<QPoint> hugeTriangle = {{-2000000000, -2000000000},
                                              {2000000000, -2000000000},
                                              {-2000000000, 2000000000}};
    // A pentagram: its centre is crossed twice, so the even-odd rule leaves it out.
    const std::vector<QPoint> star = {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};
    const PolygonCase cases[] = {
        {"centre", square, {5, 5}, true},
        {"left edge", square, {0, 5}, true},
        {"right edge", square, {10, 5}, false},
        {"lower edge", square, {5, 0}, true},
        {"upper edge", square, {5, 10}, false},
        {"lower-left corner", square, {0, 0}, true},
        {"outside left", square, {-1, 5}, false},
        {"outside below", square, {5, -1}, false},
        {"two points", {{0, 0}, {10, 10}}, {5, 5}, false},
        {"two points, on the segment's left", {{0, 0}, {10, 10}}, {2, 5}, false},
        {"one point", {{5, 5}}, {5, 5}, false},
        {"long diagonal, inside", bigTriangle, {99999, 100000}, true},
        {"long diagonal, outside", bigTriangle, {100001, 100000}, false},
        {"32-bit span, inside", hugeTriangle, {-1, 0}, true},
        {"32-bit span, outside", hugeTriangle, {1, 0}, false},
        {"star tip", star, {0, 80}, true},
        {"star centre", star, {0, 0}, false},
    };
    for (const auto& c : cases) {
        const int n = int(c.polygon.size());
        EXPECT_EQ(CMapGeometry::PointInPolygon(c.point.x(), c.point.y(), c.polygon.data(), n), c.inside)
            << c.what;
        const QByteArray packed = Pack(c.polygon);
        EXPECT_EQ(CMapGeometry::PointInPolygonPacked(c.point.x(), c.point.y(),
                                                     reinterpret_cast<const uchar*>(packed.constData()) + 1, n),
                  c.inside)
            << c.what << " (packed)";
    }
    // A count of zero or less must give false before any vertex is read, which is why a null
    // pointer is acceptable here.
    EXPECT_FALSE(CMapGeometry::PointInPolygon(5, 5, square.data(), 0));
    EXPECT_FALSE(CMapGeometry::PointInPolygon(5, 5, nullptr, 0));
    EXPECT_FALSE(CMapGeometry::PointInPolygon(5, 5, square.data(), -3));
}

#ifdef HAVE_PROJ
namespace {
// An independent implementation of the same transformation, for comparison.
class ProjPipeline {
public:
    // proj_create returns null for a definition it cannot build, so check ok() before
    // transforming.
    explicit ProjPipeline(const std::string& definition)
        : m_ctx(proj_context_create()), m_p(proj_create(m_ctx, definition.c_str()))
    {
    }
    ~ProjPipeline()
    {
        if (m_p)
            proj_destroy(m_p);
        // The context goes last because the transformation was created in it.
        proj_context_destroy(m_ctx);
    }
    bool ok() const { return m_p != nullptr; }
    PJ_COORD Forward(double lon, double lat) const { return proj_trans(m_p, PJ_FWD, proj_coord(lon, lat, 0, 0)); }
    // Running the pipeline backwards also undoes its opening degree conversion, so the result is
    // in degrees.
    PJ_COORD Inverse(double x, double y) const { return proj_trans(m_p, PJ_INV, proj_coord(x, y, 0, 0)); }

private:
    // Must stay declared before m_p: members are initialised in declaration order, and proj_create
    // needs the context.
    PJ_CONTEXT* m_ctx;
    PJ* m_p;
};

const std::string kBessel = " +a=6377397.155 +b=6356078.96325";
const std::string kWgs = " +a=6378137 +b=6356752.3142";
// Uses kBessel while being built, so it has to come after it.
const std::string kGrid = " +step +proj=tmerc +lat_0=38 +lon_0=128 +k=0.9999 +x_0=400000 +y_0=600000" + kBessel;
const std::string kDegrees = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad";

// Applies the shift in three dimensions: to earth-centred coordinates on the WGS ellipsoid, add
// the offsets, then back to angles on the Bessel one before projecting.
std::string HelmertPipeline()
{
    return kDegrees + " +step +proj=cart" + kWgs + " +step +proj=helmert +x=128 +y=-481 +z=-664"
           + " +step +inv +proj=cart" + kBessel + kGrid;
}

std::string MolodenskyPipeline()
{
    char df[64];
    // The flattening is 1 - b/a, so target minus source becomes WGS b/a minus Bessel b/a. Likewise
    // da is 6377397.155 - 6378137 = -739.845. Seventeen digits carry the double through the text
    // without loss.
    std::snprintf(df, sizeof df, "%.17g", 6356752.3142 / 6378137.0 - 6356078.96325 / 6377397.155);
    return kDegrees + " +step +proj=molodensky" + kWgs + " +dx=128 +dy=-481 +dz=-664 +da=-739.845 +df="
           + df + kGrid;
}

// The grid position before truncation.
void ForwardUntruncated(double lon, double lat, double& x, double& y)
{
    double lambda = lon * 3.14159265358979 / 180.0;
    double phi = lat * 3.14159265358979 / 180.0;
    CMapGeometry::ShiftDatum(lambda, phi, 1);
    CMapGeometry::TmForward(lambda, phi, x, y);
}
} // namespace

TEST(MapGeometry, AgreesWithProj)
{
    const ProjPipeline helmert(HelmertPipeline());
    const ProjPipeline molodensky(MolodenskyPipeline());
    ASSERT_TRUE(helmert.ok());
    ASSERT_TRUE(molodensky.ok());
    double worstHelmert = 0.0, worstMolodensky = 0.0, worstInverse = 0.0;
    for (double lon = 124.5; lon <= 131.0; lon += 0.37) {
        for (double lat = 33.0; lat <= 38.7; lat += 0.29) {
            double x = 0.0, y = 0.0;
            ForwardUntruncated(lon, lat, x, y);
            const PJ_COORD h = helmert.Forward(lon, lat);
            const PJ_COORD m = molodensky.Forward(lon, lat);
            worstHelmert = std::max({worstHelmert, std::fabs(x - h.xy.x), std::fabs(y - h.xy.y)});
            worstMolodensky = std::max({worstMolodensky, std::fabs(x - m.xy.x), std::fabs(y - m.xy.y)});

            const QPoint grid = CMapGeometry::LonLatToMap(lon, lat);
            // Truncation takes up to a metre off; the shifts differ by centimetres.
            EXPECT_GT(grid.x() - h.xy.x, -1.05) << lon << ", " << lat;
            // Truncation only lowers these positive coordinates, so the upper bound allows just
            // for the differing shifts while the lower one adds the lost metre.
            EXPECT_LE(grid.x() - h.xy.x, 0.05) << lon << ", " << lat;
            EXPECT_GT(grid.y() - h.xy.y, -1.05) << lon << ", " << lat;
            EXPECT_LE(grid.y() - h.xy.y, 0.05) << lon << ", " << lat;

            const QPointF ll = CMapGeometry::MapToLonLat(grid.x(), grid.y());
            // Both inverses start from the same whole-metre point, so truncation does not enter
            // this comparison.
            const PJ_COORD inv = helmert.Inverse(grid.x(), grid.y());
            worstInverse = std::max({worstInverse, std::fabs(ll.x() - inv.lp.lam), std::fabs(ll.y() - inv.lp.phi)});
        }
    }
    EXPECT_LT(worstHelmert, 0.05);      // metres: Molodensky vs. a Helmert shift
    EXPECT_LT(worstMolodensky, 0.001);  // metres: the same shift, PROJ's exact projection
    EXPECT_LT(worstInverse, 1e-6);      // degrees, about 10 cm
}
#else
// Without PROJ the test fails instead of vanishing, so a build lacking the reference comparison
// gets noticed.
TEST(MapGeometry, AgreesWithProj) { FAIL() << "built without PROJ (scripts/install-deps.sh installs libproj-dev)"; }
#endif
