// How the tank's pedals and steer become drive, brake and track targets, and how a track's rate follows its target.

#include <gtest/gtest.h>

#include <cmath>

#include "game/special/tank/speed_curve.h"
#include "game/special/tank/tank_drive_rules.h"

using namespace tank;

namespace {

// The steer case set to exactly this value expects no pivot and a stop, so the boundary itself
// counts as inside the dead zone. Changing a strict comparison in the rules to an inclusive one
// fails that row.
constexpr float kDeadZone = 0.01f;
constexpr float kPivotSpeed = 0.5f;

// The table fills this by position, with four bools and several floats in a row. Inserting or
// swapping a field still compiles and silently shifts the expectations of every row, so change the
// table along with it.
struct CommandCase {
    const char* what;
    DriverAsk ask;
    float forwardSpeed;  ///< m/s along the nose; the whole speed is taken as its size
    float drive, activeBrake;
    bool braking, pivot, coasting, stop;
    // Positive steer slows or reverses the left track: throttle 1 with steer 0.5 gives left 0.5
    // and right 1, while steer 1 standing gives -1 and 1.
    float left, right;
    // Pedals carry sizes, not directions: the creeping reverse has drive -0.6 but expects throttle
    // 0.6 and brake 0.
    Pedals pedals;
};

const CommandCase kCommands[] = {
    {"throttle alone drives", {.throttle = 0.8f}, 3, 0.8f, 0, false, false, false, false, 0.8f, 0.8f, {0.8f, 0}},
    {"brake alone while creeping reverses",
     {.brake = 0.6f},
     0.3f,
     -0.6f,
     0,
     false,
     false,
     false,
     false,
     -0.6f,
     -0.6f,
     {0.6f, 0}},
    {"brake alone while rolling brakes, which is no drive command",
     {.brake = 0.6f},
     2,
     0,
     0.6f,
     true,
     false,
     false,
     true,
     0,
     0,
     {0, 0.6f}},
    {"both pedals brake, so no turn on the spot",
     {.throttle = 1, .brake = 0.7f, .steer = 1},
     0,
     0,
     0.7f,
     true,
     false,
     false,
     false,
     0,
     0,
     {0, 0.7f}},
    {"full steer standing pivots", {.steer = 1}, 0, 0, 0, false, true, false, false, -1, 1, {0, 0}},
    {"full steer rolling without drive coasts", {.steer = -1}, 2, 0, 0, false, false, true, false, 1, -1, {0, 0}},
    {"steer of the dead zone is no command",
     {.steer = kDeadZone},
     0,
     0,
     0,
     false,
     false,
     false,
     true,
     -kDeadZone,
     kDeadZone,
     {0, 0}},
    {"driving and steering split the tracks",
     {.throttle = 1, .steer = 0.5f},
     3,
     1,
     0,
     false,
     false,
     false,
     false,
     0.5f,
     1,
     {1, 0}},
    {"handbrake alone stops the tracks",
     {.handbrake = 1, .steer = 1},
     0,
     0,
     0,
     true,
     false,
     false,
     false,
     0,
     0,
     {0, 0}},
};

TEST(TankDriveRules, PedalsAndSteerBecomeDriveBrakeAndTrackTargets) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.what);
        const TrackCommand command = Command(c.ask, c.forwardSpeed, std::fabs(c.forwardSpeed), kDeadZone, kPivotSpeed);
        EXPECT_FLOAT_EQ(command.drive, c.drive);
        EXPECT_FLOAT_EQ(command.activeBrake, c.activeBrake);
        EXPECT_EQ(command.braking, c.braking);
        EXPECT_EQ(command.pivot, c.pivot);
        EXPECT_EQ(command.coasting, c.coasting);
        EXPECT_EQ(command.stop, c.stop);
        EXPECT_FLOAT_EQ(command.left, c.left);
        EXPECT_FLOAT_EQ(command.right, c.right);
        // The pedals are derived from the computed command, not from the expected one, so a wrong
        // drive or activeBrake above usually shows up here a second time.
        const Pedals pedals = PedalsFor(command, kDeadZone);
        EXPECT_FLOAT_EQ(pedals.throttle, c.pedals.throttle);
        EXPECT_FLOAT_EQ(pedals.brake, c.pedals.brake);
    }
}

// One frame of a track's rate. The crossed flag is expected only when the step passes from one
// side of zero to the other, not when it starts at zero.
struct RateCase {
    const char* what;
    float rate, target;
    bool braking;
    float expected;
    bool crossed;
};

// At 1/4 s to accelerate fully and 1/10 s to stop: per 0.01 s frame 0.04 of rate up and 0.1 down, ten times that
// to brake or reverse.
constexpr float kAccelerate = 4, kDecelerate = 10, kFrame = 0.01f;
const RateCase kRates[] = {
    {"accelerates toward a larger target", 0.5f, 1, false, 0.54f, false},
    {"slows toward a smaller one of the same sign", 0.5f, 0.2f, false, 0.4f, false},
    {"slows toward zero", 0.5f, 0, false, 0.4f, false},
    {"brakes ten times as fast", 0.5f, 0.2f, true, 0.2f, false},
    {"reverses ten times as fast and says it passed zero", 0.5f, -1, false, -0.5f, true},
    {"from zero, which counts as forward, it reverses at once", 0, -1, false, -1, false},
    {"reaching the target exactly stops there", 0.98f, 1, false, 1, false},
    {"at the target nothing moves", 0.3f, 0.3f, false, 0.3f, false},
};

TEST(TankDriveRules, TrackRatesFollowTheirTargetsAtTheirRates) {
    for (const RateCase& c : kRates) {
        SCOPED_TRACE(c.what);
        const RateStep step = StepTrackRate(c.rate, c.target, c.braking, kAccelerate, kDecelerate, kFrame);
        // The tolerance is needed because products such as 4 * 0.01 are not exact in floats.
        EXPECT_NEAR(step.rate, c.expected, 1e-6f);
        EXPECT_EQ(step.crossedZero, c.crossed);
    }
}

// The tolerance scales with the values: near 1 a gap of 5e-7 passes and 1e-5 does not, yet next to
// zero even 1e-30 counts as different. A fixed tolerance would fail the last check.
TEST(TankDriveRules, EqualTargetsAreEqualToSinglePrecision) {
    EXPECT_TRUE(NearlyEqual(1, 1 + 5e-7f));
    EXPECT_FALSE(NearlyEqual(1, 1.00001f));
    EXPECT_TRUE(NearlyEqual(0, 0));
    EXPECT_FALSE(NearlyEqual(0, 1e-30f));
}

TEST(SpeedCurve, TheStraightLineReadsItsInputAndHoldsItsEnds) {
    const SpeedCurve line = SpeedCurve::Linear();
    for (float x : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(x), x, 1e-6f) << x;
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 1);
    // Both keys hold 0.5, so any reading between them must give 0.5 as well, unlike the straight
    // line, where a curve that merely returned its input would pass.
    const SpeedCurve flat{.keys = {{0, 0.5f, 0, 0}, {1, 0.5f, 0, 0}}};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 0.5f);
    // A curve without keys reads as 0 and must not reach for a first key.
    EXPECT_FLOAT_EQ(SpeedCurve{}.Evaluate(0.5f), 0);
}

}  // namespace
