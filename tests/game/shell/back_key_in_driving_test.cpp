// The back key on the road: with nothing on screen to press, it closes the garage before anything else, and pauses
// only while the HUD is up.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/cameras/camera_range.h"
#include "game/shell/menu/pause_menu.h"

namespace {

class BackKeyInDrivingTest : public testing_support::CameraRange {};

}  // namespace

TEST_F(BackKeyInDrivingTest, WithNoBackButtonShownTheKeyClosesTheGarageAndTheRoadRunsAgain) {
    gameplayManager::instance->clickOpenSelectCar();
    Run(0.2);
    showcaseStats& garage = *showcaseStats::instance;
    ASSERT_TRUE(garage.IsOpen());
    ASSERT_EQ(engine::Time::Scale(), 0);
    // The garage's own close buttons out of sight: the key falls back on the screen's own action.
    garage.screen->ForEachInTree([](engine::Object& object) {
        if (object.name == "CloseButton") object.SetActive(false);
    });
    Press("Escape");
    EXPECT_FALSE(garage.IsOpen());
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(framework::PauseManager::IsPaused()) << "closing the garage is the whole answer";
}

TEST_F(BackKeyInDrivingTest, TheKeyPausesOnlyWhileTheHudIsUp) {
    // A cutscene or an arena's start puts the HUD away and lets the road run on: a pause there would bring the HUD
    // back at the resume, over the cutscene.
    struct Case {
        const char* moment;
        bool hudUp;
        bool pauses;
    };
    for (const Case& c : {Case{"driving", true, true}, Case{"a cutscene", false, false}}) {
        GameplayUiHolder& hud = *GameplayUiHolder::Instance;
        c.hudUp ? hud.Show() : hud.Hide();
        Run(0.1);
        ASSERT_EQ(engine::Time::Scale(), 1) << c.moment;
        Press("Escape");
        EXPECT_EQ(framework::PauseManager::IsPaused(), c.pauses) << c.moment;
        EXPECT_EQ(hud.Owner().ActiveSelf(), c.hudUp && !c.pauses) << c.moment;
        if (framework::PauseManager::IsPaused()) pauseMenu::instance->Resume();
        Run(0.1);
        EXPECT_EQ(hud.Owner().ActiveSelf(), c.hudUp) << c.moment << ": after the resume";
    }
}
