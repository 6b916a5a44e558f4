#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class RigidBody;
class Transform;
}  // namespace engine
class KitCarController;

/// One of the kit car's camera positions.
struct CamPosition {
    engine::Ref<engine::Transform> PositionTarget, LookAtTarget;
    float Lerp = 0.2f;     ///< share of the way to the target the camera moves each physics step
    bool IsFixed = false;  ///< a mount on the car (the cockpit), rather than a chase position
};

struct CameraProperties {
    std::vector<CamPosition> CamPositions;
};

/// Moves the camera it sits on to the kit car's selected position: a fixed mount, or a chase position behind the
/// car that swings towards where it is going and draws back as it speeds up.
class CamController : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;
    CameraProperties CamSetup;
    engine::Vec3 localVelocity{0};
    engine::Ref<KitCarController> rootScript;
    engine::Ref<engine::Transform> DP, LAT;  ///< the position and look-at targets in use
    int CamPosIndex = 0;
    engine::Vec3 lastVelocity{0};
    engine::Vec3 acceleration{0};

    /// Metres a chase camera stays behind the car at `speed` m/s.
    static float ChaseDistance(float speed);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    /// The position in use; empty when there is none.
    const CamPosition* Current() const;
    void TakeTargets();
};
