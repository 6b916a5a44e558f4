#pragma once

#include "engine/scene/component.h"

/// Keeps the menu's camera showing the showroom car on however narrow a screen: on a screen narrower than the shape
/// the lot was framed for, the camera's view opens upwards and downwards until it spans the framed width again, so a
/// phone held upright still sees the whole car rather than its middle.
class menuCameraFraming : public engine::Component {
public:
    float framedAspect = 16.0f / 9;  ///< width over height the lot was framed at
    float fieldOfView = 42;          ///< degrees, vertical, at that shape and at every wider one

    /// The vertical field of view in degrees that spans, at `aspect` (width over height), the width that
    /// `fieldOfView` spans at `framedAspect`; `fieldOfView` itself at that shape or wider, or at no shape at all.
    static float FieldOfViewFor(float fieldOfView, float framedAspect, float aspect);

private:
    void OnLateFrame() override;
};
