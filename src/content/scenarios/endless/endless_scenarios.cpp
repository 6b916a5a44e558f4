/*
 * Sets up two timed drives, a day-lit avenue and a dark country road, as catalogue entries with
 * loadable scenes. Registration makes the scenario data and the level list at once, but leaves the
 * look and the scenery to a callback that runs when the scene loads. That callback asks for the
 * look, whose roadside function already holds the road's edge, and hands both to the level
 * builder. The roadside functions fill batches from hashed seeds and place them once they are
 * full.
 */
#include "content/scenarios/endless/endless_scenarios.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_live_state.h"
#include "content/maps/kit/building.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/street_furniture.h"
#include "content/maps/kit/trees.h"
#include "content/maps/map_pictures.h"
#include "content/scenarios/endless/endless_level.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/scenarios/scenario_pictures.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/scenarios/launch/scenario_data.h"

namespace content {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

namespace {

// Sizes the scene list in Scenario, while Levels counts its distances, so each list passed to
// Register needs exactly this many entries.
constexpr int kLevels = 5;
constexpr float kSceneryFrom = -80;  ///< metres along the road
// The longest distance registered below is 3000, which leaves 200 m of scenery past that finish;
// raise this if a level grows longer.
constexpr float kSceneryTo = 3200;   ///< metres: past the longest level's finish
// Goes with kRegions: 6400 / 32 gives the 200 m batches, so changing one alone changes their size.
constexpr float kRegionSpan = 6400;  ///< metres: the square the roadside's batches are cut from
constexpr int kRegions = 32;         ///< a batch every 200 m
// This height and the reach below must match the lamp post that StreetFurniture draws, or the glow
// hangs apart from its lamp.
constexpr float kLampHeadHeight = 6.27f;
constexpr float kLampReach = 1.55f;  ///< metres from the post to the head, over the road

// Only the name tells a scenario from its twin; the text key, analytics name and pictures come
// from the scene and icon they share.
std::shared_ptr<ScenarioData> Scenario(const std::string& name, const std::string& scene, const std::string& icon) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = name;
    data->ScenarioNameUIKey = scene;
    data->ScenarioIcon = scenarios::IconPicture(icon);
    data->LocationAnalyticsName = scene;
    scenarios::LevelPicturePaths pictures = scenarios::LevelPictures(scene, scene, icon);
    data->LevelSprite = pictures.open;
    data->InactiveLevelSprite = pictures.locked;
    // All the levels load the same scene, so the name is repeated once per level.
    data->_scenes.assign(kLevels, scene);
    return data;
}

// Pairs the two lists by index, numbering levels from 0. The loop runs over the distances alone,
// so there must be at least as many times.
std::vector<EndlessRoadScenarioContent> Levels(const std::vector<float>& distances, const std::vector<float>& times) {
    std::vector<EndlessRoadScenarioContent> levels;
    for (size_t i = 0; i < distances.size(); ++i)
        levels.push_back({._level = static_cast<int>(i), ._distance = distances[i], ._time = times[i]});
    return levels;
}

/// Where a lamp's head hangs for a post at `x`, `z` facing the road.
Vec3 LampHead(float x, float z) {
    // The head hangs towards the middle from either side: a post at x = 10 has its head at 8.45,
    // one at -10 at -8.45.
    float towardRoad = x > 0 ? -1.0f : 1.0f;
    return {x + towardRoad * kLampReach, kLampHeadHeight, z};
}

/// A quad flat on the ground under a lamp, in the glow's soft round texture.
void LightPool(engine::Mesh& mesh, Vec3 centre, float radius) {
    // Many pools share one mesh, so this quad's indices count from the vertices already there.
    auto first = static_cast<uint32_t>(mesh.positions.size());
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.positions.push_back({centre.x + corner.x * radius, centre.y, centre.z + corner.y * radius});
        // Maps corners from -1..1 to 0..1, so the texture's centre falls right under the lamp.
        mesh.uvs.push_back((corner + Vec2(1)) * 0.5f);
        mesh.normals.push_back({0, 1, 0});
    }
    // Both triangles are wound so that the cross product of their edges points up, like the
    // normals.
    mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

/// The lamps' glow: the lit heads and the pools of light they throw on the road.
void LampLight(const std::vector<Vec3>& heads, Vec4 colour, float poolRadius) {
    auto pools = std::make_shared<engine::Mesh>();
    // LightPool appends to subMeshes[0], so one empty submesh has to exist before the first call.
    pools->subMeshes = {{}};
    auto lenses = std::make_shared<engine::Mesh>();
    MeshBuilder lens(*lenses);
    for (const Vec3& head : heads) {
        // Raised 3 cm so that the pool does not lie in the same plane as ground at y = 0 and
        // flicker against it.
        LightPool(*pools, {head.x, 0.03f, head.z}, poolRadius);
        // The box is 4 cm thick and centred 2 cm under the head, so its top sits exactly at head
        // height.
        lens.Box({0.26f, 0.04f, 0.52f}, 0, {{head.x, head.y - 0.02f, head.z}});
    }
    lens.Done();
    pools->MarkChanged();
    auto glow = GlowMaterial("street light");
    glow->SetColor("_Color", colour * 0.9f);
    engine::NewObject("street light pools").Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = pools;
        drawn.materials = {glow};
        drawn.castShadows = false;
    });
    auto lit = PaintLook({1, 0.95f, 0.8f, 1}, 0.4f);
    lit->SetColor("_EmissionColor", colour * 2.5f);
    engine::NewObject("street lamps").Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = lenses;
        drawn.materials = {lit};
        drawn.castShadows = false;
    });
}

