#pragma once

#include <string>

#include "engine/scene/component.h"
#include "packages/drive/follow_camera_rig.h"

namespace engine {
class Camera;
class RigidBody;
}  // namespace engine

namespace drive {

/// The chase camera: runs the follow rig each late frame on its target and writes the result into the camera on
/// the same object.
class FollowCamera : public engine::Component {
public:
    FollowCameraSettings settings;
    engine::Ref<engine::Transform> target;
    /// Without a target, the camera follows the first object with this tag at start.
    std::string targetTag = "Player";

    /// Puts the camera straight behind the target now.
    void Snap();
    void Shake(float amount) { rig_.Shake(amount); }

private:
    void OnStart() override;
    void OnLateFrame() override;

    CameraTarget Target() const;

    FollowCameraRig rig_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::Transform> snappedTo_;
};

}  // namespace drive
