// Tyre smoke: how big a slip's puffs are, and a car that slides sideways smoking from the tyres on the ground while
// one that rolls straight makes none.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "game/garage/visuals/burnout_size.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

namespace {

TEST(BurnoutSizeRule, PuffsGrowWithTheSlipUpToACapAndSmallSlipsMakeNone) {
    struct Case {
        float forward, sideways;
        bool circle;
        float size;
    };
    const Case cases[] = {
        {0.1f, 0.05f, false, 0}, {0.15f, 0.1f, false, 0.25f}, {-0.3f, 0.1f, false, 0.4f}, {2, -1, false, 0.5f},
        {0, 0, false, 0},        {0.2f, 0.1f, true, 0.06f},   {0.1f, 0.1f, true, 0},      {3, 0, true, 0.08f},
        {NAN, 1, false, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(burnoutSize::DriftValue(c.forward, c.sideways, c.circle), c.size)
            << c.forward << " " << c.sideways << (c.circle ? " ring" : "");
}

class TyreSmokeTest : public testing_support::CarSceneTest {
protected:
    /// How many of the car's tyre-smoke emitters are smoking now.
    int Smoking() {
        int smoking = 0;
        for (const burnoutSize* smoke : car->GetAllInChildren<burnoutSize>())
            if (smoke->Owner().Get<engine::ParticleEmitter>()->emitting) ++smoking;
        return smoking;
    }
};

TEST_F(TyreSmokeTest, ASidewaysSlideSmokesFromTheTyresAndAStraightRollDoesNot) {
    Run(1);
    ASSERT_EQ(car->GetAllInChildren<burnoutSize>().size(), 4u);
    for (const burnoutSize* smoke : car->GetAllInChildren<burnoutSize>())
        EXPECT_NE(smoke->Owner().GetInParent<drive::CarWheel>(), nullptr) << "each puff rides on its wheel";
    engine::RigidBody& body = *car->Get<engine::RigidBody>();
    body.SetVelocity(car->Forward() * 8.0f);
    // Wheels that were standing skid until they turn with the road, and smoke for it; then the roll is clean.
    Run(1);
    EXPECT_EQ(Smoking(), 0) << "rolling straight";
    body.SetVelocity(car->Right() * 8.0f);
    Run(0.1);
    EXPECT_GE(Smoking(), 2) << "sliding sideways at 29 km/h";
}

TEST_F(TyreSmokeTest, TheSmokeTakesTheLevelsGreyAndKeepsItsOwnTransparency) {
    Run(1);
    gameplayManager::instance->curGray = 0.4f;
    engine::RigidBody& body = *car->Get<engine::RigidBody>();
    body.SetVelocity(car->Right() * 8.0f);
    Run(0.1);
    ASSERT_GE(Smoking(), 1);
    for (const burnoutSize* smoke : car->GetAllInChildren<burnoutSize>()) {
        const engine::Vec4 colour = smoke->Owner().Get<engine::ParticleEmitter>()->startColour;
        if (!smoke->Owner().Get<engine::ParticleEmitter>()->emitting) continue;
        EXPECT_FLOAT_EQ(colour.x, 0.4f);
        EXPECT_FLOAT_EQ(colour.z, 0.4f);
        EXPECT_LT(colour.w, 1) << "the puffs stay see-through";
    }
}

}  // namespace
