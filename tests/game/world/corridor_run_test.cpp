// The container corridor on a map shared with other places: its start is where a run begins, and the car's repair
// there sends the car off again with its hood held fixed.

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/reset_button.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/scenarios/scenario_manager.h"
#include "game/world/movers/smooth_move.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

constexpr float kRunSpeed = 20;  ///< m/s
const Vec3 kRigStart{0, 0, -4};  ///< metres: a few metres ahead of the car's slot at the origin

// Puts a chase rig and a corridor on the car scene. The rig moves along -Z, the direction in which
// the run also sends the car, and both use the same speed.
class CorridorRunTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        Object& rig = NewObject("rig");
        rig.SetPosition(kRigStart);
        chase = &rig.Add<smoothMove>([](smoothMove& move) { move.axis = {0, 0, -1}; });
        Object& place = NewObject("corridor");
        run = &place.Add<runForLifeScenario>([&](runForLifeScenario& r) {
            r.cam = chase;
            r.rigSpeed = kRunSpeed;
            r.initVelocity = {0, 0, -kRunSpeed};
            // Metres from the corridor at the origin: the repairs below at Z 3 and Z 0 fall
            // inside, the one at X 60 well outside.
            r.startRadius = 12;
        });
        place.Add<scenarioManager>();
    }
    RigidBody& Body() { return *gameplayManager::instance->CarBody(); }
    /// What the respawn does, at `at`.
    static void RepairAt(Vec3 at) {
        // Repair takes an object rather than a point, so a temporary one carries the position and
        // is destroyed straight after.
        Object& place = NewObject("respawn place");
        place.SetPosition(at);
        resetButton::Repair(&place);
        Destroy(place);
    }

    smoothMove* chase = nullptr;
    runForLifeScenario* run = nullptr;
};

}  // namespace

TEST_F(CorridorRunTest, ACarThatBeginsAtTheStartRunsAndARepairElsewhereLeavesTheRigWaiting) {
    Run(0.05);
    EXPECT_TRUE(run->Running()) << "the corridor's slot is its start control";
    EXPECT_NEAR(Body().Velocity().z, -kRunSpeed, 1);
    Run(1);
    // A second at 20 m/s is about 20 m; asking for 15 leaves room for how the rig gets under way.
    EXPECT_LT(chase->Owner().Position().z, kRigStart.z - 15);

    // Outside the start radius the repair must stop the run, put the rig back and leave the car
    // standing.
    RepairAt({60, 0.5f, 0});
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(chase->Owner().Position(), kRigStart);
    EXPECT_EQ(Body().Velocity(), Vec3(0));

    RepairAt({0, 0.5f, 3});
    EXPECT_TRUE(run->Running());
    EXPECT_EQ(Body().Velocity(), Vec3(0, 0, -kRunSpeed));
}

TEST_F(CorridorRunTest, ARunStartedByARepairHoldsTheHoodFixedWithoutAHingeAndLeavesTheDoorsAlone) {
    // Builds a part hinged to the car. Hood and door differ only in the kind taken from their
    // name, so any difference in how they are treated comes from that kind.
    auto hinged = [&](const char* name) -> doorJoint& {
        Object& part = NewObject(name, car);
        part.Add<RigidBody>([](RigidBody& body) { body.SetMass(10); });
        part.Add<HingeJoint>([&](HingeJoint& hinge) { hinge.SetConnectedBody(&Body()); });
        return part.Add<doorJoint>([&](doorJoint& joint) { joint.kind = PartKindNamed(name); });
    };
    doorJoint& hood = hinged("hood");
    doorJoint& door = hinged("door_FL");
    Run(0.05);
    // The first run has already begun and the hood still has its hinge, so its absence below is
    // the work of the repair.
    ASSERT_NE(hood.Owner().Get<HingeJoint>(), nullptr);

    RepairAt({0, 0.5f, 0});
    // Lets a few frames pass so that the removal of the hinge has taken effect.
    Run(0.05);
    EXPECT_TRUE(hood.Owner().Get<RigidBody>()->IsKinematic());
    EXPECT_EQ(hood.Owner().Get<HingeJoint>(), nullptr);
    EXPECT_NE(door.Owner().Get<HingeJoint>(), nullptr) << "a door keeps its hinge";

    RepairAt({60, 0.5f, 0});
    Run(0.05);
    EXPECT_NE(hood.Owner().Get<HingeJoint>(), nullptr) << "a repair away from the run gives the hood its hinge back";
}
