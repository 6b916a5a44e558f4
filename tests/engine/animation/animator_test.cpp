#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> Swing(std::string name, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1;
    clip->loop = loop;
    clip->tracks.push_back({.path = "hinge/leaf", .rotation = {{0, Quat(1, 0, 0, 0)}, {1, AngleAxis(90, kUp)}}});
    return clip;
}

std::shared_ptr<AnimationClip> Hold(std::string name, Vec3 at) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->tracks.push_back({.path = "hinge/leaf", .position = {{0, at}}});
    return clip;
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("Garage", [](Scene&) {});
        Scenes::Start("Garage");
        Object& door = NewObject("door");
        leaf = &NewObject("leaf", &NewObject("hinge", &door));
        animator = &door.Add<Animator>([](Animator& a) {
            a.clips = {Swing("open", false), Swing("wipe", true), Hold("in", Vec3(0)), Hold("out", {1, 0, 0})};
        });
    }
    float Opening() const { return Angle(leaf->LocalRotation(), Quat(1, 0, 0, 0)); }
    Object* leaf;
    Animator* animator;
};

TEST_F(AnimatorTest, SamplesKeysAtTheClipsTime) {
    struct Case {
        const char* clip;
        float speed;
        float seconds;
        float degrees;
    };
    for (Case c :
         {Case{"open", 1, 0.5f, 45}, Case{"open", 1, 0.25f, 22.5f}, Case{"open", 1, 3, 90}, Case{"open", 2, 0.25f, 45},
          Case{"wipe", 1, 1.25f, 22.5f}, Case{"wipe", 1, 2.5f, 45}, Case{"open", 0, 5, 0}}) {
        ASSERT_TRUE(animator->Play(c.clip));
        animator->speed = c.speed;
        animator->Step(c.seconds);
        EXPECT_NEAR(Opening(), c.degrees, 1e-3f) << c.clip << " x" << c.speed << " after " << c.seconds << " s";
    }
    EXPECT_FALSE(animator->Play("close"));
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsTime) {
    animator->Play("in");
    animator->Step(0.1f);
    ASSERT_TRUE(animator->CrossFade("out", 0.5f));
    EXPECT_EQ(animator->Current(), "out");
    animator->Step(0.25f);
    EXPECT_NEAR(leaf->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(animator->Fading());
    animator->Step(0.25f);
    EXPECT_NEAR(leaf->LocalPosition().x, 1, 1e-5f);
    EXPECT_FALSE(animator->Fading());
}

TEST_F(AnimatorTest, ParameterPicksTheMomentOfADrivenClip) {
    auto steer = Swing("steer", false);
    steer->timeParameter = "Steering";
    animator->clips.push_back(steer);
    animator->Play("steer");
    for (auto [steering, degrees] : {std::pair{-1.0f, 0.0f}, {0.0f, 45.0f}, {1.0f, 90.0f}, {3.0f, 90.0f}}) {
        animator->SetFloat("Steering", steering);
        animator->Step(0.01f);
        EXPECT_NEAR(Opening(), degrees, 1e-3f) << "steering " << steering;
    }
}

TEST_F(AnimatorTest, FramesPlayItOnScaledTime) {
    animator->Play("open");
    Loop::Frame(0.25);
    EXPECT_NEAR(Opening(), 22.5f, 1e-3f);
    Time::SetScale(0);
    Loop::Frame(0.25);
    EXPECT_NEAR(Opening(), 22.5f, 1e-3f) << "a paused game holds the pose";
    Time::SetScale(1);
}

}  // namespace
