/*
 * Drives a car through a real scene with gamepad events alone, from the input queue to the car's
 * speed and heading. The steps build on each other: the car must be moving before it can steer or
 * brake.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
// Sent once per change, not per frame: the test counts on an axis holding its value until the next
// event.
void Pad(GamepadAxis axis, float value) {
    InputEvent event;
    event.kind = InputEvent::Kind::GamepadAxis;
    event.axis = static_cast<int>(axis);
    event.value = value;
    Input::Submit(event);
}
}  // namespace

class GamepadDriveTest : public testing_support::EngineTest {};

TEST_F(GamepadDriveTest, TheRightTriggerDrivesAndTheLeftStickSteers) {
    content::RegisterAll();
    Scenes::Start("one gridmap");
    Frames(60, 1.0 / 60);
    drive::CarController& car = *gameplayManager::instance->car;
    Pad(GamepadAxis::RightTrigger, 1);
    Frames(180, 1.0 / 60);
    EXPECT_GT(car.SpeedKmh(), 30);
    Vec3 heading = car.Owner().Forward();
    Pad(GamepadAxis::LeftX, 1);
    Frames(60, 1.0 / 60);
    // For level unit headings this is the sine of the turn, positive to the right: from +z towards
    // +x gives +y. 0.05 is about 3 degrees.
    EXPECT_GT(glm::cross(heading, car.Owner().Forward()).y, 0.05f) << "the car turned right";
    Pad(GamepadAxis::RightTrigger, 0);
    Pad(GamepadAxis::LeftX, 0);
    float before = car.SpeedKmh();
    Pad(GamepadAxis::LeftTrigger, 1);
    Frames(60, 1.0 / 60);
    EXPECT_LT(car.SpeedKmh(), before - 15) << "the left trigger brakes";
}
