/*
 * Takes health off a part for the jump its nodes made since the previous update.
 */
#include "game/softbody/net/part_health.h"

#include <algorithm>

void UpdateHealthFromDeformation(PartHealth& health, std::span<const engine::Vec3> localPositions,
                                 std::span<engine::Vec3> lastHit) {
    if (health.isDestroyed) return;
    size_t count = std::min(localPositions.size(), lastHit.size());
    int moved = 0;
    float sum = 0;
    for (size_t j = 0; j < count; ++j) {
        float movement = glm::distance(localPositions[j], lastHit[j]);
        // Stored even for small movements, so slow creep never adds up to damage.
        lastHit[j] = localPositions[j];
        if (movement > health.deformationThreshold) {
            ++moved;
            sum += movement;
        }
    }
    // With a threshold of 0.1, movements of 0.05, 0.2 and 0.4 average 0.3 over two nodes; a
    // multiplier of 0.1 then costs 0.03 health.
    float mean = moved > 0 ? sum / static_cast<float>(moved) : 0;
    if (!(mean > health.deformationThreshold)) return;
    health.currentHealth = std::max(0.0f, health.currentHealth - mean * health.healthDamageMultiplier);
    if (health.currentHealth <= 0) health.isDestroyed = true;
}
