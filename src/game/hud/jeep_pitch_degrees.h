#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class PolyLine;
class RigidBody;
class Text;
}  // namespace engine

/// The off-road pitch readout: how far the car's nose points up or down, in whole degrees, with a bar that tilts as
/// the car does. It lives in the HUD's pitch view, which the level driver shows for off-road cars only.
class jeepPitchDegrees : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rigid;  ///< the player car's body; picked up again after a car change
    engine::Ref<engine::Text> textDegrees;
    /// A line through the view's middle at the car's pitch: the interface draws no turned rectangles, so the tilt
    /// is drawn as a line rather than by turning the icon.
    engine::Ref<engine::PolyLine> tilt;

    /// The car's world pitch (its Euler x) as -180..180 degrees.
    static float SignedPitch(float eulerX);
    /// "12°", "-7°": whole degrees, halves away from zero.
    static std::string DegreesText(float pitch);

private:
    void OnFrame() override;

    void DrawTilt(float pitch);
};
