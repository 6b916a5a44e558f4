#pragma once

#include "engine/scene/component.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"

struct SettingsData;
namespace SettingsManager {
struct CustomGraphics;
}

/// The graphics panel's six controls: each time it opens they show what the renderer draws with now (a preset's
/// values or the player's own), and a change to any of them makes the custom preset, now in use, of all six: the
/// quality level "Custom", which the settings panel's quality arrows then show.
class CustomGraphicsPanel : public engine::Component {
public:
    engine::Ref<engine::Slider> renderDistance;
    engine::Ref<engine::Dropdown> shadows;
    engine::Ref<engine::Slider> shadowDistance;
    engine::Ref<engine::Dropdown> antiAliasing;
    engine::Ref<engine::Dropdown> resolution;
    engine::Ref<engine::Dropdown> anisotropic;
    SettingsData* settings = nullptr;  ///< the save's, which outlives every menu

private:
    void OnCreate() override;
    void OnEnable() override;
    void Show(const SettingsManager::CustomGraphics& custom);
    void Changed();
    void ChangedChoice(int) { Changed(); }
    void ChangedSlider(float) { Changed(); }
};
