/*
 * Checks the text forms that moments and durations take in a save, in both directions. Reading is
 * looser than writing: several spellings are accepted, but a value is written in one fixed form,
 * so written text is compared exactly. A moment is held in UTC beside a kind and an offset in
 * minutes, and the offset is applied again when text is made. Ticks are 100 nanoseconds, which is
 * why a full fraction has seven digits.
 */
#include <gtest/gtest.h>

#include "game/shell/save/instant.h"
#include "game/shell/save/time_span.h"

using namespace std::chrono;

namespace {
// Takes the parts as UTC and adds ticks last, so 1234567 stands for .1234567 of a second.
sys_time<Instant::Ticks> At(int year, unsigned month, unsigned day, int hour, int minute, int second,
                            int64_t ticks = 0) {
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second) +
           Instant::Ticks(ticks);
}
}  // namespace

// The moment and its offset are checked apart: 04:00 at -05:30 is 04:00 + 5:30 = 09:30 UTC, with
// -330 kept as the offset. Text without a zone keeps its clock reading and is marked Unspecified.
// A short fraction is filled up on the right, so .5 is 5000000 ticks.
TEST(SavedInstants, ReadTheRoundTripFormAndLooserForms) {
    struct Case {
        const char* text;
        sys_time<Instant::Ticks> utc;
        InstantKind kind;
        int offsetMinutes;
    };
    const Case cases[] = {
        {"2027-01-05T09:30:00.0000000Z", At(2027, 1, 5, 9, 30, 0), InstantKind::Utc, 0},
        {"2027-01-05T09:30:00.1234567Z", At(2027, 1, 5, 9, 30, 0, 1234567), InstantKind::Utc, 0},
        {"2027-01-05T10:30:00.0000000+01:00", At(2027, 1, 5, 9, 30, 0), InstantKind::Local, 60},
        {"2027-01-05T04:00:00.0000000-05:30", At(2027, 1, 5, 9, 30, 0), InstantKind::Local, -330},
        {"2027-01-05T09:30:00", At(2027, 1, 5, 9, 30, 0), InstantKind::Unspecified, 0},
        {"2027-01-05 09:30:00.5Z", At(2027, 1, 5, 9, 30, 0, 5000000), InstantKind::Utc, 0},
        {"2027-01-05T09:30Z", At(2027, 1, 5, 9, 30, 0), InstantKind::Utc, 0},
        {"2027-01-05", At(2027, 1, 5, 0, 0, 0), InstantKind::Unspecified, 0},
        {"01/05/2027 09:30:00", At(2027, 1, 5, 9, 30, 0), InstantKind::Unspecified, 0},
        {"2028-02-29T23:59:59.9999999Z", At(2028, 2, 29, 23, 59, 59, 9999999), InstantKind::Utc, 0},
    };
    for (const Case& c : cases) {
        std::optional<Instant> read = ParseInstant(c.text);
        // Stops the test on a failed parse, since the checks below dereference the optional.
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->utc, c.utc) << c.text;
        EXPECT_EQ(read->kind, c.kind) << c.text;
        EXPECT_EQ(read->offset.count(), c.offsetMinutes) << c.text;
    }
    // After the two that are no date at all, these fail on month 13, 29 February outside a leap
    // year, hour 24, a point with no digits, trailing text, an offset of 25 hours and a two-digit
    // year.
    for (const char* bad :
         {"", "next tuesday", "2027-13-01T00:00:00Z", "2027-02-29", "2027-01-05T24:00:00Z", "2027-01-05T09:30:00.Z",
          "2027-01-05T09:30:00Zjunk", "2027-01-05T09:30:00+25:00", "05/01/27"})
        EXPECT_FALSE(ParseInstant(bad).has_value()) << bad;
}

TEST(SavedInstants, WriteSevenFractionDigitsAndTheirZone) {
    EXPECT_EQ(FormatInstant(UtcInstant(At(2027, 1, 5, 9, 30, 0, 1234567))), "2027-01-05T09:30:00.1234567Z");
    // The writer shifts utc by the offset before printing: 09:30 less 330 minutes is 04:00.
    Instant local{.utc = At(2027, 1, 5, 9, 30, 0), .kind = InstantKind::Local, .offset = minutes(-330)};
    EXPECT_EQ(FormatInstant(local), "2027-01-05T04:00:00.0000000-05:30");
    EXPECT_EQ(FormatInstant({.utc = At(1999, 12, 31, 23, 0, 0)}), "1999-12-31T23:00:00.0000000");
    for (const char* text : {"2027-01-05T09:30:00.1234567Z", "2027-07-01T12:00:00.0000000+03:00"})
        EXPECT_EQ(FormatInstant(*ParseInstant(text)), text);
    // The clock and the machine's zone differ between runs, so only the round trip can be checked,
    // not a fixed text.
    Instant here = LocalInstant(system_clock::now());
    EXPECT_EQ(*ParseInstant(FormatInstant(here)), here) << "a local instant reads back as the same moment";
}

TEST(SavedTimeSpans, UseTheConstantForm) {
    struct Case {
        const char* text;
        TimeSpan span;
    };
    const Case cases[] = {
        {"2.00:00:00", days(2)},
        {"1.00:00:00", days(1)},
        {"00:30:00", minutes(30)},
        {"-01:00:05", -(hours(1) + seconds(5))},
        {"10.23:59:59.5000000", days(10) + hours(23) + minutes(59) + seconds(59) + milliseconds(500)},
        {"00:00:00", TimeSpan::zero()},
    };
    for (const Case& c : cases) {
        // The table serves both directions, so only texts in the written form belong in it; looser
        // spellings are checked after the loop.
        EXPECT_EQ(FormatTimeSpan(c.span), c.text);
        EXPECT_EQ(ParseTimeSpan(c.text), c.span) << c.text;
    }
    EXPECT_EQ(ParseTimeSpan("2.0:00:00"), days(2)) << "one-digit hours read too";
    // Hours stop at 23 and minutes at 59 instead of carrying over, so 2.24:00:00 does not read as
    // three days.
    for (const char* bad : {"", "2 days", "2.24:00:00", "00:60:00", "00:00:5", "1:2", "00:00:00.", "00:00:00 "})
        EXPECT_FALSE(ParseTimeSpan(bad).has_value()) << bad;
}
