// The respawn button's call for attention: callers switch it on and off together, it runs on real time, and it
// leaves the button at its own size when it stops.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/parts/engine_joint.h"
#include "game/hud/views/bounce_attention.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/reset_button.h"
#include "packages/tween/tweens.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Builds a lone button without the driving rig. The animation gets its bounce through the Add
// callback, and the tests steer it only by Activate and Deactivate.
class RespawnAttentionTest : public testing_support::EngineTest {
protected:
    static constexpr Vec2 kSize{96, 96};
    void SetUp() override {
        EngineTest::SetUp();
        Object& button = NewObject("Respawn");
        box = button.Add<RectTransform>();
        box->sizeDelta = kSize;
        bounce = button.Add<BounceAttention>();
        animation =
            button.Add<RespawnButtonAnimation>([&](RespawnButtonAnimation& made) { made._bounceAttention = bounce; });
    }
    void TearDown() override {
        // Tweens and the time scale are global and outlive the button, so both are reset here. A
        // scale of 0 left behind would freeze game time for whatever runs next.
        tween::Tweens::KillAll();
        Time::SetScale(1);
        EngineTest::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame, since the cast truncates: 0.2 s becomes 12 frames.
    static void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }
    Ref<RectTransform> box;
    Ref<BounceAttention> bounce;
    Ref<RespawnButtonAnimation> animation;
};

}  // namespace

TEST_F(RespawnAttentionTest, ItBouncesUntilTheLastCallerLetsGo) {
    // Only the addresses of these variables matter: the animation tells its callers apart by
    // pointer.
    int scenario = 0, arena = 0, stranger = 0;
    EXPECT_FALSE(bounce->Enabled()) << "quiet until someone asks";
    animation->Activate(&scenario);
    animation->Activate(&scenario);
    animation->Activate(&arena);
    animation->Deactivate(&stranger);
    EXPECT_TRUE(bounce->Enabled());
    animation->Deactivate(&scenario);
    EXPECT_TRUE(bounce->Enabled()) << "the arena still asks";
    animation->Deactivate(&arena);
    EXPECT_FALSE(bounce->Enabled()) << "one deactivation undoes any number of activations";
}

TEST_F(RespawnAttentionTest, TheBounceSwellsOnRealTimeAndStopsAtTheButtonsOwnSize) {
    // With game time at a standstill only a tween on real time can change the size, so the swell
    // below proves which clock it uses.
    Time::SetScale(0);
    int caller = 0;
    animation->Activate(&caller);
    Run(0.2);  // the end of the first swell
    // The peak is a fifth above the button's own size, 96 to 115.2; the tolerance of 1 allows for
    // where the frames land.
    EXPECT_NEAR(box->sizeDelta.x, kSize.x * 1.2f, 1.0f) << "it runs while the game is paused";
    Run(0.1);  // halfway back
    EXPECT_GT(box->sizeDelta.x, kSize.x);
    animation->Deactivate(&caller);
    // Read with no frame in between: Deactivate itself has to put the size back, even in
    // mid-swing. The second that follows shows that no tween is left to move it.
    EXPECT_EQ(box->sizeDelta, kSize);
    Run(1);
    EXPECT_EQ(box->sizeDelta, kSize);
}

class RespawnAttentionOnTheRigTest : public testing_support::CameraRange {};

TEST_F(RespawnAttentionOnTheRigTest, ADeadEngineSaysSoAndBouncesTheEngineMarkAndTheRespawnButtonUntilTheRepair) {
    Object& button = *FindByName("Respawn");
    BounceAttention& respawn = *button.Get<BounceAttention>();
    indicatorDamage& damage = *FindByName("damage indicator")->Get<indicatorDamage>();
    ASSERT_TRUE(damage._engineBounceAttention);
    BounceAttention& mark = *damage._engineBounceAttention;
    engineJoint& block = *engineJoint::instance;
    Object& node = *block.Owner().Parent();
    // Adds one for each matching child, so it also catches a second notice shown on top of the
    // first.
    auto notices = [] {
        int count = 0;
        for (Object* shown : FindByName("Messages")->Children()) count += shown->name == "EngineDeadMessage";
        return count;
    };
    Run(0.1);
    EXPECT_FALSE(respawn.Enabled());
    EXPECT_FALSE(mark.Enabled());
    // Kept because the displacement is what kills the engine: the node has to return here before
    // the repair, or the engine would still be out of place.
    Vec3 rest = node.LocalPosition();
    node.SetLocalPosition(rest + Vec3(0, 0, -0.6f));  // the crash drives the engine back
    Run(0.1);
    ASSERT_TRUE(block.engineKilled);
    EXPECT_TRUE(respawn.Enabled());
    EXPECT_TRUE(mark.Enabled());
    EXPECT_TRUE(damage.shown);
    EXPECT_EQ(notices(), 1) << "the player is told the engine is dead, once";
    // A second report of the same dead engine must not bring a second notice.
    damage.NotifyKillEngine();
    Run(10);
    EXPECT_TRUE(damage.shown) << "the indicator stays up while the engine is dead";
    EXPECT_EQ(notices(), 0) << "the notice goes after a few seconds and is not repeated";
    node.SetLocalPosition(rest);
    block.repair();
    damage.repair();
    Run(0.1);
    EXPECT_FALSE(respawn.Enabled());
    EXPECT_FALSE(mark.Enabled());
}

TEST_F(RespawnAttentionOnTheRigTest, AWreckOnAnyMapIsOfferedTheRespawnAndAFallOutIsToldWhereTheCarWent) {
    BounceAttention& respawn = *FindByName("Respawn")->Get<BounceAttention>();
    ASSERT_TRUE(resetButton::instance);
    survivalChance& meter = *FindByName("survival meter")->Get<survivalChance>();
    meter.SetCurrentChance(0);
    // The two runs bracket the delay: the offer must come between 2.5 and 3.5 seconds after the
    // chance reaches 0.
    Run(2.5);
    EXPECT_FALSE(respawn.Enabled()) << "not before the wreck has stood still a while";
    Run(1);
    EXPECT_TRUE(respawn.Enabled()) << "a wreck that stands still is offered the respawn";
    resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    Run(0.1);
    EXPECT_FALSE(respawn.Enabled()) << "the respawn answers the offer";

    auto notices = [](const char* name) {
        int count = 0;
        for (Object* shown : FindByName("Messages")->Children()) count += shown->name == name;
        return count;
    };
    // Five units under the lowest allowed height counts as having fallen out. The car must be
    // lifted above it within 0.1 seconds.
    Car().SetPosition({0, resetButton::instance->_minY - 5, 0});
    Run(0.1);
    EXPECT_GT(Car().Position().y, resetButton::instance->_minY);
    EXPECT_EQ(notices("FellOutMessage"), 1);
}
