#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace content::kit {

/// A tiling picture of grit and pebbles around a mean of 0.9, times the ground's colour: up close the ground
/// streams past instead of reading as one flat colour.
std::shared_ptr<engine::Texture> GrainPicture(uint32_t seed);

/// Ground and road surfaces: the terrain shader in white, so vertex tints give the colour and its noise (and `grain`,
/// repeating every 1 / `tiling` metres) the texture.
std::shared_ptr<engine::Material> GroundLook(float variation = 0.35f, float glossiness = 0.08f,
                                             std::shared_ptr<engine::Texture> grain = nullptr, float tiling = 0.25f);
/// Vertex tints are read as linear light: map content names its colours in sRGB and converts them with this.
engine::Vec4 Linear(engine::Vec4 srgb);

/// Props: the standard shader in white, coloured by vertex tints.
std::shared_ptr<engine::Material> PropLook(float glossiness = 0.2f);
/// The standard shader in one colour (linear light, with alpha).
std::shared_ptr<engine::Material> PaintLook(engine::Vec4 colour, float glossiness = 0.2f, float metallic = 0);

}  // namespace content::kit