// A town avenue: blocks of buildings both sides, lamps and trees along the pavements.
const Vec4 kWalls[] = {{0.78f, 0.7f, 0.6f, 1},   {0.62f, 0.64f, 0.68f, 1}, {0.72f, 0.52f, 0.42f, 1},
                       {0.86f, 0.82f, 0.72f, 1}, {0.5f, 0.55f, 0.6f, 1},   {0.66f, 0.6f, 0.5f, 1}};
const Vec4 kAwnings[] = {
    {0.75f, 0.2f, 0.16f, 1}, {0.16f, 0.42f, 0.3f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.85f, 0.6f, 0.12f, 1}};

void CityRoadside(float edge) {
    RegionBatches buildings{"buildings", PropLook(0.2f), true, kRegionSpan, kRegions};
    RegionBatches furniture{"street furniture", PropLook(0.35f), false, kRegionSpan, kRegions};
    constexpr float kPlot = 24;  ///< metres of avenue per building
    uint32_t seed = 11;
    for (float side : {-1.0f, 1.0f})
        for (float z = kSceneryFrom; z < kSceneryTo; z += kPlot) {
            ++seed;
            // With a hash from 0 to 1, depth runs from 14 to 22 m and width from 19.5 to 22.5 m,
            // leaving at least 1.5 m between neighbours.
            float depth = 14 + 8 * Hash01(seed * 7U);
            float width = kPlot - 1.5f - 3 * Hash01(seed * 5U);
            // The power favours low buildings: a hash of 0.5 gives about 22 m, not the 28 m
            // halfway between 10 and 46.
            float tall = 10 + 36 * std::pow(Hash01(seed * 3U), 1.6f);
            // Adding half the depth keeps every front 1.5 m beyond the edge, however deep the
            // building is. The second component is z.
            Vec2 at{side * (edge + 1.5f + depth / 2), z + kPlot / 2};
            Building(buildings.At(at), {.at = {at.x, 0, at.y},
                                        .footprint = {depth, width},
                                        .height = tall,
                                        .seed = seed,
                                        .wall = kWalls[seed % 6],
                                        .awning = kAwnings[(seed / 3) % 4]});
        }
    for (float side : {-1.0f, 1.0f})
        for (float z = kSceneryFrom + 10; z < kSceneryTo; z += 30) {
            // Lamps stand inside the edge, on the raised pavement, hence the 0.15 height; trees
            // stand 2.2 m further out and halfway between lamps.
            float lampX = side * (edge - 3.6f);
            StreetFurniture(furniture.At({lampX, z}),
                            {.thing = StreetThing::LampPost, .at = {lampX, 0.15f, z}, .facing = side * -90});
            float treeX = side * (edge - 1.4f);
            StreetFurniture(furniture.At({treeX, z + 15}), {.thing = StreetThing::Tree, .at = {treeX, 0.15f, z + 15}});
        }
    // Placing comes last, after everything has been added to its batch.
    buildings.Place();
    furniture.Place();
}

