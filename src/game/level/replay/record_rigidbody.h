#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// Records the local pose of one object at every physics step and plays it back onto others (a scenario's tyres
/// roll the same way after every reset).
class recordRigidbody : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;                ///< recorded
    std::vector<engine::Ref<engine::Transform>> trs;  ///< played back
    std::vector<engine::Vec3> localPos;
    std::vector<engine::Vec3> localRot;  ///< local Euler angles, degrees
    bool isInverX = false;
    bool isRecord = false;
    bool isPlay = false;
    int frameN = 0;

    /// Back to the first recorded pose, playback off.
    void repair();

private:
    void OnPhysicsStep() override;
    void Pose(size_t index);
};
