#pragma once

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

/// What a world object's user pointer holds, told by its user index.
inline constexpr int kBodyObject = 1;
inline constexpr int kColliderObject = 2;

/// The collider of a world object at a compound child index (ignored for single colliders).
ColliderState* ColliderAt(const btCollisionObject* object, int childIndex);
/// The rules `Physics::SetDefaultLayerCollisions` gave, kept across resets like any other setting of the game.
Physics::LayerMatrix& DefaultLayerRules();
/// Layers 0-31 at the default rules.
void ResetLayerMasks(uint32_t* masks);
/// The solver that hands flagged colliders' contacts to the contact hook before solving.
btConstraintSolver* NewContactHookSolver();
/// Material combining and internal-edge smoothing for every new contact point.
void InstallContactCallbacks();

}  // namespace engine::physics_detail
