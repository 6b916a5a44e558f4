#pragma once

// A soft tyre's tread nodes, which give where the tyre presses on something: a kerb it strikes, a pole it meets from
// the side. The tyre carries nodes on five rings round its axle (x): two sidewall rings at the rim that never move
// and three tread rings that do. Every frame each tread node goes back to its rest place and, if it lies within
// reach of a collider beside the tyre, is pushed out along the contact normal; the push spreads to its neighbours,
// scaled down. Nothing is remembered between frames, so a dent follows the contact and goes with it. The drawn
// rubber follows the nodes (`TireDeformation`).

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/softbody/net/beam_table.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

/// The neighbours of node `index` of ring `ring` in a tyre of `count` nodes a ring, as node indices (ring × count +
/// index): along its own ring first, then the three nearest nodes of each neighbouring ring.
std::vector<int> TyreRingRow(int ring, int index, int count);

class DeformTire : public engine::Component {
public:
    static constexpr int kRings = 5;  ///< sidewall, three tread rings, sidewall

    int countLine = 24;        ///< nodes a ring
    float radius = 0;          ///< m, the tread rings' radius before `AddRadius`
    float sideRadius = 0;      ///< m, the sidewall rings' radius, where the rubber meets the rim
    float wheelWidth = 0;      ///< the outer tread rings' offset along the axle, in tread radii
    float sideWidth = 0;       ///< the sidewall rings' offset along the axle, in tread radii
    float addRadiusVal = 0;    ///< m `AddRadius` sets the tread nodes in from the rubber's surface
    float rangeNode = 0.1f;    ///< m from a surface within which a tread node is pushed
    float probeRadius = 0.1f;  ///< m, the sphere whose depth in a collider finds that surface
    float maxReduce = 0.9f;    ///< share of a push that reaches each neighbour
    int maxDepth = 2;          ///< steps of the spreading push, the pushed node's own included

    std::vector<engine::Ref<engine::Transform>> allLines;       ///< every ring node in the order made
    std::vector<engine::Ref<engine::Transform>> controlPoints;  ///< the nodes; a node's index is its place here
    std::vector<engine::Vec3> controlPointsOriginal;            ///< each node's rest place in the tyre's frame
    std::vector<bool> deformableLines;                          ///< per node: a tread node, which may move
    std::vector<bm> beams;                                      ///< per node: its neighbours
    std::vector<dst> initDist;                                  ///< rest lengths, parallel to `beams`
    /// World normal of the ground the tyre's wheel stands on, zero in the air. Its own weight on that ground is drawn
    /// by the tyre's load squash, so a contact that faces the same way pushes no node.
    engine::Vec3 groundNormal{0};
    /// Colliders beside the tyre this frame: the world's solid pieces, never the car's own nor its loose parts.
    std::vector<engine::Ref<engine::Collider>> meshes;

    // Authoring, run by the tyre's builder while the tyre stands unturned at its origin.
    /// The five rings, their neighbour rows and rest lengths, tread nodes set `addRadiusVal` in.
    void BuildNodes();
    void calculateAllPoints();
    void calculatePointsLine(float offset, bool side);
    void createBeams();
    void addBeamLine(int lineN);
    void calculateInitDistances();
    void AddRadius();

    /// Moves tread node `node` by -`offset` (metres, world) and its tread neighbours by `maxReduce` of that, step by
    /// step up to `maxDepth`; a node reached twice moves twice.
    void SpreadPush(int node, engine::Vec3 offset, int step);
    /// Every node back at rest and no contact kept, as a repair leaves the tyre.
    void Restore();
    /// Whether some node is away from its rest place.
    bool Dented() const { return dented_; }
    /// How far the node pushed furthest is from its rest place, in the tyre's frame.
    float DeepestDent() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    void FindTouching();
    void ResetNode(size_t node);

    std::vector<bool> moved_;
    std::vector<engine::Sphere> probes_;                          ///< each node's probe, made anew every frame
    std::vector<std::vector<engine::SpherePenetration>> depths_;  ///< per touching collider, per node
    bool dented_ = false;
};
