#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/skin/vertex_weights.h"

class SimulateCloth;

/// Keeps a seated figure under a crushed roof: the figure sinks into its seat as far as the shell over its helmet has
/// come down. That point of the shell follows the shell's nodes as the cabin trim does, so a roof pressed in by a press
/// or a roll-over takes the figure down with the seats' backs instead of leaving the helmet standing through it; a
/// repair, which puts the shell's nodes back, sits the figure up again. The figure's parent stands at the cabin floor's
/// height: once its hips rest on the floor the figure sinks no further, and a roof pressed lower squashes it from the
/// chest up, so that neither the helmet stands through the roof nor the legs through the floor.
class RoofHeadroom : public engine::Component {
public:
    engine::Ref<SimulateCloth> shell;      ///< the body's net
    engine::Ref<engine::Transform> head;   ///< the figure's head joint
    engine::Ref<engine::Transform> chest;  ///< the joint under the head it squashes from; none: it only sinks
    float helmetTop = 0.22f;               ///< metres from the head joint up to the top of the helmet
    float weightExponent = 4;   ///< of the inverse-distance weights of the shell's nodes, as the cabin trim's
    float deepest = 0.5f;       ///< metres the helmet comes down at most
    float hipsOnFloor = 0.08f;  ///< metres over the floor the figure's hips stop sinking, with a chest

private:
    void OnStart() override;
    void OnFrame() override;

    void NodesInShell(std::vector<engine::Vec3>& into) const;

    engine::Vec3 seated_{0};  ///< the figure's own place in its parent at rest
    float chestToTop_ = 0;    ///< metres from the chest joint up to the top of the helmet, in the figure
    engine::Vec3 over_{0};    ///< the point over the helmet at rest, in the shell's frame
    std::vector<engine::Vec3> nodesAtRest_, nodesNow_;
    VertexWeights weights_;
    bool ready_ = false;
};
