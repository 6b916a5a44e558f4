/*
 * Builds the race's endless road and the scenery beside it. Each entry of kLayouts becomes one
 * template: a slab, two rails, a trigger along the whole piece and that entry's barriers.
 * BuildRaceRoad puts the templates into a pool under tags and gives pool, tags and start point to
 * the EndlesRoadSpawn. A piece has its origin at its near end, on top of the tarmac, and runs
 * towards +z, which is why lengthwise boxes are centred on half of kSegmentLength. Meshes and
 * materials are made once and shared by all the copies.
 */
#include "content/scenarios/race/race_road.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/trees.h"
#include "content/shapes/mesh_builder.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/endles_road_triger.h"
#include "game/scenarios/endless/lanes.h"
#include "game/scenarios/lane/obstacle.h"
#include "game/scenarios/lane/pattern.h"

namespace content::race {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kLaneWidth = 3;       ///< m
constexpr float kShoulder = 1.8f;     ///< m of tarmac outside the outer lanes
constexpr float kSlabDepth = 0.5f;    ///< m
constexpr float kDashLength = 3;      ///< m
constexpr float kDashGap = 9;         ///< m
constexpr float kRailHeight = 0.75f;  ///< m to the rail's top
constexpr float kPostPitch = 4;       ///< m between the rail's posts
constexpr int kPiecesKept = 4;        ///< copies of each kind made up front; a race keeps what the last car needs

// With three lanes this is 3 * 3 + 2 * 1.8 = 12.6 m, so the tarmac ends 6.3 m from the middle.
const float kRoadWidth = kLaneWidth * EndlesRoad::kLaneX.size() + 2 * kShoulder;

// The values are mesh slots and also indices into RoadLooks, so a new surface needs its material
// at the same place in that list, ahead of SurfaceCount.
enum Surface : int { Asphalt, Paint, Steel, SurfaceCount };

std::shared_ptr<engine::Material> Look(Vec4 srgb, float gloss, float metal = 0) {
    auto material = std::make_shared<engine::Material>("standard");
    material->SetColor("_Color", srgb);
    material->SetFloat("_Glossiness", gloss);
    material->SetFloat("_Metallic", metal);
    return material;
}

const std::vector<std::shared_ptr<engine::Material>>& RoadLooks() {
    static const std::vector<std::shared_ptr<engine::Material>> looks{Look({0.16f, 0.16f, 0.17f, 1}, 0.22f),
                                                                      Look({0.95f, 0.93f, 0.86f, 1}, 0.3f),
                                                                      Look({0.72f, 0.74f, 0.76f, 1}, 0.55f, 0.7f)};
    return looks;
}

/// The drawn piece: tarmac, lane lines, and a guard rail on posts along each edge.
std::shared_ptr<engine::Mesh> PieceMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, SurfaceCount);
        build.Slot(Asphalt).Box({kRoadWidth, kSlabDepth, kSegmentLength}, 0,
                                {.at = {0, -kSlabDepth / 2, kSegmentLength / 2}});
        build.Slot(Paint);
        // 6.3 - 1.8 + 0.2 = 4.7 m from the middle, 0.2 m outside the outer lanes' edge at 4.5.
        const float edge = kRoadWidth / 2 - kShoulder + 0.2f;
        for (float x : {-edge, edge})
            build.Box({0.15f, 0.01f, kSegmentLength}, 0, {.at = {x, 0.005f, kSegmentLength / 2}});
        // Dashes start at 4.5 m and repeat every 12 m, and one that would not fit whole before the
        // piece's end is left out. Starting with half a gap keeps the rhythm across a joint when
        // the segment is a multiple of 12 m long.
        for (float x : {-kLaneWidth / 2, kLaneWidth / 2})
            for (float z = kDashGap / 2; z + kDashLength < kSegmentLength; z += kDashLength + kDashGap)
                build.Box({0.13f, 0.01f, kDashLength}, 0, {.at = {x, 0.005f, z + kDashLength / 2}});
        build.Slot(Steel);
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (kRoadWidth / 2 - 0.15f);
            build.Box({0.08f, 0.32f, kSegmentLength}, 0.02f, {.at = {x, kRailHeight - 0.16f, kSegmentLength / 2}});
            for (float z = kPostPitch / 2; z < kSegmentLength; z += kPostPitch)
                build.Box({0.12f, kRailHeight, 0.12f}, 0, {.at = {x + side * 0.1f, kRailHeight / 2, z}});
        }
        build.Done();
        return made;
    }();
    return mesh;
}

