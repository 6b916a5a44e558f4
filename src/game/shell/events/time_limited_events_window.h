#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/shell/events/time_limited_event_view_element.h"

namespace engine {
class Button;
class Object;
class Template;
}  // namespace engine
class menuController;
class TimeLimetedEventsPrestartScreen;
enum class CarSelectedType;

/// The main menu's window of time-limited events: a card per event with its countdown, rebuilt whenever the window
/// opens. Beginning an open event shows the prestart screen, where the player picks the car, and the event's
/// scenario then starts as an event run.
class TimeLimitedEventsWindow : public engine::Component {
public:
    using EventData = TimeLimitedEventsData::EventData;

    /// The scenarios the events run, found by their name.
    std::vector<std::shared_ptr<const ScenarioData>> _scenarios;
    engine::Ref<menuController> _menuController;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Object> _content;       ///< where the cards go
    const engine::Template* _prefab = nullptr;  ///< one card, carrying a `TimeLimitedEventViewElement`
    engine::Ref<TimeLimetedEventsPrestartScreen> _prestartScreen;

    void OpenWindow();
    /// Closes the prestart screen, then the window.
    void CloseWindow();
    /// Throws away the cards and makes one for every event whose scenario is known, announced ones too. Empty while
    /// the events are switched off or none runs.
    void RefreshEventView();

    const std::vector<engine::Ref<TimeLimitedEventViewElement>>& Elements() const { return _eventViewElements; }
    /// The scenario the event runs; nothing, with a warning, when none of `_scenarios` has its name.
    std::shared_ptr<const ScenarioData> FindScenario(const EventData& eventData) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ClearViews();
    void OnBeginPressed(const EventData& eventData);
    void OnCarSelected(int carId, CarSelectedType kind);
    void StartEventScenario(std::shared_ptr<const ScenarioData> scenario, int carId);

    std::vector<engine::Ref<TimeLimitedEventViewElement>> _eventViewElements;
    std::unique_ptr<EventData> _pendingEventData;
    std::shared_ptr<const ScenarioData> _pendingScenarioData;
};
