#pragma once

#include <functional>

#include "engine/scene/component.h"

/// The driver's view looks around: drags turn the view inside the car, up and down no farther than straight up or
/// down, round without limit; leaving the view faces it forward again. It turns its first child, where the camera sits.
class HoodCameraRig : public engine::Component {
public:
    static constexpr float kPitchLimit = 89;  ///< degrees

    bool driveCam = false;  ///< this rig is the driver's view; any other copy removes itself
    float rotationX = 0;    ///< degrees, pitch (positive looks down)
    float rotationY = 0;    ///< degrees, yaw
    bool move = false;      ///< the driver's view is on
    engine::Ref<engine::Transform> myTransform;
    std::function<bool()> driverViewOn;  ///< whether the driver's view is the one shown; unset: never

    /// A drag of (x, y) degrees: x turns, y tilts.
    void OnDrag(float x, float y);
    void reset();

private:
    void OnCreate() override;
    void OnLateFrame() override;
};
