// A calliper follows its wheel's steering and suspension but not its spin.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "game/damage/visuals/stop_rotation.h"
#include "support/engine_test.h"

namespace {

using engine::Quat;
using engine::Vec3;

class CalliperTest : public testing_support::EngineTest {};

TEST_F(CalliperTest, FollowsTheWheelsSteerAndTravelButNotItsSpin) {
    engine::Object& models = engine::NewObject("Wheel Models");
    engine::Object& wheel = engine::NewObject("Wheel FL", &models);
    wheel.SetLocalPosition({-0.8f, 0.3f, 1.3f});
    engine::Object& tyre = engine::NewObject("Tire", &wheel);
    engine::Object& calliper = engine::NewObject("calliper", &tyre);
    calliper.SetLocalPosition({0, 0.15f, 0.1f});
    calliper.Add<stopRotation>();
    // The component swaps the calliper's parent once a frame runs, so the holder can only be
    // checked after this.
    Frames(1, 0.02);
    ASSERT_EQ(calliper.Parent()->name, "holderCaliper");
    EXPECT_EQ(calliper.Parent()->Parent(), &models);

    struct Case {
        float spin, steer, travel;
    };
    // 725 is two full turns and 5 degrees, so a spin beyond one turn is covered too; the last two
    // cases mix spin, steer and travel.
    const Case cases[] = {{0, 0, 0}, {90, 0, 0}, {725, 0, 0}, {200, 25, 0.05f}, {-40, -30, -0.08f}};
    for (const Case& c : cases) {
        wheel.SetLocalPosition({-0.8f, 0.3f + c.travel, 1.3f});
        // Spin is applied first, about the wheel's own axle, and steer after it; the other order
        // would tilt the axle.
        wheel.SetLocalRotation(engine::FromEuler({0, c.steer, 0}) * engine::FromEuler({c.spin, 0, 0}));
        Frames(1, 0.02);
        Quat steerOnly = engine::FromEuler({0, c.steer, 0});
        // With no steer or travel this is (-0.8, 0.45, 1.4): the wheel's place plus the calliper's
        // offset, turned by the steer alone.
        Vec3 expected = models.TransformPoint(Vec3(-0.8f, 0.3f + c.travel, 1.3f) + steerOnly * Vec3(0, 0.15f, 0.1f));
        EXPECT_NEAR(glm::length(calliper.Position() - expected), 0, 1e-4f) << c.spin << " " << c.steer;
    }
}

TEST(CalliperSpin, RemovingTheSpinLeavesTheSteer) {
    Quat steer = engine::FromEuler({0, 20, 0});
    Quat turned = steer * engine::FromEuler({130, 0, 0});
    Quat left = stopRotation::WithoutSpin(turned);
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(left, steer)), 1, 1e-5f);
    // Here w and x are both zero, so a spin about x taken from them has no length to normalise.
    EXPECT_EQ(stopRotation::WithoutSpin(Quat(0, 0, 1, 0)), Quat(0, 0, 1, 0)) << "a half turn about y has no spin part";
}

}  // namespace
