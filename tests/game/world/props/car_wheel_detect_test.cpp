// A spring plate that jumps when a tagged wheel comes near: a dip, the rise and back, and no second start meanwhile.

#include "game/world/props/car_wheel_detect.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class CarWheelDetectTest : public physics_test::PhysicsTest {
protected:
    CarWheelDetect& Plate() {
        Object& holder = engine::NewObject("pad");
        holder.SetPosition({5, 0, 5});
        Object& plate = engine::NewObject("plate", &holder);
        return plate.Add<CarWheelDetect>([](CarWheelDetect& made) {
            made.triggerTags = {"Wheel"};
            made.useDistanceDetection = true;
            made.easeType = tween::Ease::Linear;  // the shape of the path is easier to read without the bounce
        });
    }
};

TEST_F(CarWheelDetectTest, ANearWheelMakesItDipRiseAndComeBackOnce) {
    CarWheelDetect& plate = Plate();
    Object& wheel = engine::NewObject("wheel");
    wheel.tag = "Wheel";
    wheel.SetPosition({20, 0, 5});
    Steps(10);
    EXPECT_FALSE(plate.Processing()) << "too far";
    wheel.SetPosition({6.5f, 0.3f, 5});
    Steps(1);
    ASSERT_TRUE(plate.Processing());
    float lowest = 0, highest = 0;
    // 0.1 s of delay, then 0.5 s down, 1 s up and 1 s back.
    for (int step = 0; step < 125; ++step) {
        Steps(1);
        lowest = std::min(lowest, plate.Place().LocalPosition().y);
        highest = std::max(highest, plate.Place().LocalPosition().y);
        if (step == 40) {
            EXPECT_TRUE(plate.Processing()) << "a wheel meanwhile starts nothing new";
            wheel.SetPosition({20, 0, 5});
        }
    }
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_NEAR(highest, 1, 0.01f);
    Steps(10);
    EXPECT_FALSE(plate.Processing());
    EXPECT_NEAR(plate.Place().LocalPosition().y, 0, 1e-4f);
    wheel.SetPosition({5, 0.3f, 6});
    Steps(1);
    EXPECT_TRUE(plate.Processing()) << "back again, it fires again";
}

TEST_F(CarWheelDetectTest, ATurningFlapTurnsByItsOffsetAndBack) {
    CarWheelDetect& flap = Plate();
    flap.useDistanceDetection = false;
    flap.animationType = CarWheelDetect::AnimationType::Rotate;
    flap.StartAnimation();
    float widest = 0;
    for (int step = 0; step < 140; ++step) {
        Steps(1);
        widest = std::max(widest, engine::Angle(flap.Place().LocalRotation(), engine::Quat(1, 0, 0, 0)));
    }
    EXPECT_NEAR(widest, 45, 0.5f);
    EXPECT_FALSE(flap.Processing());
    EXPECT_NEAR(engine::Angle(flap.Place().LocalRotation(), engine::Quat(1, 0, 0, 0)), 0, 0.01f);
}

TEST_F(CarWheelDetectTest, WithoutTagsNothingStartsIt) {
    CarWheelDetect& plate = Plate();
    plate.triggerTags.clear();
    Object& wheel = engine::NewObject("wheel");
    wheel.tag = "Wheel";
    wheel.SetPosition({5, 0, 5});
    Steps(5);
    EXPECT_FALSE(plate.Processing());
}

/// Reads a body's vertical speed at every physics step, not only at the frame's last.
class FastestRise : public engine::Component {
public:
    engine::Ref<engine::RigidBody> body;
    float fastest = 0;  ///< m/s

private:
    void OnPhysicsStep() override {
        if (body) fastest = std::max(fastest, body->Velocity().y);
    }
};

// A plate with a body, moved in frames of several physics steps each, must push at its own speed: moved once a frame
// it jumped a frame's way within one step and threw what stood on it at several times that speed.
TEST_F(CarWheelDetectTest, APlateWithABodyPushesWhatStandsOnItAtItsOwnSpeed) {
    constexpr float kFineStep = 0.002f, kFrame = 1.0f / 60, kLift = 0.4f, kJump = 0.25f;
    engine::Time::SetPhysicsStep(kFineStep);
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "road");
    CarWheelDetect& plate = Plate();
    plate.useDistanceDetection = false;
    plate.targetMove = {0, kLift, 0};
    plate.duration = kJump;
    plate.delayTime = 0;
    Object& slab = plate.Owner();
    slab.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({3, 0.1f, 3});
        box.SetCentre({0, 0.05f, 0});
    });
    engine::RigidBody& body = slab.Add<engine::RigidBody>([](engine::RigidBody& made) {
        made.SetKinematic(true);
        made.SetMovesWithVelocity(true);
    });
    engine::RigidBody& crate = DynamicBox({5, 0.35f, 5}, {0.5f, 0.5f, 0.5f}, 50);
    FastestRise& plateRise = engine::NewObject("plate probe").Add<FastestRise>();
    plateRise.body = body;
    FastestRise& crateRise = engine::NewObject("crate probe").Add<FastestRise>();
    crateRise.body = crate;
    Frames(30, kFrame);  // the crate settles on the plate
    plateRise.fastest = crateRise.fastest = 0;
    plate.StartAnimation();
    Frames(45, kFrame);
    // From the dip of 0.1 × lift to the lift, in the jump's time; the step eases out, starting at twice its mean speed.
    const float speed = 2 * 1.1f * kLift / kJump;
    EXPECT_NEAR(plateRise.fastest, speed, 0.1f * speed);
    EXPECT_LT(crateRise.fastest, 1.25f * speed) << "the crate is thrown no faster than the plate rises";
    EXPECT_GT(crateRise.fastest, 0.8f * speed);
}

}  // namespace
