/*
 * Fills one event card and keeps its countdown current. `Initialize` copies the event, writes the
 * fixed texts and applies the first timing; `OnFrame` then fetches a fresh timing at most once a
 * second and passes it through the same `ApplyTiming`. The closed flag set there governs both the
 * button's look and whether a press is passed on.
 */
#include "game/shell/events/time_limited_event_view_element.h"

#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/events/event_texts.h"
#include "game/shell/save/player_progress.h"

namespace {
constexpr double kRefreshEvery = 1;  ///< real seconds between two countdown readings

// Switches a part on or off whether it is an object itself or a component, in which case its owner
// is switched. The choice is made at compile time, so only the branch that fits the type is built.
// An unset part is ignored.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::Object>)
        part->SetActive(shown);
    else
        part->Owner().SetActive(shown);
}
}  // namespace

void TimeLimitedEventViewElement::OnCreate() {
    // `_isClosed` may already have been set by `Initialize`, so the button takes it over here and
    // does not start from a default.
    if (engine::Button* button = _beginButton.Get()) {
        // A card is given its event before its first activation, when the window's list is built as it opens.
        button->interactable = !_isClosed;
        button->onClick.Add(this, [this] { PressBegin(); });
    }
}

void TimeLimitedEventViewElement::PressBegin() {
    // Checked again here, so the event is not raised for a closed card even if the press did not
    // come through a disabled button.
    if (_isClosed) return;
    OnBeginButtonPressed.Raise(_eventData);
}

void TimeLimitedEventViewElement::Initialize(const EventData& eventData,
                                             std::shared_ptr<const ScenarioData> scenarioData,
                                             const EventRotation::EventTimingInfo& timing) {
    _eventData = eventData;
    _scenarioData = std::move(scenarioData);
    // Zero makes the next `OnFrame` read the times at once, even when the card is reused for
    // another event.
    _nextRefreshTime = 0;
    if (engine::Text* name = _levelNameText.Get()) name->text = _eventData.EventName;
    if (engine::Text* stage = _levelText.Get(); stage && _scenarioData) {
        // Stays 0 when no save is loaded, so the stage text is still written.
        int progress = 0;
        if (PlayerProgress* save = GameContext::LoadedProgress())
            progress = save->RaceProgressData.GetRaceProgress(_scenarioData->ScenarioName).Progress;
        stage->text = EventTexts::StageText(progress, static_cast<int>(_scenarioData->Scenes().size()));
    }
    ApplyTiming(timing);
}

void TimeLimitedEventViewElement::ApplyTiming(const EventRotation::EventTimingInfo& timing) {
    if (engine::Text* duration = _durationText.Get())
        duration->text = EventTexts::DurationText(_eventData.comingSoon, timing);
    if (engine::Image* image = _eventImage.Get(); image && _scenarioData) {
        // An empty path leaves the current picture in place.
        const std::string& picture = timing.IsActive ? _scenarioData->LevelSprite : _scenarioData->InactiveLevelSprite;
        if (!picture.empty()) image->texture = engine::Resources::Load<engine::Texture>(picture);
    }
    // The lock and countdown are the opposite of the stage and go texts, so exactly one of the two
    // groups is switched on. The button follows `IsClosed` instead, a separate flag.
    Show(_lock, !timing.IsActive);
    Show(_durationText, !timing.IsActive);
    Show(_levelText, timing.IsActive);
    Show(_goText, timing.IsActive);
    SetClosed(timing.IsClosed);
}

void TimeLimitedEventViewElement::SetClosed(bool closed) {
    _isClosed = closed;
    if (engine::Button* button = _beginButton.Get()) button->interactable = !closed;
}

void TimeLimitedEventViewElement::OnFrame() {
    if (!_scenarioData || _eventData.comingSoon) return;
    // Unscaled time keeps the countdown running when game time is slowed or paused. A reading at
    // 12.4 sets the next for 13.4, and frames in between return early.
    double now = engine::Time::Unscaled();
    if (now < _nextRefreshTime) return;
    _nextRefreshTime = now + kRefreshEvery;
    PlayerProgress* save = GameContext::LoadedProgress();
    if (!save) return;
    // The card holds a copy: the save's own record, which a remote configuration may have replaced, gives the times.
    for (const EventData& event : save->TimeLimitedEventsData.Events)
        if (event.EventName == _eventData.EventName) {
            ApplyTiming(EventRotation::GetEventTimingInfo(&event, UtcInstant(engine::Clock::Now()),
                                                          save->TimeLimitedEventsData.IsEnabled, save));
            return;
        }
}
