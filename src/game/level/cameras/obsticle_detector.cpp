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
    // Towards where the camera stands at its own distance and height, along its heading: a wall behind the car
    // crosses that line, the road rising behind a downhill start lies under it. The base height, not the risen one,
    // so that a camera that rises over an obstacle does not then sweep over it.
    engine::Vec3 back = -Place().Forward();
    back.y = 0;
    if (glm::length(back) < kNoLength) return;
    engine::Vec3 way = glm::normalize(back) * maxDistance +
                       engine::Vec3(0, _startHeaight * (1 - drive::FollowCameraRig::kLookHeightShare), 0);
    float length = glm::length(way);
    if (length < kNoLength) return;
    engine::RaycastHit hit;
    // Of the shapes that hold the camera back: a crowd of bots round the car does not pull the camera in.
    hitSomething = engine::Physics::SphereCast(from, _sphereRadius, way / length, hit, length, layerMask,
                                               engine::QueryTriggers::Ignore, drive::HoldsCameraBack);
    float goal = maxDistance;
    if (hitSomething) {
        // How far back the camera may stand: the hit's share of the line, in follow distance.
        float along = glm::length(hit.point - from) * (maxDistance / length);
        currentDistance = along - 2 * _sphereRadius;
        goal = ObstacleDistance(along, _sphereRadius, minDistance, maxDistance);
    }
    camera->settings.distance = Towards(camera->settings.distance, goal, easing);
    AdaptToSlope(easing, std::min((maxDistance - goal) * kRisePerMetre, kMostRise));
}

}  // namespace CameraRig
