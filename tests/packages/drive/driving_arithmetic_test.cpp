// The driving model's free functions: engine curve, gearbox, tyres, suspension and steering.

#include <gtest/gtest.h>

#include <cmath>

#include "packages/drive/car_settings.h"
#include "packages/drive/engine_curve.h"
#include "packages/drive/gearbox.h"
#include "packages/drive/ground_kind.h"
#include "packages/drive/steering.h"
#include "packages/drive/suspension.h"
#include "packages/drive/tyre.h"

using namespace drive;

namespace {
constexpr float kSaloonPowerWatts = 150000;  ///< what the saloon is sold as
// Turns degrees into radians when multiplied, the unit in which the tyre functions take slip
// angles.
constexpr float kDegrees = 3.14159265f / 180;
}  // namespace

TEST(EngineCurve, TheSaloonMakesItsRatedPowerAboveItsTorquePeak) {
    EngineSettings engine = DefaultSaloon().engine;
    PowerPeak peak = PeakPower(engine);
    EXPECT_NEAR(peak.watts, kSaloonPowerWatts, kSaloonPowerWatts * 0.03f);
    // Power is torque times engine speed. At the torque peak torque is momentarily flat while
    // speed still rises, so power is still climbing there and its own peak has to come later.
    EXPECT_GT(peak.rpm, engine.peakTorqueRpm);
    EXPECT_LE(peak.rpm, engine.maxRpm);
}

TEST(EngineCurve, TorqueFollowsTheSheetAndBrakesWithTheThrottleShut) {
    EngineSettings engine = DefaultSaloon().engine;
    // Three points pin the full-throttle curve: idle, torque peak and limiter. The outer two are
    // fractions of the peak torque, so changing peakTorque scales the whole curve.
    EXPECT_FLOAT_EQ(EngineTorque(engine, engine.peakTorqueRpm, 1), engine.peakTorque);
    EXPECT_NEAR(EngineTorque(engine, engine.idleRpm, 1), engine.peakTorque * engine.idleTorqueFraction, 0.01f);
    EXPECT_NEAR(EngineTorque(engine, engine.maxRpm, 1), engine.peakTorque * engine.limitTorqueFraction, 0.01f);
    EXPECT_LT(EngineTorque(engine, 5000, 1), EngineTorque(engine, engine.peakTorqueRpm, 1));
    // Part throttle mixes drive and engine braking. Half throttle gives half the full torque, less
    // half the braking torque, which grows in proportion to engine speed. The last 0.5 is one
    // minus the throttle; with the throttle shut only the braking term is left and the torque
    // turns negative.
    EXPECT_FLOAT_EQ(EngineTorque(engine, 3000, 0.5f),
                    EngineTorque(engine, 3000, 1) * 0.5f - engine.brakingTorque * 3000 / engine.maxRpm * 0.5f);
    EXPECT_LT(EngineTorque(engine, 6000, 0), 0) << "a shut throttle holds the car back";
}

TEST(Gearbox, RatiosIncludeTheFinalDriveAndReverseTurnsBackwards) {
    GearboxSettings box = DefaultSaloon().gearbox;
    // Gears count from 1 and the ratio list from 0, so gear 6 reads entry 5. Neutral and a gear
    // beyond the list both give 0, so code that divides by a total ratio has to rule them out
    // first.
    EXPECT_FLOAT_EQ(TotalRatio(box, 1), box.ratios[0] * box.finalDrive);
    EXPECT_FLOAT_EQ(TotalRatio(box, 6), box.ratios[5] * box.finalDrive);
    EXPECT_FLOAT_EQ(TotalRatio(box, kReverseGear), -box.reverseRatio * box.finalDrive);
    EXPECT_EQ(TotalRatio(box, kNeutralGear), 0);
    EXPECT_EQ(TotalRatio(box, 7), 0) << "a gear the box does not have";
}

