// The hinged parts on car 24 and on small rigs: the hood's locked trigger and its breakable moment, the hinge freed
// by an impact, the break when a watched node moves too far, the click box each kind of part gets, and the car's
// paint and glass on the part.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/open_part_box.h"
#include "game/level/car_state/body_mesh.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

/// Watches a part at every physics step: when it broke, and when it let go of the car. While `pushed` is set it holds
/// that node where `holdAt` says, from the first step it sees on.
class BreakWatch : public engine::Component {
public:
    engine::Ref<doorJoint> joint;
    engine::Ref<Transform> pushed;
    std::function<Vec3()> holdAt;
    double pushedAt = -1, brokeAt = -1, releasedAt = -1;

private:
    void OnPhysicsStep() override {
        doorJoint* part = joint.Get();
        if (!part) return;
        if (Transform* node = pushed.Get()) {
            if (pushedAt < 0) pushedAt = Time::Now();
            node->SetPosition(holdAt());
        }
        if (brokeAt < 0 && part->breaked) brokeAt = Time::Now();
        if (releasedAt < 0 && !part->Owner().Parent()) releasedAt = Time::Now();
    }
};

class DoorJointTest : public testing_support::CarSceneTest {
protected:
    doorJoint& Joint(const char* part) { return *Part(part).Get<doorJoint>(); }
    static HingeLimits Limits(const doorJoint& joint) { return joint.hinge->Limits(); }

    /// One frame with the soft body and physics held still: the collision checker keeps what the test gives it.
    static void FrozenFrame() {
        Time::SetScale(0);
        Loop::Frame(1.0 / 60);
    }
    /// The car pressing on something with the soft body's collision force at `force`.
    static void Pressing(float force) {
        CollisionManager& manager = *CollisionManager::instance;
        manager.LetForceFollowSpeed(false);
        manager.UseCollisionForce(force);
        softCollisionChecker::instance->penetrating = true;
    }

    /// A rig of the level driver's car with a part of `kind` under it whose net has `nodes` nodes, made with `set`.
    doorJoint& RigPart(PartKind kind, int nodes, const std::function<void(doorJoint&)>& set = {}) {
        Object& part = NewObject("rig part", car);
        part.Add<RigidBody>();
        part.Add<HingeJoint>();
        part.Add<SimulateCloth>([&](SimulateCloth& net) {
            for (int i = 0; i < nodes; ++i) {
                Object& node = NewObject("controlPoint" + std::to_string(i), &part);
                node.SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
                net.controlPoints.emplace_back(&node);
            }
        });
        return part.Add<doorJoint>([&](doorJoint& joint) {
            joint.kind = kind;
            if (set) set(joint);
        });
    }
    /// The click box the part got, and the node it sits on; none when it got none.
    static std::pair<const Template*, int> BoxOf(doorJoint& joint) {
        const auto& nodes = joint.Owner().Get<SimulateCloth>()->controlPoints;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (openPartBox* box = static_cast<Object*>(nodes[i].Get())->GetInChildren<openPartBox>(true))
                return {box->Owner().Origin(), static_cast<int>(i)};
        return {nullptr, -1};
    }
};

}  // namespace

TEST_F(DoorJointTest, TheHoodIsALockedTriggerUntilAHardImpactFreesItForASecond) {
    Run(0.5);
    doorJoint& hood = Joint("hood");
    Collider& hull = *hood.col;
    ASSERT_TRUE(hood.hinge);
    EXPECT_TRUE(hull.IsTrigger()) << "the first frame made the solid hull a trigger";
    EXPECT_EQ(hood.brakePointDistMax, doorJoint::kUnbreakable);
    EXPECT_EQ(hood.brakePointN, (std::vector<int>{0, 12}));

    Pressing(1.0f);
    FrozenFrame();
    EXPECT_FALSE(hood.canBreak) << "a force of exactly 1 leaves it locked";
    EXPECT_TRUE(hull.IsTrigger());
    EXPECT_EQ(Limits(hood).min, 0);
    EXPECT_EQ(Limits(hood).max, 0);

    Pressing(1.01f);
    FrozenFrame();
    EXPECT_TRUE(hood.canBreak);
    EXPECT_TRUE(hood._isBrokenNow);
    EXPECT_FALSE(hull.IsTrigger()) << "solid while it may break";
    EXPECT_EQ(hood.brakePointDistMax, 0.15f);
    EXPECT_EQ(Limits(hood).min, -55);
    EXPECT_EQ(Limits(hood).max, 0);

    // The car at rest presses on nothing: after the window the hood is locked again.
    Time::SetScale(1);
    Run(0.9);
    EXPECT_TRUE(hood._isBrokenNow) << "the window lasts a second";
    EXPECT_FALSE(hull.IsTrigger());
    Run(0.2);
    EXPECT_FALSE(hood._isBrokenNow);
    EXPECT_TRUE(hull.IsTrigger());
    EXPECT_EQ(hood.brakePointDistMax, doorJoint::kUnbreakable);
    EXPECT_EQ(Limits(hood).min, 0);
    EXPECT_EQ(Limits(hood).max, 0);
    EXPECT_FALSE(hood.breaked);
}

