/*
 * Shapes trees at three levels of detail and plants them as forests for a treesManager. Shape
 * draws one tree into a batch from a trunk and either stacked cones or round clumps; MakeTreeLooks
 * bakes the far and near shapes once for sharing, while CloseShape makes the finest on demand.
 * Forest splits its spots into groups and builds for each the far pieces, an anchor per tree with
 * its simple and breakable versions, the trigger zones and the record the manager keeps. A tree's
 * place within its group is the index that links its zone, its pieces and its mesh chunk.
 */
#include "content/maps/kit/trees.h"

#include <algorithm>
#include <cmath>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/solid_piece.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/trees/breakable_tree.h"
#include "game/world/trees/tree_hold_collider.h"
#include "game/world/trees/trees_manager.h"

namespace content::kit {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTau = 6.2831853f;
const Vec4 kBark{0.36f, 0.25f, 0.17f, 1};
const Vec4 kBirchBark{0.86f, 0.84f, 0.78f, 1};
const Vec4 kSpruceGreen{0.16f, 0.32f, 0.2f, 1};
const Vec4 kPineGreen{0.24f, 0.4f, 0.2f, 1};
const Vec4 kBirchGreen{0.46f, 0.6f, 0.26f, 1};

constexpr float kTrunkHeight = 3.2f;      ///< metres of the solid trunk of a standard tree
constexpr float kTrunkClearance = 0.45f;  ///< metres from the sunk foot to the trunk collider's lowest point
constexpr float kCrownFrom = 2.6f;        ///< metres above the foot where the crown's collider starts
constexpr float kCrownRadius = 1.1f;      ///< metres
constexpr float kTreeZone = 3.6f;         ///< metres across the zone where a tree becomes solid, before growth
constexpr float kZoneHeight = 10;         ///< metres
constexpr float kGroupMargin = 40;        ///< metres round a group's trees where its simple trees show
// Indexed by TreeKind, so the order must follow the enum, and a new kind needs an entry here and
// in kTrunkRadius.
constexpr float kStandardHeight[] = {10.5f, 12.0f, 8.5f};  ///< metres, by kind
constexpr float kTrunkRadius[] = {0.22f, 0.2f, 0.16f};     ///< metres, by kind

/// A cone of `segments` sides from a ring at `base` up to `apex`, with its underside closed.
void Cone(engine::Mesh& mesh, Vec3 base, float radius, float height, int segments, float twist) {
    // Indices are offset by the vertices already in the mesh: `first` is the apex, first + 1 the
    // centre of the underside, and the ring starts at first + 2.
    auto first = static_cast<uint32_t>(mesh.positions.size());
    auto& triangles = mesh.subMeshes[0];
    mesh.positions.push_back(base + Vec3(0, height, 0));
    mesh.positions.push_back(base);
    for (int k = 0; k < segments; ++k) {
        // `twist` is counted in sides, not degrees: 0.5 turns the ring by half a side.
        float angle = (static_cast<float>(k) + twist) / static_cast<float>(segments) * kTau;
        mesh.positions.push_back(base + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius));
    }
    for (int k = 0; k < segments; ++k) {
        // The modulo joins the last side back to the first ring vertex. Each side adds two
        // triangles, one on the slope and one underneath, wound opposite ways round the ring.
        uint32_t a = first + 2 + static_cast<uint32_t>(k), b = first + 2 + static_cast<uint32_t>((k + 1) % segments);
        triangles.insert(triangles.end(), {first, b, a, first + 1, a, b});
    }
    // Fills in normals for the new vertices only, so that the array stays as long as the
    // positions.
    mesh.normals.resize(mesh.positions.size(), Vec3(0, 1, 0));
}

void Tiers(PropBatch& batch, Vec3 foot, float scale, float yaw, int tiers, float widest, float from, float height,
           int segments, Vec4 green) {
    // Higher tiers are narrower and shorter and start inside the one below, so no trunk shows
    // between them. Four spruce tiers at scale 1 put the first from 1.3 to 6.36 metres and start
    // the second at 2.73.
    for (int t = 0; t < tiers; ++t) {
        float share = static_cast<float>(t) / static_cast<float>(tiers);
        float radius = widest * (1 - 0.62f * share) * scale;
        float base = (from + height * 0.62f * share) * scale;
        float tall = height * (1 - 0.5f * share) * 0.55f * scale;
        // Taken before the cone is added, so that the tint and the faceting start at this tier and
        // leave earlier ones alone.
        size_t firstVertex = batch.Mesh().positions.size(), firstIndex = batch.Mesh().subMeshes[0].size();
        // The half side added per tier keeps the edges of neighbouring cones from lining up.
        Cone(batch.Mesh(), foot + Vec3(0, base, 0), radius, tall, segments, yaw / 60 + 0.5f * static_cast<float>(t));
        float shade = 0.86f + 0.1f * static_cast<float>(t);
        batch.Tint(firstVertex, Vec4(Vec3(green) * shade, 1));
        batch.Facet(firstIndex);
    }
}

