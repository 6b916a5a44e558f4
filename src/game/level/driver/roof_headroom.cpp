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
    if (chest) chestToTop_ = Owner().InverseTransformPoint(head->Position()).y + helmetTop - chest->LocalPosition().y;
    weights_ = BuildVertexWeights(std::span(&over_, 1), nodesAtRest_, {.exponent = weightExponent, .fade = true});
    ready_ = true;
}

void RoofHeadroom::OnFrame() {
    if (!ready_ || !shell) return;
    NodesInShell(nodesNow_);
    Vec3 now(0);
    DisplaceVertices(std::span(&over_, 1), nodesNow_, nodesAtRest_, weights_, 1, std::span(&now, 1));
    // The shell sits unturned in the figure's parent: its drop over the helmet is the figure's own.
    const float drop = std::clamp(over_.y - now.y, 0.0f, deepest);
    engine::Transform* squashed = chestToTop_ > 0 ? chest.Get() : nullptr;
    const float sink = squashed ? std::clamp(seated_.y - hipsOnFloor, 0.0f, drop) : drop;
    const Vec3 place = seated_ - Vec3(0, sink, 0);
    if (Owner().LocalPosition() != place) Owner().SetLocalPosition(place);
    if (!squashed) return;
    // The rest of the drop from the chest up: the helmet's top comes down by it.
    const Vec3 scale(1, std::max(1 - (drop - sink) / chestToTop_, 0.2f), 1);
    if (squashed->LocalScale() != scale) squashed->SetLocalScale(scale);
}
