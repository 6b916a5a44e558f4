#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}

/// Moving parts a car description can ask for, put on a car's root at a point of its own frame (metres).
namespace content {

/// A whip antenna of thin segments that sways with the car's accelerations.
void AddWhipAntenna(engine::Object& car, engine::Vec3 at);
/// A rear wing that rises and tilts into the air as the car gets faster and settles back as it slows.
void AddActiveSpoiler(engine::Object& car, engine::Vec3 at, float width);

}  // namespace content
