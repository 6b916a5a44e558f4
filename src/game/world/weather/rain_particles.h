#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Mesh;
class Transform;
}  // namespace engine

/// Rain around the viewer: drops born at random over a box above the followed point (the camera) fall with the
/// wind, and die at the bottom of the box or inside the kill zone (the player's car, so no rain falls inside it).
/// Each drop is drawn as a thin streak along its fall, turned to face the viewer, in one mesh.
class rainParticles : public engine::Component {
public:
    int maxParticles = 0;                    ///< drops alive at most; the weather sets it
    float rate = 320;                        ///< drops born per second while below the cap
    engine::Vec3 area{14, 9, 14};            ///< metres across, high and deep around the followed point
    float fallSpeed = 10;                    ///< metres per second
    engine::Vec3 wind{0.8f, 0, 0.3f};        ///< metres per second of sideways drift
    float streakLength = 0.75f;              ///< metres
    float streakWidth = 0.014f;              ///< metres
    engine::Ref<engine::Transform> follow;   ///< where the rain is; nothing falls without it
    engine::Ref<engine::Collider> killZone;  ///< drops die inside its bounds

    int Count() const { return static_cast<int>(drops_.size()); }
    /// Whether any live drop lies inside the box from `min` to `max` (world metres).
    bool AnyInside(engine::Vec3 min, engine::Vec3 max) const;
    /// Advances the drops by `seconds`; the frame step calls it with the scaled frame time.
    void Simulate(float seconds);

private:
    struct Drop {
        engine::Vec3 position;
        float bottom;  ///< height it dies at
    };
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    void Emit(engine::Vec3 centre);
    void Draw();

    std::vector<Drop> drops_;
    float owed_ = 0;  ///< fraction of a drop carried over between frames
    std::shared_ptr<engine::Mesh> mesh_;
};