void Trunk(PropBatch& batch, Vec3 foot, float radius, float height, int segments, Vec4 tint) {
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Cylinder(radius, height, segments, {.at = foot + Vec3(0, height / 2, 0)});
    batch.Tint(first, tint);
}

void Crowns(PropBatch& batch, Vec3 foot, float scale, float yaw, int clumps, int segments) {
    for (int k = 0; k < clumps; ++k) {
        // Clump 0 sits in the middle and the rest ring it lower down. Three clumps put the outer
        // two at 120 and 240 degrees from yaw; five put four at quarter turns. The lower limit of
        // 3 also keeps a lone clump from dividing by zero.
        float angle = glm::radians(yaw) + static_cast<float>(k) * kTau / static_cast<float>(std::max(clumps - 1, 3));
        float reach = k == 0 ? 0 : 0.9f * scale;
        float radius = (k == 0 ? 2.1f : 1.5f) * scale;
        Vec3 centre = foot + Vec3(std::cos(angle) * reach, (k == 0 ? 5.6f : 4.4f) * scale, std::sin(angle) * reach);
        size_t firstVertex = batch.Mesh().positions.size(), firstIndex = batch.Mesh().subMeshes[0].size();
        MeshBuilder(batch.Mesh())
            .Sphere(radius, segments, {.at = centre, .euler = {0, yaw + 40.0f * k, 0}}, {1, 1.15f, 1});
        batch.Tint(firstVertex, Vec4(Vec3(kBirchGreen) * (0.85f + 0.1f * static_cast<float>(k % 3)), 1));
        batch.Facet(firstIndex);
    }
}

/// How finely a tree is shaped: far off, in a group's zone, and the detailed tree close by.
enum class Detail : int { Far, Near, Close };
// This table and the next three are indexed by Detail, so their entries go far, near, close.
constexpr int kConeSides[] = {5, 7, 11};
constexpr int kTrunkSides[] = {4, 6, 10};
constexpr int kExtraTiers[] = {-2, 0, 2};  ///< tiers added to a conifer's near crown
constexpr int kBirchClumps[] = {1, 3, 5};

void Shape(PropBatch& batch, TreeKind kind, Vec3 foot, float scale, float yaw, Detail detail) {
    // `kind` must be a real kind and not Count, because it indexes kTrunkRadius. The trunk heights
    // below reach past the start of each crown, so the two join without a gap.
    auto k = static_cast<size_t>(kind);
    auto d = static_cast<size_t>(detail);
    int segments = kConeSides[d];
    switch (kind) {
        case TreeKind::Spruce:
            Trunk(batch, foot, kTrunkRadius[k] * scale, 2.4f * scale, kTrunkSides[d], kBark);
            Tiers(batch, foot, scale, yaw, 4 + kExtraTiers[d], 2.5f, 1.3f, 9.2f, segments, kSpruceGreen);
            break;
        case TreeKind::Pine:
            Trunk(batch, foot, kTrunkRadius[k] * scale, 7.0f * scale, kTrunkSides[d], kBark);
            // A pine has 1, 3 or 5 tiers by detail, and the floor of 1 keeps a crown on it if the
            // table is changed.
            Tiers(batch, foot, scale, yaw, std::max(1, 3 + kExtraTiers[d]), 2.0f, 5.6f, 6.4f, segments, kPineGreen);
            break;
        default:
            Trunk(batch, foot, kTrunkRadius[k] * scale, 4.6f * scale, kTrunkSides[d], kBirchBark);
            Crowns(batch, foot, scale, yaw, kBirchClumps[d], kTrunkSides[d]);
            break;
    }
}

