/*
 * Sends `_actionName` when the slider is released, not while it moves; without a slider nothing is
 * hooked up.
 */
#include "game/services/first_session/send_first_session_event_on_slider.h"

#include "game/services/game_analytics.h"

void SendFirstSessionEventOnSlider::OnCreate() {
    if (engine::Slider* slider = _slider.Get())
        slider->onRelease.Add(this, [this] { GameAnalytics::SendFirstSessionEvent(_actionName); });
}