/// A striped concrete barrier block across one lane, which the bots steer round.
std::shared_ptr<engine::Mesh> BarrierMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box({2.4f, 0.55f, 0.8f}, 0.06f, {.at = {0, 0.275f, 0}});
        build.Box({1.6f, 0.5f, 0.45f}, 0.06f, {.at = {0, 0.8f, 0}});
        build.Slot(1);
        // The stripes are 0.47 m deep against the block's 0.45, so they stand 1 cm proud on both
        // faces and do not flicker against the concrete.
        for (float x : {-0.9f, 0.0f, 0.9f}) build.Box({0.3f, 0.42f, 0.47f}, 0, {.at = {x * 0.75f, 0.8f, 0}});
        build.Done();
        return made;
    }();
    return mesh;
}

// A barrier's place on a piece. `lane` indexes EndlesRoad::kLaneX without a check, so it has to be
// a valid lane, and `along` has to fall within the segment.
struct Blocked {
    int lane;
    float along;  ///< m from the piece's start
};
// Each row leaves at least one lane free. Rows sit in the first part of a piece, so the first piece, which begins
// behind the start line, has them all behind the cars.
const std::array<std::vector<Blocked>, 3> kLayouts{{
    {{0, 30}, {2, 30}, {1, 70}, {0, 110}},
    {{1, 25}, {2, 65}, {0, 65}, {2, 110}},
    {{2, 35}, {1, 75}, {0, 110}, {1, 110}},
}};

void Obstacles(Object& piece, const std::vector<Blocked>& layout) {
    static const std::vector<std::shared_ptr<engine::Material>> looks{Look({0.86f, 0.85f, 0.82f, 1}, 0.12f),
                                                                      Look({0.82f, 0.12f, 0.08f, 1}, 0.3f)};
    // One parent for all the barriers, so that the Pattern added at the end can hold the whole set
    // through a single object. The entry {2, 30} puts a barrier at kLaneX[2], 30 m into the piece.
    Object& root = engine::NewObject("Obstacles", &piece);
    for (const Blocked& block : layout) {
        Object& barrier = engine::NewObject("Barrier", &root);
        barrier.SetLocalPosition({EndlesRoad::kLaneX[static_cast<size_t>(block.lane)], 0, block.along});
        barrier.Add<engine::MeshRenderer>([](engine::MeshRenderer& drawn) {
            drawn.mesh = BarrierMesh();
            drawn.materials = looks;
        });
        barrier.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            // One box round both blocks: as wide as the base and 1.05 m high, which is 0.55 for
            // the base plus 0.5 for the block on it.
            box.SetSize({2.4f, 1.05f, 0.8f});
            box.SetCentre({0, 0.525f, 0});
        });
        barrier.Add<Obstacle>();
    }
    piece.Add<Pattern>([&](Pattern& pattern) { pattern._obstaclesRoot = &root; });
}

void BuildPiece(Object& root, size_t layout) {
    root.Add<engine::BoxCollider>([](engine::BoxCollider& slab) {
        slab.SetSize({kRoadWidth, kSlabDepth, kSegmentLength});
        slab.SetCentre({0, -kSlabDepth / 2, kSegmentLength / 2});
    });
    root.Add<engine::MeshRenderer>([](engine::MeshRenderer& drawn) {
        drawn.mesh = PieceMesh();
        drawn.materials = RoadLooks();
    });
    for (float side : {-1.0f, 1.0f}) {
        Object& rail = engine::NewObject("Guard rail", &root);
        // A solid wall from the road up to the rail's top, although the drawn rail is a beam on
        // posts: a car cannot slip under the beam or catch on a post. It lies from 6.05 to 6.35 m
        // out, round the drawn beam at 6.15.
        rail.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetSize({0.3f, kRailHeight, kSegmentLength});
            box.SetCentre({side * (kRoadWidth / 2 - 0.1f), kRailHeight / 2, kSegmentLength / 2});
        });
    }
    Object& gate = engine::NewObject("Trigger", &root);
    gate.SetLayer(gameLayers::kCarSensor);  // heard by cars alone: their nodes and parts would pair with it for nothing
    gate.Add<engine::BoxCollider>([](engine::BoxCollider& zone) {
        zone.SetSize({kRoadWidth, 4, kSegmentLength});
        zone.SetCentre({0, 2, kSegmentLength / 2});
        // The zone fills the road to a height of 4 m along the whole piece, so without this flag
        // it would be a solid block in the cars' way.
        zone.SetTrigger(true);
    });
    gate.Add<EndlesRoad::EndlesRoadTriger>();
    Obstacles(root, kLayouts[layout]);
}

