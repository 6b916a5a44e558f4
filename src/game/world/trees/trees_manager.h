#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"
#include "game/world/trees/tree_lod0_group_meshes.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Object;
class Transform;
struct ModifiableContactPair;
}  // namespace engine

/// One group of four trees: the whole group as one far object, and each tree as a simple and a detailed object
/// (the detailed one can be knocked over).
struct treeGroup {
    engine::Ref<engine::Object> allLod;
    std::vector<engine::Ref<engine::Object>> lod0;  ///< detailed, breakable trees
    std::vector<engine::Ref<engine::Object>> lod1;  ///< simple trees, in the same order
};

/// A forest drawn cheaply until a car comes close: far away only each group's object shows; inside a group's zone
/// its simple trees do; inside one tree's zone that tree becomes its detailed, breakable object. Objects are shown
/// at local (0, 0, 0) and parked far along their local z.
///
/// The detailed trees' meshes need not stay in memory: with `lod0ResourcesPath` set, a group's meshes are loaded
/// (the asset "<path><group>") as a car enters its zone, and released once no car has been near it for
/// `lod0ReleaseDelay` seconds of real time. The low-memory tier never shows detailed trees at all.
class treesManager : public Repairable {
public:
    static constexpr int kTreesPerGroup = 4;
    static constexpr float kParked = -5000;              ///< metres along local z: out of sight
    static constexpr float kRepaired = -10000;           ///< metres along local z where the repair parks trees
    static constexpr double OccupancyCheckInterval = 1;  ///< seconds of real time between looks for cars near groups
    static constexpr float OccupancyMargin = 60;         ///< metres a group's zone grows by, half on each side

    std::vector<treeGroup> tree;
    std::string lod0ResourcesPath;  ///< prefix of the groups' detailed-mesh assets; empty keeps the scene's meshes
    float lod0ReleaseDelay = 10;    ///< seconds a group is free of cars before its detailed meshes go

    /// The low-memory tier: the device keeps no detailed trees.
    static bool LowMemoryTier();
    bool UseLod0() const { return !LowMemoryTier(); }
    bool LazyLod0() const { return UseLod0() && !lod0ResourcesPath.empty(); }

    /// The zone of group `group`, against which the cars near it are counted.
    void RegisterGroupBox(int group, engine::BoxCollider& box);
    /// A car came into a group's zone: its detailed meshes start loading.
    void OnGroupEnter(int group);
    /// Tree `id` of `group` is about to show its detailed object: its meshes must be there.
    void EnsureLod0(int group, int id);
    /// Drops the group's detailed meshes, unless one of its detailed trees is showing.
    void ReleaseGroup(int group);
    /// Whether a car at one of `cars` is near the group's zone; a group without a zone counts as occupied.
    bool IsGroupOccupied(int group, const std::vector<engine::Vec3>& cars) const;
    /// Whether the group's detailed meshes are loaded or on their way.
    bool Lod0Held(int group) const;

    /// A car came into a group's zone: its simple trees replace the group object.
    void EnterGroup(int group);
    void ExitGroup(int group);
    /// A car came into one tree's zone: it shows its detailed object.
    void EnterTree(int group, int id);
    void ExitTree(int group, int id);
    /// The car's repair: every fallen tree stands again, and every group shows its far object.
    RepairStep StepOfRepair() const override { return RepairStep::trees; }
    void repair() override;
    /// How many detailed trees have been knocked over since the last repair.
    int FallenTrees() const;

    static bool Shown(const engine::Transform& object);
    static void Show(engine::Transform& object);
    static void Park(engine::Transform& object, float along = kParked);

    float breakSpeed = 4;  ///< m/s of the car against a tree that knocks it over; slower, the tree stands firm

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void CheckOccupancy();
    std::string AssetPath(int group) const { return lod0ResourcesPath + std::to_string(group); }

    /// Before each solve: a car fast enough goes through the tree it hits, and the tree falls.
    void BreakTrees(std::vector<engine::ModifiableContactPair>& pairs);
    engine::Object* Lod0(int group, int id) const;
    engine::Object* Lod1(int group, int id) const;
    /// Shown, or knocked over and lying where it fell.
    static bool Standing(engine::Object& detailed);

    using GroupMeshes = std::shared_ptr<TreeLod0GroupMeshes>;
    std::vector<engine::Ref<engine::BoxCollider>> groupBoxes_;
    std::vector<double> groupLastOccupied_;  ///< real time a car was last near each group
    double nextOccupancyCheck_ = 0;
    std::vector<GroupMeshes> groupMeshes_;
    std::vector<std::optional<engine::Task<GroupMeshes>>> groupRequests_;
    /// Per group, per tree: every renderer under the detailed tree, in hierarchy order.
    std::vector<std::vector<std::vector<engine::Ref<engine::MeshRenderer>>>> lod0Filters_;
};
