#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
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
class treesManager : public engine::Component {
public:
    static constexpr int kTreesPerGroup = 4;
    static constexpr float kParked = -5000;     ///< metres along local z: out of sight
    static constexpr float kRepaired = -10000;  ///< metres along local z where the repair parks trees

    std::vector<treeGroup> tree;

    /// A car came into a group's zone: its simple trees replace the group object.
    void EnterGroup(int group);
    void ExitGroup(int group);
    /// A car came into one tree's zone: it shows its detailed object.
    void EnterTree(int group, int id);
    void ExitTree(int group, int id);
    /// The car's repair: every fallen tree stands again, and every group shows its far object.
    void repair();
    /// How many detailed trees have been knocked over since the last repair.
    int FallenTrees() const;

    static bool Shown(const engine::Transform& object);
    static void Show(engine::Transform& object);
    static void Park(engine::Transform& object, float along = kParked);

    float breakSpeed = 4;  ///< m/s of the car against a tree that knocks it over; slower, the tree stands firm

private:
    void OnCreate() override;
    void OnStart() override;
    /// Before each solve: a car fast enough goes through the tree it hits, and the tree falls.
    void BreakTrees(std::vector<engine::ModifiableContactPair>& pairs);
    engine::Object* Lod0(int group, int id) const;
    engine::Object* Lod1(int group, int id) const;
    /// Shown, or knocked over and lying where it fell.
    static bool Standing(engine::Object& detailed);
};
