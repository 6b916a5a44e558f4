#pragma once

// The race's two HUD views, which the HUD root holds: the sliders of the lead race and the result panels.

#include "engine/scene/component.h"

namespace engine {
class Object;
class Slider;
}  // namespace engine

/// The lead race's two sliders: how much of the player's and of the bot's lead time is left.
class RaceWithBotScenarioSlidersView : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderPlayer;
    engine::Ref<engine::Slider> sliderBot;

    void Show();
    void Hide();
};

/// The race's result panels, one shown at a time by the result.
class RaceWithBotScenatioPanelsView : public engine::Component {
public:
    engine::Ref<engine::Object> defeat;
    engine::Ref<engine::Object> victory;
};

namespace raceViews {
/// The views on the live HUD, or none.
RaceWithBotScenarioSlidersView* Sliders();
RaceWithBotScenatioPanelsView* Panels();
}  // namespace raceViews
