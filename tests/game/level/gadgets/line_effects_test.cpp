// Line effects: colour animations along a line and a line held between two objects.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gadgets/line_controller.h"
#include "support/engine_test.h"

using namespace engine;
using Key = ColourGradient::ColourKey;

namespace {
// Checks how a line's colour gradient is animated and how a line is kept between two objects. The
// fixture builds a line with a red key at 0 and a blue key at 1, adds a controller of the wanted
// animation and runs one frame, so tests receive the line after the animation has started. The
// shifting and point-spacing sums are static functions and are called directly on plain keys and
// points.
constexpr double kFrame = 1.0 / 60;
constexpr Vec3 kRed{1, 0, 0}, kBlue{0, 0, 1};

class LineEffectsTest : public testing_support::EngineTest {
protected:
    LineRenderer& Line(LineController::AnimationType type) {
        Object& strip = NewObject("neon");
        LineRenderer& line = strip.Add<LineRenderer>();
        // The gradient is set before the controller is added, because the animation works on the
        // keys it finds when it starts.
        line.gradient.colours = {{kRed, 0}, {kBlue, 1}};
        strip.Add<LineController>([type](LineController& made) { made.myAnimationType = type; });
        Loop::Frame(kFrame);
        return line;
    }
};
}  // namespace

TEST_F(LineEffectsTest, WithoutAnAnimationTheLineKeepsItsGradient) {
    LineRenderer& line = Line(LineController::AnimationType::None);
    // Half a second, as long as the animated tests run, so a controller that wrongly touched the
    // gradient would have had time to do so.
    for (int i = 0; i < 30; ++i) Loop::Frame(kFrame);
    ASSERT_EQ(line.gradient.colours.size(), 2u);
    EXPECT_EQ(line.gradient.colours[0].colour, kRed);
    EXPECT_EQ(line.gradient.colours[1].colour, kBlue);
}

TEST_F(LineEffectsTest, AShuffleOfTwoKeysTradesTheirColoursOnEveryPass) {
    // With two keys a shuffle can only be a swap, which makes its result predictable: blue first
    // after one pass, red first after two.
    LineRenderer& line = Line(LineController::AnimationType::Shuffle);
    EXPECT_EQ(line.gradient.colours[0].colour, kBlue);  // the first pass ran at start
    for (int i = 0; i < 30; ++i) Loop::Frame(kFrame);   // half a second: the next pass
    EXPECT_EQ(line.gradient.colours[0].colour, kRed);
    EXPECT_EQ(line.gradient.colours[1].time, 1);  // times stay in place
}

TEST_F(LineEffectsTest, ASingleColourMorphKeepsOneColourAlongTheLineAndMovesIt) {
    LineRenderer& line = Line(LineController::AnimationType::SingleColorMorph);
    for (int i = 0; i < 30; ++i) Loop::Frame(kFrame);
    ASSERT_EQ(line.gradient.colours.size(), 2u);
    EXPECT_EQ(line.gradient.colours[0].colour, line.gradient.colours[1].colour);
    // Equal keys alone would also fit a line frozen in its first colour, so the colour must have
    // left red as well.
    EXPECT_NE(line.gradient.colours[0].colour, kRed);
}

TEST(LineShift, TheSeamIsATimeWeightedBlendOfTheLastAndFirstKeys) {
    const Vec3 seam = LineController::GetIntersectionColor({kRed, 0.2f}, {kBlue, 0.9f});
    // (1 - 0.9) / (0.2 - 0.9 + 1): a third of the way from the 0.9 key's colour to the 0.2 key's.
    EXPECT_NEAR(seam.x, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(seam.z, 2.0f / 3, 1e-5f);

    // The inner keys lie 0.15 from either end. A shift of 0.05 takes them to 0.2 and 0.9, the same
    // pair as above, so the expected seam is again a third red.
    LineController::Keys keys{{kRed, 0}, {kRed, 0.15f}, {kBlue, 0.85f}, {kBlue, 1}};  // seams at both ends
    LineController::ShiftStep(keys, 0.05f);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_FLOAT_EQ(keys[1].time, 0.2f);
    EXPECT_FLOAT_EQ(keys[2].time, 0.9f);
    EXPECT_EQ(keys.front().time, 0);
    EXPECT_EQ(keys.back().time, 1);
    EXPECT_NEAR(keys.front().colour.x, 1.0f / 3, 1e-4f);
    // Both ends carry the seam colour, so the pattern has no visible jump where it wraps.
    EXPECT_EQ(keys.front().colour, keys.back().colour);
    LineController::ShiftStep(keys, 0.15f);  // the 0.9 key wraps round to 0.05
    // 0.9 + 0.15 = 1.05, which wraps to 0.05. The key is still at index 2, so the step does not
    // sort the list by time.
    EXPECT_NEAR(keys[2].time, 0.05f, 1e-5f);
}

TEST(LineShape, MakeLineSpacesItsPointsEvenlyFromEndToEnd) {
    const std::vector<Vec3> points = LineController::MakeLine({-5, 0, 0}, {5, 0, 0}, 100);
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front(), Vec3(-5, 0, 0));
    EXPECT_NEAR(points.back().x, 5, 1e-5f);
    // 100 points have 99 gaps between them, so each gap is 10 / 99, about 0.101; dividing by 100
    // would stop short of the end.
    EXPECT_NEAR(points[1].x - points[0].x, 10.0f / 99, 1e-5f);
}

TEST_F(LineEffectsTest, ALineBetweenTwoObjectsFollowsThem) {
    Object& a = NewObject("a");
    Object& b = NewObject("b");
    Object& beam = NewObject("beam");
    LineRenderer& line = beam.Add<LineRenderer>();
    lineWorldTwoPos& between = beam.Add<lineWorldTwoPos>([&](lineWorldTwoPos& made) { made.line = line; });
    between.assign(a, b);
    // Moved after assign, so the line must read the positions during the frame and not just when
    // it is given the objects.
    b.SetPosition({0, 3, 0});
    Loop::Frame(kFrame);
    ASSERT_EQ(line.positions.size(), 2u);
    EXPECT_EQ(line.positions[1], Vec3(0, 3, 0));
    // Now the other end moves, which shows that each object drives its own point: a the first, b
    // the second.
    a.SetPosition({1, 0, 0});
    Loop::Frame(kFrame);
    EXPECT_EQ(line.positions[0], Vec3(1, 0, 0));
}
