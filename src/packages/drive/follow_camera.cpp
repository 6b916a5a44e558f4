#include "packages/drive/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace drive {

static constexpr float kJumpSlack = 5;  ///< m a target may move in a frame beyond what its speed explains

bool HoldsCameraBack(const engine::Collider& shape) {
    const engine::RigidBody* body = shape.AttachedBody();
    return !body || body->IsKinematic();
}

void FollowCamera::OnStart() {
    camera_ = Owner().Get<engine::Camera>();
    if (!target) target = engine::FindWithTag(targetTag);
    rig_.settings = settings;
}

CameraTarget FollowCamera::Target() const {
    engine::Transform& followed = *target;
    CameraTarget at{followed.Position(), followed.Forward(), engine::Vec3(0)};
    if (engine::RigidBody* body = static_cast<engine::Object&>(followed).Get<engine::RigidBody>())
        at.velocity = body->Velocity();
    return at;
}

void FollowCamera::Snap() {
    if (!target) return;
    const CameraTarget now = Target();
    rig_.Snap(now);
    snappedTo_ = target;
    lastTargetAt_ = now.position;
}

engine::Vec3 FollowCamera::KeepOutOfObstacles(engine::Vec3 wanted) {
    obstructed_ = false;
    if (obstacleMask == 0) return wanted;
    engine::Vec3 from = rig_.LookPoint();
    engine::Vec3 way = wanted - from;
    float length = glm::length(way);
    if (!(length > obstacleRadius)) return wanted;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, obstacleRadius, way, hit, length, obstacleMask,
                                     engine::QueryTriggers::Ignore, HoldsCameraBack))
        return wanted;
    obstructed_ = true;
    return from + way * (hit.distance / length);
}

void FollowCamera::OnLateFrame() {
    if (!target) return;
    // A target that went non-finite for a moment (an absurd crash) would leave the rig's smoothing lost for good:
    // once the target is back, the rig starts again from it.
    const engine::Vec3 at = rig_.Position();
    const bool lost = !std::isfinite(at.x + at.y + at.z + rig_.FieldOfView());
    // A car put somewhere else from one frame to the next (a respawn, a jump across the map, a replay's start) is
    // not chased there through the scenery and the car itself: the camera starts again behind it.
    const CameraTarget now = Target();
    const float speed = glm::length(now.velocity);
    const float reach =
        kJumpSlack + 2 * std::max(speed, lastSpeed_) * std::max(engine::Time::Delta(), engine::Time::UnscaledDelta());
    const bool jumped = glm::length(now.position - lastTargetAt_) > reach;
    if (snappedTo_ != target || lost || jumped) Snap();
    lastTargetAt_ = now.position;
    lastSpeed_ = speed;
    rig_.settings = settings;
    rig_.Update(now, {}, engine::Time::UnscaledDelta());
    Owner().SetPose(KeepOutOfObstacles(rig_.Position()), rig_.Rotation());
    if (engine::Camera* camera = camera_.Get()) camera->fieldOfView = rig_.FieldOfView();
}

}  // namespace drive
