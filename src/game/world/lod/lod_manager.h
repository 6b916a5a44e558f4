#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class LodGroup;
class Transform;
}  // namespace engine

/// Forces the detail level of one level-of-detail group by the camera's distance, on a slow timer: `N` near, one
/// level simpler beyond `lod1Dist`, two beyond `lod2Dist`.
class LODManager : public engine::Component {
public:
    engine::Ref<engine::LodGroup> lodGroup;
    float updateInterval = 1;  ///< seconds of scaled time between updates
    float lod1Dist = 30;       ///< metres from the camera beyond which the group shows level N + 1
    float lod2Dist = 99;       ///< metres beyond which it shows level N + 2
    /// Where the distance is measured to; this object's own place without one.
    engine::Ref<engine::Transform> transform_position;
    int N = 0;  ///< the level shown near

    /// Forces the group's level from the camera's distance now.
    void UpdateLOD();

    /// The level at `distance` metres: `near` up to `lod1` (both bounds strictly exceeded to move on).
    static int LevelAt(float distance, int near, float lod1, float lod2);

private:
    void OnCreate() override;
    void OnStart() override;
    engine::Camera* ViewCamera();

    /// The main camera, taken at creation, or when it is first needed where the map is built before its cameras.
    engine::Ref<engine::Camera> _camera;
};
