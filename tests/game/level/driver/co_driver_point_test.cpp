// Pace notes: a note calls once for the car's own layers, through the start lights, and is set again on a respawn.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/audio/audio_checker.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/driver/co_driver_point.h"
#include "game/level/reset_button.h"
#include "game/world/labels/start_lights_rally.h"
#include "packages/soundevents/sound_events.h"
#include "support/engine_test.h"

using namespace engine;
using Call = coDriverPoint::typeAction;

namespace {

constexpr double kFrame = 1.0 / 60;

class CoDriverPointTest : public testing_support::EngineTest {
protected:
    /// A box on `layer` that passes through the note at the origin.
    static Object& Passer(int layer) {
        // The passer starts ten metres short of the note, clear of its two metre deep box, so
        // creating it does not touch the trigger.
        Object& passer = NewObject("passer");
        passer.SetLayer(layer);
        passer.SetPosition({0, 0, -10});
        // A kinematic body stays where SetPosition puts it, while still taking part in trigger
        // contacts.
        passer.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        passer.Add<BoxCollider>();
        return passer;
    }
    // Stands the passer before, inside and beyond the note, with three frames at each place so the
    // physics sees it enter and leave. Going back to the start first lets the same passer be sent
    // through again.
    static void PassThrough(Object& passer) {
        passer.SetPosition({0, 0, -10});
        Frames(3, kFrame);
        passer.SetPosition({0, 0, 0});
        Frames(3, kFrame);
        passer.SetPosition({0, 0, 10});
        Frames(3, kFrame);
    }
};

}  // namespace

TEST_F(CoDriverPointTest, TheCarPassingANoteHearsItsCallOnceAndAnythingElsePassesUnheard) {
    startLightsRally& lights = NewObject("start lights").Add<startLightsRally>();
    Object& notes = NewObject("pace notes");
    notes.Add<coDriverNotes>();
    Object& note = NewObject("pace note", &notes);
    note.Add<BoxCollider>([](BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize({10, 4, 2});
    });
    // The call is set while the component is being made. The checks below then find its number n
    // to be 9, which is also the cue expected from the lights.
    coDriverPoint& point = note.Add<coDriverPoint>([](coDriverPoint& made) { made.act = Call::hairpinLeft; });
    EXPECT_EQ(point.n, 9);
    EXPECT_EQ(coDriverPoint::CallName(point.n), "hairpinLeft");

    // Layer 0 is not the car's, so this passage must leave the list of cues empty and the note
    // ready for the car.
    Object& stranger = Passer(0);
    PassThrough(stranger);
    EXPECT_TRUE(lights.cuesPlayed.empty());
    Destroy(stranger);

    Object& car = Passer(gameLayers::kCarParts);
    // The car goes through twice but only one 9 may be listed, since the note has switched itself
    // off after the first passage.
    PassThrough(car);
    PassThrough(car);
    EXPECT_EQ(lights.cuesPlayed, std::vector<int>{9});
    EXPECT_FALSE(note.ActiveSelf());

    // The reset event alone brings the note back: it is active before any frame runs, and the next
    // passage adds a second 9.
    resetButton::OnResetCarDelayEvent.Raise();  // the car put back
    EXPECT_TRUE(note.ActiveSelf());
    PassThrough(car);
    EXPECT_EQ(lights.cuesPlayed, (std::vector<int>{9, 9}));
}

TEST_F(CoDriverPointTest, TheStagesLastNoteIsItsFinishLineAndPlaysTheFinish) {
    NewObject("start lights").Add<startLightsRally>();
    Object& audio = NewObject("car audio");
    // Registered sound events outlive a single test, so they are cleared here and again at the
    // end. The synth fills its buffer with a constant level, which spares the test a sound file.
    soundevents::SoundEvents::Reset();
    soundevents::SoundEvents::Register({.path = "event:/test/finish", .synth = [] {
                                            return [](std::span<float> out, const soundevents::SynthContext&) {
                                                for (float& s : out) s = 0.1f;
                                            };
                                        }});
    AudioChecker& finish =
        NewObject("finish", &audio).Add<AudioChecker>([](AudioChecker& c) { c.soundEventPath = "event:/test/finish"; });
    // The controller is handed the finish checker, and the test watches that checker's
    // eventInstance to see whether the finish has been played.
    audio.Add<carAudioController>([&](carAudioController& c) { c.finishSoundAudioChecker = finish; });
    Object& notes = NewObject("pace notes");
    notes.Add<coDriverNotes>();
    int finished = 0;
    // The ordinary call runs first to show that it does not start the finish, leaving the count at
    // 0. The finish call then brings it to 1.
    for (Call call : {Call::caution, Call::finish}) {
        Object& note = NewObject("pace note", &notes);
        note.Add<BoxCollider>([](BoxCollider& box) {
            box.SetTrigger(true);
            box.SetSize({10, 4, 2});
        });
        note.Add<coDriverPoint>([call](coDriverPoint& made) { made.act = call; });
        // Each call gets a fresh car and note, both destroyed before the next round, so a passage
        // meets just one note.
        Object& car = Passer(gameLayers::kCarParts);
        PassThrough(car);
        Destroy(car);
        Destroy(note);
        Frames(1, kFrame);
        if (finish.eventInstance) ++finished;
        EXPECT_EQ(finished, call == Call::finish ? 1 : 0);
    }
    Loop::Reset();
    soundevents::SoundEvents::Reset();
}
