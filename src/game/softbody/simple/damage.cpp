/*
 * Turns one impact into new node positions: a node's world distance to the impact decides whether
 * it moves, and the shared offset is added to its local position.
 */
#include "game/softbody/simple/damage.h"

#include <algorithm>
#include <cmath>

static constexpr float kLeastImpactRadius = 0.1f;  ///< metres

// With a NaN speed std::min and std::max would both pass the NaN on, and no distance compares
// below it, so no node would move.
float Damage::ImpactRadius() const {
    float radius = std::isnan(impactVelocity) ? maxRadius : std::min(impactVelocity, maxRadius);
    return std::max(radius, kLeastImpactRadius);
}

void Damage::Execute(int i) const {
    const auto at = static_cast<size_t>(i);
    const float sqrDist = glm::distance(impactPointWorld, OriginalVertiesWorldSpace[at]);  // a plain distance
    const float impactRadius = ImpactRadius();
    engine::Vec3 newPos = OriginalVerties[at];
    if (sqrDist < impactRadius) {
        // With a speed of 0.5, a radius cap of 1 and a strength of 0.1, the reach is 0.25 and the
        // depth stops at 0.1.
        const float reach = impactVelocity * impactRadius;
        const float deformationIntensity = reach < deformationStrength ? reach : deformationStrength;
        newPos += normal * deformationIntensity;
    }
    NewVerties[at] = newPos;
}

void Damage::Run() const {
    for (int i = 0; i < static_cast<int>(NewVerties.size()); ++i) Execute(i);
}
