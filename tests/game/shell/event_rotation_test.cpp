// The time-limited events' rotation: which event is open, when each opens and closes, and the debug skip.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/shell/events/event_rotation.h"
#include "game/shell/save/player_progress.h"

using namespace std::chrono;
using EventRotation::EventTimingInfo;

namespace {
// The rotation's start, midnight UTC on 1 March 2030. Every moment in the tests is an offset from
// it, so results don't depend on the real clock.
const Instant kAnchor = UtcInstant(sys_days(year(2030) / 3 / 1));
Instant At(hours offset) {
    Instant moment = kAnchor;
    moment.utc += offset;
    return moment;
}
constexpr hours kDay{24};

struct RotationTest : ::testing::Test {
    // Saves the start beforehand. Without it the first query would take its own moment as the
    // start, and the offsets would mean nothing.
    void SetUp() override { TimeLimitedEventsData::SetRotationStartUtc(progress, kAnchor); }
    const TimeLimitedEventsData::EventData& Event(int index) {
        return progress.TimeLimitedEventsData.Events[static_cast<size_t>(index)];
    }
    EventTimingInfo Timing(int index, Instant now) {
        return EventRotation::GetEventTimingInfo(&Event(index), now, true, &progress);
    }
    // A null event is a normal answer, given when no event ever opens, and is turned into "none"
    // so that it can be compared as text.
    std::string Current(Instant now) {
        const auto* event = EventRotation::GetCurrentEvent(now, true, &progress);
        return event ? event->EventName : "none";
    }
    PlayerProgress progress;
};
}  // namespace

TEST_F(RotationTest, TheDefaultEventsTakeTurnsOfTwoDaysInASixDayCycle) {
    EXPECT_EQ(EventRotation::GetCycleDuration(progress.TimeLimitedEventsData), 6 * kDay);
    struct Case {
        hours at;
        const char* current;
    };
    // The turns cover days 0 to 2, 2 to 4 and 4 to 6. Day 2 already belongs to the second event,
    // so a start is inclusive; day 7 is day 1 of the next cycle. One day before the start gives
    // the first event and doesn't wrap round to the last.
    const Case cases[] = {{hours(0), "SURVIVAL RUN"}, {kDay, "SURVIVAL RUN"},     {2 * kDay, "OFF-ROAD"},
                          {5 * kDay, "CRAZY DRIVER"}, {7 * kDay, "SURVIVAL RUN"}, {-kDay, "SURVIVAL RUN"}};
    for (const Case& c : cases) EXPECT_EQ(Current(At(c.at)), c.current) << c.at.count() << " h";

    EventTimingInfo survival = Timing(0, At(kDay));
    EXPECT_TRUE(survival.IsActive);
    EXPECT_EQ(survival.TimeToEnd, kDay);
    // Seen from day 1, the second event opens on day 2 and closes on day 4: one day to its start,
    // three to its end.
    EventTimingInfo offRoad = Timing(1, At(kDay));
    EXPECT_FALSE(offRoad.IsActive);
    EXPECT_EQ(offRoad.TimeToStart, kDay);
    EXPECT_EQ(offRoad.TimeToEnd, 3 * kDay);
    // On day 5 the first event's window has passed, so the time to start counts to the next cycle
    // on day 6. The cycle isn't finished yet, and completedCycles stays 0 until then.
    EventTimingInfo later = Timing(0, At(5 * kDay));
    EXPECT_TRUE(later.IsClosed);
    EXPECT_EQ(later.TimeToStart, kDay);
    EXPECT_EQ(later.completedCycles, 0);
    EventTimingInfo again = Timing(0, At(7 * kDay));
    EXPECT_TRUE(again.IsActive);
    EXPECT_EQ(again.completedCycles, 1);
    EXPECT_EQ(again.TimeToEnd, kDay);
    EXPECT_TRUE(Timing(3, At(kDay)).IsClosed);  // coming soon: never open
    EXPECT_FALSE(Timing(3, At(kDay)).IsActive);
    // A clock behind the start shows every event's first window.
    EventTimingInfo early = Timing(2, At(-kDay));
    // The third event first opens on day 4, which is five days after day -1.
    EXPECT_EQ(early.TimeToStart, 5 * kDay);
    EXPECT_EQ(early.completedCycles, 0);
}

TEST_F(RotationTest, TheDebugSkipEndsTheCurrentEventAndTheNextOneGetsItsWholeTurn) {
    // The skip moves the second event's window to begin now. It ends in two days; by the old
    // timetable it would have closed on day 4, three days away. With the feature off, the call
    // below changes nothing and returns false.
    ASSERT_TRUE(EventRotation::DebugSkipCurrentEvent(At(kDay), true, &progress));
    EXPECT_EQ(Current(At(kDay)), "OFF-ROAD");
    EventTimingInfo offRoad = Timing(1, At(kDay));
    EXPECT_TRUE(offRoad.IsActive);
    EXPECT_EQ(offRoad.TimeToEnd, 2 * kDay);
    EXPECT_FALSE(EventRotation::DebugSkipCurrentEvent(At(kDay), false, &progress));
}

