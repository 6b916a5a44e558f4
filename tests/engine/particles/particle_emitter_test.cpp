#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class Particles : public testing_support::EngineTest {
protected:
    ParticleEmitter& Emitter() {
        return NewObject("emitter").Add<ParticleEmitter>([](ParticleEmitter& e) {
            e.emitting = false;
            e.lifetime = 1;
            e.lifetimeJitter = 0;
            e.speed = 0;
            e.gravity = Vec3(0);
        });
    }
    struct Seen {
        Vec3 position;
        float size;
        Vec4 colour;
    };
    static std::vector<Seen> Look(const ParticleEmitter& emitter) {
        std::vector<Seen> seen;
        emitter.ForEachParticle([&](Vec3 p, float s, Vec4 c) { seen.push_back({p, s, c}); });
        return seen;
    }
};

// A wrecked car's smoke puff (2.6 m at the end of its life) beside the chase camera covered a third of the screen.
TEST(CloseUpFade, APuffKeepsItsColourFarOffAndFadesBeforeItFillsTheView) {
    struct Case {
        float distance, size;  // m
        float low, high;       // the share of its colour it keeps
    };
    for (Case c : {Case{40, 2.6f, 1, 1},        // 3.7° across: far smoke is drawn whole
                   Case{12, 2.6f, 1, 1},        // 12° across
                   Case{7, 2.6f, 0.3f, 0.95f},  // 21°: thinning
                   Case{4, 2.6f, 0, 0},         // 36° across: gone before it covers a third of a 90° view
                   Case{1, 2.6f, 0, 0},         // the camera inside the puff
                   Case{1, 0.05f, 1, 1},        // a spark close by stays bright
                   Case{3, 0, 1, 1}}) {
        const float kept = CloseUpFade(c.distance, c.size);
        EXPECT_GE(kept, c.low) << c.size << " m seen from " << c.distance << " m";
        EXPECT_LE(kept, c.high) << c.size << " m seen from " << c.distance << " m";
    }
    float last = 0;
    for (float distance = 0.5f; distance < 30; distance += 0.25f) {
        const float kept = CloseUpFade(distance, 2);
        EXPECT_GE(kept, last) << "nearer never shows more, at " << distance << " m";
        last = kept;
    }
}

TEST_F(Particles, BurstsLiveForTheirLifetime) {
    ParticleEmitter& emitter = Emitter();
    emitter.Burst(12);
    EXPECT_EQ(emitter.Count(), 12);
    emitter.Simulate(0.9f);
    EXPECT_EQ(emitter.Count(), 12);
    emitter.Simulate(0.2f);
    EXPECT_EQ(emitter.Count(), 0);
}

TEST_F(Particles, RateEmitsEvenlyAcrossFrames) {
    ParticleEmitter& emitter = Emitter();
    emitter.emitting = true;
    emitter.rate = 25;
    emitter.lifetime = 10;
    for (int i = 0; i < 60; ++i) emitter.Simulate(1.0f / 60);
    EXPECT_EQ(emitter.Count(), 25);
}

TEST_F(Particles, AFastEmittersParticlesLieAlongItsWayAndAJumpPutsThemWhereItLands) {
    ParticleEmitter& emitter = Emitter();
    emitter.emitting = true;
    emitter.rate = 40;
    emitter.lifetime = 10;
    emitter.Simulate(0.001f);  // where it stands from the start
    ASSERT_EQ(emitter.Count(), 0);
    // Falling 2 m in a tenth of a second, it owes four: born half a metre apart, the last where it now is.
    emitter.Owner().SetPosition({0, -2, 0});
    emitter.Simulate(0.1f);
    std::vector<Seen> seen = Look(emitter);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i].position.y, -0.5f * float(i + 1), 1e-4f) << i;
    // Put 50 m away (a rock taken from its pool), it leaves no streak across the sky.
    emitter.Owner().SetPosition({50, -2, 0});
    emitter.Simulate(0.1f);
    seen = Look(emitter);
    ASSERT_EQ(seen.size(), 8u);
    for (size_t i = 4; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i].position.x, 50) << i;
}

