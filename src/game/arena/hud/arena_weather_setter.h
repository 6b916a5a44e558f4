#pragma once

#include "engine/scene/component.h"

namespace engine {
class Slider;
}

/// Turns the HUD's weather control to its fullest while the arena lives, and back to its least when it goes.
class ArenaWeatherSetter : public engine::Component {
public:
    engine::Ref<engine::Slider> _weatherSlider;

private:
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine SetAfterFrame();
};
