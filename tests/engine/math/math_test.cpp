#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/math/best_fit_turn.h"
#include "engine/math/numbers.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

using namespace engine;

TEST(Maths, EulerAnglesApplyZThenXThenYAndReadBackIn0To360) {
    // Yaw 90 turns forward (+z) to the right (+x) in a left-handed frame.
    Vec3 forward = FromEuler({0, 90, 0}) * kForward;
    EXPECT_NEAR(forward.x, 1, 1e-6);
    // Pitch 90 about +x tips forward down.
    EXPECT_NEAR((FromEuler({90, 0, 0}) * kForward).y, -1, 1e-6);
    // Roll is applied first: roll 90 then yaw 90 sends up (+y) to -x... then to +z.
    Vec3 up = FromEuler({0, 90, 90}) * kUp;
    EXPECT_NEAR(up.z, 1, 1e-6);

    struct Case {
        Vec3 in, out;
    };
    for (Case c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                   Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 180, 5}, {45, 180, 5}}}) {
        Vec3 back = ToEuler(FromEuler(c.in));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.out[i], 1e-3) << c.in[i];
    }
}

TEST(Maths, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Normalised(Vec3(1e-5f, 0, 0)), Vec3(0));
    EXPECT_NEAR(glm::length(Normalised(Vec3(2e-5f, 0, 0))), 1, 1e-6);
    EXPECT_EQ(Normalised(Vec3(0)), Vec3(0));
}

TEST(Maths, RoundingIsHalfToEvenButNumberTextRoundsHalvesAway) {
    struct Case {
        double value;
        int rounded;
    };
    for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.5, 0}, Case{1.4999, 1}})
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;

    struct Text {
        double value;
        int digits;
        const char* text;
    };
    for (Text t : {Text{0.125, 2, "0.13"}, Text{-0.125, 2, "-0.13"}, Text{2.5, 0, "3"}, Text{9.995, 2, "9.99"},
                   Text{9.9951, 2, "10.00"}, Text{-0.001, 2, "0.00"}, Text{1234.5678, 1, "1234.6"}})
        EXPECT_EQ(FormatFixed(t.value, t.digits), t.text) << t.value;
}

TEST(Maths, FloatArithmeticIsIeee) {
    volatile float zero = 0;
    EXPECT_TRUE(std::isinf(1.0f / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
    float nan = zero / zero;
    EXPECT_FALSE(nan == nan);
}

TEST(Maths, RandomIntegersExcludeTheTopAndFloatsIncludeIt) {
    Random::Seed(7);
    bool sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawTop |= Random::Range(0, 2) == 1;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    int first = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first) << "the same seed gives the same numbers";
}

TEST(Maths, RandomPointsFillTheUnitDiscAndBallEvenly) {
    Random::Seed(11);
    constexpr int kDraws = 20000;
    int discInner = 0, ballInner = 0;
    for (int i = 0; i < kDraws; ++i) {
        Vec2 flat = Random::InsideUnitCircle();
        Vec3 round = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(flat), 1.0f);
        ASSERT_LE(glm::length(round), 1.0f);
        discInner += glm::length(flat) <= 0.5f;
        ballInner += glm::length(round) <= 0.5f;
    }
    // Evenly spread, the inner half radius holds a quarter of the disc's area and an eighth of the ball's volume.
    EXPECT_NEAR(discInner / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(ballInner / double(kDraws), 0.125, 0.012);
}

TEST(Maths, FromToRotationTurnsOneDirectionOntoAnother) {
    const struct {
        Vec3 from, to;
    } cases[] = {{kForward, kUp}, {kForward, kForward}, {kForward, -kForward}, {{1, 2, 3}, {-3, 0.5f, 1}}, {kUp, -kUp}};
    for (const auto& each : cases) {
        Vec3 turned = FromToRotation(each.from, each.to) * Normalised(each.from);
        EXPECT_NEAR(glm::distance(turned, Normalised(each.to)), 0, 1e-5f);
    }
    Quat none = FromToRotation(Vec3(0), kUp);
    EXPECT_EQ(none, Quat(1, 0, 0, 0));
    // The shortest way: a quarter turn from forward to up has no twist about either.
    EXPECT_NEAR(Angle(FromToRotation(kForward, kUp), Quat(1, 0, 0, 0)), 90, 1e-3f);
}

TEST(Maths, ATurnedAndMovedBoxIsHeldByTheBoundsOfItsCorners) {
    // A box 2 by 1 by 4, turned an eighth about up and carried off: its corners reach (2 + 4) / sqrt 2 / 2 = 2.12
    // either side in x and z, and its height stays.
    Vec3 low(-1, 0, -2), high(1, 1, 2);
    const Mat4 moved = glm::translate(Mat4(1), Vec3(5, -1, 3)) * glm::mat4_cast(AngleAxis(45, kUp));
    BoundsUnder(moved, low, high);
    const float reach = 3 / std::sqrt(2.0f);
    EXPECT_NEAR(glm::distance(low, Vec3(5 - reach, -1, 3 - reach)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(high, Vec3(5 + reach, 0, 3 + reach)), 0, 1e-5f);
}

TEST(Maths, BestFitTurnFindsTheTurnOfAMovedSetOfPoints) {
    // A flat panel of points (a turn about its own normal is all a flat set can say) and a box of them.
    const std::vector<Vec3> flat{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
    const std::vector<Vec3> box{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}};
    struct Case {
        const char* name;
        const std::vector<Vec3>* points;
        Quat turn;
    };
    const Case cases[] = {{"flat, 60 degrees about its hinge", &flat, AngleAxis(60, kRight)},
                          {"flat, 170 degrees about a slant", &flat, AngleAxis(170, {0.3f, 1, 0.2f})},
                          {"box, 120 degrees", &box, AngleAxis(120, {1, 2, -1})},
                          {"box, unturned", &box, Quat(1, 0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> moved;
        for (const Vec3& p : *c.points) moved.push_back(c.turn * p + Vec3(5, -2, 7));
        EXPECT_LT(Angle(BestFitTurn(*c.points, moved), c.turn), 0.01f);
        // Started from the answer, it stays there.
        EXPECT_LT(Angle(BestFitTurn(*c.points, moved, c.turn), c.turn), 0.01f);
    }
    // A panel stretched along its length keeps its turn: the stretch is not a turn.
    std::vector<Vec3> stretched;
    Quat turn = AngleAxis(45, kUp);
    for (const Vec3& p : flat)
        stretched.push_back(turn * (Vec3(1, 0, 0.5f) + (p - Vec3(1, 0, 0.5f)) * Vec3(1.5f, 1, 1)));
    EXPECT_LT(Angle(BestFitTurn(flat, stretched), turn), 0.01f);
    // One point, or none, has nothing to turn.
    const std::vector<Vec3> one{{1, 2, 3}};
    EXPECT_LT(Angle(BestFitTurn(one, one), Quat(1, 0, 0, 0)), 1e-4f);
}
