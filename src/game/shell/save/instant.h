#pragma once

// Moments written into the save as text: the ISO 8601 round-trip form with seven fractional digits and a zone
// designator, "2027-01-05T09:30:00.0000000Z" for UTC and "2027-01-05T10:30:00.0000000+01:00" for local time.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

enum class InstantKind { Unspecified, Utc, Local };

/// A moment and the zone it was written in.
struct Instant {
    /// 100 ns, the resolution of the seven fractional digits.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    /// The moment in UTC; for an unspecified instant, the clock reading as written.
    std::chrono::sys_time<Ticks> utc{};
    InstantKind kind = InstantKind::Unspecified;
    /// For a local instant: how far its clock was ahead of UTC.
    std::chrono::minutes offset{0};

    bool operator==(const Instant&) const = default;
    auto operator<=>(const Instant& other) const { return utc <=> other.utc; }
};

/// The moment `now` as a UTC instant.
Instant UtcInstant(std::chrono::system_clock::time_point now);
/// The moment `now` on this machine's local clock, with the offset of its time zone at that moment.
Instant LocalInstant(std::chrono::system_clock::time_point now);

/// The round-trip text of an instant; a local one keeps its own offset (no conversion to this machine's zone).
std::string FormatInstant(const Instant& instant);

/// Reads the round-trip form, and failing that a looser form: a date alone, a space for the "T", fewer fractional
/// digits or none, no seconds, or the month/day/year order ("01/05/2027 09:30:00"). The zone kind is kept. Nothing
/// for an empty or unreadable text.
std::optional<Instant> ParseInstant(std::string_view text);
