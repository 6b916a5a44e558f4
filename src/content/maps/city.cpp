#include "content/maps/city.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/building.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/street_furniture.h"
#include "content/scenarios/scenario_markers.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/world/lod/material_replacer.h"
#include "game/world/lod/mesh_combiner.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kPitch = 74;  ///< metres from one street's centre to the next
constexpr float kBlock = 60;  ///< metres across a block, kerb to kerb
constexpr float kStreet = kPitch - kBlock;
constexpr int kBlocksX = 5;        ///< blocks between the westmost and eastmost avenues
constexpr int kBlocksZ = 4;        ///< rows of blocks south of the canal
constexpr float kKerb = 0.15f;     ///< metres a pavement stands above the road
constexpr float kPavement = 3.5f;  ///< metres from the kerb to the building line
constexpr float kIslandWest = -230, kIslandEast = 230, kIslandSouth = -230;
constexpr float kCanalSouth = 150, kCanalNorth = 182;  ///< metres along z
constexpr float kIslandNorth = 250;
constexpr float kWater = -2.5f;     ///< metres: the canal and the sea
constexpr float kFallBelow = -12;   ///< metres: in the water, and gone
constexpr float kSpawnLift = 0.1f;  ///< metres
constexpr int kRegions = 4;         ///< props batched in 4 x 4 regions, culled apart
constexpr float kRegionSpan = 560;  ///< metres the regions cover
constexpr float kDeck = 4.2f;       ///< metres between car-park floors
constexpr float kSlab = 0.4f;       ///< metres of concrete floor

const Vec4 kAsphalt{0.2f, 0.2f, 0.22f, 1};
const Vec4 kPaving{0.62f, 0.6f, 0.57f, 1};
const Vec4 kKerbStone{0.72f, 0.7f, 0.66f, 1};
const Vec4 kLineWhite{0.92f, 0.92f, 0.88f, 1};
const Vec4 kLineYellow{0.93f, 0.76f, 0.2f, 1};
const Vec4 kConcrete{0.66f, 0.65f, 0.62f, 1};
const Vec4 kParkGrass{0.36f, 0.52f, 0.26f, 1};
const Vec4 kSeaBlue{0.16f, 0.32f, 0.4f, 1};

const Vec4 kWalls[] = {{0.78f, 0.7f, 0.6f, 1},  {0.62f, 0.42f, 0.34f, 1}, {0.84f, 0.82f, 0.76f, 1},
                       {0.55f, 0.6f, 0.66f, 1}, {0.72f, 0.56f, 0.4f, 1},  {0.9f, 0.86f, 0.72f, 1}};
const Vec4 kAwnings[] = {
    {0.75f, 0.2f, 0.16f, 1}, {0.16f, 0.42f, 0.3f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.85f, 0.6f, 0.12f, 1}};

float AvenueX(int k) { return -kBlocksX * kPitch / 2 + kPitch * static_cast<float>(k); }  ///< k = 0 .. kBlocksX
constexpr int kBridgeAvenues[] = {1, 4};  ///< the avenues that go on over the canal
constexpr float kApproachMargin = 2;      ///< metres either side of a bridge's road kept clear on the quay

/// Whether `x` lies on the quay in front of a bridge, where the road runs on and nothing may stand.
bool BeforeABridge(float x) {
    for (int k : kBridgeAvenues)
        if (std::abs(x - AvenueX(k)) < kStreet / 2 + kApproachMargin) return true;
    return false;
}
float StreetZ(int k) { return kCanalSouth - 32 - kPitch * static_cast<float>(kBlocksZ - k); }  ///< k = 0 .. kBlocksZ
Vec2 BlockCentre(int i, int j) { return {AvenueX(i) + kPitch / 2, StreetZ(j) + kPitch / 2}; }

struct City {
    RegionBatches buildings{"buildings", PropLook(0.2f), true, kRegionSpan, kRegions};
    RegionBatches furniture{"street furniture", PropLook(0.35f), true, kRegionSpan, kRegions};
    PropBatch pavements{"pavements", GroundLook(0.12f, 0.1f, GrainPicture(21), 0.6f), true};
    PropBatch paint{"road markings", PropLook(0.3f), false};
    PropBatch structures{"car park and bridges", PropLook(0.2f), true};
    PropBatch far{"skyline", PropLook(0.1f), false};

