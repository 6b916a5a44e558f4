/*
 * Chooses the form in which each group of trees is seen: one combined model, separate simple
 * trees, or detailed ones. The zones call the Enter and Exit methods, which show a form at its
 * local origin and park others along z. With lazy loading, entering a group requests its detailed
 * meshes, entering a tree hands them to the renderers, and a timed check releases them once the
 * car has been away long enough. A contact hook fells trees the car hits fast enough, and `repair`
 * returns every group to its combined model.
 */
#include "game/world/trees/trees_manager.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/config.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/world/player_car_overlap.h"
#include "game/world/trees/breakable_tree.h"

// Position is the only record of what is shown. The exact comparison works because `Show` writes a
// literal 0, so `Park` must never be given 0.
bool treesManager::Shown(const engine::Transform& object) { return object.LocalPosition().z == 0; }
void treesManager::Show(engine::Transform& object) { object.SetLocalPosition({0, 0, 0}); }
void treesManager::Park(engine::Transform& object, float along) { object.SetLocalPosition({0, 0, along}); }

bool treesManager::LowMemoryTier() { return config::lowDevice; }

void treesManager::OnCreate() {
    // Registered ahead of the early return, so trees can be felled with or without lazy loading.
    ListenForLife(engine::Physics::ContactHook(), &treesManager::BreakTrees);
    // Without lazy loading the lists below stay empty, and the range tests elsewhere then treat a
    // group as having no meshes to manage.
    if (!LazyLod0()) return;
    size_t groups = tree.size();
    groupBoxes_.assign(groups, {});
    groupLastOccupied_.assign(groups, 0);
    groupMeshes_.assign(groups, nullptr);
    groupRequests_.assign(groups, std::nullopt);
    lod0Filters_.assign(groups, {});
    for (size_t g = 0; g < groups; ++g)
        for (const auto& detailed : tree[g].lod0) {
            // Added even when the tree reference is empty, so that a tree's id stays its index
            // here.
            auto& filters = lod0Filters_[g].emplace_back();
            if (engine::Object* object = detailed.Get()) {
                std::vector<engine::MeshRenderer*> found;
                object->GetAllInChildren<engine::MeshRenderer>(found, true);
                // The order found here matters: `EnsureLod0` pairs these renderers with the
                // chunk's meshes by index.
                for (engine::MeshRenderer* renderer : found) filters.emplace_back(renderer);
            }
        }
}

void treesManager::OnStart() {
    JoinRepair();
    if (!LowMemoryTier()) return;
    // The detailed trees are never shown here, so their meshes need not stay in memory.
    for (const treeGroup& group : tree)
        for (const auto& detailed : group.lod0) {
            engine::Object* object = detailed.Get();
            if (!object) continue;
            std::vector<engine::MeshRenderer*> found;
            object->GetAllInChildren<engine::MeshRenderer>(found, true);
            for (engine::MeshRenderer* renderer : found) {
                renderer->mesh = nullptr;
                renderer->SetEnabled(false);
            }
        }
}

void treesManager::RegisterGroupBox(int group, engine::BoxCollider& box) {
    if (!LazyLod0() || group < 0 || group >= static_cast<int>(groupBoxes_.size())) return;
    groupBoxes_[static_cast<size_t>(group)] = &box;
}

bool treesManager::Lod0Held(int group) const {
    if (group < 0 || group >= static_cast<int>(groupMeshes_.size())) return false;
    auto g = static_cast<size_t>(group);
    // A request counts as held too, so the occupancy check also visits groups whose meshes were
    // asked for but never used.
    return groupMeshes_[g] != nullptr || groupRequests_[g].has_value();
}

void treesManager::OnGroupEnter(int group) {
    if (!LazyLod0() || group < 0 || group >= static_cast<int>(groupMeshes_.size())) return;
    auto g = static_cast<size_t>(group);
    // Refreshed even when the meshes are already here, so coming back restarts the release delay.
    groupLastOccupied_[g] = engine::Time::Unscaled();
    if (groupMeshes_[g] || groupRequests_[g]) return;
    // Built at the start of the next frame rather than in the middle of this trigger's step.
    engine::Task<GroupMeshes> request;
    // The path is worked out now and captured by value, so the queued job holds no pointer to the
    // manager.
    engine::MainThread::Post([request, path = AssetPath(group)] {
        GroupMeshes meshes = engine::Resources::Load<TreeLod0GroupMeshes>(path);
        if (meshes)
            request.Complete(std::move(meshes));
        else
            request.Fail("no asset at " + path);
    });
    groupRequests_[g] = request;
}

