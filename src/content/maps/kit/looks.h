#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Material;
}

namespace content::kit {

/// Ground and road surfaces: the terrain shader in white, so vertex tints give the colour and its noise the grain.
std::shared_ptr<engine::Material> GroundLook(float variation = 0.35f, float glossiness = 0.08f);
/// Vertex tints are read as linear light: map content names its colours in sRGB and converts them with this.
engine::Vec4 Linear(engine::Vec4 srgb);

/// Props: the standard shader in white, coloured by vertex tints.
std::shared_ptr<engine::Material> PropLook(float glossiness = 0.2f);

}  // namespace content::kit