TEST_F(RotationTest, EventsThatNeverOpenLeaveNoCurrentEventAndABadDurationIsAnError) {
    auto& events = progress.TimeLimitedEventsData.Events;
    // A zero duration shortens the cycle to four days: the first event has days 0 to 2 and the
    // third days 2 to 4, so day 3 falls to the third.
    events[1].DurationString = "0.00:00:00";
    EXPECT_EQ(Current(At(3 * kDay)), "CRAZY DRIVER");  // the empty one takes no turn
    EXPECT_FALSE(Timing(1, At(3 * kDay)).IsActive);
    for (auto& event : events) event.comingSoon = true;
    EXPECT_EQ(Current(At(kDay)), "none");
    EXPECT_EQ(EventRotation::GetCycleDuration(progress.TimeLimitedEventsData), hours(0));
    // An event that can open must have a readable duration. The error is thrown and not swallowed,
    // as a skipped event would quietly shift the others' turns.
    events[0].comingSoon = false;
    events[0].DurationString = "two days";
    EXPECT_THROW(Current(At(kDay)), std::invalid_argument);
    // Switched off, or without a save, there is nothing to time.
    EXPECT_EQ(EventRotation::GetCurrentEvent(At(kDay), false, &progress), nullptr);
    EXPECT_FALSE(EventRotation::GetEventTimingInfo(&events[0], At(kDay), true, nullptr).IsClosed);
}

TEST(EventRotationStart, TheFirstUseWithTheFeatureOnSavesTheStart) {
    PlayerProgress progress;
    // This progress has no saved start, so the moment of the query becomes the start and is
    // written to the save as UTC text with seven decimals.
    EXPECT_EQ(EventRotation::GetCurrentEvent(kAnchor, true, &progress)->EventName, "SURVIVAL RUN");
    EXPECT_EQ(progress.RotationStartUtcString, "2030-03-01T00:00:00.0000000Z");
    // A negative offset wraps to the end of the cycle: -1 hour in 144 hours gives 143.
    EXPECT_EQ(EventRotation::GetElapsedInCycle(-hours(1), 6 * kDay), 6 * kDay - hours(1));
    // A rotation of no length (every event coming soon) has nothing to divide by.
    EXPECT_EQ(EventRotation::GetElapsedInCycle(hours(5), hours(0)), hours(0));
    EXPECT_EQ(EventRotation::GetElapsedInCycle(-hours(5), -hours(1)), hours(0));
}

TEST_F(RotationTest, RemoteDurationsTooLongForTheClockAreErrorsNotOverflows) {
    struct Case {
        const char* duration;  ///< of each of the three events that open
        bool readable;
    };
    // The text reads as days, then hours, minutes and seconds. In the first two rows each duration
    // can be read alone, but the cycle is their sum, 3 x 366000 = 1098000 days in the first, and
    // that sum is refused. The last two rows fail at the reading itself.
    const Case cases[] = {
        {"366000.00:00:00", true},     // the three make three thousand years: too long
        {"10675198.00:00:00", true},   // the longest a save may hold
        {"10675199.00:00:00", false},  // one day past it
        {"99999999.23:59:59", false},
    };
    for (const Case& c : cases) {
        auto& events = progress.TimeLimitedEventsData.Events;
        for (auto& event : events) event.DurationString = c.duration;
        EXPECT_EQ(events[0].Duration().has_value(), c.readable) << c.duration;
        EXPECT_THROW(Current(At(kDay)), std::invalid_argument) << c.duration;
        EXPECT_THROW(Timing(1, At(kDay)), std::invalid_argument) << c.duration;
    }
    // A long but bounded rotation still times its events.
    for (auto& event : progress.TimeLimitedEventsData.Events) event.DurationString = "36500.00:00:00";
    EXPECT_EQ(Current(At(kDay)), "SURVIVAL RUN");
    // The second event waits for one full turn of 36500 days, of which one has passed, so 36499
    // remain.
    EXPECT_EQ(Timing(1, At(kDay)).TimeToStart, days(36500) - kDay);
}

TEST(EventRotationStart, AnUnreadableStartIsReplacedByTheFirstUse) {
    PlayerProgress progress;
    // Text that can't be read as a time is treated like a missing start: the query's own moment
    // replaces it.
    progress.RotationStartUtcString = "the first of March";
    EXPECT_EQ(EventRotation::GetCurrentEvent(kAnchor, true, &progress)->EventName, "SURVIVAL RUN");
    EXPECT_EQ(progress.RotationStartUtcString, "2030-03-01T00:00:00.0000000Z");
    // From 27 February to 1 March 2030 is two days, so the query falls on the exact start of the
    // second event's turn. A start that can be read is kept as written and not put into the longer
    // form.
    progress.RotationStartUtcString = "2030-02-27 00:00:00";  // the general form reads too
    EXPECT_EQ(EventRotation::GetCurrentEvent(kAnchor, true, &progress)->EventName, "OFF-ROAD");
    EXPECT_EQ(progress.RotationStartUtcString, "2030-02-27 00:00:00");
}
