#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

/// A checkpoint's sign in the world that fades in as the player's car comes from far off: nothing beyond
/// `maxDist`, full strength in the last quarter before it, and fading out again as the car reaches the checkpoint.
class checkpointAlpha : public engine::Component {
public:
    engine::Vec4 tintColor{1};              ///< the glow material's tint; its alpha is set here
    engine::Vec4 tintColorArrow{1};         ///< the signs' colour; its RGB is the first sign's, read on the first frame
    std::shared_ptr<engine::Material> mat;  ///< the glow, with a "_TintColor"
    float a = 0;                            ///< current alpha, 0..1
    engine::Ref<engine::Transform> car;
    float dist = 0;           ///< the distance stretched toward `maxDist`, metres
    float multiplierMin = 3;  ///< how far out full strength starts: at maxDist (1 - 1/multiplierMin)
    float maxDist = 150;      ///< metres: beyond it the sign is gone
    std::vector<engine::Ref<engine::MeshRenderer>> spriteRends;  ///< the signs under this object

    /// The alpha for a car `metres` away with this tuning.
    static float AlphaAt(float metres, float multiplierMin, float maxDist);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnChangeCar(drive::CarController& controller);
};
