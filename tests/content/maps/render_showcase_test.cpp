// The lot behind the main menu: its car stands parked, engine off.

#include <gtest/gtest.h>

#include "content/maps/render_showcase.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace {

using RenderShowcaseTest = testing_support::EngineTest;

TEST_F(RenderShowcaseTest, TheParkedCarSendsNoSmokeFromItsExhaust) {
    content::RegisterRenderShowcase();
    ASSERT_TRUE(engine::Scenes::Start("render showcase"));
    constexpr double kFrame = 1.0 / 30;
    constexpr int kFrames = 90;  // three seconds: longer than a puff of smoke lives
    for (int frame = 0; frame < kFrames; ++frame) engine::Loop::Frame(kFrame);
    int particles = 0;
    for (engine::Object* root : engine::Scenes::Active().Roots())
        for (engine::ParticleEmitter* emitter : root->GetAllInChildren<engine::ParticleEmitter>())
            particles += emitter->Count();
    EXPECT_EQ(particles, 0);
}

}  // namespace
