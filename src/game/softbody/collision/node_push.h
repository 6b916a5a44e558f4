#pragma once

#include <cstddef>

#include "engine/math/vector.h"
#include "game/damage/part_kind.h"

/// Whether a node stands within `margin` metres of a collider's world bounds: only such a node may touch it.
bool NearBounds(engine::Vec3 position, engine::Vec3 low, engine::Vec3 high, float margin);

/// What pushes the car back at one node's contact.
struct NodeReactionInputs {
    engine::Vec3 normal{0};  ///< out of the collider
    engine::Vec3 push{0};    ///< minus the normal times the penetration, metres
    float speed = 0;         ///< m/s of the car, or of the fastest thing pressing on it
    float collisionForce = 1;
    float stepDivisor = 1;    ///< `StepForceDivisor` of the physics step
    float coefVel = -50000;   ///< newton seconds per metre of push, at speed
    float coefVel2 = 50000;   ///< newton seconds along the normal, slow or at a wheel
    float minVel = 3;         ///< m/s above which the push sets the force
    bool wheel = false;       ///< a wheel's node
    bool sideOn = false;      ///< the normal is mostly across the car: a wheel softens the force, the body stiffens it
    float sideStiffness = 1;  ///< times the force of a node other than a wheel's when `sideOn`
};
/// The force in newtons the node pushes the car body with.
engine::Vec3 NodeReaction(const NodeReactionInputs& in);

/// Metres a slow blow that the body hull takes alone dents the car by at its contact: `crush` times how much the
/// square of the approach speed fell (`before` and `after`, m/s into the contact), nothing when the approach speed
/// fell by `least` or less, at most `deepest`.
float HullBlowDepth(float before, float after, float crush, float least, float deepest);

/// The damage indicator's mark of the wheel with this index in a car's wheel list; none past the sixth.
DamageMark WheelMark(size_t wheel, size_t wheelCount);
