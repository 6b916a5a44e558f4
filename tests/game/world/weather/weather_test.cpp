#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_buffer.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/level/reset_button.h"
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
        tween::Tweens::KillAll();
        Time::SetScale(1);
        Resources::RegisterTemplate("test/cloud", [](Object& root) {
            root.name = "cloud";
            NewObject("shape", &root).Add<MeshRenderer>();
        });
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
            slider.onValueChanged.Add(&made, [&made](float) { made.changeCloudsValue(); });
        });
        ASSERT_TRUE(Scenes::Start("weather"));
        Loop::Frame(kFrame);
    }
    void TearDown() override {
        tween::Tweens::KillAll();
        Time::SetScale(1);
        EngineTest::TearDown();
    }
    static clouds& Weather() { return *clouds::instance; }
    static Slider& Control() { return *FindByName("slider")->Get<Slider>(); }
    static rainParticles& Rain() { return *FindByName("rain")->Get<rainParticles>(); }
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
    for (Case c : {Case{0, 0, 0}, Case{200, 0, 0}, Case{250, 0, 0}, Case{325, 0.5f, 125}, Case{400, 1, 250}}) {
        EXPECT_FLOAT_EQ(weather::WetnessOfSlider(c.slider), c.wetness) << c.slider;
        EXPECT_EQ(weather::RainParticlesOf(weather::WetnessOfSlider(c.slider)), c.rain) << c.slider;
    }
}

TEST(WeatherMath, CloudsWrapAtTheFieldsEdgeOnEachAxisAlone) {
    struct Case {
        Vec3 from, to;
    };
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
        EXPECT_EQ(capsTold.back(), c.rain) << c.slider;
        EXPECT_FLOAT_EQ(ground_->GetFloat("_Wet", -1), c.wetness) << c.slider;
        EXPECT_EQ(puddles_->ActiveSelf(), c.wetShown) << c.slider;
        EXPECT_EQ(weatherChanges, c.slider == 200 ? 2 : 1) << c.slider;
        clouds::OnChangeMaxRainParticles.RemoveAll(&Weather());
        clouds::OnChangeWeather.RemoveAll(&Weather());
    }
}

TEST_F(WeatherTest, LoweringTheSliderKeepsTheFirstCloudsAndRaisingAddsNewOnes) {
    Control().SetValue(300);
    Loop::Frame(kFrame);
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
        EXPECT_TRUE(at.y >= 173 && at.y < 350 && std::abs(at.x) <= 1500 && std::abs(at.z) <= 1500) << i;
        EXPECT_EQ(at, glm::floor(at)) << "a new cloud stands at whole metres";
        const auto& mesh = Weather().cloudsObj[i]->Child(0).Get<MeshRenderer>()->mesh;
        EXPECT_TRUE(mesh == shapeA_ || mesh == shapeB_) << i;
    }
}

TEST_F(WeatherTest, CloudsDriftAStepPerFrameScaledByTheGameClock) {
    Object& cloud = *Weather().cloudsObj[0];
    float speed = Weather().cloudSpeeds[0];
    Vec3 step = Weather().direction * speed;
    struct Case {
        float scale, share;
    };
    for (Case c : {Case{1, 1}, Case{0.25f, 0.25f}, Case{0, 0}}) {
        cloud.SetPosition({0, 200, 0});
        Time::SetScale(c.scale);
        Loop::Frame(kFrame);
        Loop::Frame(kFrame * 2);  // a longer frame moves a cloud no farther
        Vec3 moved = cloud.Position() - Vec3(0, 200, 0);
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

    clouds::SetInTunnel(true);
    RainEnteringTunnel::OnEnterTunnel.Raise();
    EXPECT_EQ(Rain().maxParticles, 0) << "the rain stops at once";
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {  // one second of the two
        Loop::Frame(kFrame);
        seen.push_back(clouds::GetCarWet());
        EXPECT_FLOAT_EQ(clouds::GetWet(), 1) << "the weather outside stays as it is";
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << i;
    EXPECT_GT(seen.back(), 0);
    EXPECT_GE(steps, 8);

    float reached = clouds::GetCarWet();
    clouds::SetInTunnel(false);  // out again before the fade has ended
    RainEnteringTunnel::OnEnterTunnel.Raise();
    EXPECT_EQ(Rain().maxParticles, 250);
    Loop::Frame(kFrame);
    EXPECT_GT(clouds::GetCarWet(), reached) << "the new fade starts from the wetness reached";
    EXPECT_LT(clouds::GetCarWet(), 1);
    for (int i = 0; i < 20; ++i) Loop::Frame(kFrame);
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 1);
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
    EXPECT_FALSE(clouds::GetInTunnel());
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 0.5f);
    EXPECT_EQ(Rain().maxParticles, 125);
    EXPECT_EQ(told, 1);
    clouds::OnChangeCarWet.RemoveAll(&Weather());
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
    ASSERT_NE(min, max) << "the box is in the physics world";
    bool everInside = false;
    for (int i = 0; i < 40; ++i) {
        Loop::Frame(kFrame / 4);
        everInside = everInside || Rain().AnyInside(min, max);
    }
    EXPECT_FALSE(everInside);
    EXPECT_GT(Rain().Count(), 150);
    EXPECT_LE(Rain().Count(), 250);
    EXPECT_TRUE(Rain().AnyInside(eye.Position() - Vec3(7, 5, 7), eye.Position() + Vec3(7, 5, 7)));
    Rain().maxParticles = 20;  // a tunnel or a lighter shower trims the oldest drops at once
    Rain().Simulate(kFrame / 4);
    EXPECT_EQ(Rain().Count(), 20);
}

