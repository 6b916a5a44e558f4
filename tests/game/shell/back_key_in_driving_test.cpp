// The back key on the road: with nothing on screen to press, it closes the garage before anything else.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/level/cameras/camera_range.h"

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
