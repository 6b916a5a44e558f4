#pragma once

namespace engine {
class RigidBody;
}

/// Gives every free body that rides on `car` (the doors and hood on their hinges, anything else below it in its
/// tree that the physics moves) the motion of its own place on the car. A caller that sets the car's velocity at
/// once, as a scenario start or a launch does, calls it after, so that the hinges do not have to fling the parts up
/// to speed in one step and tear.
void CarryRidingParts(engine::RigidBody& car);
