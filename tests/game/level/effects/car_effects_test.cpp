// The car's effects on the real car controller: the nitro flame lights while nitro burns and bursts on a backfire,
// and the wheels throw up their ground's spray only on that ground, out of water, at speed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "game/level/effects/improved_particles.h"
#include "game/level/effects/nitro_holder.h"
#include "packages/drive/physics_car.h"
#include "support/engine_test.h"

using drive::GroundKind;

namespace {

constexpr float kStep = 0.01f;  ///< seconds, one frame per physics step
constexpr int kDirt = static_cast<int>(GroundKind::Dirt);

class CarEffectsTest : public testing_support::EngineTest {
protected:
    drive_test::PhysicsCar& Car(GroundKind ground) {
        car_ = std::make_unique<drive_test::PhysicsCar>(drive::DefaultSaloon(), kStep, ground);
        engine::Loop::Frame(engine::ExactSeconds(kStep));  // the controller finds its wheels
        return *car_;
    }
    /// `count` switched-off emitters under a new child of the car, listed in the effect's `into`.
    template <class Effect>
    Effect& WithEmitters(const std::string& name, int count,
                         std::vector<engine::Ref<engine::ParticleEmitter>> Effect::*into) {
        engine::Object& holder = engine::NewObject(name, &car_->Controller().Owner());
        Effect& effect = holder.Add<Effect>();
        for (int i = 0; i < count; ++i) {
            engine::Object& child = engine::NewObject(name + " " + std::to_string(i), &holder);
            auto& emitter = child.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& e) { e.emitting = false; });
            (effect.*into).emplace_back(&emitter);
            emitters.push_back(&emitter);
        }
        return effect;
    }
    void Drive(const drive::CarInput& input, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) car_->Step(input);
    }
    int Emitting() const {
        int on = 0;
        for (auto* emitter : emitters) on += emitter->emitting ? 1 : 0;
        return on;
    }

    std::unique_ptr<drive_test::PhysicsCar> car_;
    std::vector<engine::ParticleEmitter*> emitters;
};

TEST(WheelSpray, ShowsOnlyOnItsGroundOutOfWaterAtSpeed) {
    struct Case {
        const char* what;
        bool grounded, inWater;
        float speed;
        int ground;
        bool sprays;
    };
    const Case cases[] = {
        {"at the least speed on its ground", true, false, 10, kDirt, true},
        {"fast on its ground", true, false, 30, kDirt, true},
        {"just too slow", true, false, 9.9f, kDirt, false},
        {"in water", true, true, 20, kDirt, false},
        {"on other ground", true, false, 20, static_cast<int>(GroundKind::Grass), false},
        {"in the air", false, false, 20, kDirt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(improvedParticles::Sprays(c.grounded, c.inWater, c.speed, 10, c.ground, kDirt), c.sprays) << c.what;
}

TEST_F(CarEffectsTest, EveryWheelSpraysOnItsGroundAtSpeedAndStopsWhenSlow) {
    struct Case {
        GroundKind ground;
        float speed;  ///< m/s
        int emitting;
    };
    const Case cases[] = {{GroundKind::Dirt, 20, 4}, {GroundKind::Dirt, 5, 0}, {GroundKind::Asphalt, 20, 0}};
    for (const Case& c : cases) {
        engine::Loop::Reset();
        emitters.clear();
        Car(c.ground);
        WithEmitters<improvedParticles>("Spray", 4, &improvedParticles::particlesSyst).groundIndex = kDirt;
        car_->Place({0, 0, 0}, 0, c.speed, 0);
        Drive({}, 0.3f);
        EXPECT_EQ(Emitting(), c.emitting) << static_cast<int>(c.ground) << " at " << c.speed;
        if (c.emitting == 0) continue;
        // Each emitter rides its own wheel, low at the tyre's contact with the ground.
        for (auto* emitter : emitters) {
            EXPECT_LT(emitter->Owner().Position().y, 0.05f);
            EXPECT_GT(emitter->Count(), 0);
        }
        EXPECT_NE(emitters[0]->Owner().Parent(), emitters[1]->Owner().Parent());
    }
}

TEST_F(CarEffectsTest, FlamesBurnWithTheNitroAndBurstOnABackfire) {
    Car(GroundKind::Asphalt);
    nitroHolder& flames = WithEmitters<nitroHolder>("Exhaust", 2, &nitroHolder::particles);
    EXPECT_EQ(nitroHolder::instance.Get(), &flames);
    car_->Place({0, 0, 0}, 0, 0, 0);
    Drive({.throttle = 1}, 0.5f);
    EXPECT_FALSE(flames.Burning());
    EXPECT_EQ(Emitting(), 0);

    Drive({.throttle = 1, .nitro = true}, 0.5f);
    EXPECT_TRUE(flames.Burning());
    EXPECT_EQ(Emitting(), 2);
    EXPECT_GT(emitters[0]->Count(), 0);

    // Off the throttle the nitro goes out, and the jet with it once its flames have died.
    Drive({.nitro = true}, 2.5f);
    EXPECT_FALSE(flames.Burning());
    EXPECT_EQ(Emitting(), 0);
    EXPECT_EQ(emitters[0]->Count(), 0);

    flames.playParticle();
    for (auto* emitter : emitters) EXPECT_EQ(emitter->Count(), flames.backfireBurst);
}

}  // namespace
