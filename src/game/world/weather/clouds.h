#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Material;
class Mesh;
class Object;
class Slider;
}  // namespace engine
class rainParticles;
namespace drive {
class CarController;
}

/// The weather of a driving scene, one value set by the wetness slider: how many clouds drift over the map, how hard
/// it rains around the player, whether the ground looks wet and how wet the player's car is. Tunnels keep the car
/// dry: their mouths tell the weather when the car drives in or out, and the car's wetness then fades over
/// `kCarWetFadeSeconds`. Scenes without one (menus, the garage) have no weather.
class clouds : public engine::Single<clouds> {
public:
    static constexpr float kCarWetFadeSeconds = 2;

    /// After a new weather value was applied (clouds rebuilt).
    static inline engine::Event<> OnChangeWeather;
    /// The car's wetness changed: every step of a tunnel fade, and after a car reset.
    static inline engine::Event<> OnChangeCarWet;
    /// The new cap on rain drops, whenever a weather value is applied.
    static inline engine::Event<int> OnChangeMaxRainParticles;
    /// The weather's wetness 0..1.
    static inline float _wet = 0;

    // Scene settings.
    engine::Ref<rainParticles> rainParticle;
    std::string cloudInst;  ///< template of one cloud; its first child carries the mesh renderer
    std::vector<std::shared_ptr<engine::Mesh>> meshes;  ///< cloud shapes, one picked at random per cloud
    float maxSpeed = 0.06f, minSpeed = 0.015f;          ///< metres per frame of drift
    engine::Vec3 direction{1, 0, 0.35f};                ///< drift of all clouds (wind-driven objects read it too)
    bool useSliderValue = true;                         ///< apply `_newCloudsValue` to the slider at start
    int _newCloudsValue = 200;
    engine::Ref<engine::Slider> wetnessSlider;               ///< its value is the number of clouds
    std::vector<std::shared_ptr<engine::Material>> wetMats;  ///< their "_Wet" follows `_wet`
    std::vector<engine::Ref<engine::Object>> wetObjects;     ///< shown only while it is wet

    // State.
    int cloudsCount = 0;  ///< clouds of the value applied last
    std::vector<engine::Ref<engine::Object>> cloudsObj;
    std::vector<float> cloudSpeeds;
    bool _inTunnel = false;
    int maxClouds = 400;
    bool _smoothWetChange = false;  ///< a tunnel fade of the car's wetness is running
    float _currentCarWet = 0;

    /// The weather's wetness; outside a tunnel fade it first brings the car's wetness in step (0 in a tunnel).
    static float GetWet();
    static float GetCarWet();
    static void SetWet(float wet);
    static bool GetInTunnel();
    static void SetInTunnel(bool inTunnel);

    /// Applies the slider's value: cloud count, wetness, rain cap, wet looks.
    void changeCloudsValue();
    /// Makes every cloud afresh at a random place.
    void placeAll();
    void setWetMats();
    void SetRainMaxParticles();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    void Apply(float value);
    void NewSpeeds();
    engine::Object* NewCloud();
    void OnTunnelChange();
    void OnCarChange(drive::CarController& car);
    void OnCarReset();
    void SettleCar();
};
