/*
 * Works out which time-limited event is open at a given instant, and when a given event opens and
 * closes. Nothing is scheduled: the time since the saved start is reduced to a position within one
 * cycle, and the list is walked adding up durations until that position is met. The start lives in
 * the save, so the queries set it when needed before they read it. Durations are bounded on
 * reading and again on each addition, and a bad one throws.
 */
#include "game/shell/events/event_rotation.h"

#include <stdexcept>

#include "game/shell/save/player_progress.h"

namespace EventRotation {

namespace {
/// No rotation runs longer: with it every instant the rotation reckons stays far inside what the clock's ticks hold,
/// whatever durations a remote configuration sends.
constexpr TimeSpan kLongestCycle = std::chrono::days(1000 * 366);

// The text is read again on each call, so a changed duration takes effect at the next query, and a
// query that reaches an unreadable one throws.
TimeSpan DurationOf(const EventData& event) {
    std::optional<TimeSpan> duration = event.Duration();
    if (!duration)
        throw std::invalid_argument("the time-limited event '" + event.EventName + "' has the unreadable duration '" +
                                    event.DurationString + "'");
    if (*duration > kLongestCycle)
        throw std::invalid_argument("the time-limited event '" + event.EventName +
                                    "' lasts longer than a rotation may");
    return *duration;
}

/// `cycle` plus `duration`, both at most kLongestCycle; a sum past it is an error, as an unreadable one is.
TimeSpan Lengthen(TimeSpan cycle, TimeSpan duration) {
    // Both operands are already within the limit, so the sum is at most twice it and cannot
    // overflow before the check below.
    TimeSpan longer = cycle + duration;
    if (longer > kLongestCycle) throw std::invalid_argument("the time-limited events last longer than a rotation may");
    return longer;
}

/// Events that take a turn in the rotation.
bool Opens(const EventData& event) { return !event.comingSoon && DurationOf(event) > TimeSpan{0}; }

// The null test comes first because the other tests read through the pointer. Callers rely on this
// check before they dereference the save.
bool Usable(bool isEnabled, const PlayerProgress* progress) {
    return progress && isEnabled && !progress->TimeLimitedEventsData.Events.empty();
}
}  // namespace

TimeSpan GetCycleDuration(const TimeLimitedEventsData& events) {
    TimeSpan cycle{0};
    for (const EventData& event : events.Events)
        if (Opens(event)) cycle = Lengthen(cycle, DurationOf(event));
    return cycle;
}

const EventData* GetFirstAvailableEvent(const TimeLimitedEventsData& events) {
    for (const EventData& event : events.Events)
        if (Opens(event)) return &event;
    return nullptr;
}

TimeSpan GetElapsedInCycle(TimeSpan elapsed, TimeSpan cycle) {
    if (cycle <= TimeSpan{0}) return TimeSpan{0};  // a rotation of no length has no time within it
    // The remainder takes the sign of `elapsed`, so a negative one is moved up by a cycle: -3
    // hours in a 10 hour cycle gives -3, then 7.
    TimeSpan within = elapsed % cycle;
    return within < TimeSpan{0} ? within + cycle : within;
}

Instant GetRotationStartUtc(const PlayerProgress& progress) {
    Instant start;
    TimeLimitedEventsData::TryGetRotationStartUtc(progress.RotationStartUtcString, start);
    return start;
}

const EventData* GetCurrentEvent(const Instant& nowUtc, bool isEnabled, PlayerProgress* progress) {
    if (!Usable(isEnabled, progress)) return nullptr;
    // This must come before the start is read below, as it may be what sets it.
    TimeLimitedEventsData::EnsureRotationStarted(nowUtc, true, progress);
    const TimeLimitedEventsData& events = progress->TimeLimitedEventsData;
    TimeSpan cycle = GetCycleDuration(events);
    TimeSpan elapsed = nowUtc.utc - GetRotationStartUtc(*progress).utc;
    // A clock at or before the start skips the walk and gets the first event that opens.
    if (cycle > TimeSpan{0} && elapsed > TimeSpan{0}) {
        TimeSpan within = GetElapsedInCycle(elapsed, cycle);
        TimeSpan end{0};
        for (const EventData& event : events.Events) {
            if (!Opens(event)) continue;
            end = Lengthen(end, DurationOf(event));
            // The comparison is strict, so an event's end instant belongs to the next one. With A
            // for 2 hours and B for 3, 11 hours after the start is 1 hour into the cycle and gives
            // A; 12 hours is 2 into it and gives B.
            if (end > within) return &event;
        }
    }
    return GetFirstAvailableEvent(events);
}

EventTimingInfo GetEventTimingInfo(const EventData* event, const Instant& nowUtc, bool isEnabled,
                                   PlayerProgress* progress) {
    if (!event || !Usable(isEnabled, progress)) return {};
    if (event->comingSoon) return {.IsClosed = true};
    TimeLimitedEventsData::EnsureRotationStarted(nowUtc, true, progress);
    const TimeLimitedEventsData& events = progress->TimeLimitedEventsData;
    TimeSpan cycle = GetCycleDuration(events);
    TimeSpan offset{0};
    bool found = false;
    for (const EventData& other : events.Events) {
        // The event is recognised by address, not by name, so `event` must point into this save's
        // own list; a copy is not found and gets the empty result.
        if (&other == event) {
            found = true;
            break;
        }
        if (Opens(other)) offset = Lengthen(offset, DurationOf(other));
    }
    if (!found || cycle <= TimeSpan{0}) return {};

    auto anchor = GetRotationStartUtc(*progress).utc;
    auto now = nowUtc.utc;
    TimeSpan duration = DurationOf(*event);
    auto start = anchor + offset;  // its first window, for a clock behind the start
    EventTimingInfo info;
    if (now >= anchor) {
        TimeSpan elapsed = now - anchor;
        int64_t cycles = elapsed / cycle;
        TimeSpan within = elapsed % cycle;
        // Three cases: the window is still ahead in this cycle, already over so the next cycle's
        // is taken, or running now. With A for 2 hours and B for 3, at 13 hours two cycles are
        // complete and `within` is 3. A's window has passed, so its next start is 15 hours and
        // TimeToStart is 2 hours.
        if (within < offset)
            start = anchor + cycles * cycle + offset;
        else if (within >= offset + duration)
            start = anchor + (cycles + 1) * cycle + offset;
        else
            start = now - (within - offset);
        info.completedCycles = static_cast<int>(cycles);
    }
    auto end = start + duration;
    // The window includes its start and excludes its end, matching the strict comparison that
    // picks the current event.
    info.IsActive = start <= now && now < end;
    info.IsClosed = !info.IsActive;
    info.TimeToStart = now >= start ? TimeSpan{0} : start - now;
    info.TimeToEnd = now >= end ? TimeSpan{0} : end - now;
    return info;
}

bool DebugSkipCurrentEvent(const Instant& nowUtc, bool isEnabled, PlayerProgress* progress) {
    if (!Usable(isEnabled, progress)) return false;
    TimeLimitedEventsData::EnsureRotationStarted(nowUtc, true, progress);
    const EventData* current = GetCurrentEvent(nowUtc, isEnabled, progress);
    if (!current || current->comingSoon) return false;
    EventTimingInfo timing = GetEventTimingInfo(current, nowUtc, isEnabled, progress);
    // With a clock behind the saved start there is still a current event, the first that opens,
    // but its window is not active, so nothing is skipped.
    if (!timing.IsActive || timing.TimeToEnd <= TimeSpan{0}) return false;
    Instant start = GetRotationStartUtc(*progress);
    // Moving the start back by the time left makes the elapsed time grow by as much, which puts
    // `nowUtc` on the boundary where the next event begins. With a single event in the rotation,
    // that is the same event again.
    start.utc -= timing.TimeToEnd;
    TimeLimitedEventsData::SetRotationStartUtc(*progress, start);
    return true;
}

}  // namespace EventRotation
