/*
 * Links six graphics controls with the quality level held in `settings`. Opening the panel shows
 * the current level's values; moving a control gathers all six and hands them to SettingsManager
 * as the custom set. Both directions do nothing until `settings` is set, and a missing control is
 * skipped.
 */
#include "game/shell/menu/custom_graphics_panel.h"

#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/settings_data.h"

void CustomGraphicsPanel::OnCreate() {
    // The handlers drop the value they are given, because Changed reads the controls afresh.
    for (engine::Dropdown* choice : {shadows.Get(), antiAliasing.Get(), resolution.Get(), anisotropic.Get()})
        if (choice) choice->onValueChanged.Add(this, &CustomGraphicsPanel::ChangedChoice);
    for (engine::Slider* slider : {renderDistance.Get(), shadowDistance.Get()})
        if (slider) slider->onValueChanged.Add(this, &CustomGraphicsPanel::ChangedSlider);
}

void CustomGraphicsPanel::OnEnable() {
    if (settings) Show(SettingsManager::CustomOf(SettingsManager::QualityOf(*settings)));
}

// The setters must stay silent: a notifying one would run Changed halfway through, while later
// controls still hold old values, and would switch to the custom preset merely by opening the
// panel.
void CustomGraphicsPanel::Show(const SettingsManager::CustomGraphics& custom) {
    if (renderDistance) renderDistance->SetValueWithoutNotify(custom.renderDistance);
    if (shadows) shadows->SetValueWithoutNotify(custom.shadows);
    if (shadowDistance) shadowDistance->SetValueWithoutNotify(custom.shadowDistance);
    if (antiAliasing) antiAliasing->SetValueWithoutNotify(custom.antiAliasing);
    if (resolution) resolution->SetValueWithoutNotify(custom.resolution);
    if (anisotropic) anisotropic->SetValueWithoutNotify(custom.anisotropic);
}

void CustomGraphicsPanel::Changed() {
    if (!settings) return;
    // Starts from the values in use, so a field whose control is missing keeps its current value.
    SettingsManager::CustomGraphics custom = SettingsManager::CustomOf(SettingsManager::QualityOf(*settings));
    if (renderDistance) custom.renderDistance = renderDistance->Value();
    if (shadows) custom.shadows = shadows->Value();
    if (shadowDistance) custom.shadowDistance = shadowDistance->Value();
    if (antiAliasing) custom.antiAliasing = antiAliasing->Value();
    if (resolution) custom.resolution = resolution->Value();
    if (anisotropic) custom.anisotropic = anisotropic->Value();
    SettingsManager::SetCustomGraphics(*settings, custom);
}
