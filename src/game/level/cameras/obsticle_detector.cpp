#include "game/level/cameras/obsticle_detector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "packages/drive/follow_camera.h"

namespace CameraRig {

namespace {
constexpr float kNoLength = 1e-15f;  ///< below this product of lengths there is no angle

float Towards(float current, float goal, float easing) { return current + (goal - current) * easing; }
}  // namespace

SlopeGoal SlopeGoalFor(float slope, float baseHeight, float basePitch, float heightPerDegree) {
    if (!(slope > ObsticleDetector::kSlopeThreshold)) return {baseHeight, basePitch};
    return {baseHeight + slope * heightPerDegree, basePitch + slope * ObsticleDetector::kPitchPerDegree};
}

float SlopeDegrees(engine::Vec3 forward) {
    engine::Vec3 flat{forward.x, 0, forward.z};
    float lengths = glm::length(forward) * glm::length(flat);
    if (lengths < kNoLength) return 0;
    float cosine = std::clamp(glm::dot(forward, flat) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * engine::kDegreesPerRadian;
}

float ObstacleDistance(float hitDistance, float sphereRadius, float minDistance, float maxDistance) {
    return std::clamp(hitDistance - 2 * sphereRadius, minDistance, std::max(minDistance, maxDistance));
}

void ObsticleDetector::OnStart() {
    if (!vehicleCamera) vehicleCamera = Owner().Get<drive::FollowCamera>();
    if (drive::FollowCamera* camera = vehicleCamera.Get()) {
        SetBase(camera->settings.distance, camera->settings.height);
        _startPitch = camera->settings.pitch;
    }
}

void ObsticleDetector::SetBase(float distance, float height) {
    maxDistance = distance;
    _startHeaight = height;
    _startValUpdated = true;
}

void ObsticleDetector::AdaptToSlope(float easing, float rise) {
    drive::FollowCamera& camera = *vehicleCamera;
    if (camera.OrbitPitch() != 0) return;
    float slope = _useAngleControl ? SlopeDegrees(target->Forward()) : 0;
    SlopeGoal goal = SlopeGoalFor(slope, _startHeaight, _startPitch, heightKoef);
    camera.settings.height = Towards(camera.settings.height, goal.height, easing);
    camera.settings.pitch = Towards(camera.settings.pitch, goal.pitch + rise, easing);
}

void ObsticleDetector::OnLateFrame() {
    drive::FollowCamera* camera = vehicleCamera.Get();
    if (!_startValUpdated || !camera || !camera->Enabled()) return;
    target = camera->target;
    if (!target) return;
    float easing = std::clamp(engine::Time::UnscaledDelta() * ScaleSpeed, 0.0f, 1.0f);

    // From the point the camera aims at, above the car: from the car's own origin the sphere would sit in the road.
    engine::Vec3 from = camera->LookPoint();
    // Level, along the camera's heading: a camera that rises over an obstacle must not then sweep over it.
    engine::Vec3 back = -Place().Forward();
    back.y = 0;
    if (glm::length(back) < kNoLength) return;
    back = glm::normalize(back);
    engine::RaycastHit hit;
    hitSomething = engine::Physics::SphereCast(from, _sphereRadius, back, hit, maxDistance, layerMask);
    float goal = maxDistance;
    if (hitSomething) {
        currentDistance = glm::length(hit.point - from) - 2 * _sphereRadius;
        goal = ObstacleDistance(glm::length(hit.point - from), _sphereRadius, minDistance, maxDistance);
    }
    camera->settings.distance = Towards(camera->settings.distance, goal, easing);
    AdaptToSlope(easing, std::min((maxDistance - goal) * kRisePerMetre, kMostRise));
}

}  // namespace CameraRig
