/*
 * Moves a seated figure with the motion and input of its car. Physics steps turn the body's
 * velocity into a lean target, frames smooth the lean, the handbrake reach and the wheel, and the
 * late frame limits the lean and settles how far the eyes drop. PoseFigure, run from the skin's
 * OnPose, writes these results to the bones; the chest and the right hand's goal must be placed
 * before the limbs are solved. The crash state is shared: Impact starts it, OnPhysicsStep lets it
 * override the lean and OnFrame advances it.
 */
#include "game/level/driver/driver_anims.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/two_bone_ik.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/driver/figure_skin.h"
#include "game/level/driver/hands.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kColumnTilt = -65;  ///< degrees about x: the rim's lean, as the car's interior builds the wheel
constexpr float kLookAhead = 50;    ///< metres ahead of the car that the head looks along
}  // namespace

void driverAnims::OnCreate() { Listen(CollisionManager::OnColision, &driverAnims::Impact); }

void driverAnims::OnStart() {
    // Stops at the nearest object above that holds a CarController and takes the body from that
    // same object. A car assigned beforehand skips the walk, and with it the search for rigid.
    for (engine::Object* above = Owner().Parent(); above && !car; above = above->Parent()) {
        car = above->Get<drive::CarController>();
        if (car) rigid = above->Get<engine::RigidBody>();
    }
    if (engine::Transform* bent = chest.Get()) chestRest_ = bent->LocalRotation();
    if (engine::Transform* turned = head.Get()) headRest_ = turned->LocalRotation();
    if (engine::Transform* wheel = steeringWheel.Get()) {
        wheelRest_ = wheel->LocalRotation();
        // The rest rotation carries the tilted axis into the parent's frame. OnFrame needs it
        // there, as it applies the turn on the left of wheelRest_.
        wheelAxis_ = wheelRest_ * (engine::FromEuler({kColumnTilt, 0, 0}) * engine::Vec3(0, 1, 0));
    }
    // The solver runs here, after the chest has moved the shoulders, not on its own.
    for (engine::Ref<engine::TwoBoneIk>& limb : limbs)
        if (engine::TwoBoneIk* solver = limb.Get()) solver->SetEnabled(false);
    // The figure is posed for the eye only, when its skin is about to be drawn.
    if (FigureSkin* drawn = skin.Get()) Listen(*drawn, drawn->OnPose, &driverAnims::PoseFigure);
}

void driverAnims::Impact(float force) {
    // The collision manager speaks of the player's car only; a figure in another car keeps still.
    gameplayManager* level = gameplayManager::instance.Get();
    if (force >= hardCrashForce && car && level && level->car.Get() == car.Get()) crash.Start();
}

void driverAnims::OnPhysicsStep() {
    engine::RigidBody* body = rigid.Get();
    if (!body) return;
    engine::Vec3 previous = localVelocity_;
    localVelocity_ = Owner().InverseTransformDirection(body->Velocity());
    // The first step has no earlier velocity; measured against the zero default, a car already
    // moving at 20 m/s would seem to have gained it all in one step.
    if (hasVelocity_)
        targetF = driver::LeanTarget(localVelocity_, previous, engine::Time::Scale(), engine::Time::Delta());
    hasVelocity_ = true;
    // Comes after the measured target so that the crash wins; the sideways lean stays as measured.
    if (crash.hardCrash) targetF.x = driver::kHardCrashLean;
}

