// The default saloon's figures on the plain rig, at the shortest and the longest physics step the game uses.

#include <gtest/gtest.h>

#include <cstdio>

#include "driving_scenarios.h"
#include "packages/drive/car_settings.h"
#include "plain_rig.h"

using namespace drive_test;

namespace {

class SaloonOnPlainRig : public ::testing::TestWithParam<float> {
protected:
    PlainRig car{drive::DefaultSaloon(), GetParam()};
    void Print(const char* what, float value, const char* unit) {
        std::printf("[saloon, plain rig, step %.3f s] %s: %.3f %s\n", GetParam(), what, value, unit);
    }
};

}  // namespace

TEST_P(SaloonOnPlainRig, AcceleratesFromZeroToHundredInSevenToTenSeconds) {
    float seconds = ZeroToHundred(car);
    Print("0-100 km/h", seconds, "s");
    EXPECT_GE(seconds, 7);
    EXPECT_LE(seconds, 10);
}

TEST_P(SaloonOnPlainRig, StopsFromHundredInThirtyFiveToFortyEightMetresAndStraight) {
    Stop stop = HundredToZero(car);
    Print("100-0 km/h distance", stop.distance, "m");
    Print("100-0 km/h sideways", stop.sideways, "m");
    Print("100-0 km/h heading change", stop.headingChange, "degrees");
    EXPECT_GE(stop.distance, 35);
    EXPECT_LE(stop.distance, 48);
    EXPECT_LT(stop.sideways, 0.3f);
    EXPECT_LT(stop.headingChange, 2);
}

TEST_P(SaloonOnPlainRig, HoldsPointEightToOneGInASteadyCircle) {
    float g = SteadyCircle(car);
    Print("steady 40 m circle", g, "g");
    EXPECT_GE(g, 0.8f);
    EXPECT_LE(g, 1.0f);
}

TEST_P(SaloonOnPlainRig, ReachesTheTopSpeedItsSheetClaims) {
    float kmh = TopSpeed(car);
    float claimed = car.Model().Settings().drive.maxSpeed;
    Print("top speed", kmh, "km/h");
    EXPECT_NEAR(kmh, claimed, claimed * 0.05f);
}

TEST_P(SaloonOnPlainRig, StaysStillAndCalmWhenParked) {
    Parked parked = ParkFor10Seconds(car);
    Print("parked drift over 10 s", parked.drift * 100, "cm");
    Print("parked tremble", parked.tremble * 1000, "mm/s");
    EXPECT_LT(parked.drift, 0.01f);
    EXPECT_LT(parked.tremble, 0.005f);
}

TEST_P(SaloonOnPlainRig, HoldsALineAtTwoHundred) {
    Line line = HoldLineAt(car, 200);
    Print("200 km/h sideways", line.sideways, "m");
    Print("200 km/h slip after a nudge", line.slip, "degrees");
    Print("200 km/h yaw rate at the end", line.yawRate, "rad/s");
    EXPECT_LT(line.sideways, 0.1f);
    EXPECT_LT(line.slip, 2);
    EXPECT_LT(line.yawRate, 0.01f);
}

TEST_P(SaloonOnPlainRig, FullLockAtHundredTwentyNeitherSpinsNorRolls) {
    Lock lock = FullLockAt(car, 120);
    Print("full lock at 120 km/h slip", lock.slip, "degrees");
    Print("full lock at 120 km/h lowest upright", lock.upright, "");
    Print("full lock at 120 km/h lateral", lock.lateralG, "g");
    Print("full lock at 120 km/h front tyre slip", lock.frontSlip, "degrees");
    Print("full lock at 120 km/h rear tyre slip", lock.rearSlip, "degrees");
    EXPECT_LT(lock.slip, 8);
    EXPECT_GT(lock.upright, 0.96f);
    EXPECT_GT(lock.frontSlip, lock.rearSlip) << "at the limit the nose runs wide first";
}

TEST_P(SaloonOnPlainRig, HandbrakeStartsASlideThatCanBeCaught) {
    Slide slide = HandbrakeSlide(car);
    Print("handbrake slide peak", slide.peakSlip, "degrees");
    Print("handbrake slide after the catch", slide.caughtSlip, "degrees");
    Print("handbrake slide turned", slide.turned, "degrees");
    EXPECT_GT(slide.peakSlip, 12);
    EXPECT_LT(slide.caughtSlip, 4);
    EXPECT_LT(slide.turned, 120);
}

TEST_P(SaloonOnPlainRig, LandsATwoMetreDropAndSettlesWithinTwoSeconds) {
    Landing landing = DropFrom(car, 2);
    Print("2 m drop settles in", landing.settle, "s");
    EXPECT_LT(landing.settle, 2);
    EXPECT_GT(landing.upright, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Steps, SaloonOnPlainRig, ::testing::Values(0.002f, 0.02f),
                         [](const auto& info) { return info.param < 0.01f ? "Step2ms" : "Step20ms"; });
