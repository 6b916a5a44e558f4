#pragma once

#include <cstdint>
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
    int maxParticles = 0;              ///< drops alive at most; the weather sets it
    float rate = 320;                  ///< drops born per second while below the cap
    engine::Vec3 area{16, 10, 16};     ///< metres across, high and deep around the rain's middle
    float ahead = 6;                   ///< metres the rain's middle lies ahead of the followed point
    float nearest = 1.5f;              ///< metres from the viewer within which no streak is drawn
    float fallSpeed = 10;              ///< metres per second
    engine::Vec3 wind{0.8f, 0, 0.3f};  ///< metres per second of sideways drift
    float streakLength = 0.9f;         ///< metres
    float streakWidth = 0.012f;        ///< metres
    /// A drop is drawn as a small sheaf of streaks around its place, as a rain sprite would hold several.
    int streaksPerDrop = 4;
    float sheafSize = 1.6f;                  ///< metres across which a drop's streaks scatter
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
        float bottom;      ///< height it dies at
        uint32_t pattern;  ///< picks where its streaks sit in the sheaf
    };
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    void Emit(engine::Vec3 centre);
    void Draw();

    std::vector<Drop> drops_;
    engine::Vec3 killMin_{0}, killMax_{0};  ///< the kill zone's bounds at the last step
    bool killing_ = false;
    float owed_ = 0;  ///< fraction of a drop carried over between frames
    std::shared_ptr<engine::Mesh> mesh_;
};