TEST_F(DoorJointTest, AnImpactFreesADoorsHingeToItsLimitsAndSwitchesItsHullOn) {
    Run(0.5);
    doorJoint& left = Joint("door_FL");
    doorJoint& right = Joint("door_FR");
    for (doorJoint* door : {&left, &right}) {
        EXPECT_TRUE(door->rigid->IsKinematic()) << "held shut, a door rides on the car";
        EXPECT_FALSE(door->hinge->Enabled());
        EXPECT_EQ(door->hinge->ConnectedBody(), car->Get<RigidBody>());
        EXPECT_EQ(Limits(*door).min, 0) << "held shut";
        EXPECT_EQ(Limits(*door).max, 0);
        EXPECT_FALSE(door->col->Enabled());
    }
    EXPECT_TRUE(right.cantEnabledMesh) << "a door's hull stays off while it hangs on the car";
    left.cantEnabledMesh = false;
    left.enableJoint();
    right.enableJoint();
    for (doorJoint* door : {&left, &right}) {
        EXPECT_FALSE(door->rigid->IsKinematic()) << "freed, a door is a body of its own on its hinge";
        EXPECT_TRUE(door->hinge->Enabled());
    }
    EXPECT_EQ(Limits(left).max, 70);
    EXPECT_EQ(Limits(right).min, -70);
    EXPECT_TRUE(left.col->Enabled());
    EXPECT_FALSE(left.col->IsTrigger());
    EXPECT_FALSE(right.col->Enabled()) << "a part that may not switch its hull on leaves it";
}

TEST_F(DoorJointTest, ADoorBreaksOnceWhenItsWatchedNodeMovesFurtherThanItsLimit) {
    Run(0.5);
    doorJoint& door = Joint("door_FL");
    ASSERT_EQ(door.brakePointN, std::vector<int>{7});
    ASSERT_EQ(door.brakePointTransforms.size(), 1u);
    Transform& node = *door.brakePointTransforms[0];
    Vec3 rest = door.brakePointTransformsInitPos[0];
    // The net's solve would pull the node back towards its neighbours: a frame with the part's solve off, in which
    // the physics steps and the node is judged.
    door.cloth->iterations = 0;
    auto pushTo = [&](float metres) {
        node.SetPosition(door.Owner().TransformPoint(rest + Vec3(metres, 0, 0)));
        Loop::Frame(1.0 / 60);
    };
    pushTo(0.1499f);
    EXPECT_FALSE(door.breaked);
    EXPECT_TRUE(door.hinge);
    EXPECT_NEAR(door.brakePointDist[0], 0.1499f, 1e-4f);
    pushTo(0.1501f);
    EXPECT_TRUE(door.breaked);
    Loop::Frame(0);  // the destroyed hinge goes at the end of the frame
    EXPECT_FALSE(door.hinge);
    EXPECT_EQ(door.Owner().Parent(), door.saveParent.Get()) << "it falls away still in the car's tree";
    EXPECT_TRUE(door.col->Enabled()) << "and lies on the ground";
    EXPECT_FALSE(door.col->IsTrigger());

    door.repair();
    EXPECT_FALSE(door.breaked);
    ASSERT_TRUE(door.hinge) << "a fresh hinge";
    EXPECT_TRUE(door.rigid->IsKinematic()) << "riding shut again";
    EXPECT_EQ(Limits(door).min, 0);
    EXPECT_EQ(Limits(door).max, 0);
    EXPECT_EQ(door.hinge->BreakForce(), 100000);
}

