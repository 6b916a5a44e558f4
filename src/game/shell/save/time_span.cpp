/*
 * Turns durations into save text and back, counting in ticks of 100 ns. Formatting takes off days,
 * hours, minutes and seconds in turn and leaves the rest as the fraction. Parsing moves one
 * position through the text from left to right and gives nothing as soon as a part does not fit.
 */
#include "game/shell/save/time_span.h"

#include <fmt/format.h>

#include <cctype>

namespace {

constexpr int kFractionDigits = 7;

/// A run of digits from `position`, at most `most` long; nothing when there is none.
std::optional<int64_t> Number(std::string_view text, size_t& position, size_t most) {
    size_t start = position;
    int64_t value = 0;
    while (position < text.size() && position - start < most &&
           std::isdigit(static_cast<unsigned char>(text[position])))
        value = value * 10 + (text[position++] - '0');
    if (position == start) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatTimeSpan(TimeSpan span) {
    using namespace std::chrono;
    std::string text = span < TimeSpan::zero() ? "-" : "";
    TimeSpan rest = span < TimeSpan::zero() ? -span : span;
    auto whole = duration_cast<days>(rest);
    if (whole.count() > 0) text += fmt::format("{}.", whole.count());
    rest -= whole;
    auto hh = duration_cast<hours>(rest);
    auto mm = duration_cast<minutes>(rest - hh);
    auto ss = duration_cast<seconds>(rest - hh - mm);
    auto fraction = rest - hh - mm - ss;
    text += fmt::format("{:02}:{:02}:{:02}", hh.count(), mm.count(), ss.count());
    // Padded to seven digits because the count is in ticks: half a second is 5,000,000 and gives
    // ".5000000".
    if (fraction.count() > 0) text += fmt::format(".{:07}", fraction.count());
    return text;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    using namespace std::chrono;
    size_t at = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    constexpr size_t kMostDayDigits = 8;
    constexpr int64_t kMostDays = 10'675'199;  // the longest span the save's 100 ns ticks hold
    auto first = Number(text, at, kMostDayDigits);
    if (!first) return std::nullopt;
    // The first number is taken as hours until a point follows it: "12:30:00" starts with 12
    // hours, "2.00:00:00" with 2 days.
    int64_t wholeDays = 0, hourCount = *first;
    if (at < text.size() && text[at] == '.') {  // the number was the days
        wholeDays = *first;
        ++at;
        auto h = Number(text, at, 2);
        if (!h) return std::nullopt;
        hourCount = *h;
    }
    auto field = [&](int64_t& value) {
        if (at >= text.size() || text[at] != ':') return false;
        ++at;
        size_t start = at;
        auto read = Number(text, at, 2);
        // `Number` is content with a single digit, so the length is checked here: "1:5:00" is
        // refused.
        if (!read || at - start != 2) return false;
        value = *read;
        return true;
    };
    int64_t minuteCount = 0, secondCount = 0, ticks = 0;
    if (!field(minuteCount) || !field(secondCount)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        size_t start = at;
        auto read = Number(text, at, kFractionDigits);
        if (!read) return std::nullopt;
        ticks = *read;
        // Scales a short fraction to ticks: ".5" reads as 5 and is multiplied by ten six times, to
        // 5,000,000.
        for (size_t digits = at - start; digits < kFractionDigits; ++digits) ticks *= 10;
    }
    // Refuses leftover text, and "24:00:00" too: a full day must be written "1.00:00:00".
    if (at != text.size() || hourCount > 23 || minuteCount > 59 || secondCount > 59) return std::nullopt;
    if (wholeDays >= kMostDays) return std::nullopt;
    TimeSpan span = days(wholeDays) + hours(hourCount) + minutes(minuteCount) + seconds(secondCount) + TimeSpan(ticks);
    return negative ? -span : span;
}
