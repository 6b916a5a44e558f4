/*
 * Builds the list of event cards and carries a chosen event through to a started scenario.
 * Enabling the window rebuilds the cards from the save; a card's begin button leads to
 * `OnBeginPressed`, which parks the event and scenario as pending and swaps the window for the
 * prestart screen. The screen's answer comes back to `OnCarSelected`, which starts the run from
 * the pending data. Without a usable prestart screen the run starts directly with the event's
 * recommended car.
 */
#include "game/shell/events/time_limited_events_window.h"

#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/services/tle_pre_start_window_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/events/time_limeted_events_prestart_screen.h"
#include "game/shell/save/player_progress.h"

namespace {
/// The event's times now; nothing, with an error, for an event whose duration does not read.
std::optional<EventRotation::EventTimingInfo> TimingNow(const TimeLimitedEventsData::EventData& event,
                                                        PlayerProgress& save) {
    // Catching per event means one unreadable duration costs only its own card and the others are
    // still built.
    try {
        return EventRotation::GetEventTimingInfo(&event, UtcInstant(engine::Clock::Now()),
                                                 save.TimeLimitedEventsData.IsEnabled, &save);
    } catch (const std::invalid_argument& error) {
        engine::Log::Error("[TimeLimitedEventsWindow] {}: the event is left out", error.what());
        return std::nullopt;
    }
}
}  // namespace

void TimeLimitedEventsWindow::OnCreate() {
    if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { CloseWindow(); });
    // The window is switched off while the prestart screen shows, and must still hear the car being chosen.
    if (TimeLimetedEventsPrestartScreen* prestart = _prestartScreen.Get())
        ListenForLife(prestart->OnCarSelected, &TimeLimitedEventsWindow::OnCarSelected);
}

// Hiding the window for the prestart screen needs no bookkeeping for the cards, since they are
// made anew when it is enabled again.
void TimeLimitedEventsWindow::OnEnable() { RefreshEventView(); }

void TimeLimitedEventsWindow::OnDestroy() { ClearViews(); }

void TimeLimitedEventsWindow::OpenWindow() { Owner().SetActive(true); }

void TimeLimitedEventsWindow::CloseWindow() {
    // The prestart screen is hidden separately because it can be showing while this window is
    // switched off.
    if (TimeLimetedEventsPrestartScreen* prestart = _prestartScreen.Get()) prestart->Hide();
    Owner().SetActive(false);
}

void TimeLimitedEventsWindow::ClearViews() {
    for (engine::Ref<TimeLimitedEventViewElement>& element : _eventViewElements)
        if (TimeLimitedEventViewElement* view = element.Get()) {
            // The listener is removed before the card is destroyed, so a card on its way out can
            // no longer call this window.
            view->OnBeginButtonPressed.RemoveAll(this);
            engine::Destroy(view->Owner());
        }
    _eventViewElements.clear();
}

std::shared_ptr<const ScenarioData> TimeLimitedEventsWindow::FindScenario(const EventData& eventData) const {
    for (const std::shared_ptr<const ScenarioData>& scenario : _scenarios)
        if (scenario && scenario->ScenarioName == eventData.ScenarioName) return scenario;
    engine::Log::Warning("[TimeLimitedEventsWindow] Scenario '{}' was not found.", eventData.ScenarioName);
    return nullptr;
}

