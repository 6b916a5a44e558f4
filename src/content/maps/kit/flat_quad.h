#pragma once

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace content::kit {

/// Appends one flat-shaded quad to sub-mesh 0: corners a b along one edge and c d along the opposite one, wound to
/// face `outward`, tinted with the sRGB `tint`. The faces of ramps and tunnels are made of these.
void FlatQuad(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward,
              engine::Vec4 tint);

}  // namespace content::kit