TEST(Gearbox, AutomaticShiftsAtItsPointsAndNeverHunts) {
    GearboxSettings box = DefaultSaloon().gearbox;
    // AutomaticGear takes wheel speed, so the engine speeds below are divided by the total ratio.
    // If first gear came to 12 overall, 6000 engine rpm would be 500 wheel rpm.
    float firstRatio = TotalRatio(box, 1);
    // Full throttle in first: holds the gear up to the upshift point, then takes second.
    EXPECT_EQ(AutomaticGear(box, 1, (box.shiftUpRpm - 100) / firstRatio, 1), 1);
    EXPECT_EQ(AutomaticGear(box, 1, (box.shiftUpRpm + 100) / firstRatio, 1), 2);
    // Light throttle shifts up earlier.
    EXPECT_EQ(AutomaticGear(box, 1, 4500 / firstRatio, 0.1f), 2);
    // Whatever the speed and throttle, the box never wants back the gear it has just left.
    for (float throttle : {0.0f, 0.3f, 0.7f, 1.0f})
        for (int gear = 1; gear <= TopGear(box); ++gear)
            for (float wheelRpm = 0; wheelRpm < 2200; wheelRpm += 7) {
                // Every gear is tried at each wheel speed, including pairings no drive would
                // reach. One call moves at most one gear, so a large mismatch is worked off over
                // several calls.
                int chosen = AutomaticGear(box, gear, wheelRpm, throttle);
                EXPECT_LE(std::abs(chosen - gear), 1);
                if (chosen != gear) {
                    // Asks again from the new gear with speed and throttle unchanged. Shifting up
                    // lowers the engine speed; if that landed below the downshift point the box
                    // would swap back and forth for ever.
                    EXPECT_NE(AutomaticGear(box, chosen, wheelRpm, throttle), gear)
                        << "gear " << gear << " at " << wheelRpm << " wheel rpm, throttle " << throttle;
                }
            }
}

namespace {
// Builds the grip values as a wheel would get them, with the load rating taken from the suspension
// sheet. The defaults describe an inflated tyre on ground of full grip.
TyreGrip SaloonTyre(float groundGrip = 1, bool deflated = false) {
    CarSettings saloon = DefaultSaloon();
    return GripOf(saloon.tyres, saloon.suspension.loadRating, groundGrip, true, deflated);
}
}  // namespace

TEST(Tyre, PeakGripIsFrictionTimesLoadAtThePeakSlip) {
    TyreGrip grip = SaloonTyre();
    // At its rated load the tyre's load factor is 1, which is why plain friction times load is
    // expected to within 1 N. Any other load would need the factor as well.
    float load = grip.loadRating;
    EXPECT_NEAR(CombinedTyreForce(grip, load, grip.peakSlipRatio, 0).longitudinal, grip.forwardFriction * load, 1);
    // A positive slip angle gives a negative side force, while the force along the car has the
    // sign of its slip ratio.
    EXPECT_NEAR(CombinedTyreForce(grip, load, 0, grip.peakSlipAngle).lateral, -grip.sideFriction * load, 1);
    EXPECT_NEAR(CombinedTyreForce(grip, load, -grip.peakSlipRatio, 0).longitudinal, -grip.forwardFriction * load, 1);
    // Far past the peak the tyre slides with less grip, falling progressively rather than at once.
    float justPast = CombinedTyreForce(grip, load, 1.3f * grip.peakSlipRatio, 0).longitudinal;
    float sliding = CombinedTyreForce(grip, load, 30 * grip.peakSlipRatio, 0).longitudinal;
    EXPECT_GT(justPast, 0.9f * grip.forwardFriction * load);
    EXPECT_NEAR(sliding, grip.slideFraction * grip.forwardFriction * load, 0.01f * load);
    EXPECT_EQ(CombinedTyreForce(grip, 0, 0.1f, 0.1f).longitudinal, 0) << "no load, no grip";
}