/// The detailed shape of each kind, made when a forest first needs it and gone once no forest holds it.
std::shared_ptr<engine::Mesh> CloseShape(TreeKind kind, const std::shared_ptr<engine::Material>& material) {
    // Weak pointers let a mesh go with its last user, after which the next call builds it again.
    // The slot depends on the kind alone, so a call that finds a live mesh ignores its `material`.
    static std::array<std::weak_ptr<engine::Mesh>, static_cast<size_t>(TreeKind::Count)> made;
    auto& slot = made[static_cast<size_t>(kind)];
    if (auto shape = slot.lock()) return shape;
    PropBatch batch("detailed tree", material, false);
    // Built at the origin, unscaled and unturned, because the tree's anchor supplies all three.
    Shape(batch, kind, Vec3(0), 1, 0, Detail::Close);
    std::shared_ptr<engine::Mesh> shape = batch.Finish();
    slot = shape;
    return shape;
}

/// The detailed tree: a kinematic trunk and crown that fall as one body once knocked.
void Breakable(engine::Object& detailed, TreeKind kind) {
    auto k = static_cast<size_t>(kind);
    detailed.Add<engine::RigidBody>();
    // The drawn trunk reaches below the ground; its collider starts above it, or a felled tree would stick there.
    engine::Object& trunk = engine::NewObject("trunk", &detailed);
    // 3.2 - 0.45 leaves 2.75 metres, centred at 1.825. Forest sinks the foot by 0.25, so on level
    // ground at scale 1 the collider starts 0.2 metres up.
    float solid = kTrunkHeight - kTrunkClearance;
    trunk.SetLocalPosition({0, kTrunkClearance + solid / 2, 0});
    trunk.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(kTrunkRadius[k] * 1.3f);
        capsule.SetHeight(solid);
        capsule.SetModifiesContacts(true);
    });
    // The crown's collider runs from 2.6 metres to the standard height, 7.9 metres for a spruce,
    // and overlaps the trunk's top by 0.6 so that there is no gap between them.
    float crownHeight = kStandardHeight[k] - kCrownFrom;
    engine::Object& crown = engine::NewObject("crown", &detailed);
    crown.SetLocalPosition({0, kCrownFrom + crownHeight / 2, 0});
    crown.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(kCrownRadius);
        capsule.SetHeight(crownHeight);
        capsule.SetModifiesContacts(true);
    });
    detailed.Add<breakableTree>();
}

// Makes a trigger box that tells the manager which group, and which tree in it, was touched.
// `centre` and `size` are in the parent's space, so a zone under a scaled anchor grows with its
// tree. `group` must equal the index of the group's record in forest.tree.
engine::Object& Zone(const std::string& name, engine::Object* parent, Vec3 centre, Vec3 size, treesManager& forest,
                     int group, int id, bool big) {
    engine::Object& zone = engine::NewObject(name, parent);
    zone.tag = "treeBox";
    worldTriggers::Use(zone);
    zone.SetLocalPosition(centre);
    zone.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetTrigger(true);
    });
    zone.Add<treeHoldCollider>([&](treeHoldCollider& hold) {
        hold.manager = &forest;
        hold.group = group;
        hold.id = id;
        hold.bigCol = big;
    });
    return zone;
}

}  // namespace

// Offers only the two coarser shapes; Detail::Close is reached through CloseShape.
void AddTree(PropBatch& batch, TreeKind kind, Vec3 foot, float scale, float yaw, bool far) {
    Shape(batch, kind, foot, scale, yaw, far ? Detail::Far : Detail::Near);
}

TreeLooks MakeTreeLooks() {
    TreeLooks looks;
    looks.material = PropLook(0.08f);
    // A copy, so that changing its shader and name leaves the still material as it was.
    looks.swaying = std::make_shared<engine::Material>(*looks.material);
    looks.swaying->shader = "tree";
    looks.swaying->name = "swaying tree";
    for (int k = 0; k < static_cast<int>(TreeKind::Count); ++k) {
        for (bool far : {false, true}) {
            PropBatch shape(far ? "far tree" : "tree", looks.material, false);
            AddTree(shape, static_cast<TreeKind>(k), Vec3(0), 1, 0, far);
            (far ? looks.far : looks.near)[static_cast<size_t>(k)] = shape.Finish();
        }
    }
    return looks;
}

