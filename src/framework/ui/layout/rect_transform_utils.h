#pragma once

#include <initializer_list>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace framework::RectTransformUtils {

/// Moves the pivot to the middle without moving the element: the anchored position follows by the pivot's shift
/// times the size delta and the local scale (exact for an element whose anchors meet in one point).
void CenterPivot(engine::RectTransform& rect);
/// The component-wise product of the vectors, starting from (1, 1).
engine::Vec2 MultiplyV2(std::initializer_list<engine::Vec2> vectors);

}  // namespace framework::RectTransformUtils
