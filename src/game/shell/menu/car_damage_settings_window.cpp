/*
 * Shows the crash settings of the loaded progress on a slider and a toggle and writes each change
 * back into it. Listeners are attached at creation; the stored values are filled in at start
 * without notifying, so showing them writes nothing back. The progress is looked up anew at each
 * use, and no code here asks for it to be stored.
 */
#include "game/shell/menu/car_damage_settings_window.h"

#include "engine/math/numbers.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace {
// Points into the loaded progress itself, so a write through it changes the progress; nullptr
// while none is loaded, which every caller checks.
CarDamageSettingsData* Saved() {
    PlayerProgress* progress = GameContext::LoadedProgress();
    return progress ? &progress->CarDamageSettingsData : nullptr;
}
}  // namespace

std::string CarDamageSettingsWindow::DamageText(float multiplier) {
    return "Damage Multiplier: " + engine::FormatFixed(multiplier, 2);
}

void CarDamageSettingsWindow::OnCreate() {
    if (engine::Slider* slider = _carDamageSlider.Get())
        slider->onValueChanged.Add(this, &CarDamageSettingsWindow::ChangeDamage);
    if (engine::Toggle* toggle = _wheelsDamageToggle.Get())
        toggle->onValueChanged.Add(this, &CarDamageSettingsWindow::ChangeWheels);
}

void CarDamageSettingsWindow::OnStart() {
    const CarDamageSettingsData* saved = Saved();
    // Without progress the controls and the label stay as they were built.
    if (!saved) return;
    if (engine::Slider* slider = _carDamageSlider.Get()) slider->SetValueWithoutNotify(saved->DamageMultiplier);
    if (engine::Toggle* toggle = _wheelsDamageToggle.Get()) toggle->SetIsOnWithoutNotify(saved->CanPullWheels);
    if (engine::Text* text = _carDamageText.Get()) text->text = DamageText(saved->DamageMultiplier);
}

void CarDamageSettingsWindow::ChangeDamage(float multiplier) {
    if (CarDamageSettingsData* saved = Saved()) saved->DamageMultiplier = multiplier;
    if (engine::Text* text = _carDamageText.Get()) text->text = DamageText(multiplier);
}

void CarDamageSettingsWindow::ChangeWheels(bool canPull) {
    if (CarDamageSettingsData* saved = Saved()) saved->CanPullWheels = canPull;
}
