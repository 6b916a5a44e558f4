// The default saloon's figures, driven as a player would, at the shortest and the longest physics step the game
// uses: with the real car controller and wheels on the real physics over a flat static ground, and with the same
// model on the plain rig, which tells a fault of the model from one of its use of the physics.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "driving_scenarios.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "packages/drive/car_settings.h"
#include "physics_car.h"
#include "plain_rig.h"
#include "support/engine_test.h"

using namespace drive_test;

namespace {

// Picks which car the fixture builds. Both are TrackCars, so every scenario runs on either without
// knowing which.
enum class Ground { Physics, PlainRig };

// Each test body runs four times, once for each pairing of ground and step, on a car freshly built
// in SetUp. The bodies reach it only as a TrackCar, so one set of limits has to fit all four runs.
class Saloon : public testing_support::EngineTest, public ::testing::WithParamInterface<std::tuple<Ground, float>> {
protected:
    Ground Kind() const { return std::get<0>(GetParam()); }
    float Step() const { return std::get<1>(GetParam()); }
    void SetUp() override {
        EngineTest::SetUp();
        if (Kind() == Ground::PlainRig) {
            owned = std::make_unique<PlainRig>(drive::DefaultSaloon(), Step());
        } else {
            owned = std::make_unique<PhysicsCar>(drive::DefaultSaloon(), Step());
            engine::Loop::Frame(engine::ExactSeconds(Step()));  // starts the components
        }
    }
    void TearDown() override {
        // The car goes first, while the engine fixture is still up: it was built after
        // EngineTest::SetUp, so teardown runs in the reverse order.
        owned.reset();
        EngineTest::TearDown();
    }
    // Writes the figure whether or not the expectations hold, tagged with ground and step, so that
    // the four runs can be compared and a figure creeping towards its limit is seen.
    void Print(const char* what, float value, const char* unit) {
        std::printf("[saloon, %s, step %.3f s] %s: %.3f %s\n", Kind() == Ground::Physics ? "physics" : "plain rig",
                    Step(), what, value, unit);
    }
    TrackCar& Car() { return *owned; }
    std::unique_ptr<TrackCar> owned;
};

}  // namespace

// Apart from the Saloon suite because it concerns the physics car alone and goes through the step
// lengths itself.
class SaloonClock : public testing_support::EngineTest {};

TEST_F(SaloonClock, EachStepOfThePhysicsCarIsOnePhysicsStep) {
    for (float step : {0.002f, 0.02f}) {
        PhysicsCar car(drive::DefaultSaloon(), step);
        // This frame is spent before the count is read, so starting up does not enter the
        // difference.
        engine::Loop::Frame(engine::ExactSeconds(step));
        int64_t before = engine::Time::PhysicsStepCount();
        for (int i = 0; i < 50; ++i) car.Step({});
        // Fifty calls must add fifty physics steps at either length: 0.1 s of driving at 0.002 s,
        // 1 s at 0.02 s.
        EXPECT_EQ(engine::Time::PhysicsStepCount() - before, 50) << step;
        engine::Loop::Reset();
    }
}

TEST_P(Saloon, AcceleratesFromZeroToHundredInSevenToTenSeconds) {
    float seconds = ZeroToHundred(Car());
    Print("0-100 km/h", seconds, "s");
    // 100 km/h is 27.8 m/s, so these limits stand for a mean acceleration between 4.0 and 2.8
    // m/s².
    EXPECT_GE(seconds, 7);
    EXPECT_LE(seconds, 10);
}

TEST_P(Saloon, StopsFromHundredInThirtyFiveToFortyEightMetresAndStraight) {
    Stop stop = HundredToZero(Car());
    Print("100-0 km/h distance", stop.distance, "m");
    Print("100-0 km/h sideways", stop.sideways, "m");
    Print("100-0 km/h heading change", stop.headingChange, "degrees");
    // By v² / 2d from 27.8 m/s, 35 m is a mean braking of about 1.12 g and 48 m about 0.82 g.
    // Stopping too short fails as well as too long.
    EXPECT_GE(stop.distance, 35);
    EXPECT_LE(stop.distance, 48);
    EXPECT_LT(stop.sideways, 0.3f);
    EXPECT_LT(stop.headingChange, 2);
}

TEST_P(Saloon, HoldsPointEightToOneGInASteadyCircle) {
    float g = SteadyCircle(Car());
    Print("steady 40 m circle", g, "g");
    EXPECT_GE(g, 0.8f);
    EXPECT_LE(g, 1.0f);
}