void driverAnims::OnFrame() {
    float seconds = engine::Time::Delta();
    float smoothing = crash.Smoothing();
    curF.x = carState::SmoothDamp(curF.x, targetF.x, leanVelocity_.x, smoothing, seconds);
    curF.y = carState::SmoothDamp(curF.y, targetF.y, leanVelocity_.y, smoothing, seconds);
    crash.Advance(seconds);
    drive::CarController* controller = car.Get();
    if (!steers || !controller) return;
    handbrake = carState::SmoothDamp(handbrake, driver::HandbrakeReach(controller->input.handbrake), handbrakeVelocity_,
                                     dampHandbrake, seconds);
    if (hands* onWheel = wheelHands.Get()) {
        // The hands turn the wheel as this car steers.
        onWheel->axis.y = controller->input.steer;
        onWheel->speed = controller->SpeedKmh();
        steerWheelAngle = onWheel->steerWheelAngle;
        // The hands have been given the steering and their angle copied back, so the smoothing and
        // wheel rotation below must not run as well.
        return;
    }
    steerWheelAngle = carState::SmoothDamp(steerWheelAngle, controller->input.steer * steeringLockDegrees,
                                           steerVelocity_, steeringSmoothing, seconds);
    // Turning right is clockwise seen from the seat: the rim's top moves right about the column.
    if (engine::Transform* wheel = steeringWheel.Get())
        wheel->SetLocalRotation(engine::AngleAxis(steerWheelAngle, wheelAxis_) * wheelRest_);
}

void driverAnims::OnLateFrame() {
    // Clamped first, because LookDrop scales the drop by curF.
    curF = driver::ClampedLean(curF);
    eyesDrop_ = LookDrop(engine::Time::Delta());
    ShowHead();
}

void driverAnims::PoseFigure() {
    PoseChest();
    PoseHead();
    PlaceRightHand();
    for (engine::Ref<engine::TwoBoneIk>& limb : limbs)
        if (engine::TwoBoneIk* solver = limb.Get()) solver->Solve();
}

void driverAnims::PoseChest() {
    if (engine::Transform* bent = chest.Get())
        bent->SetLocalRotation(chestRest_ * engine::FromEuler(driver::ChestEuler(curF, twist)));
}

void driverAnims::PoseHead() {
    engine::Transform* turned = head.Get();
    engine::Transform* target = lookObj.Get();
    if (!turned || !target) return;
    engine::Vec3 look = target->Position() - eyesDrop_;
    engine::Vec3 along = look - turned->Position();
    // A target at the head's own position gives no direction to normalise, so within 0.05 mm the
    // head is left as it was.
    if (glm::length(along) <= kLookAhead * 1e-6f) return;
    // The rest pose is brought into world space to match facing, so the blend at lookAtWG 0 still
    // follows the bent chest.
    engine::Quat rest = (turned->Parent() ? turned->Parent()->Rotation() : engine::Quat(1, 0, 0, 0)) * headRest_;
    engine::Quat facing = engine::LookRotation(glm::normalize(along), Owner().Up());
    turned->SetRotation(glm::slerp(rest, facing, std::clamp(lookAtWG, 0.0f, 1.0f)));
}

engine::Vec3 driverAnims::LookDrop(float) {
    // Thrown forward, the eyes drop towards the dashboard.
    return engine::Vec3(0, 1, 0) * (std::abs(curF.x) / -driver::kForwardLeanLimit * lookDrop);
}

void driverAnims::PlaceRightHand() {
    engine::Transform* goal = rightHandGoal.Get();
    engine::Transform* rim = rightHandObj.Get();
    if (!goal || !rim) return;
    engine::Transform* lever = handbrakeObj.Get();
    // Without a lever the reach is 0 and the goal stays on the rim; with one, 0.5 puts it halfway
    // between them.
    float reach = lever ? std::clamp(handbrake, 0.0f, 1.0f) : 0;
    goal->SetPosition(glm::mix(rim->Position(), lever ? lever->Position() : rim->Position(), reach));
    goal->SetRotation(rim->Rotation());
}

void driverAnims::ShowHead() {
    bool seated = CameraChangeViewController::GetCameraState() == CameraState::DriverCamera &&
                  gameplayManager::instance && gameplayManager::instance->car.Get() == car.Get() && steers;
    FigureSkin* drawn = skin.Get();
    engine::Transform* face = head.Get();
    // Passed on in both cases, so leaving the driver's camera shows the head again.
    if (drawn && face) drawn->SetHidden(*face, seated);
}
