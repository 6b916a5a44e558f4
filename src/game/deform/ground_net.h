#pragma once

#include <vector>

#include "engine/math/vector.h"

struct BoxContact;

/// The arithmetic of a deformable ground patch (`DeformGround`), over plain data.
namespace groundNet {

/// The grid neighbours of every grid index of a square grid `side` nodes across holding `count` nodes: the node
/// ahead, behind, right, left and the four diagonals, in that order, each only where the grid has it.
std::vector<std::vector<int>> Neighbours(int side, int count);

/// Pulls `a` and `b` towards `rest` metres apart, each by `stiffness` of the error, unless the error is within
/// `tolerance`. Two points at one place have no direction and stay.
void Relax(engine::Vec3& a, engine::Vec3& b, float rest, float tolerance, float stiffness);

/// A point strictly inside the sphere goes onto its surface.
void PushOutOfSphere(engine::Vec3& p, engine::Vec3 centre, float radius);

/// A point within `clearance` of a box, or inside it, is moved to `clearance` from its surface: outside along the
/// direction away from the box, which `lastNormal` keeps; inside along the last such direction seen (none, if the
/// point was never outside).
void PushOutOfBox(engine::Vec3& p, const BoxContact& contact, engine::Vec3& lastNormal, float clearance);

/// Critically damped easing of `current` towards `target` over `smoothTime` seconds, `velocity` its state.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                        float deltaTime);

}  // namespace groundNet
