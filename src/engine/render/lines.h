#pragma once

#include "engine/math/vector.h"

namespace engine {

/// Lines and node markers collected during a frame and drawn in two batched calls by the next drawn frame
/// (debug views, the node and beam view). Everything added is cleared when the next frame begins.
namespace Lines {
/// A line in world space. Colours are sRGB with alpha; `onTop` shows it through the scene.
void Add(Vec3 from, Vec3 to, Vec4 colour, bool onTop = false);
/// A camera-facing square marker of `size` metres centred on `at`.
void Marker(Vec3 at, float size, Vec4 colour, bool onTop = false);
int Count();
void Clear();
}  // namespace Lines

}  // namespace engine
