#pragma once

// Where a panel is creased. Sheet steel bent past its own shape folds, and the paint on a fold crazes and chips to
// the primer: the paint shader darkens and chips it where the panel bends more sharply than it did at rest.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
}

/// Per metre, a bend past the shape at rest where the paint starts to craze; the paint shader's own threshold.
inline constexpr float kCreaseBend = 2;
/// Of the bend at rest, taken off the bend seen: a long thin triangle's pixels may outdo its vertices' bend a little.
/// The paint shader's own.
inline constexpr float kRestBendSlack = 1.5f;

/// How much more sharply than at rest a panel bends at a vertex, per metre: a fold where it passes `kCreaseBend`.
inline float Fold(float bendNow, float bendAtRest) { return bendNow - kRestBendSlack * bendAtRest; }

/// How sharply a mesh bends at each vertex, per metre: the largest turn of the normal along any edge of its triangles
/// (index triples) over the edge's length, as the paint shader measures it across a pixel.
std::vector<float> VertexBend(std::span<const engine::Vec3> positions, std::span<const engine::Vec3> normals,
                              std::span<const uint32_t> triangles);

/// Writes each vertex's bend at rest into the mesh's second texture coordinate (u), so that the paint shader takes
/// the panel's own curves (a wheel arch's lip, a rounded shoulder) from the bend it sees and shows only folds. The
/// larger of the bends of the mesh's own normals and of those worked out anew from its triangles, which a deformed
/// panel is drawn with.
void StoreRestBend(engine::Mesh& mesh);
