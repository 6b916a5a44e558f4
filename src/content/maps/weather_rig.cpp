#include "content/maps/weather_rig.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/world/weather/car_wetness.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/rain_effect.h"
#include "game/world/weather/rain_particles.h"
#include "game/world/weather/storm_sky.h"

namespace content {

namespace {

constexpr const char* kCloudTemplate = "weather/cloud";
constexpr int kCloudShapes = 4;
constexpr int kPuffsPerCloud = 6;
constexpr float kPuffRadius = 24;   ///< metres, the largest puff of a cloud
constexpr float kCloudSpread = 52;  ///< metres from a cloud's middle to its outer puffs
constexpr float kFlatten = 0.55f;   ///< share of its width a puff stands high
constexpr int kPuffSegments = 10;

/// One cloud: overlapping flattened puffs, largest in the middle, so it reads as a cumulus from below and afar.
std::shared_ptr<engine::Mesh> CloudShape(int shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cloud " + std::to_string(shape);
    MeshBuilder build(*mesh);
    // The shapes are the same in every run, and making them leaves the game's random numbers alone.
    auto random = [shape](int puff, int which, float low, float high) {
        return low + (high - low) * kit::Hash01(static_cast<uint32_t>(shape * 7919 + puff * 31 + which));
    };
    for (int puff = 0; puff < kPuffsPerCloud; ++puff) {
        float share = static_cast<float>(puff) / kPuffsPerCloud;
        float radius = kPuffRadius * (1 - 0.5f * share) * random(puff, 0, 0.8f, 1.1f);
        float angle = random(puff, 1, 0, 6.2831853f);
        float reach = puff == 0 ? 0 : kCloudSpread * random(puff, 2, 0.4f, 1.0f);
        engine::Vec3 at{std::cos(angle) * reach, radius * 0.25f * (1 - share), std::sin(angle) * reach * 0.6f};
        build.Sphere(radius, kPuffSegments, {.at = at}, {1, kFlatten, 1});
    }
    build.Done();
    return mesh;
}

/// Every cloud shares one look, which the storm greys.
const std::shared_ptr<engine::Material>& CloudLook() {
    static const std::shared_ptr<engine::Material> look = [] {
        auto made = std::make_shared<engine::Material>("standard");
        made->name = "cloud";
        made->SetColor("_Color", {0.97f, 0.97f, 0.98f, 1});
        made->SetFloat("_Glossiness", 0);
        return made;
    }();
    return look;
}

/// The terrain and water the map has built: their "_Wet" follows the weather.
std::vector<std::shared_ptr<engine::Material>> WetGround() {
    std::vector<std::shared_ptr<engine::Material>> found;
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
        for (const auto& material : renderer->materials)
            if (material && (material->shader == "terrain" || material->shader == "water") &&
                std::find(found.begin(), found.end(), material) == found.end())
                found.push_back(material);
    return found;
}

}  // namespace

void RegisterWeather() {
    engine::Resources::RegisterTemplate(kCloudTemplate, [](engine::Object& root) {
        root.name = "cloud";
        engine::NewObject("shape", &root).Add<engine::MeshRenderer>([](engine::MeshRenderer& renderer) {
            renderer.materials = {CloudLook()};
            renderer.castShadows = false;
            renderer.receiveShadows = false;
        });
    });
}

void BuildWeather(engine::Slider& slider, engine::Transform& eye) {
    if (!engine::Resources::FindTemplate(kCloudTemplate)) RegisterWeather();
    engine::Object& rain = engine::NewObject("rain");
    rainParticles& drops = rain.Add<rainParticles>([&](rainParticles& particles) { particles.follow = eye; });
    rain.Add<RainEffect>();

    engine::Object& weather = engine::NewObject("weather");
    std::vector<std::shared_ptr<engine::Mesh>> shapes;
    for (int shape = 0; shape < kCloudShapes; ++shape) shapes.push_back(CloudShape(shape));
    clouds& sky = weather.Add<clouds>([&](clouds& made) {
        made.rainParticle = drops;
        made.cloudInst = kCloudTemplate;
        made.meshes = shapes;
        made.wetnessSlider = slider;
        made.wetMats = WetGround();
    });
    weather.Add<stormSky>([](stormSky& storm) { storm.cloudLook = CloudLook(); });
    weather.Add<carWetness>();
    slider.onValueChanged.Add(&sky, [&sky](float) { sky.changeCloudsValue(); });
}

}  // namespace content
