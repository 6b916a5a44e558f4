// The car sound riding on a real car: a flying car's engine swings in the air and follows its revs on the ground,
// and a car whose engine block has been knocked dead slides without a screech.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/damage/parts/engine_joint.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/special/flying/flying_car.h"
#include "packages/drive/car_controller.h"
#include "packages/soundevents/sound_emitter.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Both numbers are catalogue ids that go through Start into config::curcar. The first has to name
// a car that carries a FlyingCar, and the second one whose load sets engineJoint::instance, since
// the tests assert both.
constexpr int kFlyingCar = 77, kSaloon = 24;
constexpr double kFrame = 1.0 / 60;
constexpr const char* kSilent = "event:/test/silent";

/// A car on wide flat ground with the level driver, and a car sound with the emitters these tests listen to.
class CarAudioOnTheCarTest : public testing_support::EngineTest {
protected:
    // Order matters here. The silent event is registered before the scene whose emitters name it,
    // and the catalogue, templates and chosen id are in place before Scenes::Start, because the
    // loaded car is read right after it.
    void Start(int id) {
        soundevents::SoundEvents::Reset();
        soundevents::SoundEvents::Register({.path = std::string(kSilent), .synth = [] {
                                                return [](std::span<float> out, const soundevents::SynthContext&) {
                                                    // Each sample is zero: the tests read the values
                                                    // cached in the sound bindings, so the output itself
                                                    // needs no content.
                                                    for (float& s : out) s = 0;
                                                };
                                            }});
        Scenes::Register("car audio scene", [](Scene&) {
            Object& ground = NewObject("ground");
            // The box is 1 m thick and centred at -0.5, which puts its top face at height 0.
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({600, 1, 600}); });
            NewObject("level driver").Add<gameplayManager>();
            NewObject("collision manager").Add<CollisionManager>();
            Object& audio = NewObject("car audio");
            // The emitters are made first, as children of the audio object, so the controller's
            // set-up callback can take the finished list.
            std::vector<SoundEmitterEntry> entries;
            for (auto [emitter, name] : {std::pair{SoundEmitterId::Engine, "engine"}, {SoundEmitterId::Skid, "skid"}})
                entries.push_back(
                    {emitter, NewObject(name, &audio).Add<soundevents::SoundEmitter>([](soundevents::SoundEmitter& e) {
                         e.event = kSilent;
                     })});
            audio.Add<carAudioController>([&](carAudioController& made) { made.emitters = entries; });
        });
        content::RegisterCarCatalogue();
        content::RegisterCarTemplates();
        config::curcar = id;
        Scenes::Start("car audio scene");
        car = gameplayManager::instance->loadedcar.Get();
        ASSERT_NE(car, nullptr);
        Time::SetScale(1);
        controller = car->Get<drive::CarController>();
        body = car->Get<RigidBody>();
        record = Resources::Load<CarData>(CarCatalogue::RecordPath(id));
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override {
        Loop::Reset();
        soundevents::SoundEvents::Reset();
        EngineTest::TearDown();
    }
    // The frame count is cut to a whole number, so a leftover part of a frame is not run: 0.04 s
    // is 2.4 frames and runs 2.
    static void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Loop::Frame(kFrame);
    }
    // Holds an input until the next call. The handler is added once and reads the asked field each
    // time the controller reads its input, so a later call changes the input without stacking a
    // second handler.
    void Ask(drive::CarInput input) {
        asked = input;
        if (!listening) controller->OnReadInput.Add(this, [this](drive::CarInput& in) { in = asked; });
        listening = true;
    }
    // Gives -1 when the emitter has no binding or the parameter was not set, so a missing reading
    // cannot pass for the expected revs.
    static float Heard(SoundEmitterId id, const char* parameter) {
        const SoundEventBinding* binding = carAudioController::instance->GetBinding(id);
        if (!binding) return -1;
        auto found = binding->CachedParameters().find(parameter);
        return found == binding->CachedParameters().end() ? -1 : found->second;
    }
    // A missing binding gives -1 and not 0, so the check for silence fails if the skid emitter is
    // absent.
    static float Volume(SoundEmitterId id) {
        const SoundEventBinding* binding = carAudioController::instance->GetBinding(id);
        return binding ? binding->CachedVolume() : -1;
    }

    Object* car = nullptr;
    drive::CarController* controller = nullptr;
    RigidBody* body = nullptr;
    std::shared_ptr<CarData> record;
    drive::CarInput asked;
    bool listening = false;
};

TEST_F(CarAudioOnTheCarTest, AFlyingCarsEngineSwingsInTheAirAndFollowsItsRevsOnTheGround) {
    Start(kFlyingCar);
    FlyingCar* flying = car->Get<FlyingCar>();
    ASSERT_NE(flying, nullptr);
    carAudioController& audio = *carAudioController::instance;
    const float maxRpm = controller->settings.engine.maxRpm;
    // Full throttle is held for the whole test, which is why the swing below is computed with a
    // throttle of 1.
    Ask({.throttle = 1});
    Run(1);
    ASSERT_FALSE(flying->IsFlying());
    EXPECT_NEAR(Heard(SoundEmitterId::Engine, "RPM"), controller->Rpm() * record->pitchEngineSoundMultiplyer, 1)
        << "on its wheels the sound follows the engine";
    // 70 km/h is about 19.4 m/s, given at once instead of driven up to. Half a second later the
    // car must be off the ground.
    body->SetVelocity(car->Forward() * (70 / 3.6f));
    Run(0.5);
    ASSERT_TRUE(flying->IsFlying());
    for (int frame = 0; frame < 60; ++frame) {
        Loop::Frame(kFrame);
        // Computed after the frame has run, so Time::Now matches the time the controller worked
        // with. The record's pitch factor applies in the air as on the ground.
        float swing = audio.FlyingEngineRpm(1, Time::Now(), maxRpm) * record->pitchEngineSoundMultiplyer;
        ASSERT_NEAR(Heard(SoundEmitterId::Engine, "RPM"), swing, 2) << "frame " << frame << " in the air";
    }
}

TEST_F(CarAudioOnTheCarTest, ACarWithADeadEngineSlidesWithoutAScreech) {
    Start(kSaloon);
    engineJoint* block = engineJoint::instance.Get();
    ASSERT_NE(block, nullptr);
    Run(1);
    // 12 m/s straight sideways, about 43 km/h, after a second for the car to settle on its wheels.
    body->SetVelocity(car->Right() * 12.0f);
    Run(0.3);
    ASSERT_GT(Volume(SoundEmitterId::Skid), 0.2f) << "sliding sideways screeches";
    // The flag is set by hand, without a crash. One frame later the car is still sliding at nearly
    // the same speed, so the silence comes from the dead engine and not from the slide ending.
    block->engineKilled = true;
    Loop::Frame(kFrame);
    EXPECT_EQ(Volume(SoundEmitterId::Skid), 0);
}

}  // namespace
