/*
 * Formats an event's countdown and stage progress as card text, from timing that has already been
 * worked out.
 */
#include "game/shell/events/event_texts.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

namespace EventTexts {

std::string SpanText(TimeSpan span) {
    using namespace std::chrono;
    if (span < TimeSpan{0}) span = TimeSpan{0};
    // Casting cuts off the fraction of a second, and each later cast takes whole units from what
    // remains: 93784 seconds is 1 day and 7384 seconds, then 2 hours, 3 minutes and 4 seconds.
    auto whole = duration_cast<seconds>(span);
    auto days = duration_cast<std::chrono::days>(whole);
    auto rest = whole - days;
    auto hours = duration_cast<std::chrono::hours>(rest);
    auto minutes = duration_cast<std::chrono::minutes>(rest - hours);
    auto secs = rest - hours - minutes;
    std::string clock = fmt::format("{:02}:{:02}:{:02}", hours.count(), minutes.count(), secs.count());
    return days.count() > 0 ? fmt::format("{} DAYS {}", days.count(), clock) : clock;
}

std::string DurationText(bool comingSoon, const EventRotation::EventTimingInfo& timing) {
    if (comingSoon) return "COMING SOON";
    return timing.IsActive ? "ENDS IN " + SpanText(timing.TimeToEnd) : "STARTS IN " + SpanText(timing.TimeToStart);
}

std::string StageText(int progress, int levels) {
    // The inner maximum keeps the upper bound from falling below the lower, which `std::clamp`
    // requires. A progress of 12 with 10 levels shows as 10/10.
    return fmt::format("{}/{} STAGE", std::clamp(progress, 0, std::max(levels, 0)), levels);
}

}  // namespace EventTexts
