#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

/// Moves its content under a finger; once let go the content glides on and slows down, and springs back when
/// pulled past its edges. Put a RectMask on the viewport to clip the content.
class ScrollView : public UiBehaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< empty: this element
    bool horizontal = false, vertical = true;
    bool elastic = true;
    float elasticity = 0.1f;  ///< seconds the spring takes to bring the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< of the velocity left after one second
    float wheelStep = 60;             ///< canvas units one wheel step scrolls

    Vec2 Velocity() const { return velocity_; }
    /// How far the content is scrolled, 0..1 along each axis (1 is the top / the left edge shown).
    Vec2 NormalisedPosition();
    /// Scrolls, at the next update once the layout has placed it, so that `child` (an element of the content) stands
    /// in the middle of the view, or as near as the content's edges allow.
    void Reveal(RectTransform& child);

    bool WantsDrag() const override { return true; }
    bool OnBeginDrag(PointerEvent& event) override;
    bool OnDrag(PointerEvent& event) override;
    bool OnEndDrag(PointerEvent& event) override;
    bool OnScroll(PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

private:
    /// How far the content must move (canvas units) to sit inside the viewport again.
    Vec2 Overshoot(Vec2 offset) const;
    Vec2 Allowed() const;
    /// Carries out a pending Reveal; false while the child has not been laid out yet.
    bool MoveToReveal(RectTransform& contentRect);
    Vec2 velocity_{0};
    Vec2 dragStartPosition_{0}, dragStartPointer_{0};
    bool dragging_ = false;
    double lastDragTime_ = 0;
    Vec2 lastDragPosition_{0};
    Ref<RectTransform> reveal_;
};

}  // namespace engine