TEST_P(Saloon, ReachesTheTopSpeedItsSheetClaims) {
    float kmh = TopSpeed(Car());
    // The claim is read from the model's own settings, so the limit moves with them. Five per cent
    // either way means that a claim of 200 would accept 190 to 210.
    float claimed = Car().Model().Settings().drive.maxSpeed;
    Print("top speed", kmh, "km/h");
    EXPECT_NEAR(kmh, claimed, claimed * 0.05f);
}

TEST_P(Saloon, LettingGoOfTheThrottleNeverPushesTheCarOn) {
    // Near the upshift point, where letting go makes the automatic change up, and lower down, where it does not.
    const struct {
        // The gear and engine speed at which the throttle is let go, and whether the gearbox is
        // then expected to change.
        int gear;
        float rpm;
        bool shifts;
    } kReleases[] = {{1, 6000, true}, {2, 6000, true}, {3, 5800, true}, {1, 3000, false}};
    for (const auto& release : kReleases) {
        LiftOff lift = LiftOffAt(Car(), release.gear, release.rpm);
        Print(("gain after letting go in gear " + std::to_string(release.gear)).c_str(), lift.gainKmh, "km/h");
        // The car must really be driving when the throttle is released; one that never got going
        // would gain nothing and pass the last check.
        EXPECT_GT(lift.releaseKmh, 20) << release.gear;
        // Confirms that the row took the path it was chosen for, so both a release with a gear
        // change and one without are covered.
        EXPECT_EQ(lift.shifted, release.shifts) << release.gear;
        EXPECT_LT(lift.gainKmh, 0.05f) << "gear " << release.gear << " at " << release.rpm << " rpm";
    }
}

TEST_P(Saloon, StaysStillAndCalmWhenParked) {
    Parked parked = ParkFor10Seconds(Car());
    // Only the printout is scaled: the limits below stay in metres and m/s, so they read as 1 cm
    // and 5 mm/s there.
    Print("parked drift over 10 s", parked.drift * 100, "cm");
    Print("parked tremble", parked.tremble * 1000, "mm/s");
    EXPECT_LT(parked.drift, 0.01f);
    EXPECT_LT(parked.tremble, 0.005f);
}

TEST_P(Saloon, HoldsALineAtTwoHundred) {
    Line line = HoldLineAt(Car(), 200);
    Print("200 km/h sideways", line.sideways, "m");
    Print("200 km/h slip after a nudge", line.slip, "degrees");
    Print("200 km/h yaw rate at the end", line.yawRate, "rad/s");
    EXPECT_LT(line.sideways, 0.1f);
    EXPECT_LT(line.slip, 2);
    // 0.01 rad/s is about 0.6 degrees a second, so the turning caused by the nudge must have died
    // away by the end.
    EXPECT_LT(line.yawRate, 0.01f);
}

TEST_P(Saloon, FullLockAtHundredTwentyNeitherSpinsNorRolls) {
    Lock lock = FullLockAt(Car(), 120);
    Print("full lock at 120 km/h slip", lock.slip, "degrees");
    Print("full lock at 120 km/h lowest upright", lock.upright, "");
    Print("full lock at 120 km/h lateral", lock.lateralG, "g");
    Print("full lock at 120 km/h front tyre slip", lock.frontSlip, "degrees");
    Print("full lock at 120 km/h rear tyre slip", lock.rearSlip, "degrees");
    EXPECT_LT(lock.slip, 8);
    // Upright is the height of the body's unit up vector, the cosine of its lean: 0.96 is about 16
    // degrees.
    EXPECT_GT(lock.upright, 0.96f);
    EXPECT_GT(lock.frontSlip, lock.rearSlip) << "at the limit the nose runs wide first";
}

TEST_P(Saloon, AnswersTheWheelProgressivelyWithoutTwitching) {
    Response response = SteerStepAt(Car(), 100, 0.3f);
    Print("steer step at 100 km/h yaw rise time", response.riseTime, "s");
    Print("steer step at 100 km/h yaw overshoot", response.overshoot * 100, "%");
    Print("steer step at 100 km/h settled yaw rate", response.settled, "rad/s");
    EXPECT_GT(response.riseTime, 0.15f) << "twitchy";
    EXPECT_LT(response.riseTime, 0.8f) << "numb";
    // Overshoot is a fraction of the settled rate, printed as a percentage: 0.15 is 15 %.
    EXPECT_LT(response.overshoot, 0.15f);
    // Makes sure the car answered at all, about 6 degrees a second or more; rise time and
    // overshoot mean little without a turn to measure them on.
    EXPECT_GT(response.settled, 0.1f);
}