const std::vector<engine::Template>& Pieces() {
    // Filled once and never changed afterwards, because the pool's entries hold pointers to these
    // elements and a later push_back could move them. Each builder captures `i` by value, as it
    // runs after the loop is over.
    static const std::vector<engine::Template> pieces = [] {
        std::vector<engine::Template> made;
        for (size_t i = 0; i < kLayouts.size(); ++i)
            made.push_back({"scenarios/race/road " + std::to_string(i), [i](Object& root) { BuildPiece(root, i); }});
        return made;
    }();
    return pieces;
}

}  // namespace

EndlesRoad::EndlesRoadSpawn& BuildRaceRoad() {
    std::vector<std::string> tags;
    ObjectPool& pool = engine::NewObject("road pool").Add<ObjectPool>([&](ObjectPool& p) {
        // The tags are collected while the pool is set up and copied to the road below, so both
        // use the same strings and the pool has to be made first. Three layouts at four copies
        // make twelve pieces.
        for (size_t i = 0; i < Pieces().size(); ++i) {
            tags.push_back("Road " + std::to_string(i));
            p._pools.push_back({tags.back(), &Pieces()[i], kPiecesKept});
        }
    });
    Object& start = engine::NewObject("road start");
    start.SetPosition({0, 0, kRoadStartZ});
    return engine::NewObject("endless road").Add<EndlesRoad::EndlesRoadSpawn>([&](EndlesRoad::EndlesRoadSpawn& road) {
        road._pool = &pool;
        road.roadTags = tags;
        road.startPoint = &start;
        road.botRace = true;
    });
}

void BuildRoadside(float length) {
    constexpr float kBehind = 300;   ///< m of meadow behind the start
    constexpr float kWidth = 900;    ///< m across
    constexpr float kChunk = 300;    ///< m of woods in one batch, so that what is behind is culled
    constexpr float kTreePitch = 9;  ///< m between the trees of one row
    static const auto grass = kit::GroundLook(0.35f, 0.06f, kit::GrainPicture(41), 0.3f);
    auto plane = std::make_shared<engine::Mesh>();
    MeshBuilder(*plane).Plane({kWidth, length + kBehind}, 60).Done();
    const Vec4 meadow = kit::Linear({0.36f, 0.5f, 0.22f, 1});
    // One colour per vertex, so this has to wait until the plane is built and its number of points
    // is final.
    plane->colors.assign(plane->positions.size(), meadow);
    Object& ground = engine::NewObject("ground");
    // Centres the plane so that it reaches from kBehind behind the origin to `length`: for 3000 m
    // it is 3300 m long, centred on 1350, from -300 to 3000. Lying 6 cm below the road's surface,
    // it does not show through the tarmac.
    ground.SetPosition({0, -0.06f, (length - kBehind) / 2});
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& solid) { solid.SetMesh(plane); });
    ground.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = plane;
        drawn.materials = {grass};
    });

    static const kit::TreeLooks trees = kit::MakeTreeLooks();
    // A fixed seed gives the same woods each time the roadside is made. Adding or removing a draw
    // below changes every tree after it.
    engine::Random::Seed(77);
    for (float from = -kBehind; from < length; from += kChunk) {
        kit::PropBatch batch("woods", trees.material, false);
        // Each side of a chunk gets a tree every 9 m, 34 in 300 m. They stand 16 to 76 m from the
        // road's middle, which leaves nearly 10 m of grass beside the tarmac.
        for (float side : {-1.0f, 1.0f})
            for (float z = from; z < from + kChunk; z += kTreePitch) {
                // A verge of grass, then the wood thickening away from the road.
                float across = 16 + 60 * engine::Random::Range(0.0f, 1.0f) * engine::Random::Range(0.3f, 1.0f);
                auto kind =
                    static_cast<kit::TreeKind>(engine::Random::Range(0, static_cast<int>(kit::TreeKind::Count)));
                kit::AddTree(batch, kind, {side * across, 0, z + engine::Random::Range(-3.0f, 3.0f)},
                             engine::Random::Range(0.8f, 1.35f), engine::Random::Range(0.0f, 360.0f), false);
                // About six trees in ten get a second of the same kind 25 to 75 m further out. The
                // furthest is some 151 m from the middle, well within the meadow's 450 m on each
                // side.
                if (engine::Random::Range(0.0f, 1.0f) < 0.6f)
                    kit::AddTree(batch, kind, {side * (across + 25 + engine::Random::Range(0.0f, 50.0f)), 0, z},
                                 engine::Random::Range(0.9f, 1.5f), engine::Random::Range(0.0f, 360.0f), true);
            }
        batch.Place();
    }
}

}  // namespace content::race
