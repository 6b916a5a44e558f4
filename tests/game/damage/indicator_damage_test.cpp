// The damage indicator on the HUD: a part's picture takes the colour of its worst level, the indicator shows itself
// when a part gets worse and hides after its time, and a repair paints every part intact again.

#include <gtest/gtest.h>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/damage/meter/indicator_damage.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class IndicatorDamageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = &NewObject("indicator view");
        for (int n = 0; n < indicatorDamage::kParts; ++n)
            pictures[static_cast<size_t>(n)] = &NewObject("part", view).Add<Image>();
        indicator = &NewObject("indicator").Add<indicatorDamage>([&](indicatorDamage& made) {
            // The colours are indexed by damage level: 0 intact, 1 damaged, 2 broken.
            made.damageCol = {kIntact, kDamaged, kBroken};
            for (int n = 0; n < indicatorDamage::kParts; ++n)
                made.damageParts[static_cast<size_t>(n)] = *pictures[static_cast<size_t>(n)];
            made.view = *view;
            // The countdown and its full length are both 2 seconds, which the tests' frame counts
            // rely on.
            made.time = made.max = 2;
        });
        // One frame lets the indicator start, after which its view is hidden and its pictures
        // carry the intact colour. The tests begin from that state.
        Loop::Frame(0.02);
    }

    const Vec4 kIntact{1, 1, 1, 0.2f}, kDamaged{1, 0.5f, 0, 1}, kBroken{1, 0, 0, 1};
    Object* view = nullptr;
    std::array<Image*, indicatorDamage::kParts> pictures{};
    indicatorDamage* indicator = nullptr;
};

}  // namespace

TEST_F(IndicatorDamageTest, APartTakesTheColourOfItsWorstLevelAndTheIndicatorShowsForItsTime) {
    EXPECT_FALSE(view->ActiveSelf()) << "hidden until something is hurt";
    EXPECT_EQ(pictures[5]->color, kIntact);
    indicator->setPartDamage(DamageMark::leftDoors, 2);
    EXPECT_EQ(pictures[5]->color, kBroken);
    EXPECT_TRUE(view->ActiveSelf());
    // 150 frames of 0.02 s make 3 s, comfortably past the 2 s the view stays up.
    for (int i = 0; i < 150; ++i) Loop::Frame(0.02);
    EXPECT_FALSE(view->ActiveSelf()) << "it hides after its time";
    indicator->setPartDamage(DamageMark::leftDoors, 1);
    EXPECT_EQ(pictures[5]->color, kBroken) << "a level never goes down";
    EXPECT_FALSE(view->ActiveSelf()) << "and a lesser blow does not show it";
    // Level 1 did not show the view for the doors, already at 2, but it does for this wheel, whose
    // own level rises from 0. Levels are compared part by part. Wheel 1 is drawn by picture 9.
    indicator->setPartDamage(WheelMarkOf(1), 1);
    EXPECT_EQ(pictures[9]->color, kDamaged);
    EXPECT_TRUE(view->ActiveSelf());
    // No frame runs after the repair, so hiding the view and repainting the pictures must both
    // happen inside the call.
    indicator->repair();
    EXPECT_FALSE(view->ActiveSelf());
    for (Image* picture : pictures) EXPECT_EQ(picture->color, kIntact);
}
