#include "packages/drive/follow_camera.h"

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace drive {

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
    rig_.Snap(Target());
    snappedTo_ = target;
}

void FollowCamera::OnLateFrame() {
    if (!target) return;
    if (snappedTo_ != target) Snap();
    rig_.Update(Target(), {}, engine::Time::UnscaledDelta());
    Owner().SetPose(rig_.Position(), rig_.Rotation());
    if (engine::Camera* camera = camera_.Get()) camera->fieldOfView = rig_.FieldOfView();
}

}  // namespace drive
