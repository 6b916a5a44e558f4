// The run's crash settings window: what it shows, what it writes, and that the wheel switch holds the wheels on.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/framework_test.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/car_damage_settings_window.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/collision/simulate_single.h"
#include "support/save_game.h"

namespace {

class CarDamageSettingsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        // The data folder is switched before the game starts, so the save is set up in the test's
        // own folder. The pointer leads into the running game's progress, and so the tests see
        // exactly what the window writes.
        saved = &testing_support::StartSaveGame().PlayerProgress().CarDamageSettingsData;
    }
    CarDamageSettingsData* saved = nullptr;
};

TEST_F(CarDamageSettingsTest, TheWindowShowsTheRunsSettingsAndWritesWhatThePlayerChanges) {
    // Both values go into the save before the window exists, because the window takes its first
    // state from there.
    saved->DamageMultiplier = 0.5f;
    saved->CanPullWheels = true;
    engine::Object& window = engine::NewObject("window");
    auto& slider = engine::NewObject("slider", &window).Add<engine::Slider>();
    auto& text = engine::NewObject("text", &window).Add<engine::Text>();
    auto& toggle = engine::NewObject("toggle", &window).Add<engine::Toggle>();
    int changes = 0;
    // This listener is added before the window, so it would also count a change event raised while
    // the window fills in the slider.
    slider.onValueChanged.Add(this, [&](float) { ++changes; });
    window.Add<CarDamageSettingsWindow>([&](CarDamageSettingsWindow& made) {
        made._carDamageSlider = slider;
        made._carDamageText = text;
        made._wheelsDamageToggle = toggle;
    });
    Frames(1, 1.0 / 60);
    EXPECT_EQ(slider.Value(), 0.5f);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(text.text, "Damage Multiplier: 0.50");
    EXPECT_EQ(changes, 0) << "showing the settings is no change";

    // 0.125 is exact in binary, so it is a true half at two decimals: rounding half to even would
    // print 0.12, and the window must print 0.13. The exact value also allows the plain equality
    // check on the saved number.
    slider.SetValue(0.125f);
    EXPECT_EQ(saved->DamageMultiplier, 0.125f);
    EXPECT_EQ(text.text, "Damage Multiplier: 0.13") << "two decimals, the half rounded away from zero";
    // Moving the slider leaves the wheel switch on, so the simulation still lets wheels go; the
    // answer changes only after the toggle does.
    EXPECT_TRUE(simulateSingle::WheelsMayComeOff());
    toggle.SetIsOn(false);
    EXPECT_FALSE(saved->CanPullWheels);
    EXPECT_FALSE(simulateSingle::WheelsMayComeOff()) << "the switch holds every wheel on for the run";
    // The listener refers to the local counter, so it is removed before that goes out of scope.
    slider.onValueChanged.RemoveAll(this);
}

}  // namespace
