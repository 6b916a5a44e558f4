// Slow motion on the real driving rig: the switch, its game speed, the pause, a car change while it is on, and the
// drawn frames of a car moving at a hundredth of real speed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/loop.h"
#include "engine/ui/slider.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/slow_motion/force_time.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/menu/pause_menu.h"
#include "game/softbody/net/simulate_cloth.h"

using namespace engine;

namespace {

class SlowMotionTest : public testing_support::CameraRange {
protected:
    static slowMotionTurn& Slow() { return *slowMotionTurn::instance; }
    static forceTime& Control() { return *forceTime::instance; }
    static RigidBody& Body() { return *Car().Get<RigidBody>(); }
    /// Every soft part of the car is at its slow-motion stiffness (`slow`) or its normal one.
    static bool PartsAt(bool slow) {
        std::vector<SimulateCloth*> parts = Car().GetAllInChildren<SimulateCloth>();
        if (parts.empty()) return false;
        for (SimulateCloth* part : parts)
            if (part->f1 != (slow ? part->savedF1 : part->newF1)) return false;
        return true;
    }
};

}  // namespace

TEST_F(SlowMotionTest, TheKeySwitchesItOnAtTheSlidersSpeedAndBackToTheSessionsSpeed) {
    Control().currentrSlider->SetValue(0.5f);
    Press("X");
    Run(0.1);
    EXPECT_TRUE(Slow().on);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.105f);
    EXPECT_FLOAT_EQ(Bus::instance->pitch, 0.105f * Bus::NormalPitch) << "every car sound is pitched down with time";
    EXPECT_TRUE(Body().Interpolates()) << "the car is drawn between its physics steps";
    EXPECT_TRUE(PartsAt(true));
    Control().currentrSlider->SetValue(0);
    Run(0.1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.01f);

    Press("X");
    Run(0.1);
    EXPECT_FALSE(Slow().on);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Bus::instance->pitch, Bus::NormalPitch);
    EXPECT_FALSE(Body().Interpolates());
    EXPECT_TRUE(PartsAt(false));
    // Switching off returns to the session's scale, which a paused replay holds at 0.
    ASSERT_TRUE(config::instance);
    config::instance->globalTimeScale = 0;
    Slow().clickToggle();
    Slow().clickToggle();
    EXPECT_EQ(Time::Scale(), 0);
    config::instance->globalTimeScale = 1;
}

TEST_F(SlowMotionTest, PausingEndsSlowMotionOnlyWhenItIsOnAndResumingRestoresSpeedAndSound) {
    pauseMenu& pause = *pauseMenu::instance;
    Slow().clickToggle();
    Run(0.1);
    pause.Pause();
    EXPECT_FALSE(Slow().on);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Audio::ListenerVolume(), 0);
    Run(0.5);
    pause.Resume();
    Run(0.1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Audio::ListenerVolume(), 1) << "the mix is heard again after the pause";

    // A scale of another cause (a mission marker's 0.6) does not switch slow motion on.
    TimeManager::SetTimeScale(TimeManager::kCarInMissionTriggerTimeScale);
    pause.Pause();
    EXPECT_FALSE(Slow().on);
    pause.Resume();
    EXPECT_FALSE(Slow().on);
}

TEST_F(SlowMotionTest, ANewCarTakesOverSlowMotion) {
    Slow().clickToggle();
    Run(0.1);
    ChangeCar();
    Run(0.2);
    EXPECT_TRUE(Slow().on);
    EXPECT_TRUE(Body().Interpolates());
    EXPECT_TRUE(PartsAt(true));
    Slow().clickToggle();
    Run(0.1);
    EXPECT_TRUE(PartsAt(false)) << "switching off acts on the car that is there now";
    EXPECT_FALSE(Body().Interpolates());
}

TEST_F(SlowMotionTest, AtAHundredthOfRealSpeedEveryDrawnFrameMovesTheCarOnSmoothly) {
    Control().currentrSlider->SetValue(0);
    Slow().clickToggle();
    Launch(60);
    Run(0.2);
    // Read the car's pose while drawing: that is what the player sees.
    std::vector<float> drawn;
    Loop::AddSystem(Loop::Phase::Draw, "test.drawn car", [&] { drawn.push_back(Car().Position().z); });
    Run(1);
    Loop::RemoveSystem("test.drawn car");
    ASSERT_GT(drawn.size(), 50u);
    // 60 km/h at a hundredth of real speed is 2.8 mm of game time a frame; a 2 ms step is 3.3 cm.
    std::vector<float> steps;
    for (size_t i = 1; i < drawn.size(); ++i) steps.push_back(drawn[i] - drawn[i - 1]);
    float smallest = *std::min_element(steps.begin(), steps.end());
    float largest = *std::max_element(steps.begin(), steps.end());
    EXPECT_GT(smallest, 0) << "no frame shows the car standing still";
    EXPECT_LT(largest, smallest * 3) << "no frame jumps a whole physics step";
}

TEST_F(SlowMotionTest, SwitchingOffInACrashFreesACinematicallyHeldCarAndEndsTheDeformation) {
    struct Case {
        bool cinematic, deforming, freed;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "cinematic " << c.cinematic << ", deforming " << c.deforming);
        deformationTest& owner = *deformationTest::instance;
        Slow().clickToggle();
        Run(0.1);
        owner.cinematicDeform = c.cinematic;
        owner.deformNow = c.deforming;
        Body().SetKinematic(true);
        Slow().clickToggle();
        EXPECT_FALSE(owner.deformNow);
        EXPECT_EQ(Body().IsKinematic(), !c.freed);
        Body().SetKinematic(false);
        owner.cinematicDeform = true;
    }
}
