/*
 * Scrolls by changing the content's anchored position, from drags, the wheel, a pending reveal or
 * the spring and glide of the frame update. Each path asks Overshoot how far the content would
 * miss the viewport's edges, measured on the areas the last layout stored. Dragging only moves the
 * content and lets the update measure its speed; when the drag ends, that speed carries the glide.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/time.h"

namespace engine {

namespace {
constexpr float kElasticPull = 0.55f;  ///< how much of a drag past the edge the content follows
constexpr float kStoppedSpeed = 1;     ///< canvas units per second below which a glide ends
}  // namespace

Vec2 ScrollView::Allowed() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

Vec2 ScrollView::Overshoot(Vec2 offset) const {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return Vec2(0);
    Rect view = (viewport ? viewport.Get() : &Box())->Area();
    Rect area = contentRect->Area();
    area.min += offset;
    area.max += offset;
    Vec2 fix(0);
    for (int axis = 0; axis < 2; ++axis) {
        // Negative room means the content is larger than the view, so at most one edge can gape;
        // the correction closes that gap and is zero while the content covers the view.
        float room = view.Size()[axis] - area.Size()[axis];
        if (room >= 0) {
            // Content smaller than the view rests against its top (or left) edge.
            fix[axis] = axis == 1 ? view.max.y - area.max.y : view.min.x - area.min.x;
        } else if (area.min[axis] > view.min[axis]) {
            fix[axis] = view.min[axis] - area.min[axis];
        } else if (area.max[axis] < view.max[axis]) {
            fix[axis] = view.max[axis] - area.max[axis];
        }
    }
    return fix * Allowed();
}

Vec2 ScrollView::NormalisedPosition() {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return Vec2(0);
    Rect view = (viewport ? viewport.Get() : &Box())->Area();
    Rect area = contentRect->Area();
    Vec2 travel = area.Size() - view.Size();
    // Content 500 high in a view of 200 has 300 to travel; with its top 75 above the view's,
    // `at.y` is 0.25 and the result 0.75. An axis with nothing to travel reports 1.
    Vec2 at(travel.x > 0 ? (view.min.x - area.min.x) / travel.x : 0,
            travel.y > 0 ? (area.max.y - view.max.y) / travel.y : 0);
    return glm::clamp(Vec2(1 - at.x, 1 - at.y), Vec2(0), Vec2(1));
}

void ScrollView::Reveal(RectTransform& child) { reveal_ = child; }

bool ScrollView::MoveToReveal(RectTransform& contentRect) {
    RectTransform* child = reveal_.Get();
    // A child that no longer exists counts as done, so the request is dropped; the false below
    // leaves it pending for the next update.
    if (!child) return true;
    Rect area = child->Area();
    if (area.Size().x <= 0 || area.Size().y <= 0) return false;
    Rect view = (viewport ? viewport.Get() : &Box())->Area();
    Vec2 shift = ((view.min + view.max) - (area.min + area.max)) * 0.5f * Allowed();
    // Centring may pull the content off an edge; this takes back just that much.
    shift += Overshoot(shift);
    contentRect.anchoredPosition += shift;
    velocity_ = Vec2(0);
    return true;
}

bool ScrollView::OnBeginDrag(PointerEvent& event) {
    if (!content) return false;
    dragging_ = true;
    reveal_ = nullptr;  // the finger decides now
    velocity_ = Vec2(0);
    dragStartPosition_ = content->anchoredPosition;
    dragStartPointer_ = event.position;
    lastDragPosition_ = content->anchoredPosition;
    lastDragTime_ = Time::Unscaled();
    return true;
}

bool ScrollView::OnDrag(PointerEvent& event) {
    if (!content || !dragging_) return false;
    float scale = Box().CanvasScale();
    // Measured from where the drag began, not summed per event, so the resistance at an edge does
    // not build up. The division turns pixels into canvas units.
    Vec2 wanted = dragStartPosition_ + (event.position - dragStartPointer_) / scale * Allowed();
    // The content's area is the last layout's, at its current position.
    Vec2 over = Overshoot(wanted - content->anchoredPosition);
    // At an elastic edge 45% of the overshoot is taken back: pulled 100 units past, the content
    // stands 55 past. Without elastic it stops at the edge.
    content->anchoredPosition = wanted + over * (elastic ? 1 - kElasticPull : 1.0f);
    return true;
}

bool ScrollView::OnEndDrag(PointerEvent& event) {
    dragging_ = false;
    return true;
}

bool ScrollView::OnScroll(PointerEvent& event) {
    if (!content || dragging_) return false;
    // The wheel moves the view: turning it up shows what is above, so the content moves down.
    Vec2 step(-event.delta.x, -event.delta.y);
    if (!vertical && horizontal && event.delta.x == 0) step.x = event.delta.y;
    Vec2 wanted = content->anchoredPosition + step * wheelStep * Allowed();
    content->anchoredPosition = wanted + Overshoot(wanted - content->anchoredPosition);
    velocity_ = Vec2(0);
    return true;
}

void ScrollView::OnUiUpdate(float seconds) {
    RectTransform* contentRect = content.Get();
    // A zero step would divide by zero in the speed measured below.
    if (!contentRect || seconds <= 0) return;
    if (reveal_ && !dragging_) {
        if (!MoveToReveal(*contentRect)) return;
        reveal_ = nullptr;
    }
    if (dragging_) {
        Vec2 moved = contentRect->anchoredPosition - lastDragPosition_;
        Vec2 measured = moved / seconds;
        // Smooths the speed: at 0.02 s a frame a fifth of the difference is taken over, so one
        // jerky frame does not decide the glide.
        velocity_ += (measured - velocity_) * std::min(1.0f, seconds * 10);
        lastDragPosition_ = contentRect->anchoredPosition;
        return;
    }
    Vec2 over = Overshoot(Vec2(0));
    Vec2 position = contentRect->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] != 0 && elastic) {
            // A critically damped spring back to the edge.
            float omega = 2 / std::max(elasticity, 1e-3f);
            // x is the displacement from rest, opposite in sign to the correction. The position
            // receives only the change in displacement, (x + temp) * e minus x.
            float x = -over[axis], v = velocity_[axis];
            float e = std::exp(-omega * seconds);
            float temp = (v + omega * x) * seconds;
            velocity_[axis] = (v - omega * temp) * e;
            position[axis] += (x + temp) * e - x;
        } else if (over[axis] != 0) {
            position[axis] += over[axis];
            velocity_[axis] = 0;
        } else if (inertia) {
            // The power makes the slowdown independent of the frame rate: with a rate of 0.135,
            // half a second leaves about 0.37 of the speed.
            velocity_[axis] *= std::pow(decelerationRate, seconds);
            if (std::abs(velocity_[axis]) < kStoppedSpeed) velocity_[axis] = 0;
            position[axis] += velocity_[axis] * seconds;
        } else {
            velocity_[axis] = 0;
        }
    }
    contentRect->anchoredPosition = position;
}

}  // namespace engine