void treesManager::EnsureLod0(int group, int id) {
    if (!LazyLod0() || group < 0 || group >= static_cast<int>(groupMeshes_.size())) return;
    auto g = static_cast<size_t>(group);
    groupLastOccupied_[g] = engine::Time::Unscaled();
    if (!groupMeshes_[g]) {
        // A request still on its way is overtaken: the asset is made now, and the queued load finds it cached.
        std::optional<engine::Task<GroupMeshes>>& request = groupRequests_[g];
        // A finished, successful request supplies its result. A pending, failed or absent one
        // leads to a load on the spot, because `EnterTree` may show the tree right after this
        // call.
        if (request && request->Done() && !request->Failed())
            groupMeshes_[g] = request->Result();
        else
            groupMeshes_[g] = engine::Resources::Load<TreeLod0GroupMeshes>(AssetPath(group));
        request.reset();
    }
    const GroupMeshes& meshes = groupMeshes_[g];
    if (!meshes) {
        engine::Log::Error("[treesManager] LOD0 meshes not found at Resources/" + AssetPath(group));
        return;
    }
    if (id < 0 || id >= static_cast<int>(meshes->Chunks.size()) || id >= static_cast<int>(lod0Filters_[g].size()))
        return;
    const auto& chunk = meshes->Chunks[static_cast<size_t>(id)].Meshes;
    const auto& filters = lod0Filters_[g][static_cast<size_t>(id)];
    // The shorter list sets the limit: with five renderers and three meshes, the last two
    // renderers are left as they are. A renderer that already has its mesh is not written again.
    for (size_t i = 0; i < filters.size() && i < chunk.size(); ++i)
        if (engine::MeshRenderer* renderer = filters[i].Get(); renderer && renderer->mesh != chunk[i])
            renderer->mesh = chunk[i];
}

void treesManager::ReleaseGroup(int group) {
    if (group < 0 || group >= static_cast<int>(groupMeshes_.size())) return;
    auto g = static_cast<size_t>(group);
    for (const auto& detailed : tree[g].lod0)
        if (engine::Object* object = detailed.Get(); object && Shown(*object)) return;
    std::optional<engine::Task<GroupMeshes>>& request = groupRequests_[g];
    // A load still under way is left alone. The group goes on counting as held, so a later check
    // comes back to it.
    if (request && !request->Done()) return;
    request.reset();
    bool held = groupMeshes_[g] != nullptr;
    groupMeshes_[g] = nullptr;
    for (const auto& filters : lod0Filters_[g])
        for (const auto& filter : filters)
            if (engine::MeshRenderer* renderer = filter.Get()) renderer->mesh = nullptr;
    // The meshes die with the last holder: the renderers have let go, and the cache lets go here.
    if (held) engine::Resources::Unload(AssetPath(group));
}

bool treesManager::IsGroupOccupied(int group, const std::vector<engine::Vec3>& cars) const {
    // An unknown group, or one whose box is missing below, counts as occupied, so missing
    // information never leads to a release.
    if (group < 0 || group >= static_cast<int>(groupBoxes_.size())) return true;
    engine::BoxCollider* box = groupBoxes_[static_cast<size_t>(group)].Get();
    if (!box) return true;
    engine::Vec3 low, high;
    box->WorldBounds(low, high);
    // Half the margin goes on each side: a margin of 10 would move each face out by 5 and make the
    // box 10 longer on every axis.
    engine::Vec3 grow(OccupancyMargin / 2);
    low -= grow;
    high += grow;
    // A car counts by its position alone, not by its size, and lying exactly on a face is still
    // inside.
    for (engine::Vec3 car : cars)
        if (glm::all(glm::greaterThanEqual(car, low)) && glm::all(glm::lessThanEqual(car, high))) return true;
    return false;
}

void treesManager::OnFrame() {
    if (!LazyLod0()) return;
    double now = engine::Time::Unscaled();
    if (now < nextOccupancyCheck_) return;
    nextOccupancyCheck_ = now + OccupancyCheckInterval;
    CheckOccupancy();
}

void treesManager::CheckOccupancy() {
    double now = engine::Time::Unscaled();
    std::vector<engine::Vec3> cars;
    bool looked = false;
    for (int group = 0; group < static_cast<int>(groupMeshes_.size()); ++group) {
        if (!Lod0Held(group)) continue;
        // The car is looked up at most once per check, and only when some group is held. The flag
        // is needed because an empty list can also mean that there is no active car.
        if (!looked) {
            if (softCollisionChecker* car = softCollisionChecker::instance.Get();
                car && car->Enabled() && car->Owner().ActiveInHierarchy())
                cars.push_back(car->Owner().Position());
            looked = true;
        }
        auto g = static_cast<size_t>(group);
        // If the delay were 30 s, a group last occupied at 100 s would be released by the first
        // check at 130 s or later. With no active car the list is empty, so groups with a known
        // box run out their delay.
        if (IsGroupOccupied(group, cars))
            groupLastOccupied_[g] = now;
        else if (now - groupLastOccupied_[g] >= lod0ReleaseDelay)
            ReleaseGroup(group);
    }
}

engine::Object* treesManager::Lod0(int group, int id) const {
    // Bad numbers give null, which the callers treat as no such tree.
    if (group < 0 || group >= static_cast<int>(tree.size())) return nullptr;
    const auto& trees = tree[static_cast<size_t>(group)].lod0;
    return id >= 0 && id < static_cast<int>(trees.size()) ? trees[static_cast<size_t>(id)].Get() : nullptr;
}

