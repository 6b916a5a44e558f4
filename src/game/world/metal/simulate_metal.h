#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine
namespace drive {
class CarController;
}

/// A sheet-metal prop that the player's car bends: every vertex of its mesh becomes a child node, and the nodes are
/// pushed out of spheres around every soft-body node of the car and out of the car body's box. Dents stay until
/// the car's repair. After a car change it follows the new car's nodes.
class simulateMetal : public Repairable {
public:
    bool penetrating = true;  ///< deformation on; the repair puts back what the scene set
    float pRadius = 0.2f;     ///< metres: a car node's sphere
    float nodeRange = 0.2f;   ///< metres around each metal node
    float wakeDistance = 8;   ///< metres beyond the prop's own size within which the car's body wakes the push
    float maxBend = 0.9f;     ///< metres a node can be pushed from where it was made

    // Run-time state, public for the repair, the tests and the playtest report.
    std::vector<engine::Ref<engine::Transform>> allControlPoints;  ///< "c<i>", one per vertex
    std::vector<engine::Vec3> allVertices;
    std::vector<engine::Vec3> initPosition;                        ///< the nodes' local positions at initialisation
    std::vector<engine::Ref<engine::Transform>> penetrateSpheres;  ///< the car's soft-body nodes
    engine::Ref<engine::Transform> penetrateBox;                   ///< the car's body
    engine::Vec3 pScale{0};                                        ///< body box half-extents, metres
    bool inited = false;

    RepairStep StepOfRepair() const override { return RepairStep::metalProps; }
    void repair() override;
    /// How far the most bent node is from the repair shape, metres.
    float LargestBend() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Initialise();
    void TakeCar();
    void CarChanged(drive::CarController& car) { TakeCar(); }
    bool CarNear() const;
    bool NodesOutdated() const;

    std::shared_ptr<engine::Mesh> mesh_;
    engine::Vec3 boxCentre_{0};  ///< in the body's frame
    std::vector<engine::Vec3> nodesWorld_, carNodesWorld_, results_;
    engine::Vec3 boundsCentre_{0};  ///< local
    float boundsRadius_ = 0;        ///< metres
    bool authoredPenetrating_ = true;
    bool pending_ = false;
};
