/*
 * Runs a follower hung on a car through drift, denting, breaking, reset and aiming, one frame at a
 * time. The fixture builds the car and the piece; each test then adds the follower with the
 * settings it needs and changes the world between frames. Since the follower acts during a frame,
 * results are read after the frame, except for a reset, which is raised as an event and checked at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/target_follower.h"
#include "game/level/reset_button.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// A car root with a follower 2 m to its right, following nothing until a test says what.
class TargetFollowerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        car = &NewObject("car");
        piece = &NewObject("mirror", car);
        piece->SetLocalPosition({2, 0, 0});
    }

    // With `surface` set, Skin() must have run first, or the follower is given a null renderer.
    TargetFollower& Follower(bool surface = false) {
        return piece->Add<TargetFollower>([&](TargetFollower& f) {
            f.useClothMode = surface;
            if (surface) f.meshFilter = skin;
        });
    }
    /// A three-vertex skin around the follower's place.
    void Skin() {
        Object& object = NewObject("skin", car);
        // Three vertices lie 0.1 m from the piece's place at (2, 0, 0); the fourth is 5 m away.
        skin = &object.Add<MeshRenderer>([](MeshRenderer& r) {
            r.mesh = std::make_shared<Mesh>();
            r.mesh->positions = {{2, 0, 0.1f}, {2, 0.1f, 0}, {2.1f, 0, 0}, {-3, 0, 0}};
        });
    }
    static void Frame() { Loop::Frame(1.0 / 60); }

    Object* car = nullptr;
    Object* piece = nullptr;
    MeshRenderer* skin = nullptr;
};

}  // namespace

TEST_F(TargetFollowerTest, TurningTheCarIsNoDrift) {
    TargetFollower& follower = Follower();
    // In world space the piece goes from (2, 0, 0) to (5, 0, 3), over 4 m, yet its place under the
    // car is unchanged.
    car->SetEulerAngles({0, 90, 0});
    car->SetPosition({5, 0, 5});
    Frame();
    EXPECT_TRUE(follower.Enabled());
}

TEST_F(TargetFollowerTest, ASurfaceFollowerMovesWithTheDentUntilItTearsAway) {
    Skin();
    piece->SetLocalEulerAngles({0, 30, 0});
    TargetFollower& follower = Follower(true);
    MeshRenderer& listed = NewObject("lamp glow").Add<MeshRenderer>();
    follower.scriptsToDisableOnBreak.push_back({{listed}});
    for (Vec3& v : skin->mesh->positions) v.z -= 0.4f;  // the panel dented back
    Frame();
    EXPECT_NEAR(piece->LocalPosition().z, -0.4f, 1e-4f);
    EXPECT_TRUE(follower.Enabled());
    // Adds to the first dent, 0.4 + 0.8 = 1.2 m from rest; the 0.4 m before did not break it.
    for (Vec3& v : skin->mesh->positions) v.z -= 0.8f;
    Frame();  // follows to 1.2 m
    Frame();  // and breaks
    EXPECT_FALSE(follower.Enabled());
    EXPECT_FALSE(listed.Enabled());
    // Breaking also clears the 30 degree local turn the piece was given.
    EXPECT_NEAR(glm::length(piece->LocalEulerAngles()), 0, 1e-3f);

    // A reset puts it back where it was made, and it follows again.
    for (Vec3& v : skin->mesh->positions) v.z += 1.2f;
    // The skin is back at rest before the event, so the follower starts again with no dent to
    // follow.
    resetButton::OnResetCar.Raise();
    EXPECT_TRUE(follower.Enabled());
    EXPECT_NEAR(glm::distance(piece->LocalPosition(), Vec3(2, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(piece->LocalEulerAngles().y, 30, 1e-3f);
}

TEST_F(TargetFollowerTest, ItBreaksWithItsPartOrItsHinge) {
    piece->Add<RigidBody>();
    piece->Add<HingeJoint>();
    doorJoint& door = piece->Add<doorJoint>();
    TargetFollower& follower = Follower();
    Frame();
    ASSERT_TRUE(follower.Enabled());
    // The hinge is still there; the door's flag alone has to break the follower.
    door.breaked = true;
    Frame();
    EXPECT_FALSE(follower.Enabled());

    Object& other = NewObject("antenna", car);
    other.Add<RigidBody>();
    HingeJoint& own = other.Add<HingeJoint>();
    TargetFollower& hinged = other.Add<TargetFollower>([](TargetFollower& f) { f.useClothMode = false; });
    Destroy(own);
    // Two frames are run so that the result does not hang on whether the hinge goes before or
    // after the follower's turn in the first.
    Frame();
    Frame();
    EXPECT_FALSE(hinged.Enabled());
}

TEST_F(TargetFollowerTest, ItAimsOnlyWithinItsRange) {
    Object& aim = NewObject("aim");
    aim.SetPosition({2, 0, 5});
    TargetFollower& follower = piece->Add<TargetFollower>([&](TargetFollower& f) {
        f.useClothMode = false;
        f.useDistanceBreak = false;
        f.useLookAt = true;
        f.lookAtTarget = aim;
        // Zero means no limit here: a target 5 m away is still aimed at.
        f.maxDistance = 0;
    });
    Frame();
    EXPECT_NEAR(glm::dot(piece->Forward(), Vec3(0, 0, 1)), 1, 1e-4f);
    // The first aim, along +z, was also the rest direction, so this one along +x is what shows the
    // piece really turning.
    aim.SetPosition({7, 0, 0});
    Frame();
    EXPECT_NEAR(glm::dot(piece->Forward(), Vec3(1, 0, 0)), 1, 1e-4f);
    follower.maxDistance = 1;
    Frame();
    EXPECT_NEAR(glm::dot(piece->Forward(), Vec3(0, 0, 1)), 1, 1e-4f);  // out of range: turned back to rest
}
