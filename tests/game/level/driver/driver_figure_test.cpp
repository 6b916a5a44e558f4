// The driver figure in the real car on the driving rig: hands on the turning wheel, the right hand to the lever on
// the handbrake, feet by the pedals, a sway forward under hard braking, and no head in front of the driver's view.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/driver/driver_anims.h"
#include "game/level/driver/figure_skin.h"
#include "game/level/driver/lerp_pedal_ik.h"
#include "packages/drive/car_controller.h"

using namespace engine;

namespace {

constexpr float kHandOnRim = 0.08f;  ///< m: a glove's reach around the grip point
/// Degrees the wheel turns at full lock standing still: almost a turn, the hands going over and round.
constexpr float kStandstillLock = 320;

Object* Descendant(const Object& root, const std::string& name) {
    for (Object* child : root.Children()) {
        if (child->name == name) return child;
        if (Object* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

class DriverFigureTest : public testing_support::CameraRange {
protected:
    static driverAnims& Driver() {
        Object* figure = Descendant(Car(), "driver");
        if (!figure || !figure->Get<driverAnims>()) throw std::runtime_error("the car has no driver");
        return *figure->Get<driverAnims>();
    }
    static float Apart(const Transform& a, const Transform& b) { return glm::length(a.Position() - b.Position()); }
    /// What the renderer does before it draws the figure: the figure is posed for the eye only.
    static void Drawn() { Driver().Owner().Get<MeshRenderer>()->DrawnMesh(); }
    static Object& End(const char* limb) {
        Object* end = Descendant(Car(), std::string(limb) + " end");
        if (!end) throw std::runtime_error(std::string("the driver has no ") + limb);
        return *end;
    }
    /// Holds `key` (none for "") for `seconds`, as the player would.
    static void Hold(const std::string& key, double seconds) {
        if (!key.empty()) Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = key});
        Run(seconds);
        if (!key.empty()) Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = key});
    }
};

}  // namespace

TEST_F(DriverFigureTest, TheHandsFollowTheFarTurningWheelAndTheRightOneTakesTheLever) {
    driverAnims& driver = Driver();
    Quat straight = driver.steeringWheel->LocalRotation();
    struct Case {
        const char* key;
        float steer;
    };
    for (const Case& c : {Case{"", 0}, Case{"D", 1}, Case{"A", -1}}) {
        SCOPED_TRACE(c.steer);
        Hold(c.key, 0.6);
        Drawn();
        EXPECT_NEAR(driver.steerWheelAngle, c.steer * kStandstillLock, 3);
        EXPECT_LT(Apart(End("left arm"), *driver.leftHandObj), kHandOnRim);
        EXPECT_LT(Apart(End("right arm"), *driver.rightHandObj), kHandOnRim);
        if (c.steer != 0) {
            // Nearly a whole turn: the shortest way back to straight is the rest of the circle.
            EXPECT_NEAR(Angle(driver.steeringWheel->LocalRotation(), straight), 360 - kStandstillLock, 3);
        }
    }
    Hold("Space", 0.5);
    Drawn();
    EXPECT_LT(Apart(End("right arm"), *driver.handbrakeObj), kHandOnRim) << "the right hand pulls the lever";
    EXPECT_LT(Apart(End("left arm"), *driver.leftHandObj), kHandOnRim);
    Hold("", 0.5);
    Drawn();
    EXPECT_LT(Apart(End("right arm"), *driver.rightHandObj), kHandOnRim) << "and goes back to the rim";
}

TEST_F(DriverFigureTest, HardBrakingThrowsTheChestForwardAndItSettlesBack) {
    driverAnims& driver = Driver();
    Launch(60);
    Run(1.5);  // the launch itself reads as a blow, and the driver recovers from it
    float coasting = driver.curF.x;
    float mostForward = coasting;
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "S"});
    for (int i = 0; i < 30; ++i) {
        Loop::Frame(kFrame);
        mostForward = std::min(mostForward, driver.curF.x);
    }
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "S"});
    EXPECT_LT(mostForward, coasting - 5) << "braking leans the driver towards the wheel";
    Run(4);
    EXPECT_NEAR(driver.curF.x, 0, 1) << "at rest the driver sits up again";
}

TEST_F(DriverFigureTest, TheHeadIsHiddenOnlyWhileTheCameraSitsInIt) {
    driverAnims& driver = Driver();
    ASSERT_TRUE(driver.skin);
    auto headShown = [&] { return !driver.skin->IsHidden(*driver.head); };
    EXPECT_TRUE(headShown());
    CameraChangeViewController::_instance->ChangeState(CameraState::DriverCamera);
    Run(0.1);
    EXPECT_FALSE(headShown());
    CameraChangeViewController::_instance->ChangeState(CameraState::CloseCamera);
    Run(0.1);
    EXPECT_TRUE(headShown());
}

TEST_F(DriverFigureTest, TheFigureIsPosedOnlyWhenItIsDrawn) {
    driverAnims& driver = Driver();
    Run(0.2);
    const uint64_t before = driver.skin->mesh->Version();
    Hold("D", 0.3);
    EXPECT_EQ(driver.skin->mesh->Version(), before) << "nobody drew the figure: nothing of it was posed";
    Drawn();
    EXPECT_NE(driver.skin->mesh->Version(), before);
}

TEST_F(DriverFigureTest, TheRightFootGoesDownWithTheThrottleAndTheLeftWithTheBrake) {
    Object& throttle = *Descendant(Car(), "throttle foot");
    Object& brake = *Descendant(Car(), "brake foot");
    const Vec3 throttleRest = throttle.LocalPosition(), brakeRest = brake.LocalPosition();
    const Vec3 travel = throttle.Get<lerpPedalIK>()->gasPos;
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "W"});
    Run(0.2);
    Drawn();
    EXPECT_NEAR(glm::length(throttle.LocalPosition() - (throttleRest + travel)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(brake.LocalPosition() - brakeRest), 0, 1e-4f);
    EXPECT_LT(Apart(End("right leg"), throttle), kHandOnRim) << "the boot stays on its pedal";
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "W"});
    Run(0.2);
    EXPECT_NEAR(glm::length(throttle.LocalPosition() - throttleRest), 0, 1e-4f);
}
