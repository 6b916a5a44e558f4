#include "game/world/trees/trees_manager.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/player_car_overlap.h"
#include "game/world/trees/breakable_tree.h"

bool treesManager::Shown(const engine::Transform& object) { return object.LocalPosition().z == 0; }
void treesManager::Show(engine::Transform& object) { object.SetLocalPosition({0, 0, 0}); }
void treesManager::Park(engine::Transform& object, float along) { object.SetLocalPosition({0, 0, along}); }

void treesManager::OnCreate() { engine::Physics::ContactHook().Add(this, &treesManager::BreakTrees); }

void treesManager::OnStart() {
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->GetTrees(*this);
}

engine::Object* treesManager::Lod0(int group, int id) const {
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
    return Shown(detailed) || (breakable && breakable->broken);
}

void treesManager::EnterGroup(int group) {
    if (group < 0 || group >= static_cast<int>(tree.size())) return;
    for (int id = 0; id < kTreesPerGroup; ++id) {
        engine::Object* detailed = Lod0(group, id);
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
    if (engine::Object* simple = Lod1(group, id)) Park(*simple);
    if (detailed && !Standing(*detailed)) Show(*detailed);
    if (group >= 0 && group < static_cast<int>(tree.size()))
        if (engine::Object* all = tree[static_cast<size_t>(group)].allLod.Get()) Park(*all);
}

void treesManager::ExitTree(int group, int id) {
    engine::Object* detailed = Lod0(group, id);
    // A tree that has been knocked over lies where it fell until the repair.
    auto* breakable = detailed ? detailed->Get<breakableTree>() : nullptr;
    if (breakable && breakable->broken) return;
    if (detailed) Park(*detailed);
    if (engine::Object* simple = Lod1(group, id)) Show(*simple);
}

void treesManager::repair() {
    for (treeGroup& group : tree) {
        for (size_t id = 0; id < kTreesPerGroup; ++id) {
            if (engine::Object* detailed = id < group.lod0.size() ? group.lod0[id].Get() : nullptr) {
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
        if (!breakable->broken) {
            if (!car || glm::length(car->Velocity()) < breakSpeed) continue;
            breakable->Break(car->Velocity());
        }
        // A falling tree no longer stops the car that felled it.
        for (engine::ModifiableContactPoint& point : pair.points) point.ignored = true;
    }
}