TEST_F(DoorJointTest, ABumperWatchesItsTenthNodeOrItsLastWhenItHasNoTenth) {
    EXPECT_EQ(RigPart(PartKind::frontBumper, 8).brakePointN, std::vector<int>{7});
    EXPECT_EQ(RigPart(PartKind::backBumper, 12).brakePointN, std::vector<int>{10});
    EXPECT_TRUE(RigPart(PartKind::backBumper, 12).brakeByOffsetPoint);
    EXPECT_FALSE(RigPart(PartKind::fenderFL, 12).brakeByOffsetPoint) << "a fender goes with its spring net";
}

TEST_F(DoorJointTest, EachPartGetsTheClickBoxItsKindAndSettingsAskFor) {
    Resources::RegisterTemplate("test/own box", [](Object& root) { root.Add<openPartBox>(); });
    const auto& boxes = carsData::kOpenableBoxes;
    const Template* positive = Resources::FindTemplate(boxes[doorJoint::kPositiveDoorBox]);
    const Template* negative = Resources::FindTemplate(boxes[doorJoint::kNegativeDoorBox]);
    const Template* hood = Resources::FindTemplate(boxes[doorJoint::kHoodBox]);
    const Template* own = Resources::FindTemplate("test/own box");
    const struct {
        const char* what;
        PartKind kind;
        std::function<void(doorJoint&)> set;
        const Template* box;
        int node;
    } cases[] = {
        {"a door opening to positive angles", PartKind::doorFL, [](doorJoint& j) { j.maxLimit = 70; }, positive, 8},
        {"a door opening to negative angles", PartKind::doorFR, [](doorJoint& j) { j.minLimit = -70; }, negative, 8},
        {"a door without one", PartKind::doorFL, [](doorJoint& j) { j.dontHaveOpenable = true; }, nullptr, -1},
        {"a door with its own", PartKind::doorFL, [](doorJoint& j) { j.openableCustomObject = "test/own box"; }, own,
         8},
        {"a door with the catalogue's third on node 3", PartKind::doorRL,
         [](doorJoint& j) {
             j.uniqueDoorOpenable = true;
             j.doorOpenableN = 2;
             j.controlPointOpenableN = 3;
         },
         hood, 3},
        {"a door asking for a box the catalogue lacks", PartKind::doorRL,
         [](doorJoint& j) {
             j.uniqueDoorOpenable = true;
             j.doorOpenableN = 9;
         },
         nullptr, -1},
        {"a bumper", PartKind::frontBumper, {}, nullptr, -1},
        {"a bumper asking for one", PartKind::backBumper,
         [](doorJoint& j) {
             j.uniqueDoorOpenable = true;
             j.doorOpenableN = 1;
             j.controlPointOpenableN = 5;
         },
         negative, 5},
        {"the hood", PartKind::hood, {}, hood, 7},
        {"the hood with its own", PartKind::hood, [](doorJoint& j) { j.openableCustomObject = "test/own box"; }, own,
         7},
        {"a fender", PartKind::fenderFR, {}, nullptr, -1},
    };
    for (const auto& c : cases) {
        doorJoint& joint = RigPart(c.kind, 16, c.set);
        auto [box, node] = BoxOf(joint);
        EXPECT_EQ(box, c.box) << c.what;
        EXPECT_EQ(node, c.node) << c.what;
    }
}

TEST_F(DoorJointTest, CheckMatsFindsThePaintAndGlassSlotsByNameOnlyWhenTheyAreNotKnown) {
    auto named = [](const char* name) {
        auto material = std::make_shared<Material>("standard");
        material->name = name;
        return material;
    };
    auto rig = [&](bool haveGlass) -> doorJoint& {
        Object& part = NewObject("rig part", car);
        part.Add<MeshRenderer>().materials = {named("trim"), named("body paint"), named("side glass"), named("lamp")};
        return part.Add<doorJoint>([&](doorJoint& joint) {
            joint.haveGlass = haveGlass;
            joint.bodyMatId = 3;
            joint.glassMatId = 3;
        });
    };
    doorJoint& found = rig(false);
    EXPECT_EQ(found.bodyMatId, 1);
    EXPECT_EQ(found.glassMatId, 2);
    EXPECT_TRUE(found.haveGlass);
    doorJoint& known = rig(true);
    EXPECT_EQ(known.bodyMatId, 3);
    EXPECT_EQ(known.glassMatId, 3);
}

