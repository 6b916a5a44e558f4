#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Image;
class Texture;
}  // namespace engine

/// Under the lava the screen's underwater tint turns to molten rock: the tint's image becomes a tiled lava picture
/// that drifts upwards and slides against the way the camera moves.
class LavaUnderwaterColorChange : public engine::Component {
public:
    static inline const char* const MainTex = "_MainTex";

    engine::Vec4 underwaterColor{1};
    std::shared_ptr<engine::Texture> underwaterSprite;  ///< the lava picture; the image keeps its own when empty
    float cameraScrollCoefficient = 0.1f;               ///< offset per metre the camera moves
    float autoVerticalScrollSpeed = 0.05f;              ///< offset a second
    bool invertVertical = true;
    float pixelsPerUnitMultiplier = 1;
    float delay = 1;  ///< s of game time before the overlay is set up

    engine::Image* TargetImage() const { return targetImage.Get(); }
    engine::Vec2 CurrentTotalOffset() const { return currentTotalOffset; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine SetUp();

    engine::Ref<engine::Image> targetImage;
    engine::Vec2 currentTotalOffset{0};
    engine::Vec3 lastCameraPosition{0};
    engine::Ref<engine::Camera> mainCamera;
};
