/*
 * Builds a map's rain, lightning, clouds and wind out of meshes and materials made in code, then
 * joins the parts together. Cloud and bolt shapes come from hashed seeds, so the same index yields
 * the same mesh. BuildWeather makes the rain first, because the clouds and the wind both take a
 * reference to it, then the lightning, then one object that carries the clouds, storm, car wetness
 * and wind. The wetness and wind parts work on materials gathered from the renderers that exist at
 * that moment, so the map's ground, water and plants have to be built before the call.
 */
#include "content/maps/weather_rig.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"
#include "content/sounds/weather_sounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/slider.h"
#include "game/world/weather/car_wetness.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/lightning_shower.h"
#include "game/world/weather/rain_effect.h"
#include "game/world/weather/rain_particles.h"
#include "game/world/weather/rain_sound.h"
#include "game/world/weather/storm_sky.h"
#include "game/world/weather/wind_scene.h"
#include "packages/soundevents/sound_events.h"

namespace content {

namespace {

constexpr const char* kCloudTemplate = "weather/cloud";
constexpr int kCloudShapes = 4;
constexpr int kPuffsPerCloud = 6;
constexpr float kPuffRadius = 24;   ///< metres, the largest puff of a cloud
constexpr float kCloudSpread = 52;  ///< metres from a cloud's middle to its outer puffs
constexpr float kFlatten = 0.55f;   ///< share of its width a puff stands high
constexpr int kPuffSegments = 8;    ///< around each puff: a sky of 200 clouds stays a small share of the frame

/// One cloud: overlapping flattened puffs, largest in the middle, so it reads as a cumulus from below and afar.
std::shared_ptr<engine::Mesh> CloudShape(int shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cloud " + std::to_string(shape);
    MeshBuilder build(*mesh);
    // The shapes are the same in every run, and making them leaves the game's random numbers alone.
    auto random = [shape](int puff, int which, float low, float high) {
        // Each draw has its own seed: `which` stays below 31 and the puff part below 7919, so
        // neither runs into the next puff or shape. Puff 5 with `which` 2 adds 157 to its shape's
        // base.
        return low + (high - low) * kit::Hash01(static_cast<uint32_t>(shape * 7919 + puff * 31 + which));
    };
    for (int puff = 0; puff < kPuffsPerCloud; ++puff) {
        float share = static_cast<float>(puff) / kPuffsPerCloud;
        // Puffs shrink with their index: puff 0 comes out at 19.2 to 26.4 m, puff 5 at about 11.2
        // to 15.4 m.
        float radius = kPuffRadius * (1 - 0.5f * share) * random(puff, 0, 0.8f, 1.1f);
        float angle = random(puff, 1, 0, 6.2831853f);
        // The first and largest puff stays in the middle; the others land 20.8 to 52 m out.
        // Scaling z by 0.6 below turns that ring into an oval.
        float reach = puff == 0 ? 0 : kCloudSpread * random(puff, 2, 0.4f, 1.0f);
        engine::Vec3 at{std::cos(angle) * reach, radius * 0.25f * (1 - share), std::sin(angle) * reach * 0.6f};
        build.Sphere(radius, kPuffSegments, {.at = at}, {1, kFlatten, 1});
    }
    build.Done();
    return mesh;
}

constexpr int kBoltShapes = 3;
constexpr int kBoltSegments = 16;
constexpr float kBoltTop = 110, kBoltBottom = -140;  ///< metres above and below the bolt's place
constexpr float kBoltJag = 9;                        ///< metres a bolt's segment strays sideways at most
constexpr float kBoltWidth = 3;                      ///< metres: seen from half a kilometre away
// Fork b leaves the channel at point 3 + 5b, and the channel has kBoltSegments + 1 = 17 points.
// Three forks would still fit (point 13); a fourth would index point 18, past the end.
constexpr int kBoltBranches = 2;

/// A bolt: a jagged channel from the cloud to the ground with a couple of forks, as two crossed ribbons so it shows
/// from every side.
std::shared_ptr<engine::Mesh> BoltShape(int shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "bolt " + std::to_string(shape);
    // The ribbons append to subMeshes[0], so it has to exist before the first one is laid.
    mesh->subMeshes.emplace_back();
    auto random = [shape](int k, int which) {
        // Spreads the hash over -1 to 1. The channel draws with `which` 0 and 1 and the forks with
        // 2 and 3, so a fork never repeats the channel's jags.
        return kit::Hash01(static_cast<uint32_t>(shape * 104729 + k * 131 + which)) * 2 - 1;
    };
    auto ribbon = [&](engine::Vec3 from, engine::Vec3 to, float width) {
        for (engine::Vec3 side : {engine::Vec3(width * 0.5f, 0, 0), engine::Vec3(0, 0, width * 0.5f)}) {
            // Taken before the corners are added, so the indices 0 to 3 below point at this quad
            // and not at an earlier one.
            auto first = static_cast<uint32_t>(mesh->positions.size());
            for (engine::Vec3 corner : {from - side, from + side, to + side, to - side}) {
                mesh->positions.push_back(corner);
                mesh->normals.push_back({0, 0, 1});
                mesh->uvs.push_back({0, 0});
            }
            for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->subMeshes[0].push_back(first + index);
        }
    };
    std::vector<engine::Vec3> channel;
    for (int k = 0; k <= kBoltSegments; ++k) {
        float share = static_cast<float>(k) / kBoltSegments;
        // Sway grows with the share: none at the top (110 m), up to 4.5 m on each axis at point 8
        // (-15 m) and up to 9 m at the foot (-140 m).
        channel.push_back({random(k, 0) * kBoltJag * share, kBoltTop + (kBoltBottom - kBoltTop) * share,
                           random(k, 1) * kBoltJag * share});
    }
    for (size_t k = 0; k + 1 < channel.size(); ++k) ribbon(channel[k], channel[k + 1], kBoltWidth);
    for (int branch = 0; branch < kBoltBranches; ++branch) {
        size_t from = static_cast<size_t>(3 + branch * 5);
        engine::Vec3 at = channel[from];
        for (int k = 0; k < 4; ++k) {
            // The first fork leans 6 m a step towards -x and the second towards +x, so they part.
            // Four steps of 12 m take the first from about 63 m down to 15 m.
            engine::Vec3 next = at + engine::Vec3(random(branch * 10 + k, 2) * kBoltJag + (branch ? 6.0f : -6.0f), -12,
                                                  random(branch * 10 + k, 3) * kBoltJag);
            ribbon(at, next, kBoltWidth * 0.6f);
            at = next;
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Material> BoltLook() {
    auto look = std::make_shared<engine::Material>("unlit");
    look->name = "bolt";
    // Additive blending without depth writes lets the crossed ribbons shine through each other
    // whatever their draw order, and with culling off a flat ribbon shows from behind too.
    look->blend = engine::Material::Blend::Additive;
    look->depthWrite = false;
    look->cull = engine::Material::Cull::None;
    look->SetColor("_Color", {0.85f, 0.9f, 1, 1});
    return look;
}

/// Every cloud shares one look, which the storm greys.
const std::shared_ptr<engine::Material>& CloudLook() {
    // Made on the first call and kept until the program ends, so the cloud template and the storm
    // are handed the same material.
    static const std::shared_ptr<engine::Material> look = [] {
        auto made = std::make_shared<engine::Material>("standard");
        made->name = "cloud";
        made->SetColor("_Color", {0.97f, 0.97f, 0.98f, 1});
        made->SetFloat("_Glossiness", 0);
        return made;
    }();
    return look;
}

/// The materials the map has built with one of `shaders`.
std::vector<std::shared_ptr<engine::Material>> MaterialsOf(std::initializer_list<std::string_view> shaders) {
    // Matches shader names exactly, skips empty slots and lists a material once however many
    // renderers share it. The result is a snapshot: materials put on renderers later are not in
    // it.
    std::vector<std::shared_ptr<engine::Material>> found;
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
        for (const auto& material : renderer->materials)
            if (material && std::find(shaders.begin(), shaders.end(), material->shader) != shaders.end() &&
                std::find(found.begin(), found.end(), material) == found.end())
                found.push_back(material);
    return found;
}

}  // namespace

// The renderer sits on a child object and gets a look but no mesh; BuildWeather hands the shapes
// to the clouds separately.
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
    // Both registrations are guarded, so building weather again does not register twice. The rain
    // event alone stands for the whole set of weather sounds.
    if (!engine::Resources::FindTemplate(kCloudTemplate)) RegisterWeather();
    if (!soundevents::SoundEvents::Exists(WeatherSoundPaths::kRain)) RegisterWeatherSounds();
    engine::Object& rain = engine::NewObject("rain");
    rainParticles& drops = rain.Add<rainParticles>([&](rainParticles& particles) { particles.follow = eye; });
    rain.Add<RainEffect>();
    rain.Add<rainSound>([](rainSound& sound) { sound.event = WeatherSoundPaths::kRain; });

    engine::Object& bolt = engine::NewObject("lightning");
    engine::MeshRenderer& drawing = bolt.Add<engine::MeshRenderer>([](engine::MeshRenderer& renderer) {
        renderer.materials = {BoltLook()};
        renderer.castShadows = false;
        renderer.receiveShadows = false;
    });
    std::vector<std::shared_ptr<engine::Mesh>> bolts;
    for (int shape = 0; shape < kBoltShapes; ++shape) bolts.push_back(BoltShape(shape));
    bolt.Add<lightningShower>([&](lightningShower& shower) {
        shower.filter = drawing;
        shower.meshes = bolts;
        shower.thunder = WeatherSoundPaths::kThunder;
        shower.anchor = eye;
    });

    engine::Object& weather = engine::NewObject("weather");
    std::vector<std::shared_ptr<engine::Mesh>> shapes;
    for (int shape = 0; shape < kCloudShapes; ++shape) shapes.push_back(CloudShape(shape));
    clouds& sky = weather.Add<clouds>([&](clouds& made) {
        made.rainParticle = drops;
        made.cloudInst = kCloudTemplate;
        made.meshes = shapes;
        made.wetnessSlider = slider;
        made.wetMats = MaterialsOf({"terrain", "water"});  // their "_Wet" follows the weather
    });
    weather.Add<stormSky>([](stormSky& storm) { storm.cloudLook = CloudLook(); });
    weather.Add<carWetness>();
    weather.Add<windScene>([&](windScene& wind) {
        wind.mats = MaterialsOf({"foliage", "tree"});
        wind.rain = drops;
    });
    // The handler ignores the value it is passed; the clouds were given the slider itself above.
    // It holds `sky` by reference, so it must not run once the clouds are gone.
    slider.onValueChanged.Add(&sky, [&sky](float) { sky.changeCloudsValue(); });
}

}  // namespace content
