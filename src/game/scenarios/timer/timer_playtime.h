#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// Counts scaled game time up from zero towards a target and says when the target is reached: the scenarios' rule
/// clocks and the arena's match clock. With a negative target it is a stopwatch that never runs out.
class TimerPlaytime : public engine::Component {
public:
    /// The running timer reached its target (or a stop found it past it). The timer is already stopped and zeroed
    /// when handlers run, so a handler may start the next period at once.
    engine::Event<> OnTimerUp;
    engine::Event<> OnTimerStart;

    float _timeSec = 60;  ///< seconds: the target; negative never runs out

    bool Pause() const { return _pause; }
    bool Active() const { return _active; }
    float TargetTime() const { return _timeSec; }
    float CurrentTime() const { return _timer; }
    /// Seconds left; not clamped, so negative for a stopwatch.
    float CurrentTimeRevert() const { return _timeSec - _timer; }

    /// From zero, running, unpaused; the target is kept.
    void StartTimer();
    void StartTimer(float time);
    /// Lengthens the target; a negative amount is ignored.
    void AddTime(float sec);
    /// Back to zero elapsed; running and pause state are kept.
    void ResetTimer() { _timer = 0; }
    /// Stops; a timer that has run past its target counts this as its expiry.
    void StopTimer();
    /// Stops without an expiry, however far it has run: a rule that starts over is not a rule that ran out.
    void CancelTimer() { _active = false; }
    void PauseTimer() { _pause = true; }
    void UnpauseTimer() { _pause = false; }

private:
    void OnFrame() override;
    /// Stops, zeroes and raises `OnTimerUp`.
    void Expire();

    float _timer = 0;  ///< seconds since the last start or reset
    bool _active = false;
    bool _pause = false;
};
