#pragma once

// Tools for preparing car templates by hand, run on a holder whose children are cars: each car has "Wheel
// Colliders" with its four wheels and "Wheel Models" with their four drawn wheels, front left, front right, rear
// left, rear right.

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
class copyPos;
class copyPosBetween;

/// Sets how high each car's wheels sit: element i of `height` is car i's, and 0 leaves that car alone.
class wheelsHeightChange : public engine::Component {
public:
    std::vector<float> height;  ///< metres, local to "Wheel Colliders"

    void change();
};

/// Places a suspension part between the two wheels of one axle: at their middle, moved along and down by the
/// offsets of its suspension model, scaled by the part's own size; its two followers ride on those wheels. A part
/// with an axle beam gets a copier that keeps the beam between the two wheels and leans them with it.
class suspensionAutoPos : public engine::Component {
public:
    engine::Ref<drive::CarController> car;
    engine::Ref<engine::Transform> wheelsHolder;  ///< "Wheel Models"
    std::array<engine::Ref<engine::Transform>, 4> wheels;
    engine::Ref<engine::Transform> wheelsColliderHolder;  ///< "Wheel Colliders"
    std::array<engine::Ref<engine::Transform>, 4> wheelColliders;
    bool front = true;  ///< the front axle, else the rear
    engine::Ref<copyPos> flHolder, frHolder;
    int type = 0;  ///< the suspension model, 0 to 2; any other places the part at the wheels' middle
    engine::Ref<engine::Transform> beam;  ///< the axle beam, if the part has one
    engine::Ref<copyPosBetween> cpb;      ///< the copier made for the beam by the last `place`

    void place();
    /// How far the part of model `type` sits from the wheels' middle (world axes, the car facing +z) before its
    /// own scale: along z by axle, and down.
    static engine::Vec3 Offset(int type, bool front);

private:
    void FitBeam(size_t left, size_t right);
};
