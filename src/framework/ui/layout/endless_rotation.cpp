/*
 * Turns its object by a precomputed quaternion each frame, which must be rebuilt whenever the
 * speed changes.
 */
#include "framework/ui/layout/endless_rotation.h"

#include "engine/scene/object.h"

namespace framework {

void EndlessRotation::OnCreate() { rotate_per_frame = engine::FromEuler(current_speed); }

void EndlessRotation::SetSpeed(engine::Vec3 degreesPerFrame) {
    current_speed = degreesPerFrame;
    rotate_per_frame = engine::FromEuler(current_speed);
}

// Multiplying on the right applies the turn in the object's already rotated axes.
void EndlessRotation::OnFrame() { Owner().SetLocalRotation(Owner().LocalRotation() * rotate_per_frame); }

}  // namespace framework
