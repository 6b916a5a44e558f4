#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Turns its object with the mouse: about up, about its left, or both, within limits.
class DemoMouseLook : public engine::Component {
public:
    enum class RotationAxes { MouseXAndY, MouseX, MouseY };
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15, sensitivityY = 15;
    float minimumX = -360, maximumX = 360;  ///< degrees
    float minimumY = -60, maximumY = 60;    ///< degrees
    float rotationX = 0, rotationY = 0;
    engine::Quat originalRotation{1, 0, 0, 0};

    /// Brings `angle` into -360..360 once and clamps it to `min`..`max`.
    static float ClampAngle(float angle, float min, float max);
    /// One frame's turn by a mouse move of `mouse` (the "Mouse X" and "Mouse Y" axes).
    void Turn(engine::Vec2 mouse);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void TakeRotation();
};

/// Switches the mouse look on its object on while the left mouse button is held.
class MouseSwitcher : public engine::Component {
private:
    void OnFrame() override;
};
