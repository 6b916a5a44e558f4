/*
 * Turns the rig's first child by accumulated drag angles, written each late frame and zeroed while
 * driverViewOn is unset or returns false.
 */
#include "game/level/cameras/hood_camera_rig.h"

#include <algorithm>

#include "engine/scene/object.h"

void HoodCameraRig::OnCreate() {
    if (!driveCam) engine::Destroy(Owner());
}

void HoodCameraRig::OnDrag(float x, float y) {
    rotationX = std::clamp(rotationX - y, -kPitchLimit, kPitchLimit);
    rotationY += x;
}

void HoodCameraRig::reset() { rotationX = rotationY = 0; }

void HoodCameraRig::OnLateFrame() {
    move = driverViewOn && driverViewOn();
    if (!move) reset();
    // Retried each late frame until a child exists, then kept.
    if (!myTransform && Owner().ChildCount() > 0) myTransform = &Owner().Child(0);
    if (engine::Transform* look = myTransform.Get()) look->SetLocalEulerAngles({rotationX, rotationY, 0});
}
