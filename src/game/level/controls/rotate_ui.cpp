/*
 * Turns a finger's position into an angle and a size, and carries the handle along with it.
 * Pressed() and Moved() only record the finger, a press also taking the centre and starting angle;
 * OnUiUpdate() then works once a frame through angle, handle place, distance and size, in that
 * order. Sizes are measured against distOriginal, the handle's distance at rest, and start from
 * sizeVal, which recalculateValues() sets and a sizer's release updates. The static functions hold
 * the arithmetic and touch no state.
 */
#include "game/level/controls/rotate_ui.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/units.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kShortest = 1e-15f;
constexpr float kFullTurn = 360;
constexpr float kSizePerOrigin = 3, kRangePerLimit = 5;
}  // namespace

float rotateUI::FingerAngle(engine::Vec2 finger, engine::Vec2 centre) {
    engine::Vec2 arm = finger - centre;
    float length = glm::length(arm);
    // Written as a negation so that a NaN length also returns 0 instead of reaching the division.
    if (!(length > kShortest)) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    float cosine = std::clamp(arm.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * engine::kDegreesPerRadian;
}

float rotateUI::DistanceChange(float distance, float restDistance, float lower) {
    float change = distance - restDistance;
    // With `lower` 2, a handle pulled from 100 to 60 counts as -20, so shrinking is gentler than
    // growing.
    if (change < 0 && lower != 0) change /= lower;
    return change;
}

// For example, committed 3, change 50, rest distance 100 and addMax 7 give 6.5. A zero rest
// distance leaves the committed size, and `min` wins if the limits cross.
float rotateUI::SizeFor(float committed, float change, float restDistance, float addMax, float min, float max) {
    float grown = restDistance != 0 ? committed + change / restDistance * addMax : committed;
    return std::max(std::min(grown, max), min);
}

// FingerAngle() has no sign, so the side supplies it: from 30 to 50 degrees takes an angle of 100
// to 80 on the right, to 120 on the left.
float rotateUI::Turned(float angle, float previous, float now, bool rightOfCentre, bool limited) {
    float turned = now - previous;
    angle += rightOfCentre ? -turned : turned;
    return limited ? std::clamp(angle, 0.0f, kFullTurn) : angle;
}

bool rotateUI::MoverHeld() const {
    const rotateUI* mover = moverDecal.Get();
    return mover && mover != this && mover->steeringWheelPressed;
}

engine::Vec2 rotateUI::ScreenPlace() const {
    const engine::RectTransform* box = Owner().Get<engine::RectTransform>();
    return box ? box->ScreenArea().Center() : engine::Vec2(0);
}

void rotateUI::PlaceAtScreen(engine::Vec2 pixel) {
    engine::RectTransform* box = Owner().Get<engine::RectTransform>();
    if (!box || !(box->CanvasScale() > 0)) return;
    // anchoredPosition is in canvas units: 30 pixels at scale 2 move it by 15.
    box->anchoredPosition += (pixel - ScreenPlace()) / box->CanvasScale();
}

float rotateUI::LocalDistance() const {
    const engine::RectTransform* box = Owner().Get<engine::RectTransform>();
    const engine::RectTransform* pivot = center.Get();
    if (!box || !pivot) return 0;
    return glm::length(box->Area().Center() - pivot->Area().Center());
}

void rotateUI::OnStart() {
    if (const engine::RectTransform* pivot = center.Get()) steeringWheelCenter = pivot->ScreenArea().Center();
    // The rest place is kept under the handle's parent, not on the screen, so that it holds when the window is
    // resized or a layout moves the knob's panel.
    if (engine::RectTransform* box = Owner().Get<engine::RectTransform>()) {
        if (sizer)
            box->anchoredPosition = originalPosition;
        else
            originalPosition = box->anchoredPosition;
    }
    distOriginal = LocalDistance();
}

void rotateUI::Pressed(engine::Vec2 pointer) {
    if (MoverHeld()) return;
    // Where the dial's centre is now: its panel may have moved since the start.
    if (const engine::RectTransform* pivot = center.Get()) steeringWheelCenter = pivot->ScreenArea().Center();
    steeringWheelPressed = true;
    steeringWheelTouchPos = pointer;
    // Seeds the previous angle, so the first frame adds only the turn made since the press and the
    // dial doesn't jump.
    steeringWheelTempAngle = FingerAngle(pointer, steeringWheelCenter);
}

void rotateUI::Released() {
    if (!MoverHeld()) steeringWheelPressed = false;
}

void rotateUI::OnDisable() {
    fingerControl::OnDisable();
    // Released() leaves this set while the mover is held, so it is cleared here in either case.
    steeringWheelPressed = false;
    input = 0;
}

void rotateUI::setOriginalPos() {
    if (engine::RectTransform* box = Owner().Get<engine::RectTransform>()) box->anchoredPosition = originalPosition;
}

void rotateUI::recalculateValues(float min, float max, float origin) {
    size = sizeVal = kSizePerOrigin * origin;
    maxVal = kRangePerLimit * max;
    minVal = kSizePerOrigin * origin < 1 ? min : kRangePerLimit * min;
    dist = LocalDistance();
    distCheck = DistanceChange(dist, distOriginal, lowerValue);
    // Dragging out by one whole rest distance then reaches the maximum: origin 1 and max 2 give
    // size 3, limit 10 and 7 to add.
    if (!sizerX && !sizerY) sizeAddMax = maxVal - sizeVal;
    lowerValue = 2;
}

void rotateUI::OnUiUpdate(float seconds) {
    fingerControl::OnUiUpdate(seconds);
    // A knob first shown in this frame has not been laid out at its start: its rest distance is taken once it has.
    if (!(distOriginal > 0) && !steeringWheelPressed) distOriginal = LocalDistance();
    if (sizer && MoverHeld()) return;
    if (steeringWheelPressed) {
        steeringWheelNewAngle = FingerAngle(steeringWheelTouchPos, steeringWheelCenter);
        if (glm::length(steeringWheelTouchPos - steeringWheelCenter) > steeringWheelCenterDeadZoneRadius)
            steeringWheelAngle = Turned(steeringWheelAngle, steeringWheelTempAngle, steeringWheelNewAngle,
                                        steeringWheelTouchPos.x > steeringWheelCenter.x, limited);
        // Updated inside the dead zone too, so a finger leaving it doesn't add the whole turn made
        // there at once.
        steeringWheelTempAngle = steeringWheelNewAngle;
        PlaceAtScreen(steeringWheelTouchPos);
    } else {
        setOriginalPos();
        // Commits the dragged size. The distance falls back to rest below, so the change is 0 and
        // the size holds; the next drag starts from it.
        if (sizer) sizeVal = size;
    }
    input = steeringWheelAngle;
    if (checkRot) Owner().SetLocalEulerAngles({0, 0, -steeringWheelAngle});
    // Held, the handle is under the finger; let go, it is home. Either is known now, before the next layout.
    dist = steeringWheelPressed ? FingerDistance() : distOriginal;
    distCheck = DistanceChange(dist, distOriginal, lowerValue);
    size = SizeFor(sizeVal, distCheck, distOriginal, sizeAddMax, minVal, maxVal);
}

float rotateUI::FingerDistance() const {
    const engine::RectTransform* pivot = center.Get();
    if (!pivot || !(pivot->CanvasScale() > 0)) return LocalDistance();
    // Dividing by the scale makes this comparable with distOriginal: 200 pixels at scale 2 are 100
    // units.
    return glm::length(steeringWheelTouchPos - pivot->ScreenArea().Center()) / pivot->CanvasScale();
}
