// The cabin's pedals swing after their inputs, a little behind them, and each after its own.

#include <gtest/gtest.h>

#include "content/cars/car_rigid_parts.h"
#include "game/level/driver/pedals_input.h"
#include "packages/drive/car_controller.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class CabinPedalsTest : public testing_support::CarSceneTest {
protected:
    pedalsInput& Pedals() { return *Part("interiorHolder").Get<pedalsInput>(); }
    // Swing angle about the pedal's local x axis in degrees, brought into -180..180 so that
    // pressing down reads as a negative number. An angle stored as -10 is read back as 350, and
    // 350 - 360 gives -10 again.
    float Swing(size_t pedal) {
        Vec3 euler = Pedals().pedals[pedal]->LocalEulerAngles();
        return euler.x > 180 ? euler.x - 360 : euler.x;  // read back in 0..360
    }
};

}  // namespace

TEST_F(CabinPedalsTest, TheCarCarriesItsThreePedalsInTheCabinInTheirOrder) {
    pedalsInput& feet = Pedals();
    // These two sizes are asserted, not merely expected, because the loop below indexes the pedals
    // up to kPedals and would run past the end of a shorter list.
    ASSERT_EQ(feet.pedals.size(), pedalsInput::kPedals);
    ASSERT_EQ(feet.rot.size(), pedalsInput::kPedals);
    for (size_t i = 0; i < pedalsInput::kPedals; ++i) {
        ASSERT_NE(feet.pedals[i].Get(), nullptr) << i;
        auto* pedal = static_cast<Object*>(feet.pedals[i].Get());
        EXPECT_EQ(pedal->name, content::PedalNames()[i]);
        EXPECT_EQ(pedal->Parent(), &Part("interiorHolder"));
    }
    // This check has to come before Run: the reference to the car is empty until the first frame
    // has run.
    EXPECT_EQ(feet.car.Get(), nullptr) << "found at the start";
    Run(1.0 / 60);
    EXPECT_EQ(feet.car.Get(), car->Get<drive::CarController>());
}

TEST_F(CabinPedalsTest, EachPedalSwingsAfterItsOwnInputALittleBehindIt) {
    drive::CarController& controller = *car->Get<drive::CarController>();
    pedalsInput& feet = Pedals();
    Run(0.2);
    for (size_t i = 0; i < pedalsInput::kPedals; ++i) EXPECT_NEAR(Swing(i), 0, 1e-4f) << "at rest " << i;

    // The test drives the controller through externalInput, so the values written to input below
    // are what the pedals follow in the coming frames.
    controller.externalInput = true;
    controller.input = {};
    controller.input.brake = 1;
    Run(1.0 / 60);
    // maxAngle is negative, so this pair of checks holds the swing strictly between fully pressed
    // and at rest after one frame.
    EXPECT_LT(Swing(1), 0) << "the brake starts down";
    EXPECT_GT(Swing(1), feet.maxAngle) << "but not all at once";
    Run(1);
    EXPECT_NEAR(Swing(1), feet.maxAngle, 0.05f) << "fully pressed";
    EXPECT_NEAR(Swing(0), 0, 1e-4f) << "the throttle stays up";
    EXPECT_NEAR(Swing(2), 0, 1e-4f) << "and the clutch";

    controller.input.brake = 0;
    controller.input.throttle = 0.5f;
    Run(1);
    EXPECT_NEAR(Swing(1), 0, 0.05f) << "the brake comes back up";
    EXPECT_NEAR(Swing(0), feet.maxAngle / 2, 0.05f) << "the throttle half down";
    controller.externalInput = false;
}
