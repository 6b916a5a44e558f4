#include "game/scenarios/timer/timer_playtime.h"

#include "engine/core/time.h"

void TimerPlaytime::StartTimer() {
    _timer = 0;
    _active = true;
    _pause = false;
    OnTimerStart.Raise();
}

void TimerPlaytime::StartTimer(float time) {
    _timeSec = time;
    StartTimer();
}

void TimerPlaytime::AddTime(float sec) {
    if (sec < 0) return;
    _timeSec += sec;
}

void TimerPlaytime::Expire() {
    _active = false;
    _timer = 0;
    OnTimerUp.Raise();
}

void TimerPlaytime::StopTimer() {
    _active = false;
    if (_timer > _timeSec) Expire();
}

void TimerPlaytime::OnFrame() {
    if (!_active || _pause) return;
    if (_timeSec < 0 || _timer < _timeSec) {
        _timer += engine::Time::Delta();
        return;
    }
    // Elapsed time that lands exactly on a target above zero is an expiry too, or a timed match whose clock meets
    // its target to the bit would never end. A target of zero only stops.
    if (_timer > _timeSec || _timeSec > 0)
        Expire();
    else
        _active = false;
}
