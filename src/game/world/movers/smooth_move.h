#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// A camera rig that glides along `axis` while `move` is set, carrying the camera: a chase down a corridor.
class smoothMove : public engine::Component {
public:
    float speed = 0;  ///< metres per physics step
    engine::Vec3 axis{0, 0, 1};
    engine::Vec3 initPos{0};  ///< world position at creation
    bool move = false;
    engine::Ref<engine::Object> cam;

    /// Stops and goes back to where it was made.
    void repair();

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
};
