#pragma once

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/scene/single.h"

namespace engine {
class Camera;
}
class GrappleEffect;

/// The aiming step of the winch: while enabled, a tap on the world (not on a control) shoots the hook where the
/// tap points.
class GrappleTester : public engine::Single<GrappleTester> {
public:
    engine::Ref<GrappleEffect> grappleEffect;
    engine::Ref<engine::Camera> camera;  ///< the view taps aim through; the first screen camera when empty
    engine::LayerMask mask = engine::Physics::kAllLayers;
    float reach = 500;  ///< m

    /// Aims through a pixel of the screen and shoots when the ray meets something; false on a miss.
    bool ShootThrough(engine::Vec2 pixel);

private:
    void OnCreate() override;
    void OnFrame() override;
    engine::Camera* View();
};