    static void Box(PropBatch& batch, Vec3 centre, Vec3 size, Vec4 tint, float yaw = 0) {
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box(size, 0, {.at = centre, .euler = {0, yaw, 0}});
        batch.Tint(first, tint);
    }
    static void Flat(PropBatch& batch, Vec3 centre, Vec2 size, Vec4 tint) {
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Plane(size, 1, {.at = centre});
        batch.Tint(first, tint);
    }
};

/// The road surface: one flat slab each side of the canal, drawn and solid. Both slabs are seen together from
/// almost anywhere: they draw as one mesh in one look, while each keeps its own collider.
void Ground() {
    auto grain = GrainPicture(17);
    engine::Object& surface = engine::NewObject("city road surface");
    std::vector<engine::MeshRenderer*> slabs;
    for (auto [south, north] : {std::pair{kIslandSouth, kCanalSouth}, std::pair{kCanalNorth, kIslandNorth}}) {
        Vec2 size(kIslandEast - kIslandWest, north - south);
        Vec3 centre((kIslandEast + kIslandWest) / 2, 0, (south + north) / 2);
        auto mesh = std::make_shared<engine::Mesh>();
        MeshBuilder(*mesh).Plane(size, 24, {.at = centre}).Done();
        mesh->colors.assign(mesh->positions.size(), Linear(kAsphalt));
        engine::Object& road = engine::NewObject("city road", &surface);
        slabs.push_back(&road.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = mesh;
            r.materials = {GroundLook(0.18f, 0.22f, grain, 0.5f)};
            r.castShadows = false;
        }));
        road.Add<engine::MeshCollider>([&](engine::MeshCollider& c) { c.SetMesh(mesh); });
    }
    // The slabs' looks are alike: one of them serves both, so the merged mesh is one sub-mesh, one draw call.
    surface.Add<Game::Scripts::MaterialReplacer>().ReplaceMaterials(slabs.back()->materials.front(),
                                                                    slabs.front()->materials.front(), true, false);
    surface.Add<MeshCombiner>().Combine(true);
    surface.Get<engine::MeshRenderer>()->castShadows = false;
    for (engine::MeshRenderer* slab : slabs) engine::Destroy(*slab);
}

/// Centre dashes along every street, stop lines and zebra crossings at every junction.
void Markings(City& city) {
    constexpr float kDash = 3, kGap = 5;  ///< metres
    for (int k = 0; k <= kBlocksX; ++k)
        for (int j = 0; j < kBlocksZ; ++j)
            for (float z = StreetZ(j) + kStreet / 2 + 6; z < StreetZ(j + 1) - kStreet / 2 - 6; z += kDash + kGap)
                City::Flat(city.paint, {AvenueX(k), 0.01f, z + kDash / 2}, {0.15f, kDash}, kLineYellow);
    for (int j = 0; j <= kBlocksZ; ++j)
        for (int k = 0; k < kBlocksX; ++k)
            for (float x = AvenueX(k) + kStreet / 2 + 6; x < AvenueX(k + 1) - kStreet / 2 - 6; x += kDash + kGap)
                City::Flat(city.paint, {x + kDash / 2, 0.01f, StreetZ(j)}, {kDash, 0.15f}, kLineYellow);
    // Zebras: white bars across each arm of a junction, just outside it.
    constexpr float kBar = 0.5f, kBarGap = 0.6f, kZebraDepth = 3;
    for (int k = 0; k <= kBlocksX; ++k)
        for (int j = 0; j <= kBlocksZ; ++j) {
            Vec2 at(AvenueX(k), StreetZ(j));
            float reach = kStreet / 2 + 2.5f;
            for (float across = -kStreet / 2 + 0.8f; across < kStreet / 2 - 0.5f; across += kBar + kBarGap) {
                if (j < kBlocksZ)
                    City::Flat(city.paint, {at.x + across, 0.01f, at.y + reach}, {kBar, kZebraDepth}, kLineWhite);
                if (j > 0)
                    City::Flat(city.paint, {at.x + across, 0.01f, at.y - reach}, {kBar, kZebraDepth}, kLineWhite);
                if (k < kBlocksX)
                    City::Flat(city.paint, {at.x + reach, 0.01f, at.y + across}, {kZebraDepth, kBar}, kLineWhite);
                if (k > 0)
                    City::Flat(city.paint, {at.x - reach, 0.01f, at.y + across}, {kZebraDepth, kBar}, kLineWhite);
            }
        }
}