TEST_F(WeatherTest, WithoutAWeatherTheStaticReadersAreHarmless) {
    Control().SetValue(400);
    Loop::Frame(kFrame);
    Destroy(*FindByName("weather"));
    Loop::Frame(kFrame);
    EXPECT_FALSE(clouds::instance);
    EXPECT_FLOAT_EQ(clouds::GetCarWet(), 0);
    EXPECT_FALSE(clouds::GetInTunnel());
    clouds::SetInTunnel(true);
    EXPECT_FLOAT_EQ(clouds::GetWet(), 1) << "the last weather's wetness stays";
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
        std::vector<float> tick(480, 0.2f);
        soundevents::SoundEvents::Register(
            {.path = "event:/test/thunder", .buffer = SoundBuffer::FromFloat(tick, 1, 48000), .spatial = false});
        Object& bolt = NewObject("bolt");
        MeshRenderer& drawing = bolt.Add<MeshRenderer>();
        shower_ = bolt.Add<lightningShower>([&](lightningShower& made) {
            made.filter = drawing;
            made.thunder = "event:/test/thunder";
            made.minWait = made.maxWait = 1;
            made.waitVal = 1;
            made.maxRange = made.minRange = 0;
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

TEST_F(LightningTest, BoltsStrikeOnlyInFullRainAndTheThunderFollowsAtTheSpeedOfSound) {
    Control().SetValue(399);  // all but full rain
    for (int i = 0; i < 24; ++i) Loop::Frame(kFrame);
    EXPECT_FALSE(Shower().Flashing());
    EXPECT_FLOAT_EQ(Shower().waitVal, 1) << "the wait does not run below full rain";

    Control().SetValue(400);
    int strikes = 0, thunders = 0;
    float struckAt = -1, heardAt = -1;
    for (int i = 0; i < 48; ++i) {  // six seconds
        bool before = Shower().Flashing();
        int instances = soundevents::SoundEvents::InstanceCount();
        Loop::Frame(kFrame);
        float now = static_cast<float>(i + 1) * kFrame;
        if (Shower().Flashing() && !before) {
            ++strikes;
            if (struckAt < 0) struckAt = now;
        }
        if (soundevents::SoundEvents::InstanceCount() > instances) {
            ++thunders;
            if (heardAt < 0) heardAt = now;
        }
    }
    EXPECT_NEAR(struckAt, 1, kFrame * 1.5f) << "the armed bolt strikes after its wait";
    // The bolt is 100 m up over the listener's place: its thunder is a third of a second behind.
    EXPECT_NEAR(heardAt - struckAt, 100.0f / lightningShower::kSoundSpeed, kFrame * 1.5f);
    EXPECT_GE(strikes, 3) << "each flash re-arms the bolt, a second apart";
    EXPECT_EQ(thunders, strikes);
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
    Loop::Frame(kFrame * 4);
    ASSERT_NE(sound.Playing(), nullptr) << "it fades with the car's wetness";
    EXPECT_LT(sound.Playing()->Volume(), 0.5f);
    for (int i = 0; i < 20; ++i) Loop::Frame(kFrame);
    EXPECT_EQ(sound.Playing(), nullptr) << "a dry car in a tunnel hears no rain";
    soundevents::SoundEvents::Reset();
}

TEST_F(WeatherTest, AWeatherWithoutASliderStartsAtItsStartValue) {
    Destroy(*FindByName("weather"));
    Loop::Frame(kFrame);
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
    const Case cases[] = {
        {{0, 0, 2}, 0, {0, 0, 1}, 0},     {{3, 0, 0}, 1, {6, 0, 0}, 90}, {{0, 5, -1}, 0.5f, {0, 0, -3.5f}, 180},
        {{-1, 0, 0}, 2, {-6, 0, 0}, 270}, {{0, 1, 0}, 1, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Vec3 velocity = wind::Velocity(c.drift, c.wetness, 1, 6);
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(velocity.z, c.velocity.z, 1e-5f);
        EXPECT_NEAR(wind::Heading(c.drift), c.heading, 1e-4f);
    }
}

}  // namespace
