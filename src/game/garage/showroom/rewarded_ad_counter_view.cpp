/*
 * Shows the ad counter and blocks the unlock button while a car's ad cools down. StartCountdown
 * stores the deadline and starts a routine that rewrites the seconds left until Finish lifts the
 * blocker. The enabled blocker also records that a countdown is due, which lets OnEnable resume
 * one that OnDisable stopped.
 */
#include "game/garage/showroom/rewarded_ad_counter_view.h"

#include <chrono>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

namespace {
constexpr double kTick = 1;  ///< real seconds between two readings of the clock

/// Whole seconds from now to `deadline`, rounded up; 0 once it has passed.
int SecondsLeft(const Instant& deadline) {
    const Instant now = LocalInstant(engine::Clock::Now());
    // Stopping here keeps a passed deadline from giving a negative count.
    if (!(now < deadline)) return 0;
    // Rounding up keeps the text from reading 0 while the button is still blocked: 2.3 seconds
    // left shows 3.
    return static_cast<int>(std::ceil(std::chrono::duration<double>(deadline.utc - now.utc).count()));
}
}  // namespace

void RewardedAdCounterView::OnCreate() {
    SetBlocked(false);
    if (engine::Text* text = _countdownText.Get()) text->text.clear();
}

void RewardedAdCounterView::SetRequierCounterText(const std::string& text) {
    if (engine::Text* shown = _requierCounterText.Get()) {
        shown->text = text;
        shown->Owner().SetActive(!text.empty());
    }
}

void RewardedAdCounterView::StartCountdown(const Instant& deadline) {
    // The showroom may ask again for the same deadline, as when it checks the car anew; restarting
    // the routine would gain nothing.
    if (CountingDown() && deadline == _targetDeadline) {
        SetBlocked(true);
        return;
    }
    _targetDeadline = deadline;
    SetBlocked(true);
    StopRoutine(_countdownRoutine);
    // An inactive component only keeps the deadline and the blocker; OnEnable starts the routine
    // later.
    if (Enabled() && Owner().ActiveInHierarchy()) _countdownRoutine = StartRoutine(Countdown());
}

engine::Routine RewardedAdCounterView::Countdown() {
    // The time left is read from the clock on every pass instead of being counted down, so late
    // ticks do not add up.
    for (int left = SecondsLeft(_targetDeadline); left > 0; left = SecondsLeft(_targetDeadline)) {
        if (engine::Text* text = _countdownText.Get()) text->text = std::to_string(left);
        co_await engine::RealSeconds(kTick);
    }
    Finish();
}

void RewardedAdCounterView::OnEnable() {
    // A blocker that is off means nothing is due, so coming back starts no countdown.
    if (CountingDown() || !_buttonBlocker || !_buttonBlocker->Enabled()) return;
    if (SecondsLeft(_targetDeadline) <= 0) {
        Finish();
        return;
    }
    _countdownRoutine = StartRoutine(Countdown());
}

// The countdown stops with the component and starts again, if it is still due, when it comes back.
void RewardedAdCounterView::OnDisable() { StopRoutine(_countdownRoutine); }

void RewardedAdCounterView::ForceStopCountdown() {
    // The routine is stopped before the clean-up, so it cannot write the seconds again afterwards.
    StopRoutine(_countdownRoutine);
    Finish();
}

void RewardedAdCounterView::SetUnlock() {
    ForceStopCountdown();
    SetRequierCounterText("");
}

void RewardedAdCounterView::SetBlocked(bool blocked) {
    if (engine::Image* blocker = _buttonBlocker.Get()) blocker->SetEnabled(blocked);
}

void RewardedAdCounterView::Finish() {
    SetBlocked(false);
    if (engine::Text* text = _countdownText.Get()) text->text.clear();
}
