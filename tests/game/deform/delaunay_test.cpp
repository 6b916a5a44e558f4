/*
 * Checks a tetrahedralisation by its properties rather than by a fixed list of results, since
 * points on a common sphere can be split in more than one valid way. Circumsphere() and Volume()
 * measure each tetrahedron, and ExpectDelaunay() combines them into one test of the whole result.
 * The small cases have a single possible answer, and input without volume has to give an empty
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "game/deform/delaunay.h"

using engine::Vec3;

namespace {

/// The sphere through four points, by Cramer's rule in double precision.
bool Circumsphere(Vec3 a, Vec3 b, Vec3 c, Vec3 d, glm::dvec3& centre, double& radius) {
    // Taking `a` as the origin leaves three equations: each edge dotted with the centre's offset
    // equals half that edge's squared length.
    glm::dvec3 p0(a), rows[3] = {glm::dvec3(b) - p0, glm::dvec3(c) - p0, glm::dvec3(d) - p0};
    glm::dvec3 rhs(glm::dot(rows[0], rows[0]) / 2, glm::dot(rows[1], rows[1]) / 2, glm::dot(rows[2], rows[2]) / 2);
    // glm fills matrices column by column, so listing all x first puts one edge in each row, as
    // the equations need.
    glm::dmat3 m(rows[0].x, rows[1].x, rows[2].x, rows[0].y, rows[1].y, rows[2].y, rows[0].z, rows[1].z, rows[2].z);
    double det = glm::determinant(m);
    // Edges in one plane give a zero determinant and have no circumsphere; the outputs are then
    // left untouched.
    if (std::abs(det) < 1e-12) return false;
    glm::dvec3 offset = glm::inverse(m) * rhs;
    centre = p0 + offset;
    radius = glm::length(offset);
    return true;
}

double Volume(const std::vector<Vec3>& points, const delaunay::Tetrahedron& t) {
    // SixVolume() carries a sign that depends on corner order, so the sum needs its absolute
    // value.
    return std::abs(static_cast<double>(delaunay::SixVolume(points[t[0]], points[t[1]], points[t[2]], points[t[3]]))) /
           6;
}

/// What every tetrahedralisation must hold: tetrahedra that fill `hullVolume`, with no point strictly inside any
/// circumsphere, and every distinct point a corner.
void ExpectDelaunay(const std::vector<Vec3>& points, double hullVolume, size_t distinctPoints) {
    // ASSERT macros return from the function they stand in, which is why this one returns void.
    std::vector<delaunay::Tetrahedron> tetrahedra = delaunay::Tetrahedralise(points);
    ASSERT_FALSE(tetrahedra.empty());
    double volume = 0;
    std::set<int> corners;
    for (const delaunay::Tetrahedron& t : tetrahedra) {
        volume += Volume(points, t);
        corners.insert(t.begin(), t.end());
        glm::dvec3 centre;
        double radius = 0;
        ASSERT_TRUE(Circumsphere(points[t[0]], points[t[1]], points[t[2]], points[t[3]], centre, radius))
            << "a flat tetrahedron";
        // The corners lie on the sphere themselves, and others may too, so the slack grows with
        // the radius to absorb rounding.
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_GE(glm::distance(glm::dvec3(points[k]), centre), radius - 1e-4 * (1 + radius))
                << "point " << k << " is inside a circumsphere";
    }
    // An overlap would push the sum above the hull's volume and a gap would leave it below.
    EXPECT_NEAR(volume, hullVolume, 1e-4 * hullVolume);
    EXPECT_EQ(corners.size(), distinctPoints);
}

}  // namespace

TEST(DelaunayTest, ATetrahedronIsItself) {
    std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<delaunay::Tetrahedron> tetrahedra = delaunay::Tetrahedralise(points);
    ASSERT_EQ(tetrahedra.size(), 1u);
    EXPECT_EQ(std::set<int>(tetrahedra[0].begin(), tetrahedra[0].end()), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(delaunay::Faces(points, tetrahedra).size(), 4u);
}

TEST(DelaunayTest, ACubeOfCosphericalCornersFillsItsVolume) {
    std::vector<Vec3> cube;
    // The bits of i are the coordinates: 5 is binary 101 and gives (1, 0, 1).
    for (int i = 0; i < 8; ++i)
        cube.push_back({static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2)});
    ExpectDelaunay(cube, 1, 8);
}

TEST(DelaunayTest, AGridOfPointsFillsItsBoxAndUsesEveryPoint) {
    // 4 x 3 x 3 points at 0.5 spacing span 1.5 x 1 x 1, with many sets of points on one plane or
    // one sphere.
    std::vector<Vec3> grid;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z)
                grid.push_back(
                    {0.5f * static_cast<float>(x), 0.5f * static_cast<float>(y), 0.5f * static_cast<float>(z)});
    ExpectDelaunay(grid, 1.5 * 1.0 * 1.0, grid.size());
}

TEST(DelaunayTest, ScatteredPointsInsideATetrahedronAreAllCorners) {
    // A fixed seed gives the same points on every run, so a failure can be repeated.
    engine::Random::Seed(7);
    std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
    while (points.size() < 40) {
        Vec3 p(engine::Random::Range(0.1f, 3.0f), engine::Random::Range(0.1f, 3.0f), engine::Random::Range(0.1f, 3.0f));
        // The slanted face is x + y + z = 4 and the coordinates start at 0.1, so each point stays
        // inside and the hull keeps its volume of 4 * 4 * 4 / 6.
        if (p.x + p.y + p.z < 3.8f) points.push_back(p);
    }
    ExpectDelaunay(points, 64.0 / 6, points.size());
}

TEST(DelaunayTest, ADuplicatedPointIsTakenOnce) {
    std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<delaunay::Tetrahedron> tetrahedra = delaunay::Tetrahedralise(points);
    ASSERT_EQ(tetrahedra.size(), 1u);
    // Index 4 repeats index 1 and either may be the corner, so the volume is compared and not the
    // indices.
    EXPECT_NEAR(Volume(points, tetrahedra[0]), 1.0 / 6, 1e-6);
}

TEST(DelaunayTest, InputWithNoVolumeGivesNoTetrahedraAndDoesNotCrash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<Vec3>> cases{
        {},
        {{0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}},  // one plane
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}},        // one line
        {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}},        // one point
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, nan}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        EXPECT_TRUE(delaunay::Tetrahedralise(cases[k]).empty()) << "case " << k;
    }
}
