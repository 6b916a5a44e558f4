// The rating window's opening and its stars' pulse, on real time so that they play over a paused game.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/rate/rate_us_star.h"
#include "game/shell/rate/rate_us_view_animations.h"
#include "packages/tween/tweens.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Plays the rating window's opening and a star's pulse on hand-built objects, stepping frames and
// reading alpha, scale and position between the steps. The game's time scale is 0 throughout, so
// only animations driven by real time can move. Tweens are killed before the base fixture takes
// the scene down, since they act on its objects, and the scale goes back to 1 for later tests.
class RateUsAnimationsTest : public testing_support::EngineTest {
protected:
    static constexpr Vec2 kPlace{40, 10};  ///< canvas units, where a star stands in its button
    void SetUp() override {
        EngineTest::SetUp();
        Time::SetScale(0);  // the pause menu's
    }
    void TearDown() override {
        tween::Tweens::KillAll();
        Time::SetScale(1);
        EngineTest::TearDown();
    }
    // Splits a star as its component expects: the button's canvas group carries the fade, while
    // the child icon's box carries position and scale. The icon is put at kPlace before the
    // component is added, so that is the resting place the rise must return to.
    RateUsStar& Star(int index) {
        Object& button = NewObject("Star" + std::to_string(index));
        button.Add<RectTransform>();
        CanvasGroup& group = button.Add<CanvasGroup>();
        Object& drawn = NewObject("Icon", &button);
        RectTransform& box = drawn.Add<RectTransform>();
        box.anchoredPosition = kPlace;
        return button.Add<RateUsStar>([&](RateUsStar& made) {
            made._self = box;
            made._canvasGroup = group;
        });
    }
    // Rounds to whole frames of 1/60 s: 0.45 s gives 27 frames and 0.6 s gives 36, together 1.05
    // s.
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }
    static float Alpha(RateUsStar& star) { return star._canvasGroup->alpha; }
    static float Scale(RateUsStar& star) { return star._self->Owner().LocalScale().x; }
};

TEST_F(RateUsAnimationsTest, TheWindowFadesInAndEachStarRisesIntoPlaceInTurn) {
    Object& window = NewObject("window");
    CanvasGroup& fade = window.Add<CanvasGroup>();
    std::vector<Ref<RateUsStar>> stars;
    for (int i = 0; i < 3; ++i) stars.emplace_back(&Star(i));
    RateUsViewAnimations& opening = window.Add<RateUsViewAnimations>([&](RateUsViewAnimations& made) {
        made._canvasGroup = fade;
        made._stars = stars;
    });
    opening.PlayShowAnimation();
    // Checked before any frame runs: starting the show must hide everything at once, or the window
    // would flash up complete.
    EXPECT_EQ(fade.alpha, 0);
    for (const Ref<RateUsStar>& star : stars) {
        EXPECT_EQ(Alpha(*star), 0);
        EXPECT_EQ(Scale(*star), 0);
        EXPECT_EQ(star->_self->anchoredPosition, kPlace + star->_showPosition) << "it starts below its place";
    }
    Run(0.45);  // the first star (from 0.3 s) is on its way, the third (from 0.7 s) has not started
    EXPECT_GT(fade.alpha, 0);
    EXPECT_LT(fade.alpha, 1);
    EXPECT_GT(Alpha(*stars[0]), 0);
    EXPECT_EQ(Alpha(*stars[2]), 0);
    Run(0.6);  // past 0.7 + 0.3 s
    EXPECT_EQ(fade.alpha, 1);
    for (const Ref<RateUsStar>& star : stars) {
        EXPECT_EQ(Alpha(*star), 1);
        EXPECT_FLOAT_EQ(Scale(*star), 1);
        EXPECT_EQ(star->_self->anchoredPosition, kPlace);
    }
}

TEST_F(RateUsAnimationsTest, ALitStarEndsItsRiseAtOnceThenPulsesAndSettles) {
    RateUsStar& star = Star(0);
    star.PlayAnimation();  // on its own, not placed on a window's timeline
    Run(0.05);
    star.PlaySelectedAnimation();
    EXPECT_EQ(Alpha(star), 1) << "the rise jumps to its end";
    EXPECT_EQ(star._self->anchoredPosition, kPlace);
    Run(RateUsStar::kPulseSeconds);
    // Frames seldom land exactly on the pulse's peak, hence the tolerance; the way back gets 0.05
    // s extra for the same reason.
    EXPECT_NEAR(Scale(star), RateUsStar::kPulseScale, 0.01f);
    Run(RateUsStar::kPulseSeconds + 0.05);
    EXPECT_FLOAT_EQ(Scale(star), 1);
}

}  // namespace