void Forest(const std::string& name, const HeightGrid& ground, const std::vector<TreeSpot>& spots,
            const TreeLooks& looks) {
    engine::Object& root = engine::NewObject(name);
    treesManager& forest = root.Add<treesManager>();
    forest.lod0ResourcesPath = "trees/" + name + "/lod0/";
    // Rounds up, so a last, partly filled group is kept: with four to a group, 10 spots make 3
    // groups, the last of 2. No spots make no groups, only the root. Spots are grouped in list
    // order, so neighbours in the list should stand close together.
    int groups = static_cast<int>((spots.size() + treesManager::kTreesPerGroup - 1) / treesManager::kTreesPerGroup);
    for (int g = 0; g < groups; ++g) {
        engine::Object& group = engine::NewObject("group " + std::to_string(g), &root);
        size_t first = static_cast<size_t>(g) * treesManager::kTreesPerGroup;
        size_t last = std::min(spots.size(), first + treesManager::kTreesPerGroup);
        // Starts from the group's first spot, not from zero, which would stretch the box to the
        // map's origin.
        Vec2 low(spots[first].at), high(spots[first].at);
        for (size_t s = first; s < last; ++s) {
            low = glm::min(low, spots[s].at);
            high = glm::max(high, spots[s].at);
        }
        Vec2 middle = (low + high) * 0.5f;
        float base = ground.Sample(middle);
        group.SetPosition({middle.x, base, middle.y});
        treeGroup record;
        std::vector<TreeKind> kinds;
        for (size_t s = first; s < last; ++s) kinds.push_back(spots[s].kind);
        // The loader may run after this function has returned, so it captures the kinds and the
        // material by value. The path is built from the forest's name, so two forests need
        // different names to keep their meshes apart.
        engine::Resources::Register<TreeLod0GroupMeshes>(
            forest.lod0ResourcesPath + std::to_string(g), [kinds, material = looks.swaying] {
                auto meshes = std::make_shared<TreeLod0GroupMeshes>();
                // One chunk per tree in spot order, matching the order of record.lod0. Trees of
                // one kind share a single mesh.
                for (TreeKind kind : kinds) meshes->Chunks.push_back({.Meshes = {CloseShape(kind, material)}});
                return meshes;
            });
        // Holds the far shapes of the whole group, so they can be switched through one object.
        engine::Object& all = engine::NewObject("all", &group);
        record.allLod = &all;
        for (size_t s = first; s < last; ++s) {
            const TreeSpot& spot = spots[s];
            auto k = static_cast<size_t>(spot.kind);
            // Sunk a little, so that a tree on a slope has no gap under its downhill side.
            Vec3 foot(spot.at.x, ground.Sample(spot.at) - 0.25f, spot.at.y);
            engine::Object& far = DrawnPiece("far", &all, looks.far[k], looks.swaying);
            far.SetPosition(foot);
            far.SetLocalEulerAngles({0, spot.yaw, 0});
            far.SetLocalScale(Vec3(spot.scale));

            // Carries the place, turn and scale for everything beneath it. At scale 1.5 the tree's
            // zone is 5.4 metres across instead of 3.6.
            engine::Object& anchor = engine::NewObject("tree " + std::to_string(s - first), &group);
            anchor.SetPosition(foot);
            anchor.SetLocalEulerAngles({0, spot.yaw, 0});
            anchor.SetLocalScale(Vec3(spot.scale));
            engine::Object& simple = DrawnPiece("lod1", &anchor, looks.near[k], looks.swaying);
            treesManager::Park(simple);
            // Its mesh comes as a car nears the group.
            engine::Object& detailed = DrawnPiece("lod0", &anchor, nullptr, looks.swaying);
            Breakable(detailed, spot.kind);
            treesManager::Park(detailed);
            // Both lists grow once per spot, in step with the id given to the zone below.
            record.lod1.emplace_back(&simple);
            record.lod0.emplace_back(&detailed);
            Zone("zone", &anchor, {0, kZoneHeight / 2, 0}, {kTreeZone, kZoneHeight, kTreeZone}, forest, g,
                 static_cast<int>(s - first), false);
        }
        // The margin counts on both sides: trees spread over 30 by 10 metres get a zone of 110 by
        // 90. It also gives a group of one tree a zone 80 metres across.
        Vec2 extent = high - low + Vec2(2 * kGroupMargin);
        Zone("group zone", &group, {0, kZoneHeight / 2, 0}, {extent.x, kZoneHeight * 3, extent.y}, forest, g, 0, true);
        // Records are added in order of g, which makes the group number held by the zones a valid
        // index.
        forest.tree.push_back(std::move(record));
    }
}

}  // namespace content::kit
