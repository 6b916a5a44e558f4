// The settings' switches of a driving scene: gearbox, steering layout and picture mode.

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/modes/level_modes.h"
#include "game/shell/menu/settings_manager.h"
#include "packages/drive/car_controller.h"

using namespace engine;

namespace {

class LevelModesTest : public testing_support::CameraRange {
protected:
    // Both accessors dereference static instance pointers without a check, so they can be used
    // only once the scene has set them.
    static levelModes& Modes() { return *levelModes::instance; }
    static drive::CarController& Controller() { return *gameplayManager::instance->car; }
};

}  // namespace

TEST_F(LevelModesTest, KmhAndMphSwitchTheGearboxExceptOnAnElectricCar) {
    struct Case {
        bool electric;
        void (levelModes::*mode)();
        bool automaticBefore, automaticAfter;
    };
    // The rows for a non-electric car start at the opposite of what they expect, so a switch that
    // does nothing fails. The electric rows start at the opposite of what the same switch gives
    // the other car, so a switch that ignores the electric flag fails: setMPH would turn true into
    // false.
    const Case cases[] = {{false, &levelModes::setMPH, true, false},
                          {false, &levelModes::setKMH, false, true},
                          {true, &levelModes::setMPH, true, true},
                          {true, &levelModes::setKMH, false, false}};
    for (const Case& c : cases) {
        Controller().settings.engine.electric = c.electric;
        Controller().settings.gearbox.automatic = c.automaticBefore;
        (Modes().*c.mode)();
        EXPECT_EQ(Controller().settings.gearbox.automatic, c.automaticAfter) << "electric " << c.electric;
    }
}

TEST_F(LevelModesTest, TheLayoutSwitchesPickTheTouchSteering) {
    touchDriving& touch = *Modes().controls;
    Modes().setSteeringWheelControl();
    EXPECT_EQ(touch.layout, touchDriving::Layout::Wheel);
    Modes().setAcceleratorControl();
    EXPECT_EQ(touch.layout, touchDriving::Layout::Slider);
    Modes().setArrowsControl();
    EXPECT_EQ(touch.layout, touchDriving::Layout::Arrows);
}

TEST_F(LevelModesTest, ThePictureModeTakesTheTopPresetUnlessTheDeviceIsWeak) {
    const RenderQuality& top = SettingsManager::Presets()[levelModes::kHdPreset];
    config::quality = SettingsManager::kDefaultPreset;
    const RenderQuality& own = SettingsManager::Presets()[SettingsManager::kDefaultPreset];
    // Fast mode comes first to show that it resolves to the preset chosen in config::quality. The
    // weak-device check below can then tell whether the HD call changed anything.
    Modes().setFastMod();
    EXPECT_EQ(Renderer::Quality().shadowDistance, own.shadowDistance);
    config::lowDevice = true;
    Modes().setHdMod();
    EXPECT_EQ(Renderer::Quality().shadowDistance, own.shadowDistance) << "a weak device keeps its preset";
    config::lowDevice = false;
    Modes().setHdMod();
    EXPECT_EQ(Renderer::Quality().shadowDistance, top.shadowDistance);
    EXPECT_EQ(Renderer::Quality().multisamples, top.multisamples);
    // Going back must bring the chosen preset's values again, so a switch to HD must not lose that
    // choice.
    Modes().setFastMod();
    EXPECT_EQ(Renderer::Quality().shadowDistance, own.shadowDistance);
}