/// A raised pavement with its kerb, and the lamps, lights, trees and benches along it.
void Pavement(City& city, Vec2 centre, bool grass) {
    City::Box(city.pavements, {centre.x, kKerb / 2, centre.y}, {kBlock, kKerb, kBlock}, kKerbStone);
    City::Flat(city.pavements, {centre.x, kKerb + 0.002f, centre.y}, {kBlock - 0.4f, kBlock - 0.4f},
               grass ? kParkGrass : kPaving);
    float edge = kBlock / 2 - 0.9f;
    PropBatch& batch = city.furniture.At(centre);
    for (int side = 0; side < 4; ++side) {
        float facing = 90.0f * static_cast<float>(side);
        float yaw = glm::radians(facing);
        Vec2 out(std::sin(yaw), std::cos(yaw)), along(out.y, -out.x);
        for (float t = -kBlock / 2 + 8; t <= kBlock / 2 - 8; t += 22) {
            Vec2 at = centre + out * edge + along * t;
            StreetFurniture(batch, {.thing = StreetThing::LampPost, .at = {at.x, kKerb, at.y}, .facing = facing});
        }
        for (float t = -kBlock / 2 + 19; t <= kBlock / 2 - 12; t += 22) {
            Vec2 at = centre + out * (edge - 0.6f) + along * t;
            StreetFurniture(batch, {.thing = StreetThing::Tree, .at = {at.x, kKerb, at.y}, .facing = facing});
        }
        auto seed = static_cast<uint32_t>(std::abs(centre.x * 7 + centre.y * 13)) + static_cast<uint32_t>(side);
        Vec2 bench = centre + out * (edge - 1.6f) + along * (Hash01(seed) * 30 - 15);
        StreetFurniture(batch, {.thing = StreetThing::Bench, .at = {bench.x, kKerb, bench.y}, .facing = facing});
        Vec2 bin = bench + along * 2.2f;
        StreetFurniture(batch, {.thing = StreetThing::Bin, .at = {bin.x, kKerb, bin.y}});
        Vec2 hydrant = centre + out * edge + along * (kBlock / 2 - 4);
        StreetFurniture(batch, {.thing = StreetThing::Hydrant, .at = {hydrant.x, kKerb, hydrant.y}});
        // A traffic light at the block's corner, facing the oncoming road.
        Vec2 corner = centre + out * edge + along * (-kBlock / 2 + 1.2f);
        StreetFurniture(batch,
                        {.thing = StreetThing::TrafficLight, .at = {corner.x, kKerb, corner.y}, .facing = facing + 90});
    }
}

/// Four buildings of a block, different in height and colour.
void Buildings(City& city, Vec2 centre, uint32_t seed) {
    float quarter = (kBlock / 2 - kPavement) / 2;
    for (int q = 0; q < 4; ++q) {
        auto s = seed * 17U + static_cast<uint32_t>(q);
        Vec2 offset((q % 2 ? 1.0f : -1.0f) * quarter, (q / 2 ? 1.0f : -1.0f) * quarter);
        float size = 2 * quarter - 1.5f;
        Vec2 at = centre + offset;
        Building(city.buildings.At(at), {.at = {at.x, kKerb, at.y},
                                         .footprint = {size, size - 2 * Hash01(s + 3)},
                                         .height = 12 + 34 * std::pow(Hash01(s), 1.6f),
                                         .seed = s,
                                         .wall = kWalls[s % 6],
                                         .awning = kAwnings[(s / 3) % 4]});
    }
}

/// A park: lawns, trees, benches round a fountain.
void Park(City& city, Vec2 centre) {
    PropBatch& batch = city.furniture.At(centre);
    for (int k = 0; k < 24; ++k) {
        auto seed = static_cast<uint32_t>(k) * 11U + 5U;
        Vec2 at = centre + Vec2(Hash01(seed) - 0.5f, Hash01(seed + 1) - 0.5f) * (kBlock - 12);
        if (glm::length(at - centre) < 9) continue;
        StreetFurniture(batch,
                        {.thing = StreetThing::Tree, .at = {at.x, kKerb, at.y}, .facing = Hash01(seed + 2) * 360});
    }
    for (int k = 0; k < 6; ++k) {
        float angle = static_cast<float>(k) * 60;
        float yaw = glm::radians(angle);
        Vec2 at = centre + Vec2(std::sin(yaw), std::cos(yaw)) * 7.5f;
        StreetFurniture(batch, {.thing = StreetThing::Bench, .at = {at.x, kKerb, at.y}, .facing = angle + 180});
    }
    size_t first = city.structures.Mesh().positions.size();
    MeshBuilder(city.structures.Mesh()).Cylinder(4, 0.7f, 24, {.at = {centre.x, kKerb + 0.35f, centre.y}});
    MeshBuilder(city.structures.Mesh()).Cylinder(0.6f, 2.4f, 12, {.at = {centre.x, kKerb + 1.2f, centre.y}});
    city.structures.Tint(first, kConcrete);
    City::Flat(city.structures, {centre.x, kKerb + 0.66f, centre.y}, {6.6f, 6.6f}, {0.3f, 0.5f, 0.6f, 1});
}

