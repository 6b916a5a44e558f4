#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {
class Camera;
}

namespace dolly {

/// A camera of a rig (a cutscene's flight, a set view) that takes the screen over while its object is active. Its
/// object carries the camera that draws; this component aims it at `lookAt`, if set, every late frame. When the
/// screen passes from one camera to another and one of them is a virtual camera, the picture moves smoothly from
/// the old view to the new one over that virtual camera's `blendSeconds` of real time instead of cutting, both on
/// the way in and on the way back.
class VirtualCamera : public engine::Component {
public:
    VirtualCamera();

    engine::Ref<engine::Transform> lookAt;
    float blendSeconds = 1;  ///< real seconds of the move from the view before; 0 cuts
    float depth = 10;        ///< the drawing order of its camera: above the game's cameras

    engine::Camera* Camera() const;
    /// Turns it to face `lookAt` now.
    void Aim();

private:
    void OnCreate() override;
    void OnLateFrame() override { Aim(); }
};

namespace blend {
/// Whether the screen is being moved between two views now.
bool Blending();
/// How far the running move is, 0..1 (1 when none runs).
float Progress();
}  // namespace blend

}  // namespace dolly
