#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

/// The bots' retreat tuning of this run: how near a bot comes before it turns away, how long it waits before the
/// next retreat and how long a retreat lasts. Each slider shows and writes one value; nothing is saved.
class BotsAISettingsWindow : public engine::Component {
public:
    engine::Ref<engine::Slider> _retreadDistanceSlider;
    engine::Ref<engine::Text> _retreadDistanceText;
    engine::Ref<engine::Slider> _cooldownForRetreatSlider;
    engine::Ref<engine::Text> _cooldownForRetreatText;
    engine::Ref<engine::Slider> _retreatDurationSlider;
    engine::Ref<engine::Text> _retreatDurationText;

    /// "Retreat Distance: 6.00", "Cooldown for Retreat: 0.00", "Retreat Duration: 6.00"
    static std::string RetreatDistanceText(float metres);
    static std::string CooldownText(float seconds);
    static std::string DurationText(float seconds);

private:
    void OnCreate() override;
};