void TimeLimitedEventsWindow::RefreshEventView() {
    // Comes before every early return, so a window with nothing to show ends up empty and not with
    // old cards.
    ClearViews();
    PlayerProgress* save = GameContext::LoadedProgress();
    if (!save || !save->TimeLimitedEventsData.IsEnabled) return;
    try {
        // Passes true because the switch was checked just above. With no current event even the
        // announced ones get no cards.
        if (!EventRotation::GetCurrentEvent(UtcInstant(engine::Clock::Now()), true, save)) return;
    } catch (const std::invalid_argument& error) {
        engine::Log::Error("[TimeLimitedEventsWindow] {}: no event is shown", error.what());
        return;
    }
    if (!_prefab) {
        engine::Log::Error("[TimeLimitedEventsWindow] the window has no card to show events with");
        return;
    }
    for (const EventData& event : save->TimeLimitedEventsData.Events) {
        std::shared_ptr<const ScenarioData> scenario = FindScenario(event);
        // `FindScenario` has already logged the warning, so the event is simply passed over.
        if (!scenario) continue;
        std::optional<EventRotation::EventTimingInfo> timing = TimingNow(event, *save);
        if (!timing) continue;
        engine::Object& card = engine::Instantiate(*_prefab, _content.Get());
        card.SetActive(true);
        TimeLimitedEventViewElement* view = card.Get<TimeLimitedEventViewElement>();
        // Every card comes from the same template, so the next would lack the view too: this one
        // is destroyed and the loop ends.
        if (!view) {
            engine::Log::Error("[TimeLimitedEventsWindow] the event card carries no view");
            engine::Destroy(card);
            return;
        }
        // Initialised before it is listed, so each card in `Elements` already has its event and
        // timing.
        view->Initialize(event, scenario, *timing);
        view->OnBeginButtonPressed.Add(this, &TimeLimitedEventsWindow::OnBeginPressed);
        _eventViewElements.emplace_back(view);
    }
}

void TimeLimitedEventsWindow::OnBeginPressed(const EventData& eventData) {
    std::shared_ptr<const ScenarioData> scenario = FindScenario(eventData);
    if (!scenario) return;
    TimeLimetedEventsPrestartScreen* prestart = _prestartScreen.Get();
    if (prestart && prestart->IsConfigured()) {
        // Copied because `eventData` refers to the card's own record, and the card is destroyed
        // when the window next refreshes.
        _pendingEventData = std::make_unique<EventData>(eventData);
        _pendingScenarioData = scenario;
        // Shown before this window goes off. The pending data is set earlier still, so it is there
        // when the screen reports a car.
        prestart->Show(eventData, scenario);
        Owner().SetActive(false);
        return;
    }
    engine::Log::Warning(
        "[TimeLimitedEventsWindow] Prestart screen is not configured. Starting event with the default event car.");
    StartEventScenario(scenario, eventData.RecomendedCarID);
}

void TimeLimitedEventsWindow::OnCarSelected(int carId, CarSelectedType kind) {
    // Ignores a car reported when no event is pending, as after a run has been started and the
    // pending data dropped.
    if (!_pendingEventData || !_pendingScenarioData) return;
    // Reported before the start, which clears the pending scenario that gives the location name.
    if (TimeLimetedEventsPrestartScreen* prestart = _prestartScreen.Get())
        if (TlePreStartWindowAnalytics* analytics = prestart->_tlePreStartWindowAnalytics.Get())
            analytics->OnPreStartWindowClosedByCarSelection(_pendingScenarioData->LocationAnalyticsName, kind);
    StartEventScenario(_pendingScenarioData, carId);
}

// Takes the scenario by value: `OnCarSelected` passes `_pendingScenarioData`, which is reset
// below, and a reference to it would be empty by the time the arguments are built.
void TimeLimitedEventsWindow::StartEventScenario(std::shared_ptr<const ScenarioData> scenario, int carId) {
    if (TimeLimetedEventsPrestartScreen* prestart = _prestartScreen.Get()) prestart->Hide();
    _pendingEventData.reset();
    _pendingScenarioData.reset();
    std::shared_ptr<ScenarioArgs> args =
        ScenarioArgs::Builder().WithScenarioData(scenario).WithPlayerCarId(carId).AsTimeLimitedEvent().Build();
    // A run that did not start sends no level event.
    if (!ScenarioUtils::StartScenario(args, false)) return;
    // Levels are counted from 0 in the run and from 1 in the analytics, so index 0 is sent as "1".
    LevelsAnalytics::SendLevelEvent(GameAnalytics::TLE_MODE_NAME, scenario->LocationAnalyticsName,
                                    std::to_string(args->LevelIndex + 1));
}