TEST_F(Particles, AOneShotBurstsWhereItStandsAtItsFirstStepEmitsForItsDurationAndIsThenSpent) {
    ParticleEmitter& emitter = Emitter();
    emitter.burst = 6;
    emitter.duration = 0.5f;
    emitter.rate = 10;
    emitter.Play();
    emitter.Owner().SetPosition({3, 1, 2});  // placed after it was made, as a spawned effect is
    EXPECT_TRUE(emitter.IsAlive());
    EXPECT_EQ(emitter.Count(), 0) << "nothing before the first step";
    emitter.Simulate(0.1f);
    EXPECT_EQ(emitter.Count(), 7);
    EXPECT_EQ(Look(emitter).front().position, Vec3(3, 1, 2));
    for (int i = 0; i < 5; ++i) emitter.Simulate(0.1f);
    EXPECT_FALSE(emitter.emitting) << "the emission ends after its half second";
    int emitted = emitter.Count();
    EXPECT_EQ(emitted, 11);
    EXPECT_TRUE(emitter.IsAlive());
    emitter.Simulate(1.1f);
    EXPECT_EQ(emitter.Count(), 0);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Play();
    EXPECT_TRUE(emitter.IsAlive()) << "played again";
    emitter.Simulate(0.01f);
    EXPECT_EQ(emitter.Count(), 6);
}

TEST_F(Particles, StoppedItShowsNothingUntilPlayedAgain) {
    ParticleEmitter& emitter = Emitter();
    emitter.rate = 0;
    emitter.burst = 10;
    emitter.Play();  // the burst waits for the next step
    emitter.Burst(3);
    emitter.Stop();
    EXPECT_EQ(emitter.Count(), 0);
    emitter.Simulate(0.1f);
    EXPECT_EQ(emitter.Count(), 0);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Play();
    emitter.Simulate(0.1f);
    EXPECT_EQ(emitter.Count(), 10);
}

TEST_F(Particles, OldestMakeRoomBeyondTheLimit) {
    ParticleEmitter& emitter = Emitter();
    emitter.maxParticles = 5;
    emitter.Burst(8);
    EXPECT_EQ(emitter.Count(), 5);
}

TEST_F(Particles, SizeAndColourFollowTheLife) {
    ParticleEmitter& emitter = Emitter();
    emitter.startSize = 1;
    emitter.endSize = 3;
    emitter.startColour = {1, 1, 1, 1};
    emitter.endColour = {0, 0, 0, 0};
    emitter.Burst(1);
    emitter.Simulate(0.5f);
    std::vector<Seen> seen = Look(emitter);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].size, 2);
    EXPECT_FLOAT_EQ(seen[0].colour.w, 0.5f);
    EXPECT_NEAR(seen[0].colour.x, 0.214f, 0.001f);  // sRGB 0.5 in linear light
}

TEST_F(Particles, GravityPullsWorldParticlesAndLocalOnesMoveWithTheEmitter) {
    ParticleEmitter& world = Emitter();
    world.gravity = {0, -10, 0};
    world.Burst(1);
    world.Simulate(0.5f);
    EXPECT_LT(Look(world)[0].position.y, -2.4f);

    ParticleEmitter& local = Emitter();
    local.worldSpace = false;
    local.Burst(1);
    local.Owner().SetPosition({5, 0, 0});
    local.Simulate(0.1f);
    EXPECT_FLOAT_EQ(Look(local)[0].position.x, 5);
    world.Owner().SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(Look(world)[0].position.x, 0);
}

TEST_F(Particles, AnOrbitCirclesTheParticlesAboutTheEmittersOwnAxis) {
    constexpr float kQuarterTurnASecond = 1.5707964f;  // radians per second
    struct Case {
        const char* name;
        Vec3 euler;   // the emitter's turn, degrees
        Vec3 landed;  // where a particle born 1 m below it stands a second later
    };
    for (const Case& c :
         {Case{"about world x", {0, 0, 0}, {0, 1, -1}}, Case{"its x turned to -z", {0, 90, 0}, {-1, 1, 0}}}) {
        ParticleEmitter& emitter = Emitter();
        emitter.lifetime = 5;
        emitter.Burst(1);
        emitter.Owner().SetPosition({0, 1, 0});
        emitter.Owner().SetEulerAngles(c.euler);
        emitter.orbital = {kQuarterTurnASecond, 0, 0};
        for (int step = 0; step < 4; ++step) {
            emitter.Simulate(0.25f);
            EXPECT_NEAR(glm::distance(Look(emitter)[0].position, Vec3(0, 1, 0)), 1, 1e-4f) << c.name;
        }
        const Vec3 at = Look(emitter)[0].position;
        EXPECT_NEAR(at.x, c.landed.x, 1e-4f) << c.name;
        EXPECT_NEAR(at.y, c.landed.y, 1e-4f) << c.name;
        EXPECT_NEAR(at.z, c.landed.z, 1e-4f) << c.name;
    }
}

TEST_F(Particles, SpeedSendsThemAlongTheEmittersForward) {
    ParticleEmitter& emitter = Emitter();
    emitter.speed = 4;
    emitter.spread = 0;
    emitter.Owner().SetEulerAngles({0, 90, 0});  // +z turned to +x
    emitter.Burst(1);
    emitter.Simulate(0.5f);
    EXPECT_NEAR(Look(emitter)[0].position.x, 2, 1e-4f);
}

}  // namespace
