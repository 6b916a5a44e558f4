// The paint shop's three-item strips wrap round at both ends, and stepping wraps the same way.

#include "game/garage/paint/item_strip.h"

#include <gtest/gtest.h>

// Indices outside the list are pulled to its nearest end before the neighbours are taken: 40 of 6
// counts as 5, giving 4, 5, 0, and -3 counts as 0, giving 5, 0, 1. One item is its own neighbour
// on both sides, and an empty list gives -1 three times.
TEST(ItemStrip, ShowsTheNeighboursWrappingRound) {
    struct Case {
        int current, count;
        StripItems shown;
    };
    const Case cases[] = {
        {0, 23, {22, 0, 1}}, {22, 23, {21, 22, 0}}, {5, 6, {4, 5, 0}},  {2, 3, {1, 2, 0}},
        {0, 1, {0, 0, 0}},   {40, 6, {4, 5, 0}},    {-3, 6, {5, 0, 1}}, {0, 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        StripItems got = StripAround(c.current, c.count);
        EXPECT_EQ(got.previous, c.shown.previous) << c.current << " of " << c.count;
        EXPECT_EQ(got.current, c.shown.current) << c.current << " of " << c.count;
        EXPECT_EQ(got.next, c.shown.next) << c.current << " of " << c.count;
    }
}

// An index past the end steps to an end of the list too: 30 of 23 goes forward to 0, and 9 of 6
// goes back to 5, not 8.
TEST(ItemStrip, StepsWrapAtBothEnds) {
    EXPECT_EQ(StepForward(22, 23), 0);
    EXPECT_EQ(StepForward(30, 23), 0);
    EXPECT_EQ(StepForward(3, 23), 4);
    EXPECT_EQ(StepBack(0, 6), 5);
    EXPECT_EQ(StepBack(3, 6), 2);
    EXPECT_EQ(StepBack(9, 6), 5);
    EXPECT_EQ(StepForward(0, 0), -1);
    EXPECT_EQ(StepBack(0, 0), -1);
}
