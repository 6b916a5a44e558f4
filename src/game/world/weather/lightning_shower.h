#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

/// One lightning bolt over the map. In full rain (the weather's wetness at 1) an armed bolt waits a random while,
/// then strikes somewhere around `anchor` (the camera), turned any way, with its thunder. When the flash is over it
/// re-arms itself.
class lightningShower : public engine::Component {
public:
    static constexpr float kOutOfSight = 7000;  ///< metres a resting bolt is moved down

    engine::Ref<engine::MeshRenderer> filter;           ///< the bolt's drawing
    std::vector<std::shared_ptr<engine::Mesh>> meshes;  ///< bolt shapes
    std::string thunder;                                ///< the thunder's sound event
    float minSize = 0.8f, maxSize = 1.3f;               ///< random scale range
    float maxRange = 700;                               ///< metres of scatter around the anchor, along x and z
    float minY = 60, maxY = 120;                        ///< metres: the bolt's absolute height
    float minWait = 4, maxWait = 14;                    ///< seconds between strikes
    float flashSeconds = 0.35f;                         ///< how long a bolt shows
    bool nowWait = true;                                ///< armed
    float waitVal = 6;                                  ///< seconds left before the strike
    engine::Ref<engine::Transform> anchor;
    engine::Vec3 scale{1, 1, 1};

    /// Hides the bolt and arms it again with a new wait.
    void resetLightning();
    /// Whether a bolt is showing now.
    bool Flashing() const { return flashLeft_ > 0; }

private:
    void OnStart() override;
    void OnFrame() override;
    void Strike();
    /// Through the car's sound where the level has one, so that it is mixed with the car's; else on its own.
    void Thunder();
    void Flash(float seconds);

    float flashLeft_ = 0;
};
