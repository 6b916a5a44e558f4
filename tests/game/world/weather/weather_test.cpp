/*
 * Drives a scene whose slider sets the number of clouds and, through it, the wetness, the rain and
 * the wet looks, and checks what depends on them: tunnels, water, lightning, sound and wind. A
 * slider change reaches the weather through onValueChanged, and the weather passes it on through
 * static events and static readers. Tweens, the clock's scale and registered sounds outlive a
 * scene, so they are reset around the tests that use them, and listeners are taken off again. A
 * tunnel change sets the flag first and raises the event second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_buffer.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/world/water/river_flow.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/lightning_shower.h"
#include "game/world/weather/rain_entering_tunnel.h"
#include "game/world/weather/rain_particles.h"
#include "game/world/weather/rain_sound.h"
#include "game/world/weather/weather_math.h"
#include "game/world/weather/wind.h"
#include "packages/soundevents/sound_events.h"
#include "packages/tween/tweens.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;  ///< seconds, exact in binary so that fades end on a frame

/// A scene with the weather, its slider (0..400), a wet material, a wet object and a rain system.
class WeatherTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tweens and the time scale belong to the process, not to the scene. A fade or a stopped
        // clock left by an earlier test would otherwise run on into this one.
        tween::Tweens::KillAll();
        Time::SetScale(1);
        Resources::RegisterTemplate("test/cloud", [](Object& root) {
            root.name = "cloud";
            // The renderer sits on a child, not on the root, and the weather has to give its mesh
            // to that child.
            NewObject("shape", &root).Add<MeshRenderer>();
        });
        // The builder keeps a pointer to the fixture, because it hands out the fixture's meshes
        // and materials. It is valid for scenes started while this test is running.
        Scenes::Register("weather", [this](Scene&) {
            Object& control = NewObject("slider");
            control.Add<RectTransform>();
            Slider& slider = control.Add<Slider>([](Slider& made) {
                made.minValue = 0;
                made.maxValue = 400;
                made.wholeNumbers = true;
            });
            rainParticles& rain = NewObject("rain").Add<rainParticles>();
            Object& puddles = NewObject("puddles");
            puddles_ = puddles;
            clouds& made = NewObject("weather").Add<clouds>([&](clouds& weather) {
                weather.rainParticle = rain;
                weather.cloudInst = "test/cloud";
                weather.meshes = {shapeA_, shapeB_};
                weather.wetnessSlider = slider;
                weather.wetMats = {ground_};
                weather.wetObjects = {Ref<Object>(puddles)};
            });
            // The number passed with the event is ignored: changeCloudsValue reads the slider
            // itself, so the slider must already hold its new value when the event is raised.
            slider.onValueChanged.Add(&made, [&made](float) { made.changeCloudsValue(); });
        });
        ASSERT_TRUE(Scenes::Start("weather"));
        // The first frame lets the weather put its start value on the slider and make its clouds.
        // The tests rely on both being done.
        Loop::Frame(kFrame);
    }
    void TearDown() override {
        tween::Tweens::KillAll();
        Time::SetScale(1);
        EngineTest::TearDown();
    }
    // This and the two readers below follow their result without a check, so they must not be
    // called once the object has been destroyed.
    static clouds& Weather() { return *clouds::instance; }
    static Slider& Control() { return *FindByName("slider")->Get<Slider>(); }
    static rainParticles& Rain() { return *FindByName("rain")->Get<rainParticles>(); }
    // Counts the clouds that will stay. Destruction takes effect later than the call, so a cloud
    // on its way out can still be reached through its Ref and has to be left out.
    static int LiveClouds() {
        int live = 0;
        for (const auto& cloud : Weather().cloudsObj)
            if (cloud && !cloud->Destroying()) ++live;
        return live;
    }

    std::shared_ptr<Mesh> shapeA_ = std::make_shared<Mesh>(), shapeB_ = std::make_shared<Mesh>();
    Ref<Object> puddles_;
    std::shared_ptr<Material> ground_ = std::make_shared<Material>("terrain");
};

}  // namespace

TEST(WeatherMath, SliderValuesGiveTheirWetnessAndRain) {
    struct Case {
        float slider, wetness;
        int rain;
    };
    // Wetness stays 0 up to 250 and then rises evenly to 1 at 400: 325 gives 75 / 150 = 0.5. The
    // rain is that share of 250 drops, so 125.
    for (Case c : {Case{0, 0, 0}, Case{200, 0, 0}, Case{250, 0, 0}, Case{325, 0.5f, 125}, Case{400, 1, 250}}) {
        EXPECT_FLOAT_EQ(weather::WetnessOfSlider(c.slider), c.wetness) << c.slider;
        EXPECT_EQ(weather::RainParticlesOf(weather::WetnessOfSlider(c.slider)), c.rain) << c.slider;
    }
}

TEST(WeatherMath, CloudsWrapAtTheFieldsEdgeOnEachAxisAlone) {
    struct Case {
        Vec3 from, to;
    };
    // A cloud past one edge is put exactly on the opposite one, and the overshoot is dropped:
    // -1500.5 becomes 1500. The height is left alone, and a cloud out on both axes is moved on
    // both.
    for (Case c : {Case{{-1500.5f, 200, 40}, {1500, 200, 40}}, Case{{12, 300, 1500.2f}, {12, 300, -1500}},
                   Case{{1500.1f, 180, -1500.1f}, {-1500, 180, 1500}}, Case{{1499, 173, -1499}, {1499, 173, -1499}}}) {
        Vec3 wrapped = weather::WrapCloud(c.from);
        EXPECT_EQ(wrapped, c.to) << c.from.x << ", " << c.from.z;
    }
}

TEST_F(WeatherTest, TheSliderSetsCloudsWetnessRainAndWetLooks) {
    struct Case {
        float slider, wetness;
        int rain;
        bool wetShown;
    };
    EXPECT_EQ(Control().Value(), 200) << "the start value reaches the slider";
    EXPECT_EQ(LiveClouds(), 200);
    // The order matters: 100 comes after 400, so the last case shows that the wetness, the rain
    // and the puddles are taken back and not just switched on.
    for (Case c : {Case{200, 0, 0, false}, Case{250, 0, 0, false}, Case{325, 0.5f, 125, true}, Case{400, 1, 250, true},
                   Case{100, 0, 0, false}}) {
        std::vector<int> capsTold;
        clouds::OnChangeMaxRainParticles.Add(&Weather(), [&](int cap) { capsTold.push_back(cap); });
        int weatherChanges = 0;
        clouds::OnChangeWeather.Add(&Weather(), [&] { ++weatherChanges; });
        Control().SetValue(c.slider == 200 ? 201 : c.slider);  // 200 is already set: move off it and back
        if (c.slider == 200) Control().SetValue(200);
        Loop::Frame(kFrame);
        EXPECT_EQ(Weather().cloudsCount, static_cast<int>(c.slider)) << c.slider;
        EXPECT_EQ(LiveClouds(), static_cast<int>(c.slider)) << c.slider;
        EXPECT_FLOAT_EQ(clouds::GetWet(), c.wetness) << c.slider;
        EXPECT_EQ(Rain().maxParticles, c.rain) << c.slider;
        // The last cap told is the one that counts, since the case of 200 sets the slider twice.
        EXPECT_EQ(capsTold.back(), c.rain) << c.slider;
        // The -1 is what comes back if the material has no "_Wet" value, so a dry case cannot pass
        // merely because the value was never written.
        EXPECT_FLOAT_EQ(ground_->GetFloat("_Wet", -1), c.wetness) << c.slider;
        EXPECT_EQ(puddles_->ActiveSelf(), c.wetShown) << c.slider;
        EXPECT_EQ(weatherChanges, c.slider == 200 ? 2 : 1) << c.slider;
        // The listeners refer to variables of this pass of the loop and must go before it ends, or
        // the next case would write to dead ones.
        clouds::OnChangeMaxRainParticles.RemoveAll(&Weather());
        clouds::OnChangeWeather.RemoveAll(&Weather());
    }
}

TEST_F(WeatherTest, ANewWeatherCapsTheRainTheSameInATunnelAndOut) {
    for (bool inTunnel : {false, true}) {
        clouds::SetInTunnel(inTunnel);
        std::vector<int> capsTold;
        clouds::OnChangeMaxRainParticles.Add(&Weather(), [&](int cap) { capsTold.push_back(cap); });
        Control().SetValue(325);
        EXPECT_EQ(Rain().maxParticles, 125) << inTunnel;
        // One message with the full cap is expected in both passes: a new weather does not look at
        // the tunnel flag. Cutting the rain is left to the tunnel's event.
        EXPECT_EQ(capsTold, std::vector<int>{125}) << inTunnel;
        clouds::OnChangeMaxRainParticles.RemoveAll(&Weather());
        // Back to 200 so that 325 is a change again on the next use; the flag stays at true after
        // the second pass, which the raise below needs.
        Control().SetValue(200);
    }
    Control().SetValue(325);
    RainEnteringTunnel::OnEnterTunnel.Raise();  // the car drives on: the tunnel's own cut
    EXPECT_EQ(Rain().maxParticles, 0);
}

TEST_F(WeatherTest, TheWaterTakesItsWetOrDryLooksWithEachWeatherAndShowsThemAtTheNextSwitch) {
    Object& pond = NewObject("water");
    riverFlow& water = pond.Add<riverFlow>([&](riverFlow& made) {
        for (float z : {0.0f, 50.0f}) {
            Object& point = NewObject("flow point", &pond);
            point.SetPosition({0, 0, z});
            made.points.emplace_back(&point);
        }
    });
    // The materials are alike in content, and a fresh one comes from each call. The checks below
    // compare pointers, so they tell exactly which slot a look came from.
    auto look = [] { return std::make_shared<Material>("water"); };
    std::shared_ptr<Material> start = look();
    water.matDef = water.matDoubleSide = water.matDefSmall = water.matDoubleSideSmall = start;
    MeshRenderer& surface = NewObject("surface").Add<MeshRenderer>();
    surface.materials = {start};
    water.surfaces = {Ref<MeshRenderer>(surface)};
    Loop::Frame(kFrame);
    std::vector<std::shared_ptr<Material>> dry{look(), look(), look(), look()}, wet{look(), look(), look(), look()};
    struct Case {
        float slider;
        const std::vector<std::shared_ptr<Material>>* set;
    };
    water.matDefNoWet = dry[0];
    water.matDoubleSideNoWet = dry[1];
    water.matDefSmallNoWet = dry[2];
    water.matDoubleSideSmallNoWet = dry[3];
    water.matDefWet = wet[0];
    water.matDoubleSideWet = wet[1];
    water.matDefSmallWet = wet[2];
    water.matDoubleSideSmallWet = wet[3];
    // Wet and dry take turns, so each case has to replace the whole set of four. 250 belongs to
    // the dry ones because wetness begins above it.
    for (Case c : {Case{325, &wet}, Case{200, &dry}, Case{400, &wet}, Case{250, &dry}}) {
        std::shared_ptr<Material> shown = surface.materials[0];
        Control().SetValue(c.slider);
        const auto& set = *c.set;
        EXPECT_EQ(water.matDef, set[0]) << c.slider;
        EXPECT_EQ(water.matDoubleSide, set[1]) << c.slider;
        EXPECT_EQ(water.matDefSmall, set[2]) << c.slider;
        EXPECT_EQ(water.matDoubleSideSmall, set[3]) << c.slider;
        EXPECT_EQ(surface.materials[0], shown) << "the surface keeps its look until the next switch";
        // res() is the switch that carries matDef over to the surfaces. Until it runs, a new
        // weather has changed the water's fields but not what is drawn.
        water.res();
        EXPECT_EQ(surface.materials[0], set[0]) << c.slider;
    }
    // Water that takes the weather through its own "_Wet" has no sets: it keeps its looks.
    water.matDefWet = water.matDoubleSideWet = water.matDefSmallWet = water.matDoubleSideSmallWet = nullptr;
    std::shared_ptr<Material> before = water.matDef;
    // Full rain with no wet set to choose from: the look must stay, because taking the empty entry
    // would leave the water without a material.
    Control().SetValue(400);
    EXPECT_EQ(water.matDef, before);
}

TEST_F(WeatherTest, LoweringTheSliderKeepsTheFirstCloudsAndRaisingAddsNewOnes) {
    Control().SetValue(300);
    Loop::Frame(kFrame);
    // A copy of the Refs, not of the clouds. An entry turns empty when its cloud is destroyed,
    // which is what the count of 200 below goes by.
    std::vector<Ref<Object>> before = Weather().cloudsObj;
    std::vector<Vec3> places;
    for (const auto& cloud : before) places.push_back(cloud->Position());
    Time::SetScale(0);  // so that nothing drifts while we compare
    Control().SetValue(100);
    Loop::Frame(kFrame);
    ASSERT_EQ(Weather().cloudsObj.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(Weather().cloudsObj[i].Get(), before[i].Get()) << i;
        EXPECT_EQ(before[i]->Position(), places[i]) << i;
    }
    int gone = 0;
    for (size_t i = 100; i < before.size(); ++i) gone += before[i] ? 0 : 1;
    EXPECT_EQ(gone, 200) << "the clouds beyond the new count are destroyed";
    Control().SetValue(150);
    Loop::Frame(kFrame);
    EXPECT_EQ(LiveClouds(), 150);
    EXPECT_EQ(Weather().cloudsObj[99].Get(), before[99].Get());
    for (size_t i = 100; i < 150; ++i) {
        Vec3 at = Weather().cloudsObj[i]->Position();
        // New clouds stand from 173 up to but not including 350 m, and within 1500 m of the centre
        // on both axes, the same edges at which WrapCloud takes over.
        EXPECT_TRUE(at.y >= 173 && at.y < 350 && std::abs(at.x) <= 1500 && std::abs(at.z) <= 1500) << i;
        EXPECT_EQ(at, glm::floor(at)) << "a new cloud stands at whole metres";
        const auto& mesh = Weather().cloudsObj[i]->Child(0).Get<MeshRenderer>()->mesh;
        EXPECT_TRUE(mesh == shapeA_ || mesh == shapeB_) << i;
    }
}

TEST_F(WeatherTest, CloudsDriftAStepPerFrameScaledByTheGameClock) {
    Object& cloud = *Weather().cloudsObj[0];
    float speed = Weather().cloudSpeeds[0];
    // Direction times speed is the way covered in one frame; the frame's length does not come into
    // it.
    Vec3 step = Weather().direction * speed;
    struct Case {
        float scale, share;
    };
    for (Case c : {Case{1, 1}, Case{0.25f, 0.25f}, Case{0, 0}}) {
        // Starting at the centre keeps the cloud far from the edges, so a wrap cannot disturb the
        // measurement.
        cloud.SetPosition({0, 200, 0});
        Time::SetScale(c.scale);
        Loop::Frame(kFrame);
        Loop::Frame(kFrame * 2);  // a longer frame moves a cloud no farther
        Vec3 moved = cloud.Position() - Vec3(0, 200, 0);
        // Two frames were run, so a scale of 0.25 should give 2 x 0.25 = half a step, and a
        // stopped clock none.
        EXPECT_NEAR(moved.x, step.x * 2 * c.share, 1e-4f) << c.scale;
        EXPECT_NEAR(moved.z, step.z * 2 * c.share, 1e-4f) << c.scale;
        EXPECT_EQ(moved.y, 0) << c.scale;
    }
}

TEST_F(WeatherTest, ATunnelFadesTheCarDryAndOutAgainStartingFromWhereItWas) {
    Control().SetValue(400);
    Loop::Frame(kFrame);
    clouds::GetWet();
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 1);
    int steps = 0;
    clouds::OnChangeCarWet.Add(&Weather(), [&] { ++steps; });

    // The flag goes first because the event has no argument: those who hear it read from the flag
    // whether the car has gone in or come out. The same event is used for both.
    clouds::SetInTunnel(true);
    RainEnteringTunnel::OnEnterTunnel.Raise();
    EXPECT_EQ(Rain().maxParticles, 0) << "the rain stops at once";
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {  // one second of the two
        Loop::Frame(kFrame);
        seen.push_back(clouds::GetCarWet());
        EXPECT_FLOAT_EQ(clouds::GetWet(), 1) << "the weather outside stays as it is";
    }
    // Strictly falling from frame to frame, so a fade that stalls or jumps straight to its end
    // fails.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << i;
    EXPECT_GT(seen.back(), 0);
    EXPECT_GE(steps, 8);

    float reached = clouds::GetCarWet();
    clouds::SetInTunnel(false);  // out again before the fade has ended
    RainEnteringTunnel::OnEnterTunnel.Raise();
    // The cap is back at once although the car's wetness has only begun to climb: rain and car
    // follow the same event at different speeds.
    EXPECT_EQ(Rain().maxParticles, 250);
    Loop::Frame(kFrame);
    EXPECT_GT(clouds::GetCarWet(), reached) << "the new fade starts from the wetness reached";
    EXPECT_LT(clouds::GetCarWet(), 1);
    // Twenty frames are 2.5 s, enough to outlast a fade of two seconds.
    for (int i = 0; i < 20; ++i) Loop::Frame(kFrame);
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 1);
    // The handle of the fade must be empty once it is over, so that later code does not take a
    // finished fade for a running one.
    EXPECT_FALSE(Weather()._smoothWetChange);
    clouds::OnChangeCarWet.RemoveAll(&Weather());
}

TEST_F(WeatherTest, AResetInATunnelPutsTheCarBackInTheRainAtOnce) {
    Control().SetValue(325);
    Loop::Frame(kFrame);
    clouds::SetInTunnel(true);
    RainEnteringTunnel::OnEnterTunnel.Raise();
    for (int i = 0; i < 20; ++i) Loop::Frame(kFrame);  // the fade is over: dry in the tunnel
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 0);
    int told = 0;
    clouds::OnChangeCarWet.Add(&Weather(), [&] { ++told; });
    resetButton::OnResetCar.Raise();
    // No frame has run since the reset, so the flag, the wetness and the rain must be set by the
    // handler itself. The wetness jumps to 0.5 and is told once, where leaving the tunnel would
    // have faded it in.
    EXPECT_FALSE(clouds::GetInTunnel());
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 0.5f);
    EXPECT_EQ(Rain().maxParticles, 125);
    EXPECT_EQ(told, 1);
    clouds::OnChangeCarWet.RemoveAll(&Weather());
}

TEST_F(WeatherTest, ATunnelMouthGoesByTheCarsMotionTowardsTheTunnel) {
    Control().SetValue(400);
    Object& car = NewObject("car");
    car.SetPosition({0, 1, 0});
    RigidBody& body = car.Add<RigidBody>();
    body.SetUseGravity(false);
    softCollisionChecker& checker = NewObject("volume", &car).Add<softCollisionChecker>();
    checker.rigid = body;
    Object& inside = NewObject("inside");
    inside.SetPosition({0, 0, 40});  // the tunnel runs along +z
    rainParticles& mouthRain = NewObject("mouth rain").Add<rainParticles>();
    RainEnteringTunnel& mouth = NewObject("mouth").Add<RainEnteringTunnel>([&](RainEnteringTunnel& made) {
        made.target = inside;
        made._rain = mouthRain;
    });
    Loop::Frame(kFrame);
    // The car and the flag are filled in by hand in place of a drive into the volume, so that the
    // checks depend on the velocity alone.
    mouth._player = car;
    mouth._car = checker;
    mouth.isInsideTrigger = true;
    int told = 0;
    RainEnteringTunnel::OnEnterTunnel.Add(&Weather(), [&] { ++told; });
    struct Case {
        const char* what;
        Vec3 velocity;
        bool inTunnel;
    };
    // 0.7 is the cosine of about 45.6 degrees off the way in.
    for (Case c : {Case{"driving in", {0, 0, 15}, true}, Case{"standing still", {0, 0, 0}, false},
                   Case{"reversing in", {0, 0, 3}, true}, Case{"crawling too slowly to tell", {0, 0, 1e-6f}, false},
                   Case{"45 degrees off", {10, 0, 10}, true}, Case{"47 degrees off", {10.7f, 0, 10}, false},
                   Case{"driving out", {0, 0, -15}, false}}) {
        // The event should come just when the answer changes. Most cases flip it; the last finds
        // the flag already false and so expects no event.
        bool was = clouds::GetInTunnel();
        told = 0;
        // What counts is the share of the speed that points at the target: (10, 0, 10) gives about
        // 0.707 and passes the 0.7, (10.7, 0, 10) gives about 0.683 and does not. A speed near 0
        // has no usable direction and counts as not going in.
        body.SetVelocity(c.velocity);
        Loop::Frame(kFrame);
        EXPECT_EQ(clouds::GetInTunnel(), c.inTunnel) << c.what;
        EXPECT_EQ(told, was != c.inTunnel ? 1 : 0) << c.what;
    }
    body.SetVelocity({0, 0, 15});
    mouth.isInsideTrigger = false;  // out of the mouth's volume: moving towards the tunnel tells nothing
    Loop::Frame(kFrame);
    EXPECT_FALSE(clouds::GetInTunnel());

    struct Near {
        float distance;
        bool rains;
    };
    // The mouth stands at the origin, so the car's z is its distance. The rain is on below 100 m
    // and off at exactly 100. Going back to 20 shows that it can be switched on again.
    for (Near n : {Near{99, true}, Near{100, false}, Near{20, true}, Near{300, false}}) {
        car.SetPosition({0, 0, n.distance});
        body.SetVelocity({0, 0, 0});
        Loop::Frame(kFrame);
        EXPECT_EQ(mouthRain.Owner().ActiveSelf(), n.rains) << n.distance;
    }
    // The car was last 300 m away, so the mouth's rain is switched off at this point. It must take
    // the new cap even so, or it would come back with an old one.
    Control().SetValue(325);
    EXPECT_EQ(mouthRain.maxParticles, 125) << "the mouth's rain takes the weather's cap";
    RainEnteringTunnel::OnEnterTunnel.RemoveAll(&Weather());
}

TEST_F(WeatherTest, RainFallsAroundTheViewerAndNeverInsideTheKillZone) {
    Control().SetValue(400);
    Object& eye = NewObject("eye");
    eye.SetPosition({10, 2, -4});
    Object& car = NewObject("car");
    car.SetPosition({10, 0.8f, -4});
    BoxCollider& body = car.Add<BoxCollider>([](BoxCollider& box) {
        box.SetSize({2, 1.6f, 4.5f});
        box.SetTrigger(true);
    });
    Rain().follow = eye;
    Loop::Frame(kFrame);
    Rain().killZone = body;
    Vec3 min, max;
    body.WorldBounds(min, max);
    // A box with no extent would hold no drops, and the check below would then pass without
    // showing anything.
    ASSERT_NE(min, max) << "the box is in the physics world";
    bool everInside = false;
    for (int i = 0; i < 40; ++i) {
        Loop::Frame(kFrame / 4);
        // Looked at after each short frame and remembered, because a drop could be inside at one
        // moment and gone by the end.
        everInside = everInside || Rain().AnyInside(min, max);
    }
    EXPECT_FALSE(everInside);
    EXPECT_GT(Rain().Count(), 150);
    EXPECT_LE(Rain().Count(), 250);
    // The other half of the claim: there are drops close around the eye, so the empty car is not
    // due to rain falling somewhere else.
    EXPECT_TRUE(Rain().AnyInside(eye.Position() - Vec3(7, 5, 7), eye.Position() + Vec3(7, 5, 7)));
    Rain().maxParticles = 20;  // a tunnel or a lighter shower trims the oldest drops at once
    // Called directly so that a single step of the rain has to bring the count down to the new
    // cap.
    Rain().Simulate(kFrame / 4);
    EXPECT_EQ(Rain().Count(), 20);
}

TEST_F(WeatherTest, WithoutAWeatherTheStaticReadersAreHarmless) {
    Control().SetValue(400);
    Loop::Frame(kFrame);
    Destroy(*FindByName("weather"));
    Loop::Frame(kFrame);
    EXPECT_FALSE(clouds::instance);
    // With the weather gone the car's wetness reads 0, while the general wetness keeps its last
    // value. Callers cannot take one for the other.
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 0);
    EXPECT_FALSE(clouds::GetInTunnel());
    clouds::SetInTunnel(true);
    EXPECT_FLOAT_EQ(clouds::GetWet(), 1) << "the last weather's wetness stays";
    // Nothing is checked after these: the test passes if the calls return. A destroyed weather
    // that was still listed as a listener would be called here.
    RainEnteringTunnel::OnEnterTunnel.Raise();
    resetButton::OnResetCar.Raise();
    Loop::Frame(kFrame);
}

namespace {

/// A bolt over the weather scene, armed, with its thunder registered as a short tick.
class LightningTest : public WeatherTest {
protected:
    void SetUp() override {
        WeatherTest::SetUp();
        soundevents::SoundEvents::Reset();
        // The ears at the origin, under the bolt, wherever an earlier test in this process left them.
        engine::Audio::SetListener(Vec3(0), Quat{1, 0, 0, 0});
        // 480 samples at 48000 a second last a hundredth of a second, so a thunder is over well
        // before the next bolt.
        std::vector<float> tick(480, 0.2f);
        soundevents::SoundEvents::Register(
            {.path = "event:/test/thunder", .buffer = SoundBuffer::FromFloat(tick, 1, 48000), .spatial = false});
        Object& bolt = NewObject("bolt");
        MeshRenderer& drawing = bolt.Add<MeshRenderer>();
        shower_ = bolt.Add<lightningShower>([&](lightningShower& made) {
            made.filter = drawing;
            made.thunder = "event:/test/thunder";
            // Equal limits take the chance out of the wait, and a range of 0 with equal heights
            // does the same for the place. The bolt then strikes one second after full rain
            // begins.
            made.minWait = made.maxWait = 1;
            made.waitVal = 1;
            made.maxRange = 0;
            made.minY = made.maxY = 100;
        });
        Loop::Frame(kFrame);
    }
    void TearDown() override {
        soundevents::SoundEvents::Reset();
        WeatherTest::TearDown();
    }
    lightningShower& Shower() { return *shower_; }
    Ref<lightningShower> shower_;
};

}  // namespace

TEST_F(LightningTest, BoltsStrikeOnlyInFullRainWithTheirThunderAtOnce) {
    // Anything short of full rain holds the wait: a slider a step below, or a wetness a hundredth short of full.
    struct Case {
        float slider, trim;
    };
    // 399 gives a wetness of 149 / 150, about 0.993, and the second case takes 0.01 off full. Both
    // are close to 1, so a loose comparison would let a bolt through.
    for (Case c : {Case{399, 0}, Case{400, 0.01f}}) {
        Control().SetValue(c.slider);
        clouds::SetWet(clouds::_wet - c.trim);
        // 24 frames are three seconds, three times the wait. waitVal must still be 1 afterwards:
        // the wait does not run down in lighter rain and leave a bolt ready.
        for (int i = 0; i < 24; ++i) Loop::Frame(kFrame);
        EXPECT_FALSE(Shower().Flashing()) << c.slider << " less " << c.trim;
        EXPECT_FLOAT_EQ(Shower().waitVal, 1) << c.slider << " less " << c.trim;
    }

    // The slider already stands at 400, where setting it again would bring no change. Going by way
    // of 300 makes the weather work out its wetness afresh and so removes the 0.01 taken off
    // above.
    Control().SetValue(300);
    Control().SetValue(400);
    int strikes = 0, thunders = 0;
    float struckAt = -1;
    for (int i = 0; i < 48; ++i) {  // six seconds
        bool before = Shower().Flashing();
        int instances = soundevents::SoundEvents::InstanceCount();
        Loop::Frame(kFrame);
        // A flash lasts longer than a frame, so a strike is the frame on which it begins. The
        // sound is told by a rise in the number of instances over that same frame.
        bool struck = Shower().Flashing() && !before;
        bool heard = soundevents::SoundEvents::InstanceCount() > instances;
        EXPECT_EQ(heard, struck) << "the thunder comes with its bolt, frame " << i;
        strikes += struck ? 1 : 0;
        thunders += heard ? 1 : 0;
        if (struck && struckAt < 0) struckAt = static_cast<float>(i + 1) * kFrame;
    }
    EXPECT_NEAR(struckAt, 1, kFrame * 1.5f) << "the armed bolt strikes after its wait";
    EXPECT_GE(strikes, 3) << "each flash re-arms the bolt, a second apart";
    EXPECT_EQ(thunders, strikes);
}

TEST_F(LightningTest, ABoltStrikesAnywhereAroundItsAnchorTurnedAnyWay) {
    Object& eye = NewObject("eye");
    eye.SetPosition({300, 2, -80});
    Shower().anchor = eye;
    Shower().maxRange = 700;
    Shower().minY = 60;
    Shower().maxY = 120;
    Shower().minSize = 0.8f;
    Shower().maxSize = 1.3f;
    // A wait of one frame packs as many strikes as possible into the 100 s that follow, enough for
    // the checks on their spread.
    Shower().minWait = Shower().maxWait = kFrame;
    Control().SetValue(400);
    Vec3 low(1e9f), high(-1e9f);
    float lowestUp = 1, highestUp = -1;
    int strikes = 0, sideways = 0;
    for (int i = 0; i < 800; ++i) {
        bool before = Shower().Flashing();
        Loop::Frame(kFrame);
        // Skips frames without a flash and those where the same flash goes on, so that a bolt is
        // counted once.
        if (!Shower().Flashing() || before) continue;
        ++strikes;
        Vec3 at = Shower().Place().Position();
        // The height of the up vector is 1 for a bolt standing upright, 0 for one lying flat and
        // -1 for one upside down.
        float upright = Shower().Place().Up().y;
        lowestUp = std::min(lowestUp, upright);
        highestUp = std::max(highestUp, upright);
        // Below 0.3 the bolt is within about 17 degrees of lying flat.
        sideways += std::abs(upright) < 0.3f ? 1 : 0;
        low = glm::min(low, at);
        high = glm::max(high, at);
        Vec3 scale = Shower().Place().LocalScale();
        EXPECT_TRUE(scale.x >= 0.8f && scale.x <= 1.3f && scale.x == scale.y && scale.y == scale.z) << scale.x;
        EXPECT_GE(at.x, 300 - 700.0f);
        EXPECT_LE(at.x, 300 + 700.0f);
        EXPECT_GE(at.z, -80 - 700.0f);
        EXPECT_LE(at.z, -80 + 700.0f);
        EXPECT_TRUE(at.y >= 60 && at.y <= 120) << at.y;
    }
    ASSERT_GE(strikes, 150);
    // Bolts fall behind the viewer as often as ahead of it, and at every height of the range.
    EXPECT_LT(low.x, 300 - 500.0f);
    // With places spread over 700 m either way, one in seven lies beyond 500 m on a given side, so
    // 150 strikes are bound to reach there.
    EXPECT_GT(high.x, 300 + 500.0f);
    EXPECT_LT(low.z, -80 - 500.0f);
    EXPECT_GT(high.z, -80 + 500.0f);
    // Not only turned about the vertical: some stand upright, some hang upside down, some lie across the sky.
    EXPECT_GT(highestUp, 0.8f);
    EXPECT_LT(lowestUp, -0.5f);
    // An even choice of turns puts about three in ten bolts this flat, and a turn about the
    // vertical alone would give none. A tenth lies clearly between the two.
    EXPECT_GT(sideways, strikes / 10);
}

TEST_F(WeatherTest, TheRainIsHeardAsLoudAsTheCarIsWet) {
    soundevents::SoundEvents::Reset();
    std::vector<float> hiss(4800, 0.1f);
    soundevents::SoundEvents::Register(
        {.path = "event:/test/rain", .buffer = SoundBuffer::FromFloat(hiss, 1, 48000), .loop = true, .spatial = false});
    rainSound& sound = NewObject("rain sound").Add<rainSound>([](rainSound& made) { made.event = "event:/test/rain"; });
    Loop::Frame(kFrame);
    EXPECT_EQ(sound.Playing(), nullptr) << "dry weather makes no rain sound";
    Control().SetValue(325);
    Loop::Frame(kFrame);
    ASSERT_NE(sound.Playing(), nullptr);
    EXPECT_FLOAT_EQ(sound.Playing()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.Playing()->Parameter("RainSpeed"), 0.5f);
    clouds::SetInTunnel(true);
    RainEnteringTunnel::OnEnterTunnel.Raise();
    // One frame of half a second is a quarter of the fade, so the car is drier than before but not
    // yet dry and the sound must still be there.
    Loop::Frame(kFrame * 4);
    ASSERT_NE(sound.Playing(), nullptr) << "it fades with the car's wetness";
    EXPECT_LT(sound.Playing()->Volume(), 0.5f);
    // After another 2.5 s the fade is over. The sound is then expected to be gone and not just
    // turned down to 0.
    for (int i = 0; i < 20; ++i) Loop::Frame(kFrame);
    EXPECT_EQ(sound.Playing(), nullptr) << "a dry car in a tunnel hears no rain";
    soundevents::SoundEvents::Reset();
}

TEST_F(WeatherTest, AWeatherWithoutASliderStartsAtItsStartValue) {
    Destroy(*FindByName("weather"));
    Loop::Frame(kFrame);
    // Neither slider, rain, meshes nor wet materials are given, so the start must cope with each
    // of them missing.
    clouds& bare = NewObject("bare weather").Add<clouds>([](clouds& weather) { weather.cloudInst = "test/cloud"; });
    Loop::Frame(kFrame);
    EXPECT_EQ(bare.cloudsCount, 200);
    EXPECT_FLOAT_EQ(clouds::GetWet(), 0);
    bare.changeCloudsValue();  // no slider to read: nothing changes
    EXPECT_EQ(bare.cloudsCount, 200);
}

namespace {

TEST(WindMath, TheWindBlowsWhereTheCloudsDriftHarderAsItWets) {
    struct Case {
        Vec3 drift;
        float wetness;
        Vec3 velocity;
        float heading;
    };
    // Speed goes from 1 in dry weather to 6 at full wetness: 0.5 gives 3.5, and 2 is held at 6.
    // Height is left out of the drift, so (0, 5, -1) blows along -z, and a purely vertical drift
    // gives no wind instead of a division by zero.
    const Case cases[] = {
        {{0, 0, 2}, 0, {0, 0, 1}, 0},     {{3, 0, 0}, 1, {6, 0, 0}, 90}, {{0, 5, -1}, 0.5f, {0, 0, -3.5f}, 180},
        {{-1, 0, 0}, 2, {-6, 0, 0}, 270}, {{0, 1, 0}, 1, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Vec3 velocity = wind::Velocity(c.drift, c.wetness, 1, 6);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-5f);
        // Headings are in degrees from +z towards +x and lie from 0 up to 360, so a drift along -x
        // is 270 and not -90. Without a level drift the heading is 0.
        EXPECT_NEAR(wind::Heading(c.drift), c.heading, 1e-4f);
    }
}

}  // namespace
