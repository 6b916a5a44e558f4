// How a soft tyre's rubber gives: flat where the ground meets it, more under a heavier load and deeper when the hub
// comes nearer the ground, with the rim's edge and the upper half untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/level/car_state/tyre_squash.h"

namespace {

constexpr float kTread = 0.33f, kRim = 0.22f, kHalfWidth = 0.1f;  ///< metres
constexpr int kAround = 96;

/// A ring of tread points at the middle and at both edges, and a ring where the rubber meets the rim.
std::vector<engine::Vec3> Tyre() {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < kAround; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / kAround;
        for (float x : {-kHalfWidth, 0.0f, kHalfWidth})
            points.push_back({x, std::cos(a) * kTread, std::sin(a) * kTread});
        points.push_back({kHalfWidth, std::cos(a) * kRim, std::sin(a) * kRim});
    }
    return points;
}

carState::TyreSquash OnGround(float ground, float sag) {
    carState::TyreSquash squash;
    squash.ground = ground;
    squash.sag = sag;
    squash.bulge = 0.3f;
    squash.leastRadius = 0.7f * kTread;
    squash.innerRadius = kRim;
    squash.outerRadius = kTread;
    return squash;
}

struct Shape {
    float lowest = 0;      ///< metres below the hub
    float flatLength = 0;  ///< metres along the ground the tread lies flat on it
    float widest = 0;      ///< metres from the middle to the farthest sidewall point
    float highest = 0;     ///< metres above the hub
    float rimMoved = 0;    ///< metres the rubber moved where it meets the rim
};

Shape ShapeOf(const std::vector<engine::Vec3>& rest, const carState::TyreSquash& squash) {
    std::vector<engine::Vec3> out(rest.size());
    carState::SquashTyre(rest, squash, out);
    Shape shape;
    float front = 0, back = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const engine::Vec3& v = out[i];
        shape.lowest = std::max(shape.lowest, -v.y);
        shape.highest = std::max(shape.highest, v.y);
        shape.widest = std::max(shape.widest, std::abs(v.x));
        if (std::abs(std::hypot(rest[i].y, rest[i].z) - kRim) < 1e-4f)
            shape.rimMoved = std::max(shape.rimMoved, glm::length(v - rest[i]));
        if (std::abs(-v.y - squash.ground) < 1e-5f) {
            front = std::max(front, v.z);
            back = std::min(back, v.z);
        }
    }
    shape.flatLength = front - back;
    return shape;
}

}  // namespace

TEST(TyreSquashTest, TheGroundFlattensTheTreadMoreUnderMoreLoadAndTheRimEdgeAndTopStay) {
    std::vector<engine::Vec3> rest = Tyre();
    Shape air = ShapeOf(rest, carState::TyreSquash{.innerRadius = kRim, .outerRadius = kTread});
    EXPECT_FLOAT_EQ(air.lowest, kTread) << "in the air the tyre is round";
    EXPECT_FLOAT_EQ(air.widest, kHalfWidth);
    EXPECT_EQ(air.flatLength, 0);

    struct Case {
        const char* what;
        float ground, sag;
        float flatFrom, flatTo;  ///< metres: the flat's length along the ground, from a circle's chord
    };
    // A chord at depth d below a circle of radius R is 2 sqrt(2 R d - d^2) long; sag first lengthens the lower half.
    const Case cases[] = {
        {"standing, light load", kTread, 0.01f, 0.12f, 0.2f},
        {"standing, heavy load", kTread, 0.03f, 0.22f, 0.32f},
        {"flat: the hub 13 % nearer the ground", 0.87f * kTread, 0.06f, 0.42f, 0.6f},
    };
    float longer = 0;
    for (const Case& c : cases) {
        Shape shape = ShapeOf(rest, OnGround(c.ground, c.sag));
        EXPECT_NEAR(shape.lowest, c.ground, 1e-5f) << c.what << ": nothing reaches through the ground";
        EXPECT_GT(shape.flatLength, c.flatFrom) << c.what;
        EXPECT_LT(shape.flatLength, c.flatTo) << c.what;
        EXPECT_GT(shape.flatLength, longer) << c.what << ": a harder squash makes a longer flat";
        longer = shape.flatLength;
        EXPECT_GT(shape.widest, kHalfWidth) << c.what << ": the sidewalls bulge beside the flat";
        EXPECT_FLOAT_EQ(shape.highest, kTread) << c.what << ": the upper half keeps its shape";
        EXPECT_LT(shape.rimMoved, 1e-6f) << c.what << ": the rubber stays on the rim";
    }
}

TEST(TyreSquashTest, TheTreadIsNeverFlattenedNearerTheHubThanItsLeastRadiusNorSquashedAlongItsAxle) {
    std::vector<engine::Vec3> rest = Tyre();
    carState::TyreSquash through = OnGround(0.4f * kTread, 0.02f);
    EXPECT_NEAR(ShapeOf(rest, through).lowest, 0.7f * kTread, 1e-5f) << "the rim takes what the rubber cannot";

    carState::TyreSquash onItsSide = OnGround(0.05f, 0.03f);
    onItsSide.down = {1, 0, 0};
    std::vector<engine::Vec3> out(rest.size());
    carState::SquashTyre(rest, onItsSide, out);
    EXPECT_EQ(out, rest) << "a tyre lying on its side is not a wheel on the ground";
}
