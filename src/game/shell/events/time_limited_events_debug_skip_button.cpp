/*
 * Hooks a button to the event rotation's debug skip and then has the events window rebuild its
 * cards. Where the build hides the button, no listener is attached either.
 */
#include "game/shell/events/time_limited_events_debug_skip_button.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/events/event_rotation.h"
#include "game/shell/events/time_limited_events_window.h"
#include "game/shell/save/player_progress.h"

void TimeLimitedEventsDebugSkipButton::OnCreate() {
    // Without an assigned window, the one on the same object is used.
    if (!_timeLimitedEventsWindow) _timeLimitedEventsWindow = Owner().Get<TimeLimitedEventsWindow>();
    ApplyVisibility();
    if (engine::Button* button = _skipButton.Get(); button && visibleInThisBuild)
        Listen(*button, button->onClick, [this] { Skip(); });
}

void TimeLimitedEventsDebugSkipButton::ApplyVisibility() {
    if (engine::Button* button = _skipButton.Get()) button->Owner().SetActive(visibleInThisBuild);
}

// Applied again on each enabling, so the button matches the flag whenever the window comes back.
void TimeLimitedEventsDebugSkipButton::OnEnable() { ApplyVisibility(); }

bool TimeLimitedEventsDebugSkipButton::Skip() {
    PlayerProgress* save = GameContext::LoadedProgress();
    TimeLimitedEventsWindow* window = _timeLimitedEventsWindow.Get();
    // Both are needed before anything changes: a skip without a window would leave old cards on
    // show.
    if (!save || !window) return false;
    if (!EventRotation::DebugSkipCurrentEvent(UtcInstant(engine::Clock::Now()), save->TimeLimitedEventsData.IsEnabled,
                                              save))
        return false;
    window->RefreshEventView();
    return true;
}