/// A car-park floor slab with its top at `top`, spanning `x` and `z` (low, high, from `top`'s x and z), left open
/// over `hole` (x low, high; z low, high), where the ramp up to it still runs below the floor's height.
void FloorWithHole(City& city, Vec3 top, Vec2 x, Vec2 z, Vec4 hole) {
    auto slab = [&](float west, float east, float south, float north) {
        if (east <= west || north <= south) return;
        City::Box(city.structures, {top.x + (west + east) / 2, top.y - kSlab / 2, top.z + (south + north) / 2},
                  {east - west, kSlab, north - south}, kConcrete);
    };
    slab(x.x, hole.x, z.x, z.y);
    slab(hole.y, x.y, z.x, z.y);
    slab(hole.x, hole.y, z.x, hole.z);
    slab(hole.x, hole.y, hole.w, z.y);
}

/// A three-floor car park with ramps between the floors and a kicker on the roof's open south edge.
void CarPark(City& city, Vec2 centre, std::shared_ptr<engine::Material> look) {
    auto at = [&](float x, float y, float z) { return Vec3(centre.x + x, y, centre.y + z); };
    float half = kBlock / 2;
    float rampLength = 26;
    float rampWidth = 6;
    float rampAngle = glm::degrees(std::atan(kDeck / rampLength));
    float laneX = half - 4;  // the ramps' centre lines, west going up to floor one and east up to the roof
    // Floor one over the north part, the roof over the south part; the ramps climb between them. Over each ramp's
    // lane the floor above starts only where the ramp reaches it, so a car climbing has its headroom all the way.
    float firstTop = -half + 1 + rampLength, secondTop = half - 1 - rampLength;
    float laneWest = laneX - rampWidth / 2, laneEast = laneX + rampWidth / 2;
    FloorWithHole(city, at(0, kDeck, 0), {-half, half}, {-12, half}, {-laneEast, -laneWest, -12, firstTop});
    FloorWithHole(city, at(0, 2 * kDeck, 0), {-half, half}, {-half, 6}, {laneWest, laneEast, secondTop, 6});
    Ramp({.at = at(-laneX, 0, -half + 1), .length = rampLength, .width = rampWidth, .angle = rampAngle}, look);
    Ramp({.at = at(laneX, kDeck, half - 1),
          .heading = 180,
          .length = rampLength,
          .width = rampWidth,
          .angle = rampAngle},
         look);
    Ramp({.at = at(-6, 2 * kDeck, -half + 20), .heading = 180, .length = 7, .width = 5, .angle = 16, .kicker = true},
         look);
    // Columns, and low walls round the floors where a car could drop through.
    for (float x = -half + 6; x <= half - 6; x += 12)
        for (float z = -half + 6; z <= half - 6; z += 12) {
            if (std::abs(x) > half - 9) continue;  // the ramp lanes
            City::Box(city.structures, at(x, kDeck / 2, z), {0.6f, kDeck, 0.6f}, kConcrete);
            if (z < 4) City::Box(city.structures, at(x, kDeck * 1.5f, z), {0.6f, kDeck, 0.6f}, kConcrete);
        }
    Vec4 stripe{0.9f, 0.72f, 0.12f, 1};
    City::Box(city.structures, at(0, kDeck + 0.5f, half - 0.2f), {kBlock - 14, 1, 0.3f}, stripe);
    City::Box(city.structures, at(-half + 0.2f, kDeck + 0.5f, 12), {0.3f, 1, kBlock - 24}, stripe);
    City::Box(city.structures, at(-half + 0.2f, 2 * kDeck + 0.5f, -12), {0.3f, 1, kBlock - 24}, stripe);
    City::Box(city.structures, at(half - 0.2f, 2 * kDeck + 0.5f, -16), {0.3f, 1, kBlock - 32}, stripe);
    // Parking bays painted on each floor.
    for (float y : {0.01f, kDeck + 0.01f})
        for (float x = -half + 12; x <= half - 12; x += 3)
            City::Flat(city.paint, at(x, y, y > 1 ? 14 : 6), {0.12f, 5}, kLineWhite);
}

