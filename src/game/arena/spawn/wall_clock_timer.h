#pragma once

#include <chrono>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace arena {

/// A wall-clock countdown that survives restarts: it keeps its start time in the stored preferences and says when
/// its span has passed. Its operations are public so that a scene can bind them to buttons.
class Timer : public engine::Component {
public:
    using Clock = std::chrono::system_clock;
    using Span = std::chrono::system_clock::duration;

    engine::Event<> OnTimerUp;
    engine::Event<> OnTimerStart;

    bool _saveToPP = true;  ///< keep the start time in the stored preferences
    int _diffHours = 0;
    int _diffMinutes = 1;
    int _diffSec = 0;
    std::string PP_KEY = "LAST_TIME_SPIN";

    void StartTimer();
    /// Raises `OnTimerUp`; the running flag keeps its value.
    void StopTimer() { OnTimerUp.Raise(); }
    /// More time left: the start moves later by `span`.
    void AddTime(Span span) { startDateFromLastTime += span; }
    void SetTimerStart(bool flag) { _startTimerLastTime = flag; }
    bool IsTimeUp() const { return CheckTimer() < Span::zero(); }
    /// The time left: the span less what has passed since the start.
    Span CheckTimer() const;
    Span CurrentTime() const { return _currTime; }
    bool Running() const { return _startTimerLastTime; }

private:
    void OnCreate() override;
    void OnFrame() override;

    Clock::time_point startDateFromLastTime{};
    Span _differenceFromLastTime{};
    bool _startTimerLastTime = false;
    Span _currTime{};
};

}  // namespace arena
