/*
 * Holds pivot and vector arithmetic for UI rectangles.
 */
#include "framework/ui/layout/rect_transform_utils.h"

#include "engine/scene/object.h"

namespace framework::RectTransformUtils {

void CenterPivot(engine::RectTransform& rect) {
    constexpr engine::Vec2 kCentre{0.5f};
    engine::Vec3 scale = rect.Owner().LocalScale();
    // Needs the old pivot, so it runs before the pivot is set: from pivot (0, 0) with size 100 by
    // 40 and scale 1, the position moves by (50, 20).
    rect.anchoredPosition += MultiplyV2({kCentre - rect.pivot, rect.sizeDelta, {scale.x, scale.y}});
    rect.pivot = kCentre;
}

engine::Vec2 MultiplyV2(std::initializer_list<engine::Vec2> vectors) {
    engine::Vec2 product{1};
    for (const engine::Vec2& vector : vectors) product *= vector;
    return product;
}

}  // namespace framework::RectTransformUtils
