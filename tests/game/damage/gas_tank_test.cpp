// The fuel in the car's tank hands its level and slosh to the tank's material.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/visuals/gas_tank.h"
#include "support/car_scene.h"

namespace {

// The middle case is the mean of the two ends, (0.87 + 1.16) / 2 = 1.015, so a curve that merely
// met both ends would still fail.
TEST(FuelHeight, RunsFromEmptyToFull) {
    const struct { float fill, height; } cases[] = {{0, 0.87f}, {1, 1.16f}, {0.5f, 1.015f}};
    for (const auto& c : cases) EXPECT_NEAR(gasTank::Height(c.fill), c.height, 1e-6f) << c.fill;
}

class FuelTankTest : public testing_support::CarSceneTest {};

TEST_F(FuelTankTest, TheCarsTankSloshesAsTheCarTurnsTheRippleCappedAndShowsItsLevel) {
    Run(0.2);
    gasTank* tank = gasTank::instance.Get();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(&tank->Owner(), &Part("gasTank"));
    EXPECT_EQ(tank->Owner().Layer(), 26);
    engine::MeshRenderer& drawn = *Part("gasTank").Get<engine::MeshRenderer>();
    // This reference is held through the whole test, so the later readings also show that the tank
    // keeps writing to the same material and does not swap in another.
    const engine::Material& fuel = *drawn.materials.front();
    EXPECT_FLOAT_EQ(fuel.GetFloat("_Height"), 1.16f);
    // The default of -1 tells a property that was never set from one set to 0.
    EXPECT_FLOAT_EQ(fuel.GetFloat("_angleMultiplier", -1), 0);
    EXPECT_FALSE(Part("floor").Get<engine::MeshRenderer>()->materials.front()->Has("_Height"))
        << "the tank's fuel is its own, not the trim's";

    tank->fill = 0.5f;
    // The turn is fed in by hand as a step to 3. The tilt is read after 0.1 s, when it must be on
    // its way, and again after 3 s more, when it must have arrived.
    car->Get<deformationTest>()->angularMagnitude = 3;
    Run(0.1);
    float early = tank->Tilt();
    Run(3);
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(early, 2.5f) << "the fuel catches up with the turn smoothly";
    EXPECT_NEAR(tank->Tilt(), 3, 0.01f);
    // The tilt follows the turn to its full value, while the ripple and the shader's speed settle
    // at the tank's own maximum.
    EXPECT_NEAR(tank->Ripple(), tank->maxSpeed, 0.01f);
    EXPECT_FLOAT_EQ(fuel.GetFloat("_Height"), 1.015f);
    EXPECT_NEAR(fuel.GetFloat("_Speed"), tank->maxSpeed, 0.01f);
}

TEST_F(FuelTankTest, ATankWithoutItsMeshIsSwitchedOff) {
    engine::Object& bare = engine::NewObject("bare tank");
    bare.Add<gasTank>();
    Run(1.0 / 60);
    EXPECT_FALSE(bare.ActiveSelf());
}

class LooseTankTest : public testing_support::EngineTest {};

// This object has no mesh renderer either, yet it stays active: with no car scene around it, just
// the component turns itself off and never registers as the instance.
TEST_F(LooseTankTest, OutsideADrivingSceneATankDoesNothingAndWithoutItsMeshOneIsSwitchedOff) {
    engine::Object& shown = engine::NewObject("tank");
    gasTank& idle = shown.Add<gasTank>();
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(idle.Enabled());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(gasTank::instance.Get(), nullptr);
}

}  // namespace