engine::Object* treesManager::Lod1(int group, int id) const {
    if (group < 0 || group >= static_cast<int>(tree.size())) return nullptr;
    const auto& trees = tree[static_cast<size_t>(group)].lod1;
    return id >= 0 && id < static_cast<int>(trees.size()) ? trees[static_cast<size_t>(id)].Get() : nullptr;
}

bool treesManager::Standing(engine::Object& detailed) {
    auto* breakable = detailed.Get<breakableTree>();
    // A felled tree moves off its origin as a free body, so `Shown` alone would take it for a
    // parked one.
    return Shown(detailed) || (breakable && breakable->broken);
}

void treesManager::EnterGroup(int group) {
    if (group < 0 || group >= static_cast<int>(tree.size())) return;
    // Asked for at the group's zone, so the meshes can be on their way before a single tree's zone
    // is entered.
    OnGroupEnter(group);
    for (int id = 0; id < kTreesPerGroup; ++id) {
        engine::Object* detailed = Lod0(group, id);
        // A detailed tree that is out already, upright or felled, is left alone, or its simple
        // form would appear beside it.
        if (detailed && Standing(*detailed)) continue;
        if (engine::Object* simple = Lod1(group, id)) Show(*simple);
        if (detailed) Park(*detailed);
    }
    if (engine::Object* all = tree[static_cast<size_t>(group)].allLod.Get()) Park(*all);
}

void treesManager::ExitGroup(int group) {
    if (group < 0 || group >= static_cast<int>(tree.size())) return;
    if (engine::Object* all = tree[static_cast<size_t>(group)].allLod.Get()) Show(*all);
}

void treesManager::EnterTree(int group, int id) {
    engine::Object* detailed = Lod0(group, id);
    if (!UseLod0()) {
        if (engine::Object* simple = Lod1(group, id)) Show(*simple);
    } else {
        // The meshes are handed over before the tree is shown, so that it does not appear without
        // them.
        EnsureLod0(group, id);
        if (engine::Object* simple = Lod1(group, id)) Park(*simple);
        // `Standing` also holds for a felled tree, so this does not pull it back to its origin
        // from where it lies.
        if (detailed && !Standing(*detailed)) Show(*detailed);
    }
    // Parked here as well as in `EnterGroup`, so the combined model does not cover the single tree
    // whichever zone reports first.
    if (group >= 0 && group < static_cast<int>(tree.size()))
        if (engine::Object* all = tree[static_cast<size_t>(group)].allLod.Get()) Park(*all);
}

void treesManager::ExitTree(int group, int id) {
    engine::Object* detailed = Lod0(group, id);
    // A tree that has been knocked over lies where it fell until the repair.
    auto* breakable = detailed ? detailed->Get<breakableTree>() : nullptr;
    // Leaving here also keeps the simple tree parked, so no upright tree appears over the fallen
    // one.
    if (breakable && breakable->broken) return;
    if (detailed) Park(*detailed);
    if (engine::Object* simple = Lod1(group, id)) Show(*simple);
}

void treesManager::repair() {
    for (treeGroup& group : tree) {
        for (size_t id = 0; id < kTreesPerGroup; ++id) {
            if (engine::Object* detailed = id < group.lod0.size() ? group.lod0[id].Get() : nullptr) {
                // `Restore` has to come before `Park`: it puts the tree at its local origin, which
                // is the place that means shown.
                if (auto* breakable = detailed->Get<breakableTree>()) breakable->Restore();
                Park(*detailed, kRepaired);
            }
            if (engine::Object* simple = id < group.lod1.size() ? group.lod1[id].Get() : nullptr)
                Park(*simple, kRepaired);
        }
        if (engine::Object* all = group.allLod.Get()) Show(*all);
    }
}

int treesManager::FallenTrees() const {
    int fallen = 0;
    for (const treeGroup& group : tree)
        for (const auto& detailed : group.lod0)
            if (engine::Object* object = detailed.Get())
                if (auto* breakable = object->Get<breakableTree>(); breakable && breakable->broken) ++fallen;
    return fallen;
}

void treesManager::BreakTrees(std::vector<engine::ModifiableContactPair>& pairs) {
    for (engine::ModifiableContactPair& pair : pairs) {
        if (!pair.collider || !pair.other) continue;
        auto* breakable = pair.collider->Owner().GetInParent<breakableTree>();
        if (!breakable || !PlayerCarOverlap::OfPlayerCar(*pair.other)) continue;
        engine::RigidBody* car = pair.other->AttachedBody();
        // Once a tree is broken the speed test is skipped, so its other pairs in this batch and in
        // later steps are ignored however slow the car has become.
        if (!breakable->broken) {
            // Below `breakSpeed` the contact is left as it is, and the tree stops the car like any
            // solid trunk.
            if (!car || glm::length(car->Velocity()) < breakSpeed) continue;
            breakable->Break(car->Velocity());
        }
        // A falling tree no longer stops the car that felled it.
        for (engine::ModifiableContactPoint& point : pair.points) point.ignored = true;
    }
}
