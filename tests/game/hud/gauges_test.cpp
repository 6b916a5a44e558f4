// The speed, rev and gear read-outs against the car they read, and the survival meter's label.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/damage/meter/survival_chance.h"
#include "game/hud/gears_value.h"
#include "game/hud/jeep_pitch_degrees.h"
#include "game/hud/speedometer.h"
#include "game/hud/survival_label.h"
#include "game/hud/tachometer.h"
#include "packages/drive/physics_car.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// The car's step and the frames share this length, so 100 steps are one second.
constexpr float kStep = 0.01f;

struct Cluster {
    Ref<Text> speedText, gearText;
    Ref<Image> revArc;
    Ref<speedometer> speed;
    Ref<tachometer> revs;
};

// The texts and the arc are made first because the gauges' set-up functions hand them over. Plain
// white and plain red let the launch test compare the arc's colour exactly.
Cluster MakeCluster(drive::CarController& car) {
    Object& dial = NewObject("Cluster");
    Cluster made;
    made.speedText = NewObject("Speed", &dial).Add<Text>();
    made.gearText = NewObject("Gear", &dial).Add<Text>();
    made.revArc = NewObject("Revs", &dial).Add<Image>();
    made.speed = dial.Add<speedometer>([&](speedometer& gauge) {
        gauge.car = car;
        gauge.text = made.speedText;
    });
    made.revs = dial.Add<tachometer>([&](tachometer& gauge) {
        gauge.car = car;
        gauge.img = made.revArc;
        gauge.normColor = Vec4(1);
        gauge.overColor = Vec4(1, 0, 0, 1);
    });
    dial.Add<gearsValue>([&](gearsValue& gauge) {
        gauge.car = car;
        gauge.text = made.gearText;
    });
    return made;
}

}  // namespace

class GaugesTest : public testing_support::EngineTest {};

TEST_F(GaugesTest, TheClusterAgreesWithTheCarThroughALaunchAndAStop) {
    drive_test::PhysicsCar car(drive::DefaultSaloon(), kStep);
    Loop::Frame(ExactSeconds(kStep));
    car.Place({0, 0, 0}, 0, 0, 0);
    Cluster cluster = MakeCluster(car.Controller());
    // One second without input lets the car settle on its wheels before the launch.
    for (int i = 0; i < 100; ++i) car.Step({});

    std::set<std::string> gearsSeen;
    bool sawRedLine = false;
    // Compares the widgets with the controller's values of this very step, so a read-out that
    // lagged a frame behind would fail as soon as a number changed.
    auto check = [&] {
        drive::CarController& controller = car.Controller();
        // Reversing gives a negative speed, shown without its sign; the fraction is cut off, so
        // 57.9 reads 57.
        float kmh = std::abs(controller.SpeedKmh());
        EXPECT_EQ(cluster.speedText->text, std::to_string(static_cast<int>(kmh)));
        int gear = controller.Gear();
        EXPECT_EQ(cluster.gearText->text, gear == 0 ? "N" : gear < 0 ? "R" : std::to_string(gear));
        float share = controller.Rpm() / controller.settings.engine.maxRpm;
        EXPECT_NEAR(cluster.revArc->fillAmount, std::min(1.0f, share * tachometer::kArcShare), 1e-5f);
        EXPECT_EQ(cluster.revArc->color == Vec4(1, 0, 0, 1), share > tachometer::kRedLine);
        // Remembers whether red came up at all; without it the colour check would also pass on a
        // run that stayed below the red line.
        sawRedLine = sawRedLine || share > tachometer::kRedLine;
        gearsSeen.insert(cluster.gearText->text);
    };
    for (int i = 0; i < 1200; ++i) {  // flat out for 12 s
        car.Step({.throttle = 1});
        check();
    }
    EXPECT_GT(std::stoi(cluster.speedText->text), 100);
    for (int i = 0; i < 600; ++i) {  // then the brake, held on into reverse
        car.Step({.brake = 1});
        check();
    }
    EXPECT_TRUE(gearsSeen.count("1") && gearsSeen.count("3")) << "the read-out followed the shifts";
    EXPECT_TRUE(gearsSeen.count("R")) << "the held brake at a standstill selected reverse";
    EXPECT_TRUE(sawRedLine) << "the arc warns near the limiter before each shift";
}