/// A long building whose ground floor the avenue runs through.
void TunnelBuilding(City& city, float x, float south, float north) {
    float length = north - south;
    float z = (south + north) / 2;
    constexpr float kBore = 6;   ///< metres of headroom
    constexpr float kSpan = 70;  ///< metres across, over the pavements either side
    PropBatch& batch = city.buildings.At({x, z});
    for (float side : {-1.0f, 1.0f})
        City::Box(batch, {x + side * (kStreet / 2 + 1), kBore / 2, z}, {2, kBore, length}, kConcrete);
    City::Box(city.structures, {x, kBore + 0.5f, z}, {kStreet + 4, 1, length}, kConcrete);
    Building(batch, {.at = {x, kBore + 1, z},
                     .footprint = {kSpan, length},
                     .height = 22,
                     .seed = 77,
                     .wall = {0.45f, 0.5f, 0.58f, 1}});
    // Strip lights down the bore.
    for (float t = south + 4; t < north - 2; t += 8)
        City::Box(city.paint, {x, kBore - 0.05f, t}, {0.3f, 0.06f, 3}, {1, 0.95f, 0.8f, 1});
}

/// The canal's quay walls and two bridges over it.
void Canal(City& city) {
    float width = kIslandEast - kIslandWest;
    for (float z : {kCanalSouth, kCanalNorth}) {
        float side = z == kCanalSouth ? 1.0f : -1.0f;
        City::Box(city.structures, {0, (kWater - 1) / 2, z + side * 0.5f}, {width, -kWater + 1, 1}, kConcrete);
    }
    for (int k : kBridgeAvenues) {
        float x = AvenueX(k);
        float length = kCanalNorth - kCanalSouth + 4;
        float z = (kCanalSouth + kCanalNorth) / 2;
        City::Box(city.structures, {x, -0.6f, z}, {kStreet + 2, 1.2f, length}, kConcrete);
        for (float side : {-1.0f, 1.0f}) {
            City::Box(city.structures, {x + side * (kStreet / 2 + 0.6f), 0.55f, z}, {0.4f, 1.1f, length},
                      {0.3f, 0.34f, 0.4f, 1});
            // A shallow arch of steel over each side.
            for (int a = 0; a < 12; ++a) {
                float t = (static_cast<float>(a) + 0.5f) / 12;
                float h = 1.2f + 5 * std::sin(t * 3.1415927f);
                City::Box(city.structures, {x + side * (kStreet / 2 + 0.6f), h, kCanalSouth - 2 + t * length},
                          {0.35f, 0.35f, length / 12 + 0.1f}, {0.2f, 0.36f, 0.5f, 1});
            }
        }
        City::Flat(city.paint, {x, 0.01f, z}, {0.15f, length - 2}, kLineYellow);
    }
}

/// Water all round, and a skyline of towers across it.
void Horizon(City& city) {
    City::Flat(city.far, {0, kWater, 0}, {6000, 6000}, kSeaBlue);
    constexpr int kTowers = 90;
    for (int k = 0; k < kTowers; ++k) {
        auto seed = static_cast<uint32_t>(k) * 7U + 900U;
        float angle = Hash01(seed) * 6.2831853f;
        float distance = 700 + 550 * Hash01(seed + 1);
        Vec2 xz = Vec2(std::cos(angle), std::sin(angle)) * distance;
        float height = 30 + 150 * std::pow(Hash01(seed + 2), 2.0f);
        float width = 20 + 30 * Hash01(seed + 3);
        Vec4 tint = kWalls[k % 6] * 0.8f + Vec4(0.1f, 0.12f, 0.16f, 0.2f);
        City::Box(city.far, {xz.x, kWater + height / 2, xz.y},
                  {width, height, width * (0.7f + 0.6f * Hash01(seed + 4))}, tint, Hash01(seed + 5) * 90);
    }
}

