/*
 * Sets a detail level from the camera's distance on a repeating timer that OnStart sets up. Each
 * update looks up the camera if needed, measures to the chosen transform or this object, and does
 * nothing without a group or camera.
 */
#include "game/world/lod/lod_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/scene/object.h"

static constexpr float kDefaultInterval = 1;  ///< seconds, for content that gives no usable interval

int LODManager::LevelAt(float distance, int near, float lod1, float lod2) {
    // The farther bound is tested first. With bounds 30 and 99 and `near` 0, 30 m gives 0, 99 m
    // gives 1 and 100 m gives 2.
    if (distance > lod2) return near + 2;
    if (distance > lod1) return near + 1;
    return near;
}

void LODManager::OnCreate() { _camera = engine::Camera::Main(); }

void LODManager::OnStart() {
    float period = updateInterval;
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(period > 0)) {
        engine::Log::Warning("[LODManager] '{}' has an update interval of {} s: updating every {} s", Owner().name,
                             updateInterval, kDefaultInterval);
        period = kDefaultInterval;
    }
    Every("UpdateLOD", 0, period, [this] { UpdateLOD(); });
}

engine::Camera* LODManager::ViewCamera() {
    if (!_camera) _camera = engine::Camera::Main();
    return _camera.Get();
}

void LODManager::UpdateLOD() {
    engine::LodGroup* group = lodGroup.Get();
    engine::Camera* camera = ViewCamera();
    if (!group || !camera) return;
    const engine::Transform& target = transform_position ? *transform_position : Place();
    float distance = glm::distance(camera->Place().Position(), target.Position());
    group->ForceLOD(LevelAt(distance, N, lod1Dist, lod2Dist));
}