TEST(Tyre, BrakingAndCorneringShareOneFrictionEllipse) {
    TyreGrip grip = SaloonTyre();
    float load = grip.loadRating;
    float cornering = std::fabs(CombinedTyreForce(grip, load, 0, grip.peakSlipAngle).lateral);
    float whileBraking = std::fabs(CombinedTyreForce(grip, load, -grip.peakSlipRatio, grip.peakSlipAngle).lateral);
    // With both slips at their peak the tyre splits one budget. An even split leaves each
    // direction 1 / √2 of its own maximum, about 0.71, just inside the 0.75 allowed.
    EXPECT_LT(whileBraking, 0.75f * cornering);
    for (float ratio : {-1.0f, -0.2f, -0.05f, 0.0f, 0.07f, 0.3f})
        for (float angle : {0.0f, 2 * kDegrees, 7 * kDegrees, 25 * kDegrees}) {
            TyreForce force = CombinedTyreForce(grip, load, ratio, angle);
            // Dividing each force by its own friction turns the ellipse into a circle of radius
            // load factor times load, so one length check covers every direction. The extra 0.0001
            // absorbs float rounding.
            float x = force.longitudinal / grip.forwardFriction, y = force.lateral / grip.sideFriction;
            EXPECT_LE(std::hypot(x, y), LoadFactor(grip, load) * load * 1.0001f) << ratio << ", " << angle;
            // Straight ahead the side force is zero and has no direction to check.
            if (angle > 0) {
                EXPECT_LT(force.lateral, 0) << "the side force pushes against the slide";
            }
        }
}

TEST(Tyre, GripPerNewtonFallsWithLoadAndWithTheGround) {
    TyreGrip grip = SaloonTyre();
    float light = CombinedTyreForce(grip, grip.loadRating, grip.peakSlipRatio, 0).longitudinal;
    float heavy = CombinedTyreForce(grip, 2 * grip.loadRating, grip.peakSlipRatio, 0).longitudinal;
    EXPECT_GT(heavy, light);
    // Twice the load brings more grip but less than twice as much, so moving load from one wheel
    // to another costs an axle grip overall.
    EXPECT_LT(heavy, 2 * light);
    float load = grip.loadRating;
    // Takes each tyre at its own peak slip but the same load, so the comparisons show friction
    // alone even if a tyre peaks at another slip.
    auto peak = [&](const TyreGrip& g) { return CombinedTyreForce(g, load, g.peakSlipRatio, 0).longitudinal; };
    EXPECT_NEAR(peak(SaloonTyre(PropertiesOf(GroundKind::Ice).grip)), peak(grip) * PropertiesOf(GroundKind::Ice).grip,
                1);
    EXPECT_LT(peak(SaloonTyre(1, true)), 0.6f * peak(grip)) << "a flat tyre grips about half as well";
    EXPECT_LT(PropertiesOf(GroundKind::Ice).grip, PropertiesOf(GroundKind::Dirt).grip);
    EXPECT_LT(PropertiesOf(GroundKind::Dirt).grip, PropertiesOf(GroundKind::Asphalt).grip);
    EXPECT_GT(PropertiesOf(GroundKind::Mud).rollingResistance, PropertiesOf(GroundKind::Asphalt).rollingResistance);
    // Other code relies on this value as a number, so reordering the kinds would compile and still
    // change what it reads.
    EXPECT_EQ(static_cast<int>(GroundKind::Dirt), 2) << "sound and dirt read kind 2 as dirt";
}

TEST(Suspension, DampersHaveTwoStagesEachWayAndSpringsNeverPull) {
    SuspensionSettings s = DefaultSaloon().suspension;
    EXPECT_FLOAT_EQ(SpringForce(s, 0.05f), s.spring * 0.05f);
    EXPECT_EQ(SpringForce(s, -0.02f), 0);
    struct Case {
        float speed, expected;
    };
    // Force at the speed where the slow stage ends. Beyond it only the excess speed is charged at
    // the fast rate, so the force has no jump: 1 m/s past the division gives the knee plus
    // fastBump times 1. The overall rate then scales both stages.
    float bumpKnee = s.slowBump * s.bumpDivisionVelocity;
    float reboundKnee = s.slowRebound * s.reboundDivisionVelocity;
    // Positive speed is bump and negative speed rebound, each with its own rates and division. The
    // cases at 0.1 m/s hold only while both divisions are at or above that speed.
    for (Case c : {
             Case{0, 0},
             Case{0.1f, s.bumpRate * s.slowBump * 0.1f},
             Case{s.bumpDivisionVelocity + 1, s.bumpRate * (bumpKnee + s.fastBump * 1)},
             Case{-0.1f, -s.reboundRate * s.slowRebound * 0.1f},
             Case{-(s.reboundDivisionVelocity + 1), -s.reboundRate * (reboundKnee + s.fastRebound * 1)},
         })
        EXPECT_NEAR(DamperForce(s, c.speed), c.expected, 0.01f) << c.speed;
    // Stiffness times the difference in compression: 1000 * (0.1 - 0.04) = 60. Swapping the two
    // sides only flips the sign.
    EXPECT_FLOAT_EQ(AntiRollForce(1000, 0.1f, 0.04f), 60);
    EXPECT_FLOAT_EQ(AntiRollForce(1000, 0.04f, 0.1f), -60);
}

