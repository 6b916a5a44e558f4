#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// An axis-aligned rectangle, min corner bottom left.
struct Rect {
    Vec2 min{0}, max{0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    Rect Intersect(const Rect& other) const {
        Rect both{glm::max(min, other.min), glm::min(max, other.max)};
        both.max = glm::max(both.max, both.min);
        return both;
    }
    Rect Scaled(float factor) const { return {min * factor, max * factor}; }
};

/// The rectangle of a UI element inside its parent's: anchors are fractions of the parent's rectangle, the pivot a
/// fraction of this one; the anchored position moves the pivot from its anchor point, the size delta adds to the
/// size the anchors give. Units are canvas units (reference pixels of the canvas).
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};

    /// Anchors at the parent's corners and no size delta: this covers the parent.
    void Stretch(Vec4 inset = Vec4(0));
    /// Anchors and pivot at one point of the parent (0..1 each), `size` large, `offset` away from it.
    void Pin(Vec2 point, Vec2 size, Vec2 offset = Vec2(0));

    /// Where the last layout put this element, in canvas units from the canvas's bottom left.
    Rect Area() const { return area_; }
    /// The same in drawable pixels.
    Rect ScreenArea() const { return area_.Scaled(canvasScale_); }
    float CanvasScale() const { return canvasScale_; }

    /// Places this element in a parent area (what the layout does each frame).
    void Place(const Rect& parentArea, float canvasScale);
    /// Places this element at a computed area (what a layout group does for its children).
    void PlaceAt(const Rect& area, float canvasScale);

private:
    Rect area_;
    float canvasScale_ = 1;
};

}  // namespace engine
