/*
 * The time left is worked out from the start and the system clock rather than summed per frame, so
 * with saving on it goes on running while the game is closed. StartTimer writes the start,
 * OnCreate reads it back, and OnFrame raises OnTimerUp once when the span has passed.
 */
#include "game/arena/spawn/wall_clock_timer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "game/shell/save/instant.h"

namespace arena {

void Timer::OnCreate() {
    // Worked out before the early returns, since every later time check needs it.
    _differenceFromLastTime =
        std::chrono::hours(_diffHours) + std::chrono::minutes(_diffMinutes) + std::chrono::seconds(_diffSec);
    if (!_saveToPP) return;
    const std::string stored = engine::Preferences::GetString(PP_KEY);
    if (stored.empty()) return;
    std::optional<Instant> start = ParseInstant(stored);
    if (!start) {
        engine::Log::Warning("[Timer] The stored start \"{}\" under {} cannot be read: the timer stays idle", stored,
                             PP_KEY);
        return;
    }
    startDateFromLastTime = std::chrono::time_point_cast<Clock::duration>(start->utc);
    // A span that ended while the game was closed leaves the timer idle, without OnTimerUp.
    _startTimerLastTime = !IsTimeUp();
}

Timer::Span Timer::CheckTimer() const {
    // With a span of 60 s, 20 s after the start gives 40 s and 70 s after it gives -10 s, which
    // counts as up.
    return _differenceFromLastTime - (engine::Clock::Now() - startDateFromLastTime);
}

void Timer::StartTimer() {
    const Clock::time_point now = engine::Clock::Now();
    startDateFromLastTime = now;
    if (_saveToPP) engine::Preferences::SetString(PP_KEY, FormatInstant(UtcInstant(now)));
    _startTimerLastTime = true;
    OnTimerStart.Raise();
}

void Timer::OnFrame() {
    if (!_startTimerLastTime) return;
    if (IsTimeUp()) {
        // Cleared before the event, so that a listener which calls StartTimer keeps the timer
        // running.
        _startTimerLastTime = false;
        OnTimerUp.Raise();
        return;
    }
    _currTime = CheckTimer();
}

}  // namespace arena