TEST_P(Saloon, ATapOfASteeringKeyAtHighwaySpeedIsANudgeWhileInTownTheCarStillTurns) {
    // Before the wheel's pace fell evenly with speed, 0.3 s at 150 km/h turned the car 8 degrees and threw it 7.5 m
    // aside within two seconds: two lanes and into the barrier.
    struct Case {
        float kmh, seconds;
        float headingAtLeast, headingAtMost;  ///< degrees
        float sidewaysAtMost;                 ///< m
    };
    // Both tap lengths are tried at each speed, and the most a tap may turn the car falls as speed
    // rises: for 0.3 s it is 16 degrees at 50 km/h, 7.5 at 100 and 4.5 at 150. The lower bounds
    // keep the steering from being damped to nothing to meet them.
    for (Case c :
         {Case{50, 0.1f, 1.5f, 2.5f, 1.2f}, Case{50, 0.3f, 11, 16, 7}, Case{100, 0.1f, 0.4f, 0.85f, 0.7f},
          Case{100, 0.3f, 3, 7.5f, 5.3f}, Case{150, 0.1f, 0.2f, 0.6f, 0.7f}, Case{150, 0.3f, 1.5f, 4.5f, 4.5f}}) {
        Tap tap = KeyTapAt(Car(), c.kmh, c.seconds);
        // Printed directly because Print takes a single figure, and heading and sideways belong on
        // one line here.
        std::printf("[saloon, %s, step %.3f s] %.0f km/h tap %.1f s: heading %.2f degrees, sideways %.2f m\n",
                    Kind() == Ground::Physics ? "physics" : "plain rig", Step(), c.kmh, c.seconds, tap.headingChange,
                    tap.sideways);
        std::string what = std::to_string(static_cast<int>(c.kmh)) + " km/h, " + std::to_string(c.seconds) + " s";
        EXPECT_GT(tap.headingChange, c.headingAtLeast) << what << ": numb";
        EXPECT_LT(tap.headingChange, c.headingAtMost) << what << ": a swerve";
        EXPECT_LT(tap.sideways, c.sidewaysAtMost) << what;
    }
}

TEST_P(Saloon, FlooredMidCornerItPullsOutRatherThanSpins) {
    float slip = FlooredMidCorner(Car(), 40, 0.8f);
    Print("floored mid-corner at 40 km/h, highest slip", slip, "degrees");
    EXPECT_LT(slip, 10);
}

TEST_P(Saloon, HandbrakeStartsASlideThatCanBeCaught) {
    Slide slide = HandbrakeSlide(Car());
    Print("handbrake slide peak", slide.peakSlip, "degrees");
    Print("handbrake slide after the catch", slide.caughtSlip, "degrees");
    Print("handbrake slide turned", slide.turned, "degrees");
    // The three limits work together: the peak shows that a slide began, the caught slip that it
    // ended, and the turn that the car did not go right round in between.
    EXPECT_GT(slide.peakSlip, 12);
    EXPECT_LT(slide.caughtSlip, 4);
    EXPECT_LT(slide.turned, 120);
}

TEST_P(Saloon, LandsATwoMetreDropAndSettlesWithinTwoSeconds) {
    Landing landing = DropFrom(Car(), 2);
    Print("2 m drop settles in", landing.settle, "s");
    EXPECT_LT(landing.settle, 2);
    // A cosine again: 0.99 allows about 8 degrees of lean after the landing.
    EXPECT_GT(landing.upright, 0.99f);
}

// GoogleTest needs a distinct name of letters, digits and underscores for each pairing, such as
// PlainRigStep20ms. The step is told by which side of 0.01 s it lies on, so a third length would
// need a name of its own or two would clash.
INSTANTIATE_TEST_SUITE_P(GroundsAndSteps, Saloon,
                         ::testing::Combine(::testing::Values(Ground::Physics, Ground::PlainRig),
                                            ::testing::Values(0.002f, 0.02f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Ground::Physics ? "Physics" : "PlainRig") +
                                    (std::get<1>(info.param) < 0.01f ? "Step2ms" : "Step20ms");
                         });
