/*
 * Checks that reloading the engine sound swaps the engine and limiter emitters for the pair chosen
 * by the car record. The fixture registers silent events and a template for each, then starts a
 * scene whose controller holds a turbo emitter and a list of three engine sets. Each template's
 * emitter carries the name of its own event, so the test learns which set was picked by reading
 * that name back. Events and templates have to exist before a reload asks for them, and the static
 * event registry is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/shell/catalogue/car_data.h"
#include "packages/soundevents/sound_emitter.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// A controller with a turbo emitter and three engine kinds whose emitters name their kind.
class CarAudioEngineReloadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        soundevents::SoundEvents::Reset();
        for (int kind = 0; kind < 3; ++kind)
            for (std::string part : {"engine", "limiter"}) {
                // Kind 1, for instance, gives the events "event:/test/engine1" and
                // "event:/test/limiter1" and the templates "test/engine1" and "test/limiter1".
                std::string event = "event:/test/" + part + std::to_string(kind);
                soundevents::SoundEvents::Register({.path = event, .synth = [] {
                                                        return
                                                            [](std::span<float> out, const soundevents::SynthContext&) {
                                                                for (float& s : out) s = 0;
                                                            };
                                                    }});
                // The event name is captured by value because the template runs later, when this
                // loop's string is gone.
                Resources::RegisterTemplate("test/" + part + std::to_string(kind), [event](Object& root) {
                    root.Add<soundevents::SoundEmitter>([&](soundevents::SoundEmitter& e) {
                        e.event = event;
                        // This is what starts the new engine: the test never calls play, yet
                        // expects the emitter to be playing.
                        e.playOnEnable = true;
                    });
                });
            }
        Scenes::Register("reload", [](Scene&) {
            Object& root = NewObject("car audio");
            Object& turbo = NewObject("Turbo", &root);
            // The turbo does not start by itself. It is here as the object under which the
            // reloaded emitters are placed.
            auto& emitter = turbo.Add<soundevents::SoundEmitter>(
                [](soundevents::SoundEmitter& e) { e.event = "event:/test/engine0"; });
            root.Add<carAudioController>([&](carAudioController& controller) {
                controller.emitters = {{SoundEmitterId::Turbo, emitter}};
                // The position in this list is the engine kind, so the sets must be added in the
                // order 0, 1, 2.
                for (int kind = 0; kind < 3; ++kind)
                    controller.engineAudioSets.push_back(
                        {"test/engine" + std::to_string(kind), "test/limiter" + std::to_string(kind)});
            });
        });
        ASSERT_TRUE(Scenes::Start("reload"));
    }
    void TearDown() override {
        Loop::Reset();
        soundevents::SoundEvents::Reset();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(CarAudioEngineReloadTest, TheCarRecordPicksItsEngineKindClampedToTheList) {
    carAudioController& controller = *carAudioController::instance;
    struct Case {
        int engineN;
        std::string engine, limiter;
    };
    // With three sets the valid kinds are 0 to 2, so -3 is clamped to 0 and 9 to 2. Each case
    // expects another kind than the one before it, so a reload that keeps the old emitters fails.
    for (const Case& c : {Case{1, "event:/test/engine1", "event:/test/limiter1"},
                          Case{-3, "event:/test/engine0", "event:/test/limiter0"},
                          Case{9, "event:/test/engine2", "event:/test/limiter2"}}) {
        CarData car;
        car.engineN = c.engineN;
        controller.ReloadEngineSound(&car);
        ASSERT_NE(controller.GetEmitter(SoundEmitterId::Engine), nullptr) << c.engineN;
        EXPECT_EQ(controller.GetEmitter(SoundEmitterId::Engine)->event, c.engine) << c.engineN;
        EXPECT_EQ(controller.GetEmitter(SoundEmitterId::Limiter)->event, c.limiter) << c.engineN;
        // The new engine sits under the turbo, and starts by itself at the volume asked for, 0 until sounded.
        EXPECT_EQ(controller.GetEmitter(SoundEmitterId::Engine)->Owner().Parent(),
                  &controller.GetEmitter(SoundEmitterId::Turbo)->Owner());
        EXPECT_TRUE(controller.IsEmitterPlaying(SoundEmitterId::Engine));
        EXPECT_FLOAT_EQ(controller.GetBinding(SoundEmitterId::Engine)->Instance()->Volume(), 0);
        Loop::Frame(1.0 / 60);  // the replaced emitter goes at the end of the frame
    }
    // Three reloads have each brought a pair, so a count of 2 proves that the older pairs were
    // destroyed.
    EXPECT_EQ(FindByName("Turbo")->ChildCount(), 2) << "one engine and one limiter left";
    controller.ReloadEngineSound(nullptr);  // no record: nothing changes
    EXPECT_EQ(controller.GetEmitter(SoundEmitterId::Engine)->event, "event:/test/engine2");
}
