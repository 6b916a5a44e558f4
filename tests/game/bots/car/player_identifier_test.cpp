/*
 * Adds bodyMesh components under a car and to a loose prop, and checks that the car ends up with
 * exactly one PlayerIdentifier while the prop, with no CarController, gets none. No frame runs, so
 * the mark has to be there as soon as the body is added.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/car/player_identifier.h"
#include "game/level/car_state/body_mesh.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

namespace {

class PlayerIdentifierTest : public testing_support::EngineTest {};

TEST_F(PlayerIdentifierTest, ThePlayersCarIsMarkedByItsBodyOnceAndABodyWithoutACarMarksNothing) {
    engine::Object& car = engine::NewObject("car");
    car.Add<engine::RigidBody>();
    car.Add<drive::CarController>();
    engine::Object& body = engine::NewObject("body", &car);
    body.Add<bodyMesh>();
    EXPECT_EQ(car.GetAll<PlayerIdentifier>().size(), 1u);
    engine::NewObject("second body", &car).Add<bodyMesh>();
    EXPECT_EQ(car.GetAll<PlayerIdentifier>().size(), 1u) << "marked once";

    engine::Object& loose = engine::NewObject("prop");
    loose.Add<bodyMesh>();
    EXPECT_EQ(loose.GetInChildren<PlayerIdentifier>(), nullptr);
}

}  // namespace
