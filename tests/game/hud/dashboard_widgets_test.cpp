// The dashboard's small widgets against the car they read: the input bars and the g-meter, the throttle and brake
// graph, and the steering line.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/dashboard_widgets.h"
#include "game/level/reset_button.h"
#include "packages/drive/physics_car.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
constexpr float kStep = 0.01f;
constexpr float kGravity = 9.81f;
}  // namespace

// ReadGMeter divides the change in velocity by the time and by gravity: gForce from the level
// part, x and z, and gVal from the length of the whole velocity. With a time of zero it returns
// false and must leave the reading as it was.
TEST(GMeter, ReadsTheFramesChangeOfVelocityInGravitiesAndHoldsOverAFrameOfNoTime) {
    struct Case {
        const char* name;
        Vec3 velocity;
        float lastSpeed;
        Vec2 lastLevel;
        Vec2 gForce;
        float gVal;
    };
    // Worked through: 9.019 - 10 is -0.981 m/s, over 0.1 s is -9.81 m/s², which is -1 g. In the
    // turn the speed of (3, 0, 4) is still 5, so gVal is 0 though both level parts change. The
    // fall has no level part, and its 1 m/s gives 10 / 9.81 in gVal.
    const Case cases[] = {
        {"braking from 10 m/s by 0.981 in 0.1 s", {0, 0, 9.019f}, 10, {0, 10}, {0, -1}, -1},
        {"turning: sideways speed gained, speed kept", {3, 0, 4}, 5, {0, 5}, {30 / kGravity, -10 / kGravity}, 0},
        {"a fall reads as speed only", {0, -1, 0}, 0, {0, 0}, {0, 0}, 10 / kGravity},
    };
    for (const Case& c : cases) {
        GMeterReading reading;
        ASSERT_TRUE(ReadGMeter(c.velocity, c.lastSpeed, c.lastLevel, 0.1f, kGravity, reading)) << c.name;
        EXPECT_NEAR(reading.gForce.x, c.gForce.x, 1e-4f) << c.name;
        EXPECT_NEAR(reading.gForce.y, c.gForce.y, 1e-4f) << c.name;
        EXPECT_NEAR(reading.gVal, c.gVal, 1e-4f) << c.name;
    }
    GMeterReading held{{0.5f, 0.25f}, 2};
    EXPECT_FALSE(ReadGMeter({0, 0, 9}, 10, {0, 10}, 0, kGravity, held)) << "a paused frame has no time";
    EXPECT_EQ(held.gVal, 2);
    EXPECT_EQ(held.gForce, Vec2(0.5f, 0.25f));
}

class DashboardWidgetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        car_ = std::make_unique<drive_test::PhysicsCar>(drive::DefaultSaloon(), kStep);
        Loop::Frame(ExactSeconds(kStep));
        car_->Place({0, 0, 0}, 0, 0, 0);
    }
    // The car was built on the engine that the base class started, so it goes before that is taken
    // down.
    void TearDown() override {
        car_.reset();
        EngineTest::TearDown();
    }
    static Ref<Slider> Bar(Object& parent, const char* name) { return NewObject(name, &parent).Add<Slider>(); }

    std::unique_ptr<drive_test::PhysicsCar> car_;
};

