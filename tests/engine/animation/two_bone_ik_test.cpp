/*
 * Poses a two-bone arm built from scene objects, runs a frame so that the IK component moves it,
 * and then measures the resulting world positions. The fixture hangs the arm straight down and
 * links the component to its joints, goal and hint; each arm test moves the goal and hint before
 * calling Loop::Frame, because the pose is solved during the frame. The last test calls
 * SolveTwoBone directly on plain points, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kMillimetre = 0.001f;
constexpr float kUpperArm = 0.30f;  ///< metres, shoulder to elbow
constexpr float kForearm = 0.27f;   ///< metres, elbow to hand

/// A right arm hanging from the shoulder at (0, 1.4, 0), with an IK component on it.
class ArmTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("Cabin", [](Scene&) {});
        Scenes::Start("Cabin");
        // The chain is built by parenting, so turning the shoulder carries the elbow and hand
        // along. At rest the hand is at y = 1.4 - 0.30 - 0.27 = 0.83.
        shoulder = &NewObject("shoulder");
        shoulder->SetPosition({0, 1.4f, 0});
        elbow = &NewObject("elbow", shoulder);
        elbow->SetLocalPosition({0, -kUpperArm, 0});
        hand = &NewObject("hand", elbow);
        hand->SetLocalPosition({0, -kForearm, 0});
        goal = &NewObject("goal");
        hint = &NewObject("hint");
        ik = &shoulder->Add<TwoBoneIk>();
        ik->upper = *shoulder;
        ik->lower = *elbow;
        ik->end = *hand;
        ik->target = *goal;
        ik->pole = *hint;
    }
    void ExpectLengthsKept() const {
        EXPECT_NEAR(glm::length(elbow->Position() - shoulder->Position()), kUpperArm, 1e-5f);
        EXPECT_NEAR(glm::length(hand->Position() - elbow->Position()), kForearm, 1e-5f);
    }
    Object *shoulder, *elbow, *hand, *goal, *hint;
    TwoBoneIk* ik;
};

TEST_F(ArmTest, ReachesReachableTargetsWithinAMillimetre) {
    struct Case {
        Vec3 target;
        Vec3 pole;
    };
    // On the wheel rim at several angles, in front; the elbow hint is below and out to the side.
    for (Case c : {Case{{0.1f, 1.2f, 0.4f}, {0.4f, 0.9f, 0.1f}}, Case{{-0.15f, 1.35f, 0.35f}, {0.4f, 0.9f, 0.1f}},
                   Case{{0.2f, 1.05f, 0.3f}, {0.5f, 1.0f, 0}}, Case{{0, 1.4f, 0.55f}, {0, 0.5f, 0.2f}},
                   Case{{0.05f, 1.3f, 0.1f}, {0.3f, 1.0f, 0.3f}}}) {
        // The arm is straightened before each case; otherwise a case would start from the pose the
        // previous one left.
        elbow->SetLocalPose({0, -kUpperArm, 0}, Quat(1, 0, 0, 0));
        shoulder->SetRotation(Quat(1, 0, 0, 0));
        goal->SetPosition(c.target);
        hint->SetPosition(c.pole);
        Loop::Frame(1.0 / 60);
        EXPECT_LT(glm::length(hand->Position() - c.target), kMillimetre)
            << "target " << c.target.x << "," << c.target.y << "," << c.target.z;
        ExpectLengthsKept();
        // The elbow leaves the shoulder-hand line on the hint's side.
        Vec3 line = Normalised(c.target - shoulder->Position());
        // Takes away the part of the offset that runs along the line, leaving what points sideways
        // from it. For the target {0, 1.4, 0.55} the line is +z, and the hint's offset {0, -0.9,
        // 0.2} becomes {0, -0.9, 0}, so the elbow must lie below the line.
        auto sideways = [&](Vec3 p) {
            Vec3 offset = p - shoulder->Position();
            return offset - line * glm::dot(offset, line);
        };
        EXPECT_GT(glm::dot(sideways(elbow->Position()), sideways(c.pole)), 0);
    }
}

TEST_F(ArmTest, PointsAtUnreachableTargetsKeepingItsLength) {
    // The nearest of these is about 1.9 m from the shoulder, far beyond the arm's 0.57 m.
    for (Vec3 target : {Vec3{0, 1.4f, 2}, Vec3{1.5f, 2.5f, 0.5f}, Vec3{-3, 0, -1}}) {
        goal->SetPosition(target);
        hint->SetPosition({0.3f, 0.5f, 0});
        Loop::Frame(1.0 / 60);
        ExpectLengthsKept();
        Vec3 toHand = Normalised(hand->Position() - shoulder->Position());
        Vec3 toTarget = Normalised(target - shoulder->Position());
        // Both vectors have unit length, so their dot product is the cosine of the angle between
        // them: above cos(0.5°) means less than half a degree apart.
        EXPECT_GT(glm::dot(toHand, toTarget), std::cos(glm::radians(0.5f))) << "points at it";
        EXPECT_NEAR(glm::length(hand->Position() - shoulder->Position()), kUpperArm + kForearm, kMillimetre)
            << "stretched out";
    }
}

TEST_F(ArmTest, WeightBlendsFromTheAnimatedPose) {
    goal->SetPosition({0.2f, 1.2f, 0.35f});
    hint->SetPosition({0.4f, 0.9f, 0});
    // Taken before any frame has run, so this is the unsolved pose that both weights are compared
    // with. At weight 0.5 the hand belongs midway between {0, 0.83, 0} and the goal, at {0.1,
    // 1.015, 0.175}.
    Vec3 posed = hand->Position();
    ik->weight = 0;
    Loop::Frame(1.0 / 60);
    EXPECT_LT(glm::length(hand->Position() - posed), 1e-6f) << "weight 0 leaves the pose";
    ik->weight = 0.5f;
    Loop::Frame(1.0 / 60);
    EXPECT_LT(glm::length(hand->Position() - glm::mix(posed, goal->Position(), 0.5f)), kMillimetre);
}

TEST(TwoBoneSolveTest, TooCloseFoldsTowardsTheTarget) {
    // A 0.3 + 0.1 m limb cannot bring its end nearer than 0.2 m to its root.
    Vec3 root{0}, middle{0, 0.3f, 0}, end{0, 0.4f, 0};
    // The target is 0.05 m from the root, inside the 0.3 - 0.1 = 0.2 m limit. The bones keep their
    // lengths and the end still lies in the target's direction, but `reached` is false.
    TwoBoneSolution solution = SolveTwoBone(root, middle, end, {0.05f, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(solution.reached);
    EXPECT_NEAR(glm::length(solution.middle - root), 0.3f, 1e-5f);
    EXPECT_NEAR(glm::length(solution.end - solution.middle), 0.1f, 1e-5f);
    EXPECT_GT(glm::dot(Normalised(solution.end - root), Vec3(1, 0, 0)), 0.999f);
}

}  // namespace
