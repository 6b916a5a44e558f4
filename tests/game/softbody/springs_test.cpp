// The two small springs a scene can place on single objects: a damped spring that hangs an object from a point of
// another, integrated by hand, and a pair of objects drawn towards each other.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/softbody/springs/dual_spring_joint.h"
#include "game/softbody/springs/spring_joint_job_system.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  ///< seconds

class SpringsTest : public testing_support::EngineTest {
protected:
    /// Runs frames until `steps` more physics steps have run.
    static void PhysicsSteps(int64_t steps) {
        int64_t until = Time::PhysicsStepCount() + steps;
        while (Time::PhysicsStepCount() < until) Loop::Frame(Time::PhysicsStep());
    }
};

}  // namespace

TEST(SpringJointJob, PullsOnlyBetweenItsShortestAndLongestDistance) {
    struct Case {
        float distance;
        bool pulls;
    };
    for (Case c : {Case{1.5f, true}, Case{2.5f, false}, Case{0.4f, false}, Case{0.005f, false}}) {
        SpringJointJob job{
            .position = Vec3(0), .velocity = {0, 0.3f, 0}, .connectedPosition = {c.distance, 0, 0}, .deltaTime = kStep};
        Vec3 after = job.Execute();
        Vec3 expected = job.velocity;
        if (c.pulls)  // stretched one metre beyond the shortest distance, less the damper's share of the velocity
            expected +=
                (Vec3(1, 0, 0) * (c.distance - job.minDistance) * job.spring - job.velocity * job.damper) * kStep;
        EXPECT_LT(glm::distance(after, expected), 1e-6f) << c.distance;
    }
}

TEST_F(SpringsTest, AnObjectOnASpringSwingsTowardsItsAnchorAndCarriesItsOwnPosition) {
    Object& post = NewObject("post");
    post.SetPosition({0, 3, 0});
    Object& sign = NewObject("sign");
    sign.SetPosition({1.5f, 3, 0});
    SpringJointJobSystem& spring =
        sign.Add<SpringJointJobSystem>([&](SpringJointJobSystem& made) { made.connectedObject = post; });
    PhysicsSteps(5);
    EXPECT_LT(spring.velocity.x, 0) << "it falls in towards the post";
    EXPECT_LT(sign.Position().x, 1.5f);
    EXPECT_EQ(sign.Position(), spring.position);

    Object& loose = NewObject("loose");
    loose.SetPosition({5, 0, 0});
    SpringJointJobSystem& unhung = loose.Add<SpringJointJobSystem>();
    PhysicsSteps(3);
    EXPECT_EQ(unhung.velocity, Vec3(0)) << "nothing to hang from";
    EXPECT_EQ(loose.Position(), Vec3(5, 0, 0));
}

TEST_F(SpringsTest, TwoJoinedObjectsDrawTogetherByAShareOfTheirDistanceEachStep) {
    Object& a = NewObject("a");
    Object& b = NewObject("b");
    b.SetPosition({1, 0, 0});
    dualSpringJoint& joint = a.Add<dualSpringJoint>([&](dualSpringJoint& made) { made.connectedTransform = b; });
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(joint.initialDistance, 1);
    // Half the held distance, times strength and damping: 0.045 m each with the defaults.
    EXPECT_NEAR(joint.velocityA.x, 0.045f, 1e-6f);
    EXPECT_NEAR(joint.velocityB.x, -0.045f, 1e-6f);
    PhysicsSteps(2);
    // Closer than at the start, the distance is held at the start's, so each step takes the same.
    EXPECT_NEAR(glm::distance(a.Position(), b.Position()), 1 - 3 * 0.09f, 1e-5f);

    testing_support::ExpectErrors(1);
    Object& alone = NewObject("alone");
    dualSpringJoint& unjoined = alone.Add<dualSpringJoint>();
    PhysicsSteps(2);
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("Connected Transform is not assigned."), std::string::npos);
    EXPECT_EQ(unjoined.velocityA, Vec3(0));
    EXPECT_EQ(alone.Position(), Vec3(0));
}
