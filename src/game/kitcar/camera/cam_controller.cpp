/*
 * Steers a camera after the kit car. Each frame TakeTargets copies the car's selected index and
 * that entry's targets; each physics step blends the camera towards DP and then turns it to LAT.
 * In chase mode the step first moves DP itself behind the car. An index outside the list makes
 * Current return null, and the camera stays where it is.
 */
#include "game/kitcar/camera/cam_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"

namespace {
constexpr float kChaseHeight = 2;  ///< m above the car
constexpr float kChaseNear = 6;    ///< m behind the car up to 10 m/s
constexpr float kChaseGrowth = 4;  ///< m more at most
}  // namespace

float CamController::ChaseDistance(float speed) {
    // The logarithm is natural: up to 10 m/s it is zero or less and clamps to 0, giving 6 m, about
    // 27 m/s gives 7 m, and the most is 10 m. Speed 0 yields minus infinity, which clamps to 0 as
    // well.
    return std::clamp(std::log(speed / 10), 0.0f, kChaseGrowth) + kChaseNear;
}

void CamController::OnStart() {
    if (rb) {
        // The body may sit on a part below the car's root, so the controller is looked up on the
        // topmost parent.
        engine::Object* root = &rb->Owner();
        while (root->Parent()) root = root->Parent();
        rootScript = root->Get<KitCarController>();
    }
    if (!rootScript) engine::Log::Warning("[CamController] {}: no kit car to follow", Owner().name);
    TakeTargets();
}

void CamController::OnFrame() { TakeTargets(); }

const CamPosition* CamController::Current() const {
    if (CamPosIndex < 0 || CamPosIndex >= static_cast<int>(CamSetup.CamPositions.size())) return nullptr;
    return &CamSetup.CamPositions[static_cast<size_t>(CamPosIndex)];
}

void CamController::TakeTargets() {
    if (const KitCarController* car = rootScript.Get()) CamPosIndex = car->SelectedCamPositionIndex;
    if (const CamPosition* position = Current()) {
        DP = position->PositionTarget;
        LAT = position->LookAtTarget;
    }
}

void CamController::OnPhysicsStep() {
    const CamPosition* position = Current();
    engine::RigidBody* body = rb.Get();
    if (!position || !body || !DP) return;
    const float step = engine::Time::Delta();
    const engine::Vec3 velocity = body->Velocity();
    if (step > 0) acceleration = (velocity - lastVelocity) / step;
    lastVelocity = velocity;
    // Kept within 0 to 1 so the blend can't overshoot. At 0.2 a gap of 10 m to a still target
    // shrinks to 8 m, then 6.4 m.
    const float r = std::clamp(position->Lerp, 0.0f, 1.0f);
    engine::Transform& camera = Owner();
    const engine::Transform& car = body->Owner();
    if (position->IsFixed) {
        camera.SetPosition(glm::mix(camera.Position(), DP->Position(), r));
        camera.SetRotation(car.Rotation());
    } else {
        const float speed = glm::length(velocity);
        // Half the speed is added along the car's nose, so in a slide the view lies between travel
        // and heading. Reversing straight at 10 m/s leaves 5 m/s backwards, which puts the chase
        // position in front of the car.
        const engine::Vec3 ahead = velocity + car.Forward() * speed * 0.5f;
        // Near standstill the direction of travel means little and may have no length, so the
        // car's heading is used.
        const engine::Vec3 d = glm::length(ahead) > 1 ? glm::normalize(ahead) : car.Forward();
        DP->SetPosition(car.Position() + engine::Vec3(0, kChaseHeight, 0) - ChaseDistance(speed) * d);
        camera.SetPosition(glm::mix(camera.Position(), DP->Position(), r));
    }
    // Runs after the move, because the direction depends on the camera's new position. With a
    // look-at target it also replaces the rotation a fixed mount has just set.
    if (LAT) {
        const engine::Vec3 look = LAT->Position() - camera.Position();
        if (glm::length(look) > 1e-5f) camera.SetRotation(engine::LookRotation(look));
    }
}
