// The node and beam view: the car's soft nets drawn over everything, fading in and out in real time.

#include "engine/core/time.h"
#include "engine/render/lines.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"

static constexpr float kMarkerSize = 0.05f;  ///< metres across a node's marker

// The lists keep the nodes themselves, not their positions, so one build serves while the flag
// stands and the drawing follows the net as it deforms.
void CollisionManager::EnsureDebugGraph() {
    if (_debugGraphBuilt) return;
    viewNodes_.clear();
    viewBeams_.clear();
    for (auto& reference : allCloth) {
        SimulateCloth* part = reference.Get();
        if (!part) continue;
        for (auto& node : part->controlPoints) viewNodes_.push_back(node);
        // A beam listed in both of its rows is drawn twice, as the rows list it.
        for (size_t row = 0; row < part->beams.size() && row < part->vertIndicesSorted.size(); ++row)
            for (int entry : part->beams[row].b) {
                // Rows and their entries both count in sorted order; vertIndicesSorted turns each
                // into an index of controlPoints.
                size_t a = static_cast<size_t>(part->vertIndicesSorted[row]);
                size_t b = static_cast<size_t>(part->vertIndicesSorted[static_cast<size_t>(entry)]);
                // The casts make a negative index huge, so this test drops it too.
                if (a < part->controlPoints.size() && b < part->controlPoints.size())
                    viewBeams_.emplace_back(part->controlPoints[a], part->controlPoints[b]);
            }
    }
    _debugGraphBuilt = true;
}

void CollisionManager::clickShowNodesOn() {
    EnsureDebugGraph();
    visibleNodes = true;
}

void CollisionManager::clickShowNodes() {
    if (!visibleNodes)
        clickShowNodesOn();
    else
        visibleNodes = false;
}

void CollisionManager::clickHideNodes() { visibleNodes = false; }

void CollisionManager::FadeNodeView() {
    // The first node stands for the whole net: once it is gone, the fade stops and nothing is
    // drawn.
    if (!_debugGraphBuilt || viewNodes_.empty() || !viewNodes_.front()) return;
    float dt = engine::Time::UnscaledDelta();
    if (visibleNodes) {
        // A step may overshoot, and the next frame sets the exact target: with a target of 1 and
        // steps of 0.16, 0.96 goes to 1.12, then 1.
        xRayDistVal = xRayDistVal < _xrayMatTarget ? xRayDistVal + dt * settings.speedShowXRay : _xrayMatTarget;
    } else if (xRayDistVal > 0) {
        // This may end below zero; such a value draws nothing and the next hidden frame resets it
        // to 0.
        xRayDistVal -= dt * settings.speedShowXRay;
    } else {
        xRayDistVal = 0;
    }
    // The min hides the overshoot, and the max avoids dividing by a target of zero.
    if (xRayDistVal > 0) DrawNodeView(std::min(1.0f, xRayDistVal / std::max(_xrayMatTarget, 0.001f)));
}

void CollisionManager::DrawNodeView(float alpha) {
    engine::Vec4 beam = settings.beamColour * engine::Vec4(1, 1, 1, alpha);
    for (auto& [a, b] : viewBeams_)
        if (a && b) engine::Lines::Add(a->Position(), b->Position(), beam, true);
    engine::Vec4 node = settings.nodeColour * engine::Vec4(1, 1, 1, alpha);
    for (auto& at : viewNodes_)
        if (at) engine::Lines::Marker(at->Position(), kMarkerSize, node, true);
}
