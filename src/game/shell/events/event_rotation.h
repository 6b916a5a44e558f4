#pragma once

#include <optional>

#include "game/shell/save/time_limited_events_data.h"

struct PlayerProgress;

/// The endless rotation of the time-limited events: each open events in list order for its duration, from the saved
/// rotation start, over and over. Announced ("coming soon") events and events of no length never open. Every
/// operation reads the clock it is given and changes nothing but the start, which it sets when none is saved.
/// A duration text that does not read throws `std::invalid_argument`: there is no default length.
namespace EventRotation {

using EventData = TimeLimitedEventsData::EventData;

/// When one event is open, seen from a moment.
struct EventTimingInfo {
    bool IsActive = false;
    bool IsClosed = false;  ///< cannot be begun now: not open, or coming soon
    TimeSpan TimeToStart{0};
    TimeSpan TimeToEnd{0};
    int completedCycles = 0;  ///< whole rotations since the start
};

/// The sum of the durations of the events that open.
TimeSpan GetCycleDuration(const TimeLimitedEventsData& events);
const EventData* GetFirstAvailableEvent(const TimeLimitedEventsData& events);
/// `elapsed` modulo `cycle`, within 0 .. `cycle`; zero for a cycle of no length.
TimeSpan GetElapsedInCycle(TimeSpan elapsed, TimeSpan cycle);
/// The saved start, or the zero instant when it does not read.
Instant GetRotationStartUtc(const PlayerProgress& progress);

const EventData* GetCurrentEvent(const Instant& nowUtc, bool isEnabled, PlayerProgress* progress);
EventTimingInfo GetEventTimingInfo(const EventData* event, const Instant& nowUtc, bool isEnabled,
                                   PlayerProgress* progress);
/// Ends the current event now by moving the start earlier; true when one was running.
bool DebugSkipCurrentEvent(const Instant& nowUtc, bool isEnabled, PlayerProgress* progress);

}  // namespace EventRotation
