#pragma once

#include <string>

#include "engine/math/vector.h"

namespace engine {
class RectTransform;
}

namespace markers {

/// A point of the screen, in pixels from its bottom left, as a point of `area`'s rectangle in canvas units from
/// its pivot (what the last layout placed).
engine::Vec2 LocalPoint(const engine::RectTransform& area, engine::Vec2 pixel);
/// Puts `element` (a child of `parent`) with its pivot at `local`, a point of the parent's rectangle from its pivot.
void PlaceInParent(engine::RectTransform& element, const engine::RectTransform& parent, engine::Vec2 local);
/// `metres` rounded to whole metres, halves away from zero, thousands grouped with commas: "12,345".
std::string GroupedWhole(double metres);

}  // namespace markers
