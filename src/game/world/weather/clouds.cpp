/*
 * Turns one slider value into a whole weather: `Apply` derives the cloud count, wetness, rain cap
 * and wet looks from it and then announces the change. The car's wetness is kept apart in
 * `_currentCarWet`, which copies `_wet` in the open, is 0 in a tunnel and is moved by a tween
 * between the two. `_smoothWetChange` marks that tween as the owner of the value, so `GetWet`
 * leaves it alone meanwhile. Each frame `OnFrame` drifts the clouds, pairing them with their
 * speeds by index.
 */
#include "game/world/weather/clouds.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/world/water/river_flow.h"
#include "game/world/weather/rain_entering_tunnel.h"
#include "game/world/weather/rain_particles.h"
#include "game/world/weather/weather_math.h"
#include "packages/drive/car_controller.h"
#include "packages/tween/tweens.h"

namespace {
constexpr const char* kWetProperty = "_Wet";
}

// A getter with a side effect: unless a fade runs, it overwrites the car's wetness. With `_wet` at
// 0.8 the car gets 0.8 outside and 0 in a tunnel, while the caller gets 0.8 either way.
float clouds::GetWet() {
    if (clouds* weather = instance.Get(); weather && !weather->_smoothWetChange)
        weather->_currentCarWet = weather->_inTunnel ? 0 : _wet;
    return _wet;
}

float clouds::GetCarWet() {
    clouds* weather = instance.Get();
    return weather ? weather->_currentCarWet : 0;
}

// Stores the number alone; materials, rain and clouds keep their state and no event is raised.
void clouds::SetWet(float wet) { _wet = wet; }

bool clouds::GetInTunnel() {
    clouds* weather = instance.Get();
    return weather && weather->_inTunnel;
}

void clouds::SetInTunnel(bool inTunnel) {
    if (clouds* weather = instance.Get()) weather->_inTunnel = inTunnel;
}

void clouds::OnCreate() {
    Listen(RainEnteringTunnel::OnEnterTunnel, &clouds::OnTunnelChange);
    Listen(resetButton::OnResetCar, &clouds::OnCarReset);
    Listen(gameplayManager::OnChangeCar, &clouds::OnCarChange);
}

// `_wet` is static and outlives the scene's component, so the last scene's wetness is cleared
// here.
void clouds::OnEnable() { _wet = 0; }

void clouds::OnStart() {
    NewSpeeds();
    if (!useSliderValue) return;
    // A scene without a slider still gets its start weather; a slider's change event applies it as well.
    if (engine::Slider* slider = wetnessSlider.Get()) slider->SetValue(static_cast<float>(_newCloudsValue));
    // Has to come before `placeAll`, which makes as many clouds as `cloudsCount`, set in here.
    Apply(wetnessSlider ? wetnessSlider->Value() : static_cast<float>(_newCloudsValue));
    placeAll();
}

void clouds::NewSpeeds() {
    cloudSpeeds.resize(static_cast<size_t>(std::max(0, maxClouds)));
    for (float& speed : cloudSpeeds) speed = engine::Random::Range(minSpeed, maxSpeed);
}

engine::Object* clouds::NewCloud() {
    engine::Object* cloud = engine::Instantiate(cloudInst, &Owner());
    if (!cloud) return nullptr;
    using weather::kCloudField;
    auto field = static_cast<int>(kCloudField);
    cloud->SetPosition({static_cast<float>(engine::Random::Range(-field, field)),
                        static_cast<float>(engine::Random::Range(weather::kCloudLowest, weather::kCloudHighest)),
                        static_cast<float>(engine::Random::Range(-field, field))});
    // Without shapes to pick from, or without a child to draw one, the cloud keeps the look of its
    // template.
    if (!meshes.empty() && cloud->ChildCount() > 0)
        if (auto* renderer = cloud->Child(0).Get<engine::MeshRenderer>())
            renderer->mesh = meshes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(meshes.size())))];
    return cloud;
}

void clouds::changeCloudsValue() {
    if (engine::Slider* slider = wetnessSlider.Get()) Apply(slider->Value());
}

