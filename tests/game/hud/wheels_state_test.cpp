// The wheels' force bars: each wheel's drive torque, side slip, slip along and load as shares of a full bar.

#include <gtest/gtest.h>

#include "game/hud/views/wheels_state.h"
#include "packages/drive/car_model.h"

TEST(WheelsState, AWheelsForcesReadAsSharesOfAFullBarWhicheverWayTheyPoint) {
    struct Case {
        drive::WheelState wheel;
        wheelsState::Reading expected;
    } cases[] = {
        {{.load = 2500}, {0, 0, 0, 0.25f}},                               // a quarter of the full load
        {{.load = 4000, .slipRatio = -0.3f}, {0, 0, 0.3f, 0.4f}},         // a braking wheel locking up
        {{.driveTorque = -500, .slipAngle = 0.2f}, {0.5f, 0.2f, 0, 0}},   // engine braking, sliding right
        {{.driveTorque = 1500, .slipAngle = -0.1f}, {1.5f, 0.1f, 0, 0}},  // past a full bar
    };
    for (const Case& c : cases) {
        wheelsState::Reading got = wheelsState::Read(c.wheel, wheelsState::kDrivingMotorMax, 10000);
        EXPECT_FLOAT_EQ(got.torque, c.expected.torque);
        EXPECT_FLOAT_EQ(got.latslip, c.expected.latslip);
        EXPECT_FLOAT_EQ(got.lngslip, c.expected.lngslip);
        EXPECT_FLOAT_EQ(got.load, c.expected.load);
    }
}
