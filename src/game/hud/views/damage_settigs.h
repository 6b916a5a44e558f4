#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

/// The slider that sets how hard bot cars dent: it stores its 0..1 value for the run under the session key the
/// bots' soft bodies read, and labels itself "Bot Damage Multiplier:  0.20".
class DamageSettigs : public engine::Component {
public:
    static constexpr const char* DeformationStrength = "DeformationStrength";
    static constexpr const char* NameText = "Bot Damage Multiplier: ";
    static constexpr float _defaultValue = 0.2f;

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _carDamageText;

    /// The stored strength, the default while nothing is stored.
    static float Stored();
    /// `NameText`, a space and the value with two decimals.
    static std::string Caption(float value);

private:
    void OnCreate() override;
    void OnEnable() override;

    void Changed(float value);
    void ShowText();
};