TEST_F(DoorJointTest, AtItsFirstFrameAPartPutsOnTheCarsCurrentPaintAndGlass) {
    // The car's look has changed since the parts were built, as a saved paint job changes it.
    bodyMesh& look = *car->GetInChildren<bodyMesh>();
    MeshRenderer& drawn = *Part("door_FL").Get<MeshRenderer>();
    doorJoint& door = Joint("door_FL");
    auto builtPaint = drawn.materials[static_cast<size_t>(door.bodyMatId)];
    auto builtGlass = drawn.materials[static_cast<size_t>(door.glassMatId)];
    look.bodyMat = std::make_shared<Material>("standard");
    look.glassBodyMat = std::make_shared<Material>("standard");
    Loop::Frame(1.0 / 60);
    auto paint = look.bodyMat;
    EXPECT_TRUE(door.firstFrame);
    EXPECT_NE(paint, builtPaint);
    EXPECT_EQ(drawn.materials[static_cast<size_t>(door.bodyMatId)], paint);
    EXPECT_NE(look.glassBodyMat, builtGlass);
    EXPECT_EQ(drawn.materials[static_cast<size_t>(door.glassMatId)], look.glassBodyMat);
    // Once only: a later change of the look is not the part's to follow.
    look.bodyMat = std::make_shared<Material>("standard");
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(drawn.materials[static_cast<size_t>(door.bodyMatId)], paint);
}

TEST_F(DoorJointTest, ADoorOpenedByHandMovesItsHingesLimitsAndABlowCannotSwingItPastThem) {
    Run(0.5);
    doorJoint& door = Joint("door_FL");
    door.ToggleOpen();
    Run(0.5);
    EXPECT_NEAR(door.openVal, 27.5f, 1.5f);
    EXPECT_NEAR(Limits(door).max, door.openVal, 1e-4f);
    EXPECT_NEAR(Limits(door).min, door.openVal - 0.1f, 1e-4f);
    Run(1.5);
    EXPECT_EQ(door.openVal, 70);
    EXPECT_NEAR(door.HingeAngle(), 70, 2) << "the hinge stands where the hand put it";
    door.ToggleOpen();
    Run(2);
    EXPECT_EQ(door.openVal, 0);
    EXPECT_EQ(Limits(door).max, 0);
    EXPECT_NEAR(door.HingeAngle(), 0, 2);
}

TEST_F(DoorJointTest, APartComesAwayOnTheScenesClockAtEveryFrameRate) {
    // The watched nodes are judged every sixtieth of a second of game time, and a broken hinge lets go at the next
    // physics step (a door's delay is nothing): the same moment of the crash at 30 frames a second as at 120.
    constexpr double kStep = 0.002;
    constexpr double kJudgePeriod = 1.0 / 60;
    for (double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        CollisionManager::instance->repairAll();
        Run(0.2);
        doorJoint& door = Joint("door_FL");
        ASSERT_FALSE(door.breaked);
        BreakWatch& watch = NewObject("watch").Add<BreakWatch>();
        watch.joint = door;
        // Driven a hand past its limit from the first physics step of a frame on, the net's solve left out so that it
        // does not pull the node back in between.
        door.cloth->iterations = 0;
        Transform& node = *door.brakePointTransforms[0];
        Vec3 rest = door.brakePointTransformsInitPos[0];
        watch.holdAt = [&door, rest] { return door.Owner().TransformPoint(rest + Vec3(0.2f, 0, 0)); };
        watch.pushed = node;
        Run(0.1, fps);
        ASSERT_GE(watch.pushedAt, 0);
        ASSERT_GE(watch.brokeAt, 0) << "torn off";
        EXPECT_LE(watch.brokeAt - watch.pushedAt, kJudgePeriod + 1.5 * kStep) << "within a sixtieth of a second";
        watch.pushed = {};

        CollisionManager::instance->repairAll();
        Run(0.2);
        doorJoint& right = Joint("door_FR");
        right.enableJoint();
        ASSERT_FALSE(right.rigid->IsKinematic());
        watch.joint = right;
        watch.brokeAt = watch.releasedAt = -1;
        // The hinge gives way under the door's own weight at the first step.
        right.hinge->SetBreakForce(1);
        double start = Time::Now();
        Run(0.1, fps);
        ASSERT_GE(watch.brokeAt, 0) << "the hinge broke";
        EXPECT_LE(watch.brokeAt - start, 2.5 * kStep);
        ASSERT_GE(watch.releasedAt, 0) << "and the door let go of the car";
        EXPECT_LE(watch.releasedAt - watch.brokeAt, 1.5 * kStep) << "at once, not at the end of the frame";
        Destroy(watch.Owner());
        CollisionManager::instance->repairAll();
        Loop::Frame(1 / fps);
    }
}
