// The race's flying start: after the first frame, and after every respawn, the player's car moves off along the
// world's forward axis at the start's speed.

#include <gtest/gtest.h>

#include "content/bots/race_start.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/scenarios/race/hot_start.h"
#include "support/car_scene.h"

namespace {
class HotStartTest : public testing_support::CarSceneTest {};
}  // namespace

TEST_F(HotStartTest, TheCarIsLaunchedAtTheStartsSpeedAfterTheFirstFrameAndAfterEachRespawn) {
    HotStart& start = content::AddRaceHotStart(engine::NewObject("race start"));
    EXPECT_NEAR(start._startForce, 60 / 3.6f, 1e-4f) << "a rolling start, not the component's 1000 m/s";
    engine::RigidBody& body = *car->Get<engine::RigidBody>();
    body.SetVelocity(engine::Vec3(0));
    engine::Loop::Frame(1.0 / 60);
    EXPECT_NEAR(body.Velocity().z, start._startForce, 0.5f);
    EXPECT_NEAR(body.Velocity().x, 0, 0.05f);

    body.SetVelocity(engine::Vec3(0));
    start._startForce = 5;
    resetButton::OnResetCar.Raise();
    engine::Loop::Frame(1.0 / 60);
    EXPECT_NEAR(body.Velocity().z, 5, 0.5f) << "each respawn starts the push again";
}
