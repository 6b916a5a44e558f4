#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

/// The crash settings of this run: how hard crashes dent the player's car (0..1) and whether its wheels can come
/// off. Both go back to full damage and loose wheels at every start of the game.
class CarDamageSettingsWindow : public engine::Component {
public:
    engine::Ref<engine::Slider> _carDamageSlider;
    engine::Ref<engine::Text> _carDamageText;
    engine::Ref<engine::Toggle> _wheelsDamageToggle;

    /// "Damage Multiplier: 0.25"
    static std::string DamageText(float multiplier);

private:
    void OnCreate() override;
    void OnStart() override;
    void ChangeDamage(float multiplier);
    void ChangeWheels(bool canPull);
};
