#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/net/beam_table.h"

namespace engine {
class Transform;
}  // namespace engine
class SimulateCloth;

/// A plain explicit mass-spring integrator over a set of nodes, one step a physics step: gravity and the beams'
/// springs change each node's velocity, and the velocities move the nodes.
class softBody : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> nodes;
    std::vector<float> mass;             ///< kg per node
    std::vector<engine::Vec3> velocity;  ///< m/s per node
    float stiffness = 0;                 ///< N/m of every beam; its sign is the scene's
    std::vector<bm> beams;               ///< the partners of each node
    std::vector<dst> distances;          ///< their rest lengths, metres
    engine::Vec3 gravity{0};             ///< m/s²
    engine::Ref<SimulateCloth> cloth;

    /// One step of `deltaTime` seconds: first every node moves by its velocity, then the springs change the
    /// velocities for the next step.
    void sim(float deltaTime);
    /// Takes the nodes, beams and rest lengths of `cloth`'s net.
    void copyData();

private:
    void OnPhysicsStep() override;
};
