/*
 * Converts instants to and from the text kept in saves. An Instant holds absolute time in utc,
 * plus a kind and an offset that say how to write it. ParseInstant moves one Cursor through date,
 * optional time and optional zone, collecting numbers in a Reading, and checks most ranges only at
 * the end. FormatInstant adds the offset that ParseInstant subtracts, so a local instant keeps
 * both its moment and its zone.
 */
#include "game/shell/save/instant.h"

#include <date/date.h>
#include <fmt/format.h>

#include <cctype>
#include <ctime>

namespace {

constexpr int kFractionDigits = 7;   ///< digits of the round-trip form: 100 ns
constexpr int kMaxOffsetHours = 14;  ///< the widest zone offset in use

/// Reads one text from left to right.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    // Moves on only when the character matches, so alternatives can be chained with || without
    // losing the position.
    bool Take(char c) {
        if (AtEnd() || text_[position_] != c) return false;
        ++position_;
        return true;
    }
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }
    /// Between `least` and `most` digits as a number; false (nothing taken) when fewer digits follow.
    bool Digits(int least, int most, int& value, int* count = nullptr) {
        size_t start = position_;
        value = 0;
        while (!AtEnd() && position_ - start < static_cast<size_t>(most) &&
               std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            value = value * 10 + (text_[position_] - '0');
            ++position_;
        }
        int taken = static_cast<int>(position_ - start);
        if (taken < least) {
            position_ = start;
            return false;
        }
        if (count) *count = taken;
        return true;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

// Raw numbers as read, not yet checked against the calendar or the clock. Parts missing from the
// text stay 0, so a date alone means midnight.
struct Reading {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
};

bool ReadDate(Cursor& in, Reading& out) {
    int first = 0, count = 0;
    if (!in.Digits(1, 4, first, &count)) return false;
    // Four digits followed by a separator mark the year-first form; the two separators need not be
    // alike.
    if (count == 4 && (in.Take('-') || in.Take('/'))) {  // year first
        out.year = first;
        return in.Digits(1, 2, out.month) && (in.Take('-') || in.Take('/')) && in.Digits(1, 2, out.day);
    }
    out.month = first;  // month/day/year, the invariant order
    // The count check rejects a first number of three or four digits, which cannot be a month.
    return count <= 2 && in.Take('/') && in.Digits(1, 2, out.day) && in.Take('/') && in.Digits(4, 4, out.year);
}

bool ReadTime(Cursor& in, Reading& out) {
    if (!in.Digits(1, 2, out.hour) || !in.Take(':') || !in.Digits(2, 2, out.minute)) return false;
    if (!in.Take(':')) return true;
    if (!in.Digits(2, 2, out.second)) return false;
    if (!in.Take('.')) return true;
    int value = 0, count = 0;
    // Takes the fraction digit by digit; those past the seventh are consumed but dropped, so the
    // value is cut, not rounded.
    while (in.Digits(1, 1, value)) {
        if (count < kFractionDigits) out.fractionTicks = out.fractionTicks * 10 + value;
        ++count;
    }
    if (count == 0) return false;
    // Scales short fractions up to ticks: ".5" reads as 5 and is multiplied by ten six times,
    // giving 5000000 ticks of 100 ns, half a second.
    for (int digits = count; digits < kFractionDigits; ++digits) out.fractionTicks *= 10;
    return true;
}

bool ReadZone(Cursor& in, Instant& out) {
    // Text without a zone is valid and leaves the kind and offset as Instant sets them by default.
    if (in.AtEnd()) return true;
    if (in.Take('Z')) {
        out.kind = InstantKind::Utc;
        return in.AtEnd();
    }
    int sign = in.Take('+') ? 1 : in.Take('-') ? -1 : 0;
    int hours = 0, minutes = 0;
    if (sign == 0 || !in.Digits(2, 2, hours)) return false;
    // Accepts "+05", "+0530" and "+05:30". After a colon, or any leftover text, two minute digits
    // are required.
    if (in.Take(':') || !in.AtEnd()) {
        if (!in.Digits(2, 2, minutes)) return false;
    }
    if (hours > kMaxOffsetHours || minutes > 59) return false;
    out.kind = InstantKind::Local;
    // The sign covers hours and minutes together: "-05:30" becomes -330 minutes.
    out.offset = std::chrono::minutes(sign * (hours * 60 + minutes));
    return in.AtEnd();
}

}  // namespace

Instant UtcInstant(std::chrono::system_clock::time_point now) {
    return {.utc = std::chrono::floor<Instant::Ticks>(now), .kind = InstantKind::Utc};
}

Instant LocalInstant(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // utc remains the absolute moment; the system's current zone goes only into the offset.
    // tm_gmtoff is in seconds east of UTC and includes daylight saving.
    return {.utc = std::chrono::floor<Instant::Ticks>(now),
            .kind = InstantKind::Local,
            .offset = std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff))};
}

std::string FormatInstant(const Instant& instant) {
    auto wall = instant.kind == InstantKind::Local ? instant.utc + instant.offset : instant.utc;
    // Rounding down, not towards zero, keeps the time of day non-negative for instants before 1970
    // too.
    auto day = std::chrono::floor<date::days>(wall);
    date::year_month_day date{day};
    date::hh_mm_ss<Instant::Ticks> time{wall - day};
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                    time.minutes().count(), time.seconds().count(), time.subseconds().count());
    if (instant.kind == InstantKind::Utc) return text + "Z";
    if (instant.kind == InstantKind::Local) {
        auto minutes = instant.offset.count();
        // The sign is written separately because dividing would lose it for offsets under an hour:
        // -30 minutes has to give "-00:30".
        text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    }
    return text;
}

std::optional<Instant> ParseInstant(std::string_view text) {
    Cursor in(text);
    Reading reading;
    if (!ReadDate(in, reading)) return std::nullopt;
    if (in.Take('T') || in.Take(' ')) {
        if (!ReadTime(in, reading)) return std::nullopt;
    }
    Instant instant;
    if (!ReadZone(in, instant)) return std::nullopt;
    date::year_month_day date{date::year(reading.year), date::month(static_cast<unsigned>(reading.month)),
                              date::day(static_cast<unsigned>(reading.day))};
    // Catches what the digit counts let through, such as month 13, day 31 in a 30-day month, hour
    // 24 or a leap second written as 60.
    if (!date.ok() || reading.hour > 23 || reading.minute > 59 || reading.second > 59) return std::nullopt;
    auto wall = std::chrono::sys_time<Instant::Ticks>(date::sys_days(date)) + std::chrono::hours(reading.hour) +
                std::chrono::minutes(reading.minute) + std::chrono::seconds(reading.second) +
                Instant::Ticks(reading.fractionTicks);
    // The text holds wall time, so the offset comes off: 12:00 at +02:00 is stored as 10:00 UTC.
    instant.utc = wall - instant.offset;
    return instant;
}
