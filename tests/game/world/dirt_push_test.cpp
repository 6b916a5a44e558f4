#include <gtest/gtest.h>

#include <vector>

#include "game/world/mud/dirt_push.h"

using engine::Vec3;

namespace {

struct RangeCase {
    float wheelRadius, sphereRadius, nodeRange;
};

TEST(DirtPush, WheelSizePicksTheReachOfEachGroundVertex) {
    const RangeCase cases[] = {
        {0.3f, 0.55f, 0.2f},   // an ordinary wheel
        {0.45f, 0.7f, 0.24f},  // the bound 0.7 belongs to the middle band
        {0.74f, 0.99f, 0.24f},
        {0.75f, 1.0f, 1.0f},  // a truck's wheel
    };
    for (const RangeCase& c : cases) {
        dirt::Ranges ranges = dirt::RangesFor(c.wheelRadius);
        EXPECT_FLOAT_EQ(ranges.sphereRadius, c.sphereRadius) << c.wheelRadius;
        EXPECT_FLOAT_EQ(ranges.nodeRange, c.nodeRange) << c.wheelRadius;
    }
}

TEST(DirtPush, RutsUseANarrowerSphereThanBulges) {
    EXPECT_FLOAT_EQ(dirt::PushRadius(0.6f, dirt::kSink), 0.4f);
    EXPECT_FLOAT_EQ(dirt::PushRadius(0.6f, dirt::kBulge), 0.6f);
}

TEST(DirtPush, AVertexUnderAWheelSinksOrBulgesByHalfTheDepth) {
    // A wheel centre 0.3 m above a vertex, reach 0.2 + 0.5: the vertex goes 0.4 m down to the contact distance,
    // and half of that depth again down (sink) or back up (bulge).
    std::vector<Vec3> vertices{{0, 0, 0}}, wheels{{0, 0.3f, 0}}, results(1);
    ASSERT_TRUE(dirt::Push(vertices, wheels, 0.5f, 0.2f, dirt::kSink, results));
    EXPECT_NEAR(results[0].y, -0.4f - 0.2f, 1e-5f);
    ASSERT_TRUE(dirt::Push(vertices, wheels, 0.5f, 0.2f, dirt::kBulge, results));
    EXPECT_NEAR(results[0].y, -0.4f + 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(results[0].x, 0);
}

TEST(DirtPush, AVertexInTwoWheelsKeepsTheLaterWheelsPush) {
    std::vector<Vec3> vertices{{0, 0, 0}}, results(1);
    std::vector<Vec3> wheels{{0.3f, 0, 0}, {0, 0, 0.4f}};
    ASSERT_TRUE(dirt::Push(vertices, wheels, 0.5f, 0.2f, dirt::kBulge, results));
    // Away from the second wheel only: along -z to 0.7 from it, and raised by half the 0.3 depth.
    EXPECT_NEAR(results[0].x, 0, 1e-6f);
    EXPECT_NEAR(results[0].z, -0.3f, 1e-5f);
    EXPECT_NEAR(results[0].y, 0.15f, 1e-5f);
}

TEST(DirtPush, FarVerticesAndOtherVariantsStayPut) {
    std::vector<Vec3> vertices{{0, 0, 0}, {5, 0, 0}}, wheels{{0, 0.3f, 0}}, results(2);
    EXPECT_FALSE(dirt::Push(vertices, wheels, 0.5f, 0.2f, 2, results));
    EXPECT_EQ(results[0], vertices[0]);
    EXPECT_TRUE(dirt::Push(vertices, wheels, 0.5f, 0.2f, dirt::kSink, results));
    EXPECT_EQ(results[1], vertices[1]);
}

}  // namespace
