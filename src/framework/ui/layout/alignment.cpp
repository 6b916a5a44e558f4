/*
 * Alignment places its object against the main camera's view by reducing both axes to one set of
 * pins. Each alignment value is looked up as a Pin, and AlignAxis turns the pin, the frame and an
 * offset into a coordinate, while OffsetAxis does the reverse. CameraFrame supplies the frame from
 * the camera, so the arithmetic itself needs no scene. The component applies the result in
 * OnCreate or in OnStart, depending on `awakeApply`.
 */
#include "framework/ui/layout/alignment.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "framework/ui/layout/get_screen.h"

namespace framework {

namespace {
/// Where an axis is pinned, whichever axis it is.
enum class Pin { Keep, Low, Centre, High, Relative };

/// By the alignments' numbers: horizontal ones go left to right, vertical ones top to bottom.
constexpr Pin kHorizontalPins[] = {Pin::Keep, Pin::Low, Pin::Centre, Pin::High, Pin::Relative};
// The vertical numbers run from the top down while world y grows upwards, so top takes High and
// bottom takes Low. The order of both tables must follow the enumerations.
constexpr Pin kVerticalPins[] = {Pin::Keep, Pin::High, Pin::Centre, Pin::Low, Pin::Relative};

template <class Kind, size_t N>
Pin PinOf(Kind alignment, const Pin (&pins)[N]) {
    auto index = static_cast<size_t>(alignment);
    return index < N ? pins[index] : Pin::Keep;  // a number outside the enumeration keeps the axis
}
Pin PinOf(hAlignment h) { return PinOf(h, kHorizontalPins); }
Pin PinOf(vAlignment v) { return PinOf(v, kVerticalPins); }

float AlignAxis(Pin pin, float low, float centre, float high, float position, float offset) {
    switch (pin) {
        case Pin::Low:
            return low + offset;
        case Pin::Centre:
            return centre + offset;
        case Pin::High:
            return high + offset;
        case Pin::Relative:
            return centre + std::abs(high - centre) * offset;
        default:
            return position;
    }
}

float OffsetAxis(Pin pin, float low, float centre, float high, float position) {
    switch (pin) {
        case Pin::Low:
            return position - low;
        case Pin::Centre:
            return position - centre;
        case Pin::High:
            return position - high;
        case Pin::Relative: {
            float half = std::abs(high - centre);
            // A frame without extent would divide by zero, so its offset is 0.
            return half == 0 ? 0 : (position - centre) / half;
        }
        default:
            return 0;
    }
}

}  // namespace

AlignFrame CameraFrame(const engine::Camera& camera) {
    return {camera.Place().Position(), GetScreen::MinWorld(camera), GetScreen::MaxWorld(camera)};
}

engine::Vec3 AlignedPosition(const AlignFrame& frame, hAlignment h, vAlignment v, engine::Vec3 position, float xOffset,
                             float yOffset) {
    return {AlignAxis(PinOf(h), frame.min.x, frame.centre.x, frame.max.x, position.x, xOffset),
            AlignAxis(PinOf(v), frame.min.y, frame.centre.y, frame.max.y, position.y, yOffset), position.z};
}

engine::Vec2 OffsetsFor(const AlignFrame& frame, hAlignment h, vAlignment v, engine::Vec3 position) {
    return {OffsetAxis(PinOf(h), frame.min.x, frame.centre.x, frame.max.x, position.x),
            OffsetAxis(PinOf(v), frame.min.y, frame.centre.y, frame.max.y, position.y)};
}

void Alignment::OnCreate() {
    if (awakeApply) SetAlignment();
}

void Alignment::OnStart() {
    if (!awakeApply) SetAlignment();
}

void Alignment::SetAlignment() {
    engine::Camera* camera = GetScreen::FindCamera();
    if (!camera) return;
    // The `relative` flag overrides both alignments for this call without changing the stored
    // ones.
    hAlignment h = relative ? hAlignment::centerRelative : hAlign;
    vAlignment v = relative ? vAlignment::centerRelative : vAlign;
    Owner().SetPosition(AlignedPosition(CameraFrame(*camera), h, v, Owner().Position(), xOffset, yOffset));
}

// Both axes are measured before the alignments are switched, so a SetAlignment against the same
// view puts the object back where it is now.
void Alignment::GetRelativePosition() {
    engine::Camera* camera = GetScreen::FindCamera();
    if (!camera) return;
    engine::Vec2 offsets =
        OffsetsFor(CameraFrame(*camera), hAlignment::centerRelative, vAlignment::centerRelative, Owner().Position());
    xOffset = offsets.x;
    yOffset = offsets.y;
    hAlign = hAlignment::centerRelative;
    vAlign = vAlignment::centerRelative;
}

}  // namespace framework
