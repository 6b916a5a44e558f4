// Reading a stage's bends into the co-driver's notes: graded by radius, left or right, linked, spaced, in order.

#include <gtest/gtest.h>

#include <vector>

#include "content/maps/kit/pace_notes.h"

using content::kit::PaceNote;
using content::kit::PaceNoteRules;
using content::kit::ReadPaceNotes;
using Call = coDriverPoint::typeAction;

namespace {

/// A stretch of road: `metres` long, turning at `radius` (0: straight), + right, - left.
struct Stretch {
    float metres;
    float radius;
};

/// The headings every `step` metres of a road laid from stretches, starting north.
std::vector<float> Headings(const std::vector<Stretch>& stretches, float step) {
    std::vector<float> headings{0};
    float heading = 0;
    for (const Stretch& stretch : stretches)
        for (float d = step; d <= stretch.metres + 1e-3f; d += step) {
            if (stretch.radius != 0) heading += 57.29578f / stretch.radius * step;
            headings.push_back(heading);
        }
    return headings;
}

std::vector<Call> Calls(const std::vector<PaceNote>& notes) {
    std::vector<Call> calls;
    for (const PaceNote& note : notes) calls.push_back(note.call);
    return calls;
}

}  // namespace

TEST(PaceNotes, ABendIsGradedByItsRadiusAndCalledOnItsSide) {
    const PaceNoteRules rules;
    struct Case {
        float radius;  ///< + right
        float turn;    ///< degrees
        Call call;
    } cases[] = {
        {100, 45, Call::fourRight}, {-100, 45, Call::fourLeft},    {-45, 50, Call::twoLeft},
        {200, 30, Call::sixRight},  {140, 40, Call::fiveRight},    {30, 40, Call::oneRight},
        {-60, 60, Call::threeLeft}, {-15, 175, Call::hairpinLeft}, {25, 90, Call::squareRight},
        {260, 25, Call::flatRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        float arc = c.turn / 57.29578f * std::abs(c.radius);
        std::vector<PaceNote> notes = ReadPaceNotes(Headings({{200, 0}, {arc, c.radius}, {200, 0}}, rules.step), rules);
        ASSERT_EQ(notes.size(), 1U);
        EXPECT_EQ(notes[0].call, c.call);
        // Read ahead of the bend, which starts 200 m in.
        EXPECT_NEAR(notes[0].at, 200 - rules.lead, 2 * rules.step);
    }
}

TEST(PaceNotes, StraightRoadAndSlightKinksAreNotCalledButABendStraightAfterAnotherIsReadInto) {
    const PaceNoteRules rules;
    EXPECT_TRUE(ReadPaceNotes(Headings({{600, 0}}, rules.step), rules).empty());
    EXPECT_TRUE(ReadPaceNotes(Headings({{200, 0}, {10, 80}, {200, 0}}, rules.step), rules).empty());  // 7 degrees
    // A four right and, 20 m on, a two left: the second follows hard on the first.
    std::vector<PaceNote> notes =
        ReadPaceNotes(Headings({{200, 0}, {80, 100}, {20, 0}, {40, -45}, {300, 0}}, rules.step), rules);
    EXPECT_EQ(Calls(notes), (std::vector<Call>{Call::fourRight, Call::intoTwoLeft}));
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_GE(notes[1].at - notes[0].at, rules.spacing);
    // Far apart they stand alone.
    notes = ReadPaceNotes(Headings({{200, 0}, {80, 100}, {200, 0}, {40, -45}, {300, 0}}, rules.step), rules);
    EXPECT_EQ(Calls(notes), (std::vector<Call>{Call::fourRight, Call::twoLeft}));
}

TEST(PaceNotes, ExtraNotesJoinInOrderAndNoTwoNotesCrowdEachOther) {
    const PaceNoteRules rules;
    std::vector<PaceNote> notes = ReadPaceNotes(Headings({{200, 0}, {80, 100}, {400, 0}}, rules.step), rules,
                                                {{.at = 500, .call = Call::finish}, {.at = 150, .call = Call::jump}});
    EXPECT_EQ(Calls(notes), (std::vector<Call>{Call::fourRight, Call::jump, Call::finish}));
    ASSERT_EQ(notes.size(), 3U);
    // The jump was asked for 5 m after the bend's note, and waits until there is room.
    EXPECT_NEAR(notes[1].at, notes[0].at + rules.spacing, 1e-3f);
    EXPECT_FLOAT_EQ(notes[2].at, 500);
}