TEST(Steering, NarrowsWithSpeedAndMovesAtAHumanPace) {
    SteeringSettings s = DefaultSaloon().steering;
    EXPECT_FLOAT_EQ(MaxSteerAngle(s, 0), s.lowSpeedAngle);
    EXPECT_FLOAT_EQ(MaxSteerAngle(s, s.highSpeedSteerAtSpeed), s.highSpeedSteerAngle);
    EXPECT_FLOAT_EQ(MaxSteerAngle(s, 300), s.highSpeedSteerAngle);
    // Strictly narrower every 10 km/h. The last comparison may reach past the speed where the
    // angle stops shrinking, yet still holds because its first sample lies below that speed.
    for (float kmh = 0; kmh < s.highSpeedSteerAtSpeed; kmh += 10)
        EXPECT_GT(MaxSteerAngle(s, kmh), MaxSteerAngle(s, kmh + 10));

    float step = 0.02f;
    // One step moves the steering by rate times time, with a separate rate at high speed. Letting
    // go uses returnSpeed, checked here at high speed.
    EXPECT_FLOAT_EQ(SteerTowards(s, 0, 1, 0, step), s.steerSpeed * step);
    EXPECT_FLOAT_EQ(SteerTowards(s, 0, 1, s.highSpeedSteerAtSpeed, step), s.highSpeedSteerSpeed * step);
    EXPECT_FLOAT_EQ(SteerTowards(s, 0.5f, 0, s.highSpeedSteerAtSpeed, step), 0.5f - s.returnSpeed * step);
    // Only 0.01 is left to go, less than one step covers as long as steerSpeed is above 0.5 per
    // second, so the result is cut off at the target.
    EXPECT_FLOAT_EQ(SteerTowards(s, 0.99f, 1, 0, step), 1) << "never past the target";

    // The inside wheel turns further by the given fraction, 10 * (1 + 0.2) = 12, and the outside
    // wheel keeps its 10. A negative angle steers left and makes the left wheel the inside one.
    EXPECT_FLOAT_EQ(WheelSteerAngle(10, false, 0.2f), 12) << "turning right, the right wheel is inside";
    EXPECT_FLOAT_EQ(WheelSteerAngle(10, true, 0.2f), 10);
    EXPECT_FLOAT_EQ(WheelSteerAngle(-10, true, 0.2f), -12);
}

TEST(Steering, ASheetThatSoftensTheSteeringHalvesItAtItsFactorsSpeed) {
    SteeringSettings s = DefaultSaloon().steering;
    EXPECT_FLOAT_EQ(SensitivityScale(s, 120), 1) << "off: the input as it comes";
    s.useSensitivity = true;
    s.sensitivityFactor = 45;
    struct Case {
        float kmh, scale;
    };
    // The expected values fit factor / (factor + speed): 45 / 90 is a half and 45 / 135 a third.
    // Reversing at 45 km/h counts by its magnitude; with the sign kept the divisor would be 0.
    for (Case c : {Case{0, 1}, Case{45, 0.5f}, Case{90, 1.0f / 3}, Case{-45, 0.5f}})
        EXPECT_FLOAT_EQ(SensitivityScale(s, c.kmh), c.scale) << c.kmh << " km/h";
}
