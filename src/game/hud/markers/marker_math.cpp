/*
 * Converts between screen pixels and pivot-based canvas points, and formats whole distances.
 */
#include "game/hud/markers/marker_math.h"

#include <cmath>

#include "engine/math/numbers.h"
#include "engine/ui/rect_transform.h"

namespace markers {

engine::Vec2 LocalPoint(const engine::RectTransform& area, engine::Vec2 pixel) {
    const engine::Rect placed = area.Area();
    // A scale that is not positive counts as 1, which avoids a division by zero.
    const float scale = area.CanvasScale() > 0 ? area.CanvasScale() : 1;
    return pixel / scale - (placed.min + area.pivot * placed.Size());
}

void PlaceInParent(engine::RectTransform& element, const engine::RectTransform& parent, engine::Vec2 local) {
    // With both anchors on the parent's pivot, anchoredPosition is measured from there and takes
    // `local` unchanged.
    element.anchorMin = element.anchorMax = parent.pivot;
    element.anchoredPosition = local;
}

std::string GroupedWhole(double metres) {
    const std::string digits = engine::FormatFixed(std::abs(metres), 0);
    // A value such as -0.4 rounds to "0" and gets no minus sign.
    std::string grouped = metres < 0 && digits != "0" ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // In "12345" three digits remain at index 2, so the comma goes there.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace markers
