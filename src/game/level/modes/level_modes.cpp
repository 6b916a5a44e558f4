/*
 * Applies the driving scene's gearbox, steering layout and picture mode choices to the current
 * car, touch controls and renderer. The gearbox state lives in the car's own settings:
 * `SetAutomatic` writes it, `Automatic` reads it, and `GearboxToggle` shows its opposite, since
 * the switch means manual.
 */
#include "game/level/modes/level_modes.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/toggle.h"
#include "game/level/config.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/menu/settings_manager.h"
#include "packages/drive/car_controller.h"

void levelModes::SetAutomatic(bool automatic) {
    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (!car || car->settings.engine.electric) return;
    car->settings.gearbox.automatic = automatic;
    // The edited settings are handed to the running car here.
    car->ApplySettings();
}

bool levelModes::Automatic() {
    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    return !car || car->settings.engine.electric || car->settings.gearbox.automatic;
}

void GearboxToggle::OnCreate() {
    if (engine::Toggle* shown = toggle.Get()) Listen(*shown, shown->onValueChanged, &GearboxToggle::Changed);
}

void GearboxToggle::OnEnable() {
    // Set without notifying, because merely showing the state must not run `Changed` and switch
    // the gearbox.
    if (engine::Toggle* shown = toggle.Get()) shown->SetIsOnWithoutNotify(!levelModes::Automatic());
}

void GearboxToggle::Changed(bool manual) {
    // Switching on gives `setMPH`, hence `automatic = false`. For an electric car that does
    // nothing, `Automatic` still answers true, and the line below flips the switch back off.
    if (levelModes* modes = levelModes::instance.Get()) manual ? modes->setMPH() : modes->setKMH();
    // An electric car keeps its one gear: the switch says so at once.
    if (engine::Toggle* shown = toggle.Get()) shown->SetIsOnWithoutNotify(!levelModes::Automatic());
}

void levelModes::setArrowsControl() {
    if (touchDriving* touch = controls.Get()) touch->SetLayout(touchDriving::Layout::Arrows);
}

void levelModes::setSteeringWheelControl() {
    if (touchDriving* touch = controls.Get()) touch->SetLayout(touchDriving::Layout::Wheel);
}

void levelModes::setAcceleratorControl() {
    if (touchDriving* touch = controls.Get()) touch->SetLayout(touchDriving::Layout::Slider);
}

void levelModes::ShowLights(bool hd) {
    if (engine::Object* light = lightHD.Get()) light->SetActive(hd);
    if (engine::Object* light = lightFast.Get()) light->SetActive(!hd);
}

void levelModes::setHdMod() {
    if (config::lowDevice) return;
    // Copies the whole preset over the renderer's settings; the list needs at least three entries
    // for index 2.
    engine::Renderer::Quality() = SettingsManager::Presets()[kHdPreset];
    ShowLights(true);
}

void levelModes::setFastMod() {
    const auto& presets = SettingsManager::Presets();
    // Keeps a stored quality inside the list, which must not be empty: with three presets, 5
    // becomes 2 and -1 becomes 0.
    int preset = std::clamp(config::quality, 0, static_cast<int>(presets.size()) - 1);
    engine::Renderer::Quality() = presets[static_cast<size_t>(preset)];
    ShowLights(false);
}
