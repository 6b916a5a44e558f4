#pragma once

#include <span>

#include "engine/math/vector.h"

/// How much of a soft part is left. It falls with the movement of its nodes in one tick, not with their distance
/// from the rest shape: a net that has come to rest loses nothing more.
struct PartHealth {
    float maxHealth = 1;
    float currentHealth = 1;
    bool isDestroyed = false;
    float deformationThreshold = 0.1f;    ///< metres a node must move in one tick to count as damage
    float healthDamageMultiplier = 0.1f;  ///< health lost per metre of mean damaging movement
};

/// Compares each node's local position with the one of the previous update (`lastHit`, then overwritten) and takes
/// health off for the mean movement of the nodes that moved more than the threshold.
void UpdateHealthFromDeformation(PartHealth& health, std::span<const engine::Vec3> localPositions,
                                 std::span<engine::Vec3> lastHit);
