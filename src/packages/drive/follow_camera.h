#pragma once

#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "packages/drive/follow_camera_rig.h"

namespace engine {
class Camera;
class Collider;
class RigidBody;
}  // namespace engine

namespace drive {

/// Whether a shape may hold the chase camera back: the world's fixed shapes and its moving parts do; a shape on a
/// body that is thrown about (a bot's car, a barrel, a falling rock) does not, so that cars crowding the player's
/// car cannot pull the camera in to the cabin. The camera passes through them instead.
bool HoldsCameraBack(const engine::Collider& shape);

/// The chase camera: runs the follow rig each late frame on its target and writes the result into the camera on
/// the same object. Settings may change while it runs (a farther view, a slope); the rig takes them every frame.
class FollowCamera : public engine::Component {
public:
    FollowCameraSettings settings;
    /// Layers the camera may not be inside of: between the car and the camera, a sphere of `obstacleRadius` is swept
    /// and the camera stops in front of what it meets, of the shapes that `HoldsCameraBack`. 0 lets it go anywhere.
    engine::LayerMask obstacleMask = 0;
    float obstacleRadius = 0.3f;  ///< m: about the near plane's corners and a margin
    /// Whether the last frame's camera was pulled in front of an obstacle.
    bool Obstructed() const { return obstructed_; }
    /// Degrees the player has tilted the camera away from its set pitch.
    float OrbitPitch() const { return rig_.OrbitPitch(); }
    /// The point above the car that the camera aims at.
    engine::Vec3 LookPoint() const { return rig_.LookPoint(); }
    engine::Ref<engine::Transform> target;
    /// Without a target, the camera follows the first object with this tag at start.
    std::string targetTag = "Player";

    /// Puts the camera straight behind the target now.
    void Snap();
    void Shake(float amount) { rig_.Shake(amount); }
    /// What the car does, which pulls the camera back, in or up a little; its driver sets them each frame.
    CameraFlags& Flags() { return rig_.flags; }
    float Pull() const { return rig_.Pull(); }
    float Lift() const { return rig_.Lift(); }

private:
    void OnStart() override;
    void OnLateFrame() override;

    CameraTarget Target() const;
    engine::Vec3 KeepOutOfObstacles(engine::Vec3 wanted);

    FollowCameraRig rig_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::Transform> snappedTo_;
    engine::Vec3 lastTargetAt_{0};  ///< where the target was last frame
    float lastSpeed_ = 0;           ///< m/s, its speed then
    bool obstructed_ = false;
};

}  // namespace drive
