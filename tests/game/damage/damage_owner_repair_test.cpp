// The damage owner's repair: where it puts the car, what a running crash keeps it from doing, and the cover part's
// crossed offset.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "game/damage/owner/deformation_test.h"
#include "packages/drive/car_controller.h"
#include "support/car_scene.h"

using engine::Vec3;

namespace {

// Checks the damage owner's repair by throwing the car off its spawn, setting the flags that steer
// the repair, calling it and reading the result at once. No frame runs between the call and the
// checks, so they see what the repair itself wrote, before physics can move the car again. The
// last test covers the offset arithmetic for the cover and windscreen, first through the static
// helpers and then through a whole repair.
class DamageOwnerRepairTest : public testing_support::CarSceneTest {
protected:
    deformationTest& Owner() { return *deformationTest::instance; }
    drive::CarController& Controller() { return *car->Get<drive::CarController>(); }

    /// The car thrown somewhere off its spawn, turned and moving, its engine off.
    void Displace() {
        // Every part of this state differs from what a finished repair leaves, so a repair that
        // does nothing can't pass for one that worked.
        car->SetPose({30, 4, -12}, engine::FromEuler({0, 70, 20}));
        engine::RigidBody& body = *car->Get<engine::RigidBody>();
        body.SetVelocity({5, 1, 0});
        body.SetAngularVelocity({0, 2, 0});
        Controller().StopEngine();
    }

    static void ExpectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_LT(glm::distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                              << b.x << ", " << b.y << ", " << b.z << ")";
    }
};

}  // namespace

TEST_F(DamageOwnerRepairTest, ARepairPutsTheCarOnItsPointUnlessACrashRunsOrItHasJustBeenSpawned) {
    Run(0.2);
    ASSERT_NE(deformationTest::instance.Get(), nullptr);
    engine::Object& point = engine::NewObject("respawn point");
    point.SetPose({-8, 2, 40}, engine::FromEuler({0, 135, 0}));
    auto [spawn, spawnEuler] = gameplayManager::instance->GetPlayerSpawnPoint();
    // Must match the position set in Displace, since the cases that stay are compared with it.
    const Vec3 away(30, 4, -12);
    enum class Where { point, spawn, stays };
    const struct {
        const char* name;
        bool deformNow, nowEndCrash, justSpawned, withPoint;
        Where where;
        bool engineStarts;
    } kCases[] = {
        {"with a respawn point", false, false, false, true, Where::point, true},
        {"without one", false, false, false, false, Where::spawn, true},
        {"just spawned", false, false, true, true, Where::stays, true},
        {"while a crash deforms the car", true, false, false, true, Where::stays, false},
        {"while a crash is being ended", false, true, false, true, Where::stays, false},
    };
    for (const auto& c : kCases) {
        Displace();
        Owner().deformNow = c.deformNow;
        Owner().nowEndCrash = c.nowEndCrash;
        Owner().crashed = true;
        // Set afresh for each case, because a repair uses the flag up.
        gameplayManager::instance->loadedNewCar = c.justSpawned;
        Owner().repair(c.withPoint ? &point : nullptr);
        engine::RigidBody& body = *car->Get<engine::RigidBody>();
        switch (c.where) {
            case Where::point:
                // The car lands one unit above the point, here at (-8, 3, 40), and takes none of
                // the point's 135 degree turn. At the spawn, by contrast, it takes the spawn's
                // heading.
                ExpectNear(car->Position(), point.Position() + Vec3(0, 1, 0), c.name);
                EXPECT_GT(glm::dot(car->Up(), Vec3(0, 1, 0)), 0.9999f) << c.name << ": upright";
                EXPECT_GT(glm::dot(car->Forward(), Vec3(0, 0, 1)), 0.9999f) << c.name << ": unturned";
                break;
            case Where::spawn:
                ExpectNear(car->Position(), spawn, c.name);
                ExpectNear(car->Forward(), engine::FromEuler(spawnEuler) * Vec3(0, 0, 1), c.name);
                break;
            case Where::stays:
                ExpectNear(car->Position(), away, c.name);
                break;
        }
        bool blocked = c.deformNow || c.nowEndCrash;
        // Holds both ways: a repair that goes through leaves exactly zero velocity, while a
        // blocked one must leave the car moving. A car just spawned stays in place but is still
        // brought to rest.
        EXPECT_EQ(glm::length(body.Velocity()) == 0, !blocked) << c.name << ": the body comes to rest";
        EXPECT_EQ(Owner().crashed, blocked) << c.name;
        EXPECT_EQ(Controller().EngineRunning(), c.engineStarts) << c.name;
        EXPECT_FALSE(gameplayManager::instance->loadedNewCar) << c.name << ": a spawn's stay is used once";
        Owner().deformNow = Owner().nowEndCrash = false;
    }
}

TEST_F(DamageOwnerRepairTest, TheCoverAndTheWindscreenGoBackWithTheirOffsetsAxesCrossed) {
    // The cover's offset moves x by its z and z by its x, each by its own factor; the windscreen moves x by half z.
    EXPECT_EQ(deformationTest::CloakRestPosition({1, 2, 3}, {0.1f, 0.2f, 0.3f}, {-1, 1, 1}),
              Vec3(1 + 0.3f, 2 + 0.2f, 3 - 0.1f));
    // Unequal factors show that each belongs to the offset's own axis and not to the axis it
    // moves: offset x times 2 lands on z, and below, offset z times 4 lands on x.
    EXPECT_EQ(deformationTest::CloakRestPosition({0, 0, 0}, {1, 0, 0}, {2, 3, 4}), Vec3(0, 0, 2));
    EXPECT_EQ(deformationTest::CloakRestPosition({0, 0, 0}, {0, 0, 1}, {2, 3, 4}), Vec3(4, 0, 0));
    // Half of 0.4 moves x from 1 to 1.2, and the offset's 5 and 6 have no effect.
    EXPECT_EQ(deformationTest::FrontGlassRestPosition({1, 2, 3}, {5, 6, 0.4f}), Vec3(1.2f, 2, 3));
    Run(0.2);
    engine::Object& cover = engine::NewObject("cover");
    cover.SetParent(car, false);
    cover.SetLocalPosition({0.5f, 1, -2});
    Owner().cloak = &cover;
    Owner().originalCloakLocalPos = {0.5f, 1, -2};
    Owner().differencePositionsCloak = {0.2f, 0.1f, 0.4f};
    Owner().repair(nullptr);
    // The repair flips the sign of the offset's x, as factors of (-1, 1, 1) would: z goes from -2
    // to -2.2 and x from 0.5 to 0.9.
    ExpectNear(cover.LocalPosition(), {0.5f + 0.4f, 1.1f, -2 - 0.2f}, "the cover");
}