void clouds::Apply(float value) {
    // The count drops the fraction while the wetness uses the full value: 120.7 gives 120 clouds.
    maxClouds = static_cast<int>(value);
    NewSpeeds();
    _wet = weather::WetnessOfSlider(value);
    // A new weather sets the rain's cap whether or not the car is in a tunnel: the tunnel's own cut comes with the
    // next drive in or out, a reset or a car change.
    int rain = weather::RainParticlesOf(_wet);
    if (rainParticles* drops = rainParticle.Get()) drops->maxParticles = rain;
    OnChangeMaxRainParticles.Raise(rain);
    setWetMats();

    auto count = static_cast<size_t>(std::max(0, maxClouds));
    // Clouds that stay keep their places. Going from 200 to 150 destroys slots 150 to 199, and
    // this must happen before `resize` drops the references to them; going back to 200 fills just
    // the 50 empty slots.
    for (size_t i = count; i < cloudsObj.size(); ++i)
        if (engine::Object* extra = cloudsObj[i].Get()) engine::Destroy(*extra);
    cloudsObj.resize(count);
    for (engine::Ref<engine::Object>& cloud : cloudsObj)
        if (!cloud) cloud = NewCloud();

    for (const auto& material : wetMats)
        if (material) material->SetFloat(kWetProperty, _wet);
    cloudsCount = maxClouds;
    // Raised last, so that listeners find the wetness, rain cap and clouds of the new weather in
    // place.
    OnChangeWeather.Raise();
}

void clouds::placeAll() {
    for (engine::Ref<engine::Object>& cloud : cloudsObj)
        if (engine::Object* old = cloud.Get()) engine::Destroy(*old);
    cloudsObj.assign(static_cast<size_t>(std::max(0, cloudsCount)), {});
    for (engine::Ref<engine::Object>& cloud : cloudsObj) cloud = NewCloud();
}

void clouds::setWetMats() {
    if (riverFlow* water = riverFlow::instance.Get()) water->setWaterMats(_wet > 0);
    for (engine::Ref<engine::Object>& shown : wetObjects)
        if (engine::Object* object = shown.Get()) object->SetActive(_wet > 0);
}

void clouds::SetRainMaxParticles() {
    if (rainParticles* rain = rainParticle.Get()) rain->maxParticles = _inTunnel ? 0 : weather::RainParticlesOf(_wet);
}

void clouds::OnFrame() {
    // The drift is a step per frame, scaled so that clouds stop in a pause and slow down in slow motion.
    float scale = engine::Time::Scale();
    // The two lists can differ in length, so the drift stops at the shorter one.
    size_t count = std::min(cloudsObj.size(), cloudSpeeds.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Object* cloud = cloudsObj[i].Get();
        if (!cloud) continue;
        // Its place in the world through its parent's frame, which stands still, rather than its own world pose,
        // which each drift makes stale.
        const engine::Object* field = cloud->Parent();
        engine::Vec3 at = field ? field->TransformPoint(cloud->LocalPosition()) : cloud->LocalPosition();
        // `direction` is used unnormalised: at speed 0.06 and scale 1 the default moves a cloud
        // 0.06 m in x and 0.021 m in z per frame.
        cloud->SetPosition(weather::WrapCloud(at + direction * cloudSpeeds[i] * scale));
    }
}

// Takes its direction from `_inTunnel`, which must therefore be set before the tunnel event is
// raised. The rain cap changes at once; only the car's wetness fades.
void clouds::OnTunnelChange() {
    _smoothWetChange = true;
    float target = _inTunnel ? 0 : _wet;
    SetRainMaxParticles();
    // Turning back in mid-fade must not leave two tweens writing the same value. A car at 0.3 on
    // its way to 0 then heads from 0.3 back up to `_wet`.
    tween::Tweens::Kill(*this);
    tween::Tweens::To(*this, _currentCarWet, target, kCarWetFadeSeconds)
        .OnUpdate([] { OnChangeCarWet.Raise(); })
        .OnComplete([this] { _smoothWetChange = false; });
}

// The order counts: `GetWet` writes the car's wetness only with the fade flag cleared, and both it
// and the rain cap read the tunnel flag. Afterwards the car is as wet as the weather.
void clouds::SettleCar() {
    _smoothWetChange = false;
    SetInTunnel(false);
    SetRainMaxParticles();
    GetWet();
}

void clouds::OnCarChange(drive::CarController&) { SettleCar(); }

void clouds::OnCarReset() {
    SettleCar();
    // `carWetness` does not listen for the reset itself; this event makes it refresh.
    OnChangeCarWet.Raise();
}