TEST_F(DashboardWidgetsTest, TheSteerBarsShowOnlyTheSideSteeredAndBothReadZeroWhenStraight) {
    Object& panel = NewObject("inputs");
    Object& mark = NewObject("steer mark", &panel);
    inputStats& stats = panel.Add<inputStats>([&](inputStats& made) {
        made.car = car_->Controller();
        made.leftSteer = Bar(panel, "left");
        made.rightSteer = Bar(panel, "right");
        made.throttle = Bar(panel, "throttle");
        made.steerUI = mark;
    });
    struct Case {
        float steer, left, right;
    };
    // The straight case comes after full left lock, so it shows that a bar is put back to zero
    // when its side is let go.
    const Case cases[] = {{0.5f, 0, 0.5f}, {-1, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        car_->Step({.throttle = 0.3f, .steer = c.steer});
        EXPECT_FLOAT_EQ(stats.leftSteer->Value(), c.left) << "steer " << c.steer;
        EXPECT_FLOAT_EQ(stats.rightSteer->Value(), c.right) << "steer " << c.steer;
        EXPECT_FLOAT_EQ(stats.throttle->Value(), 0.3f);
        // The mark turns against the steering, by 190 degrees at full lock, wrapped into 0 to 360:
        // steer 0.5 is -95, read as 265, and steer -1 is 190.
        EXPECT_NEAR(mark.LocalEulerAngles().z, std::fmod(360 - c.steer * 190 + 360, 360.0f), 1e-3f);
    }
}

TEST_F(DashboardWidgetsTest, TheGMeterFollowsABrakingCarRefreshesItsFiguresEverySixthFrameAndFreezesInAPause) {
    Object& panel = NewObject("inputs");
    Object& dot = NewObject("g dot", &panel);
    inputStats& stats = panel.Add<inputStats>([&](inputStats& made) {
        made.car = car_->Controller();
        made.gPos = dot;
        made.gY = NewObject("gy", &panel).Add<Text>();
        made.size = 100;
        made.sizeTail = 8;
    });
    for (int i = 0; i < 300; ++i) car_->Step({.throttle = 1});
    int writes = 0;
    for (int i = 0; i < 60; ++i) {
        // Emptying the text first makes a filled one after the step mean that this very frame
        // wrote it. Sixty frames at one write in six give the ten expected.
        stats.gY->text.clear();
        car_->Step({.brake = 1});
        if (!stats.gY->text.empty()) ++writes;
    }
    EXPECT_LT(stats.gForce.y, -0.3f) << "braking while heading +z";
    EXPECT_LT(dot.LocalPosition().y, -30) << "the dot drifts back under braking";
    EXPECT_EQ(stats.poses.size(), 8u) << "the trail keeps its length";
    EXPECT_EQ(writes, 10) << "every sixth frame, not every frame";

    // Frames go on at scale 0 but bring no game time, the case in which the reading is held. The
    // values are noted before those ten frames and must not drift.
    Time::SetScale(0);
    const Vec2 frozen = stats.gForceMover;
    const float gVal = stats.gVal;
    for (int i = 0; i < 10; ++i) Loop::Frame(ExactSeconds(kStep));
    EXPECT_EQ(stats.gForceMover, frozen);
    EXPECT_EQ(stats.gVal, gVal);
    Time::SetScale(1);
}

TEST_F(DashboardWidgetsTest, AfterACarChangeTheGMeterReadsTheNewCarAloneFromItsFirstFrame) {
    Object& panel = NewObject("inputs");
    inputStats& stats = panel.Add<inputStats>([&](inputStats& made) {
        made.car = car_->Controller();
        made.gF = NewObject("g", &panel).Add<Text>();
        made.gY = NewObject("gy", &panel).Add<Text>();
    });
    for (int i = 0; i < 300; ++i) car_->Step({.throttle = 1});
    ASSERT_GT(stats.gForce.y, 0.1f) << "the old car pulls away";
    // The old figure must not be zero already, or the last check could pass without a rewrite.
    ASSERT_NE(stats.gY->text, "0.00gy");

    // The old car goes and a new one stands where it was, as a car change leaves it.
    car_.reset();
    auto changed = std::make_unique<drive_test::PhysicsCar>(drive::DefaultSaloon(), kStep);
    Loop::Frame(ExactSeconds(kStep));
    changed->Place({0, 0, 0}, 0, 0, 0);
    // The widget has not been given the new car yet. Half a second idle lets that car come to rest
    // first, so the reading after the switch should be close to zero.
    for (int i = 0; i < 50; ++i) changed->Step({});
    stats.car = changed->Controller();
    // A single step is enough here: the switch has to rewrite the texts at once, without waiting
    // for the sixth frame.
    changed->Step({});
    EXPECT_NEAR(stats.gVal, 0, 0.05f) << "no jump from the old car's speed";
    EXPECT_NEAR(stats.gForce.y, 0, 0.05f);
    EXPECT_EQ(stats.gF->text, "0.00g") << "the old car's figures are gone at once";
    EXPECT_EQ(stats.gY->text, "0.00gy");
}

TEST_F(DashboardWidgetsTest, AfterARespawnTheGMeterAndItsTrailStartAfreshAtRest) {
    Object& panel = NewObject("inputs");
    Object& dot = NewObject("g dot", &panel);
    inputStats& stats = panel.Add<inputStats>([&](inputStats& made) {
        made.car = car_->Controller();
        made.gPos = dot;
        made.lineRend = NewObject("trail", &panel).Add<PolyLine>();
        made.size = 100;
        made.sizeTail = 20;
    });
    for (int i = 0; i < 300; ++i) car_->Step({.throttle = 1});
    // A last speed kept over the respawn would show: going from 10 m/s to rest in one step of 0.01
    // s reads as about 102 g, which would throw the dot far off the meter.
    ASSERT_GT(glm::length(car_->Velocity()), 10) << "a car at speed";

    // What a respawn does: the car is put back at rest at its start, and the repair is announced.
    car_->Place({0, 0, 0}, 0, 0, 0);
    // Nothing runs between this call and the next check, so the trail has to be emptied by the
    // repair announcement itself.
    resetButton::Repair(nullptr);
    EXPECT_TRUE(stats.poses.empty()) << "the trail of the drive before goes";
    // Thirty frames outlast the trail of 20, so the points measured below date from after the
    // respawn.
    for (int i = 0; i < 30; ++i) car_->Step({});
    ASSERT_FALSE(stats.poses.empty());
    float farthest = 0;
    for (Vec2 point : stats.lineRend->points) farthest = std::max(farthest, glm::length(point));
    EXPECT_LT(farthest, stats.size) << "a car standing still keeps its trail near the meter's middle";
    EXPECT_LT(glm::length(Vec2(dot.LocalPosition())), stats.size);
}

TEST_F(DashboardWidgetsTest, TheGraphShiftsLeftEachTickAndTakesTheNewestPedalsAtTheRight) {
    Object& graph = NewObject("telemetry");
    telemetry& lines = graph.Add<telemetry>([&](telemetry& made) {
        made.car = car_->Controller();
        // Ten points across 100 lie 10 apart, at x 10 to 100, with the newest last. Heights are
        // pedal times maxY, so a throttle of 0.4 is drawn at 20.
        made.size = 10;
        made.maxX = 100;
        made.maxY = 50;
        made.greenLine = NewObject("green", &graph).Add<PolyLine>();
        made.redLine = NewObject("red", &graph).Add<PolyLine>();
    });
    car_->Step({.throttle = 0.4f});
    ASSERT_EQ(lines.positionGreen.size(), 10u);
    for (int i = 0; i < 20; ++i) car_->Step({.throttle = 0.4f});  // 0.2 s: ten samples of 0.02 s
    // Two steps of 0.01 s make one sample of 0.02 s, so the brake fills the last point while the
    // oldest still holds the 0.4 throttle.
    car_->Step({.brake = 1});
    car_->Step({.brake = 1});
    ASSERT_EQ(lines.greenLine->points.size(), 10u);
    EXPECT_EQ(lines.greenLine->points.back(), Vec2(100, 0)) << "the throttle let go";
    EXPECT_EQ(lines.redLine->points.back(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(lines.greenLine->points[8].x, 90);
    EXPECT_FLOAT_EQ(lines.greenLine->points.front().x, 10);
    EXPECT_FLOAT_EQ(lines.greenLine->points.front().y, 0.4f * 50);
}

TEST_F(DashboardWidgetsTest, OnTheHudTheSteeringLineAndTheGDotMoveWhereTheHudDrawsThem) {
    // A HUD element is drawn where its anchored position puts it, whatever its transform's local position says.
    Object& line = NewObject("steer line");
    RectTransform& lineBox = line.Add<RectTransform>();
    lineBox.anchoredPosition = {0, 12};
    line.Add<gearLine>([&](gearLine& made) {
        made.car = car_->Controller();
        made.maxX = 80;
    });
    Object& meter = NewObject("g meter");
    Object& dot = NewObject("g dot", &meter);
    RectTransform& dotBox = dot.Add<RectTransform>();
    inputStats& stats = meter.Add<inputStats>([&](inputStats& made) {
        made.car = car_->Controller();
        made.gPos = dot;
        made.size = 100;
    });
    for (int i = 0; i < 300; ++i) car_->Step({.throttle = 1, .steer = 1});
    EXPECT_NEAR(lineBox.anchoredPosition.x, 80, 0.01f);
    EXPECT_EQ(lineBox.anchoredPosition.y, 12);
    EXPECT_NE(dotBox.anchoredPosition, Vec2(0)) << "the dot drifts with the car's acceleration";
    ASSERT_FALSE(stats.poses.empty());
    EXPECT_EQ(stats.poses.back(), dotBox.anchoredPosition) << "the trail ends at the dot";
}

TEST_F(DashboardWidgetsTest, TheSteeringLineSlidesToItsReachAtFullLockKeepingItsHeight) {
    Object& line = NewObject("steer line");
    line.SetLocalPosition({0, 7, 1});
    gearLine& slide = line.Add<gearLine>([&](gearLine& made) {
        made.car = car_->Controller();
        made.maxX = 80;
        made.startX = 5;
    });
    // Two seconds at full left lock let the line reach its end. x holds the slide without startX,
    // -80, and the object stands at -80 + 5 = -75.
    for (int i = 0; i < 200; ++i) car_->Step({.steer = -1});
    EXPECT_NEAR(slide.x, -80, 0.01f);
    EXPECT_NEAR(line.LocalPosition().x, -75, 0.01f);
    EXPECT_EQ(line.LocalPosition().y, 7);
    EXPECT_EQ(line.LocalPosition().z, 1);
}