// A country road at night: a lamp every 40 m on alternate sides, hedges and trees beyond.
void NightRoadside(float edge) {
    RegionBatches furniture{"roadside", PropLook(0.3f), false, kRegionSpan, kRegions};
    std::vector<Vec3> heads;
    bool right = true;
    // Sides swap at each step, so lamps on the same side are 80 m apart.
    for (float z = kSceneryFrom; z < kSceneryTo; z += 40, right = !right) {
        float x = (right ? 1.0f : -1.0f) * (edge + 1.2f);
        StreetFurniture(furniture.At({x, z}),
                        {.thing = StreetThing::LampPost, .at = {x, 0, z}, .facing = right ? -90.0f : 90.0f});
        // Kept for LampLight, which needs the full list. The post is 1.2 m outside the edge and
        // reaches 1.55 m, so the head hangs 0.35 m inside it.
        heads.push_back(LampHead(x, z));
    }
    TreeLooks trees = MakeTreeLooks();
    PropBatch woods{"roadside trees", trees.material, false};
    uint32_t seed = 900;
    for (float side : {-1.0f, 1.0f})
        for (float z = kSceneryFrom; z < kSceneryTo; z += 9) {
            // Must step before the skip below: a seed that fails the test would otherwise fail
            // again at every later spot and leave the rest of the row bare.
            ++seed;
            if (Hash01(seed) < 0.35f) continue;
            float x = side * (edge + 7 + 30 * Hash01(seed * 3U));
            auto kind = static_cast<TreeKind>(seed % 3);
            // The shift along z stays under 6 m of the 9 m spacing, so trees keep their order and
            // at least 3 m between them along the road.
            AddTree(woods, kind, {x, 0, z + 6 * Hash01(seed * 5U)}, 0.8f + 0.5f * Hash01(seed * 7U),
                    360 * Hash01(seed * 11U), false);
        }
    furniture.Place();
    woods.Place();
    // Pools 18 m across under lamps 40 m apart leave about 22 m of dark road between them.
    LampLight(heads, {1.0f, 0.78f, 0.45f, 1}, 9);
}

EndlessRoadLook CityLook() {
    EndlessRoadLook look{.name = "city",
                         .asphalt = {0.13f, 0.13f, 0.14f, 1},
                         .kerb = {0.66f, 0.65f, 0.62f, 1},
                         .ground = {0.45f, 0.44f, 0.42f, 1},
                         .pavements = true,
                         .sunEuler = {48, 150, 0},
                         .sky = {.zenith = {0.22f, 0.42f, 0.78f, 1},
                                 .horizon = {0.76f, 0.82f, 0.9f, 1},
                                 .ground = {0.52f, 0.5f, 0.47f, 1},
                                 .ambientIntensity = 1.4f,
                                 .fogDensity = 0.0012f,
                                 .fogHeightFalloff = 0.01f}};
    // Asked for only after the look is filled in, because the edge depends on it: a town road's
    // kerbs count towards its width.
    float edge = EndlessRoadEdge(look);
    // Captures the number by value, since the function runs after this local look has gone.
    look.roadside = [edge] { CityRoadside(edge); };
    return look;
}

EndlessRoadLook NightLook() {
    EndlessRoadLook look{.name = "night road",
                         .asphalt = {0.09f, 0.09f, 0.1f, 1},
                         .ground = {0.16f, 0.22f, 0.14f, 1},
                         .night = true,
                         .sunEuler = {28, 210, 0},
                         .sky = {.zenith = {0.03f, 0.05f, 0.13f, 1},
                                 .horizon = {0.16f, 0.18f, 0.32f, 1},
                                 .ground = {0.08f, 0.08f, 0.1f, 1},
                                 .ambientIntensity = 0.9f,
                                 .skyIntensity = 0.8f,
                                 .fogDensity = 0.004f,
                                 .fogHeightFalloff = 0.02f,
                                 .sunDiskSize = 0.99995f}};
    float edge = EndlessRoadEdge(look);
    look.roadside = [edge] { NightRoadside(edge); };
    return look;
}

/// A scenario, its variant-G twin (the one a fresh save plays: the same levels under a progress of its own), its
/// scene and its card.
void Register(const std::string& scene, const std::string& icon, const std::vector<float>& distances,
              const std::vector<float>& times, EndlessRoadLook (*look)()) {
    std::shared_ptr<ScenarioData> data = Scenario(scene, scene, icon);
    std::shared_ptr<ScenarioData> twin = Scenario(scene + "_G", scene, icon);
    std::vector<EndlessRoadScenarioContent> levels = Levels(distances, times);
    // Copies are captured because the scene loads after Register returns. The look is made afresh
    // on each load, and the twin needs no scene of its own.
    engine::Scenes::Register(scene, [data, levels, look](engine::Scene&) {
        BuildEndlessRoadLevel({.scenario = data, .levels = levels, .look = look()});
    });
    scenarios::Add({.data = data, .variantG = twin, .icon = icon});
}

}  // namespace

void RegisterEndlessScenarios() {
    // The distances and times a fresh save gives these scenes (its straight-road settings) are the same.
    Register("EndlesCity", "location_city", {600, 1000, 1700, 2500, 3000}, {10, 10, 10, 10, 10}, CityLook);
    Register("EndlesRoadNight", "nightlight", {1000, 1500, 1800, 2100, 2400}, {25, 35, 40, 40, 40}, NightLook);
}

}  // namespace content