engine::Routine BuildCity() {
    City city;
    Ground();
    Markings(city);
    co_await engine::Scenes::Stage(0.1f);
    Vec2 carPark = BlockCentre(3, 0), park = BlockCentre(1, 2);
    float tunnelX = AvenueX(3);
    for (int i = 0; i < kBlocksX; ++i)
        for (int j = 0; j < kBlocksZ; ++j) {
            Vec2 centre = BlockCentre(i, j);
            bool underTunnel = j == 1 && (i == 2 || i == 3);
            if (centre == carPark) continue;
            Pavement(city, centre, centre == park);
            if (centre == park) {
                Park(city, centre);
                continue;
            }
            if (!underTunnel) Buildings(city, centre, static_cast<uint32_t>(i * 10 + j + 1));
        }
    // The quay: a promenade along the canal, on both banks.
    for (float z : {kCanalSouth - 14, kCanalNorth + 14}) {
        Vec2 centre(0, z);
        City::Box(city.pavements, {0, kKerb / 2, z}, {kIslandEast - kIslandWest, kKerb, 12}, kKerbStone);
        City::Flat(city.pavements, {0, kKerb + 0.002f, z}, {kIslandEast - kIslandWest, 11.6f}, kPaving);
        for (float x = kIslandWest + 10; x < kIslandEast - 10; x += 18)
            if (!BeforeABridge(x))
                StreetFurniture(city.furniture.At({x, z}), {.thing = StreetThing::Tree, .at = {x, kKerb, z}});
        for (float x = kIslandWest + 19; x < kIslandEast - 10; x += 36)
            if (!BeforeABridge(x))
                StreetFurniture(city.furniture.At({x, z}),
                                {.thing = StreetThing::Bench, .at = {x, kKerb, z + 3}, .facing = 0});
    }
    auto look = PropLook(0.25f);
    CarPark(city, carPark, look);
    co_await engine::Scenes::Stage(0.35f);
    TunnelBuilding(city, tunnelX, StreetZ(1) + kStreet / 2 + 4, StreetZ(2) - kStreet / 2 - 4);
    Canal(city);
    Horizon(city);
    // Something to crash into on the avenue ahead of the first slot: a line of concrete blocks closing a lane.
    for (int k = 0; k < 5; ++k)
        City::Box(city.structures, {AvenueX(2) + 2.5f, 0.45f, StreetZ(0) + 40 + static_cast<float>(k) * 2.2f},
                  {1.6f, 0.9f, 2}, k % 2 ? kKerbStone : Vec4(0.82f, 0.16f, 0.08f, 1));
    Ramp({.at = {AvenueX(2) - 3, 0, StreetZ(1) + 30}, .length = 9, .width = 4, .angle = 13, .kicker = true}, look);

    city.buildings.Place();
    city.furniture.Place();
    city.pavements.Place(false);
    city.paint.Place(false);
    city.structures.Place();
    city.far.Place(false);
    co_await engine::Scenes::Stage(0.6f);

    const RigSettings rig{.slots = {{.at = {AvenueX(2) + 3, kSpawnLift, StreetZ(0) + 8}, .heading = 0},
                                    {.at = {carPark.x - kBlock / 2 + 4, kSpawnLift, StreetZ(0) - 2}, .heading = 0},
                                    {.at = {AvenueX(4) + 3, kSpawnLift, kCanalSouth - 60}, .heading = 0},
                                    {.at = {tunnelX + 3, kSpawnLift, StreetZ(1) - 30}, .heading = 0}},
                          .fallBelow = kFallBelow,
                          .sunEuler = {50, 225, 0},
                          // The street canyons are mostly in shade: more light from the sky.
                          .sky = {.zenith = {0.22f, 0.4f, 0.74f, 1},
                                  .horizon = {0.78f, 0.8f, 0.84f, 1},
                                  .ground = {0.55f, 0.53f, 0.5f, 1},
                                  .ambientIntensity = 1.6f,
                                  .fogDensity = 0.0009f,
                                  .fogHeightFalloff = 0.01f},
                          .defaultScenario = "EndlesCity"};
    co_await BuildDrivingRigInStages(rig);
    // On the far side of the avenue the car starts on: the run down a town avenue against the clock.
    scenarios::MarkerAt({AvenueX(2) - 5, 0, StreetZ(0) + 42}, "EndlesCity");
}

}  // namespace

void RegisterCity() {
    engine::Scenes::RegisterStaged("one city", [](engine::Scene&) { return BuildCity(); });
}

}  // namespace content
