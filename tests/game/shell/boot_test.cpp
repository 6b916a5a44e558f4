// The game's start-up as the player's device runs it: every load-time hook, then the game's context.

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/time.h"
#include "engine/os/app_events.h"
#include "engine/scene/scene.h"
#include "framework/framework_test.h"
#include "framework/ui/pause/pause_manager.h"
#include "game/shell/boot/game_context.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class BootTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        content::RegisterAll();
    }
    // Application events and the time scale are shared by the whole process, so both go back to
    // their defaults before the base fixture is torn down; a failed check in the middle of a pause
    // then can't stop the next test's clock.
    void TearDown() override {
        engine::AppEvents::Reset();
        engine::Time::SetScale(1);
        FrameworkTest::TearDown();
    }
};

}  // namespace

TEST_F(BootTest, SendingTheAppToTheBackgroundLeavesTheGameUnpaused) {
    // Two frames pass before the context is looked for, since nothing here creates it by hand: it
    // has to come from the scene's own start.
    engine::Scenes::Start("MainMenu");
    Frames(2, kFrame);
    ASSERT_TRUE(GameContext::Instance);
    engine::AppEvents::SetPaused(true);
    Frames(1, kFrame);
    EXPECT_FALSE(framework::PauseManager::IsPaused()) << "only the game's own pause stops it";
    EXPECT_EQ(engine::Time::Scale(), 1);
    engine::AppEvents::SetPaused(false);
    Frames(1, kFrame);
    framework::PauseManager::SetPause(true);
    EXPECT_TRUE(framework::PauseManager::IsPaused()) << "an asked-for pause still works";
    framework::PauseManager::SetPause(false);
}
