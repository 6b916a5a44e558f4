#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class BounceAttention;

/// The clock of the endless road on the HUD: the seconds left, the bounce that draws the eye to them, and the
/// "hurry up" panel beside them once time runs short.
class TimeTrackScenarioView : public engine::Component {
public:
    engine::Ref<engine::Object> HurryUpPanel;
    engine::Ref<engine::Object> TimeRoot;  ///< the clock itself
    engine::Ref<engine::Text> TimeText;
    engine::Ref<BounceAttention> TimerBounceAttention;
};