TEST(GaugeTexts, SpeedsAndGearsAsTheyAreShown) {
    EXPECT_EQ(speedometer::SpeedText(0), "0");
    EXPECT_EQ(speedometer::SpeedText(299), "299");
    EXPECT_EQ(speedometer::SpeedText(-4), "0");
    // The addresses are compared, not the words: two calls must return the same stored string.
    EXPECT_EQ(&speedometer::SpeedText(57), &speedometer::SpeedText(57)) << "made once, not per frame";
    // Gears outside the range of texts take the nearest one: -3 reads R like -1, and 40 reads as
    // the last, 12.
    const std::pair<int, const char*> gears[] = {{-1, "R"}, {-3, "R"}, {0, "N"}, {1, "1"}, {6, "6"}, {40, "12"}};
    for (auto [gear, text] : gears) EXPECT_EQ(gearsValue::GearText(gear), text) << gear;
}

TEST_F(GaugesTest, AtThreeHundredTheNumberHoldsWhileTheArcsStillFill) {
    drive_test::PhysicsCar car(drive::DefaultSaloon(), kStep);
    Loop::Frame(ExactSeconds(kStep));
    Cluster cluster = MakeCluster(car.Controller());
    // With 100 km/h to an arc, 50 fills half of the first, and 150 fills the first and half of the
    // second.
    cluster.speed->spedparts = {100, 100, 100};
    Ref<Image> arcs[3];
    for (int i = 0; i < 3; ++i) {
        arcs[i] = NewObject("Arc").Add<Image>();
        cluster.speed->fillImg[static_cast<size_t>(i)] = arcs[i];
    }
    struct Case {
        float kmh;
        const char* text;
        float fills[3];
    };
    const Case cases[] = {
        {50, "50", {0.5f, 0, 0}},
        {150, "150", {1, 0.5f, 0.5f}},
        {299.5f, "299", {1, 1, 1}},
        {320, "299", {1, 1, 1}},  // past the table: the last text stays
    };
    for (const Case& c : cases) {
        // Place takes metres per second, hence the 3.6: 50 km/h is about 13.9 m/s.
        car.Place({0, 0.5f, 0}, 0, c.kmh / 3.6f, 0);
        Loop::Frame(ExactSeconds(kStep));
        // The frame may change the speed slightly, so the expected text is worked out from the
        // speed as it is now, and the arcs get 0.02 of room: 1 km/h is 0.01 of an arc.
        float kmh = std::abs(car.Controller().SpeedKmh());
        ASSERT_NEAR(kmh, c.kmh, 1) << "the car was launched at that speed";
        if (c.kmh < speedometer::kShownLimit) {
            EXPECT_EQ(cluster.speedText->text, std::to_string(static_cast<int>(kmh)));
        } else {
            EXPECT_EQ(cluster.speedText->text, c.text);
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(arcs[i]->fillAmount, c.fills[i], 0.02f) << c.kmh << " arc " << i;
    }
}

TEST_F(GaugesTest, TheSurvivalLabelShowsTheMeterAndWarnsAsItFalls) {
    survivalChance& meter = NewObject("meter").Add<survivalChance>();
    Object& panel = NewObject("Survival");
    Text& text = NewObject("Value", &panel).Add<Text>();
    Image& bar = NewObject("Bar", &panel).Add<Image>();
    panel.Add<survivalLabel>([&](survivalLabel& label) {
        label.meter = meter;
        label.text = text;
        label.bar = bar;
        label.healthyColor = Vec4(0, 1, 0, 1);
        label.wreckedColor = Vec4(1, 0, 0, 1);
    });
    for (int i = 0; i < 100; ++i) Loop::Frame(0.02);  // the meter fills up as the level starts
    EXPECT_EQ(text.text, "100%");
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    // Sets a target: the meter moves there over the following frames, so 4 s are run before the
    // label is read.
    meter.SetCurrentChance(40);
    for (int i = 0; i < 200; ++i) Loop::Frame(0.02);
    EXPECT_EQ(text.text, std::to_string(meter.chance) + "%");
    EXPECT_EQ(meter.chance, 40);
    EXPECT_NEAR(bar.fillAmount, 0.4f, 1e-5f);
    // The bar's colour is mixed by the same share as its fill: at 0.4 it is 0.4 healthy green and
    // 0.6 wrecked red.
    EXPECT_NEAR(bar.color.x, 0.6f, 1e-5f);
    EXPECT_NEAR(bar.color.y, 0.4f, 1e-5f);
}

TEST(SurvivalBands, TheLabelsColourChangesAtThirtyThreeAndSixtySix) {
    // The limits belong to the lower band: 33 is still band 0 and 66 still band 1.
    const std::pair<int, int> cases[] = {{0, 0}, {33, 0}, {34, 1}, {66, 1}, {67, 2}, {100, 2}};
    for (auto [percent, band] : cases) EXPECT_EQ(survivalLabel::BandOf(percent), band) << percent;
}

TEST_F(GaugesTest, TheSurvivalTextTakesTheColourOfItsBand) {
    survivalChance& meter = NewObject("meter").Add<survivalChance>();
    Object& panel = NewObject("Survival");
    Text& text = NewObject("Value", &panel).Add<Text>();
    const Vec4 low(1, 0, 0, 1), middle(1, 0.5f, 0, 1), top(1, 1, 1, 1);
    panel.Add<survivalLabel>([&](survivalLabel& label) {
        label.meter = meter;
        label.text = text;
        // The colours are indexed by band, lowest first.
        label.colors = {low, middle, top};
    });
    // The targets step over both limits on the way down, then 90 takes the meter from the lowest
    // band back up to the top one.
    const std::pair<float, Vec4> cases[] = {{67, top}, {66, middle}, {34, middle}, {33, low}, {90, top}};
    for (auto [target, colour] : cases) {
        meter.SetCurrentChance(target);
        for (int i = 0; i < 200; ++i) Loop::Frame(0.02);
        EXPECT_EQ(text.text, std::to_string(static_cast<int>(target)) + "%");
        EXPECT_EQ(text.color, colour) << target;
    }
}

TEST(PitchTexts, ThePitchReadsSignedInWholeDegrees) {
    // Angles above 180 have 360 taken off, then round to whole degrees with halves going away from
    // zero: 12.5 gives 13, and 180.5 becomes -179.5 and gives -180. 359.6 becomes -0.4 and must
    // read 0 without a minus sign.
    const std::pair<float, const char*> cases[] = {{0, "0°"},      {10, "10°"},   {12.5f, "13°"},   {350, "-10°"},
                                                   {359.6f, "0°"}, {180, "180°"}, {180.5f, "-180°"}};
    for (auto [eulerX, text] : cases)
        EXPECT_EQ(jeepPitchDegrees::DegreesText(jeepPitchDegrees::SignedPitch(eulerX)), text) << eulerX;
}

TEST_F(GaugesTest, ThePitchReadoutFollowsTheCarsNoseAndTiltsItsBar) {
    Object& car = NewObject("car");
    // A kinematic body keeps the rotation the test gives it through the frame.
    car.Add<RigidBody>().SetKinematic(true);
    Object& view = NewObject("pitch view");
    Ref<Text> degrees = NewObject("Degrees", &view).Add<Text>();
    Object& bar = NewObject("Tilt", &view);
    RectTransform& area = bar.Add<RectTransform>();
    Ref<PolyLine> line = bar.Add<PolyLine>();
    view.Add<jeepPitchDegrees>([&](jeepPitchDegrees& readout) {
        readout.rigid = car.Get<RigidBody>();
        readout.textDegrees = degrees;
        readout.tilt = line;
    });
    area.PlaceAt({{0, 0}, {100, 100}}, 1);

    struct Case {
        float noseDownDegrees;
        const char* text;
        bool rightEndHigher;
    };
    // Both cases also turn the car to a heading of 30 degrees, which must not show in the pitch. A
    // negative angle is nose up and lifts the bar's right end.
    for (const Case c : {Case{-12, "-12°", true}, Case{8, "8°", false}}) {
        car.SetRotation(FromEuler({c.noseDownDegrees, 30, 0}));
        Loop::Frame(kStep);
        EXPECT_EQ(degrees->text, c.text);
        ASSERT_EQ(line->points.size(), 2u);
        EXPECT_EQ(line->points[1].y > line->points[0].y, c.rightEndHigher) << c.text;
        // Measured between the two ends, so the bar must turn rather than stretch as it tilts.
        EXPECT_NEAR(glm::length(line->points[1] - line->points[0]), 80, 0.01f) << "the bar keeps its length";
    }
}

TEST_F(GaugesTest, TheUnitButtonShowsOnlyTheLabelOfTheUnitInForce) {
    Object& dial = NewObject("Cluster");
    Object& milesLabel = NewObject("mph", &dial);
    Object& kilometresLabel = NewObject("km/h", &dial);
    speedometer& gauge = dial.Add<speedometer>([&](speedometer& made) {
        // Index 0 is the miles label, index 1 the kilometres one. The gauge is given no car here;
        // the button works without one.
        made.onoffText = {milesLabel, kilometresLabel};
    });
    // Going true, false, true makes both labels switch on and off.
    for (bool mph : {true, false, true}) {
        gauge.mph = mph;
        gauge.clickMPH();
        EXPECT_EQ(milesLabel.ActiveSelf(), mph);
        EXPECT_EQ(kilometresLabel.ActiveSelf(), !mph);
        EXPECT_EQ(gauge.mph, mph) << "the button shows the unit; it does not change it";
    }
}
