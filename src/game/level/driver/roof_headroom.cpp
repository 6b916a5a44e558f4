#include "game/level/driver/roof_headroom.h"

#include <algorithm>
#include <span>

#include "engine/scene/object.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

void RoofHeadroom::NodesInShell(std::vector<Vec3>& into) const {
    into.clear();
    for (const auto& node : shell->controlPoints) into.push_back(node ? node->PositionIn(shell->Owner()) : Vec3(0));
}

void RoofHeadroom::OnStart() {
    seated_ = Owner().LocalPosition();
    if (!shell || !head || shell->controlPoints.empty()) return;
    NodesInShell(nodesAtRest_);
    over_ = shell->Owner().InverseTransformPoint(head->Position()) + Vec3(0, helmetTop, 0);
    weights_ = BuildVertexWeights(std::span(&over_, 1), nodesAtRest_, {.exponent = weightExponent, .fade = true});
    ready_ = true;
}

void RoofHeadroom::OnFrame() {
    if (!ready_ || !shell) return;
    NodesInShell(nodesNow_);
    Vec3 now(0);
    DisplaceVertices(std::span(&over_, 1), nodesNow_, nodesAtRest_, weights_, 1, std::span(&now, 1));
    // The shell sits unturned in the figure's parent: its drop over the helmet is the figure's own.
    float drop = std::clamp(over_.y - now.y, 0.0f, deepest);
    Vec3 place = seated_ - Vec3(0, drop, 0);
    if (Owner().LocalPosition() != place) Owner().SetLocalPosition(place);
}
