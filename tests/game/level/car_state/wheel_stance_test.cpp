// How the saved slot makes the car stand: camber leans the wheels' tops in, a stored height moves the suspension
// mounts and a repair keeps them there.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/car_state/body_mesh.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/car_customization_data.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

namespace {

constexpr float kFrontCamber = 6, kRearCamber = -3;      ///< degrees
constexpr float kFrontMount = 0.3f, kRearMount = 0.42f;  ///< metres, local height of the suspension mounts

class WheelStanceTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        engine::Object& shell = engine::NewObject(GameContext::kObjectName);
        context = &shell.Add<GameContext>();
        context->PlayerProgressService = shell.Add<PlayerProgressService>();
        context->PlayerProgressService->Initialize(1);
    }
    /// The car, reloaded so that its body reads the slot as it is now.
    engine::Object& Respawned(int id = 24) {
        config::curcar = id;
        gameplayManager::instance->loadNewCar(id);
        Run(0.5);
        return *gameplayManager::instance->loadedcar.Get();
    }
    GameContext* context = nullptr;
};

/// How far the drawn wheel's top leans towards the car's middle, in degrees: its axle's outer end then points up.
/// The axle stays put as the wheel spins, where its up axis would not.
float LeanIn(const drive::CarWheel& wheel, const engine::Object& car) {
    engine::Vec3 axle = car.InverseTransformDirection(wheel.visual->Right());
    float outward = car.InverseTransformPoint(wheel.Owner().Position()).x > 0 ? 1.0f : -1.0f;
    return glm::degrees(std::asin(axle.y * outward));
}

}  // namespace

TEST_F(WheelStanceTest, TheSlotsCamberLeansTheWheelsInAndItsHeightsMoveTheMountsThroughARepair) {
    engine::Object& plain = Respawned();
    drive::CarController* controller = plain.Get<drive::CarController>();
    ASSERT_EQ(controller->wheels.size(), 4u);
    for (auto& wheel : controller->wheels) EXPECT_NEAR(LeanIn(*wheel, plain), 0, 0.01f) << "no camber stored";

    CarCustomizationData& slot = context->GetCarCustomizationData(24, 0);
    slot.cumberf.SetValue(kFrontCamber);
    slot.cumberb.SetValue(kRearCamber);
    slot.distf.SetValue(kFrontMount);
    slot.distb.SetValue(kRearMount);
    engine::Object& car = Respawned();
    controller = car.Get<drive::CarController>();
    const struct {
        size_t wheel;
        float camber, mount;
    } expected[] = {{0, kFrontCamber, kFrontMount},
                    {1, kFrontCamber, kFrontMount},
                    {2, kRearCamber, kRearMount},
                    {3, kRearCamber, kRearMount}};
    for (const auto& e : expected) {
        drive::CarWheel& wheel = *controller->wheels[e.wheel];
        EXPECT_NEAR(LeanIn(wheel, car), e.camber, 0.05f) << "wheel " << e.wheel;
        EXPECT_FLOAT_EQ(wheel.Owner().Get<simulateSingle>()->initPosition.y, e.mount) << "the soft node rests there";
    }
    CollisionManager::instance->repairAll();
    Run(0.1);
    for (const auto& e : expected)
        EXPECT_NEAR(controller->wheels[e.wheel]->Owner().LocalPosition().y, e.mount, 1e-4f)
            << "a repair keeps wheel " << e.wheel << " where the slot put it";
}

/// On solid axles the beam stands each wheel square to itself, and the slot's camber leans it on from there: on level
/// ground an off-roader's wheels lean as the slot says, on both beams.
TEST_F(WheelStanceTest, TheSlotsCamberLeansTheWheelsOfABeamedAxleOnTopOfTheBeam) {
    constexpr int kOffRoader = 57;
    CarCustomizationData& slot = context->GetCarCustomizationData(kOffRoader, 0);
    slot.cumberf.SetValue(kFrontCamber);
    slot.cumberb.SetValue(kRearCamber);
    engine::Object& car = Respawned(kOffRoader);
    ASSERT_NE(car.Find("Car/Chassis/Shell/Parts/front axle beam"), nullptr) << "the off-roader rides on beams";
    ASSERT_NE(car.Find("Car/Chassis/Shell/Parts/rear axle beam"), nullptr);
    Run(1);
    drive::CarController* controller = car.Get<drive::CarController>();
    ASSERT_EQ(controller->wheels.size(), 4u);
    // The body still rocks a little on its springs and tilts against the beams, leaning one wheel of an axle in by
    // what it leans the other out: the camber is what the two share.
    const float expected[] = {kFrontCamber, kRearCamber};
    for (size_t axle = 0; axle < 2; ++axle) {
        float left = LeanIn(*controller->wheels[2 * axle], car), right = LeanIn(*controller->wheels[2 * axle + 1], car);
        EXPECT_NEAR((left + right) / 2, expected[axle], 0.02f) << "axle " << axle;
        EXPECT_NEAR(left, expected[axle], 0.3f) << "axle " << axle;
    }
}
