#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

/// Puts a part that came off the car back on its holder at `localPosition` and `localRotation`, with its body
/// stopped and riding along as kinematic again (a repair). A missing holder or body is skipped.
void ReattachPart(engine::Object& part, engine::Object* holder, engine::Vec3 localPosition, engine::Quat localRotation,
                  engine::RigidBody* body);
