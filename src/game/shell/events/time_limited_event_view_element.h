#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/shell/events/event_rotation.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine
struct ScenarioData;

/// One event's card in the events window: its name, its countdown, the scenario's picture, how far the player has
/// come, and the button that begins it while it is open. The countdown ticks once a real second.
class TimeLimitedEventViewElement : public engine::Component {
public:
    using EventData = TimeLimitedEventsData::EventData;

    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::Text> _durationText;
    engine::Ref<engine::Image> _eventImage;
    engine::Ref<engine::Button> _beginButton;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Object> _lock;    ///< shown while the event is not open
    engine::Ref<engine::Object> _goText;  ///< shown while it is

    /// Raised by the begin button with the card's event, unless the event is closed.
    engine::Event<const EventData&> OnBeginButtonPressed;

    void Initialize(const EventData& eventData, std::shared_ptr<const ScenarioData> scenarioData,
                    const EventRotation::EventTimingInfo& timing);
    void SetClosed(bool closed);
    bool IsClosed() const { return _isClosed; }
    const EventData& Event() const { return _eventData; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void ApplyTiming(const EventRotation::EventTimingInfo& timing);
    void PressBegin();

    EventData _eventData;
    std::shared_ptr<const ScenarioData> _scenarioData;
    double _nextRefreshTime = 0;  ///< unscaled seconds
    bool _isClosed = false;
};
