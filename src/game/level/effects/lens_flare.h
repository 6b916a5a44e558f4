#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

/// The flare a bright light makes in the camera's lens: a glow round the light and ghosts strung along the line from
/// it through the middle of the picture. The pieces are camera-facing quads a metre in front of the lens, so they
/// lie over the world and under the HUD. The flare fades out when the light leaves the view or something solid
/// stands between it and the camera, and is gone while its object is switched off.
class LensFlare : public engine::Component {
public:
    /// One piece: `along` 0 sits on the light, 1 on the middle of the picture, 2 as far beyond it; `size` is its
    /// radius as a share of the picture's height at brightness 1.
    struct Element {
        float along = 0;
        float size = 0.1f;
        engine::Vec4 tint{1};  ///< linear, times the flare's colour
    };
    std::vector<Element> elements;
    engine::Vec4 colour{1, 1, 1, 1};  ///< linear
    float brightness = 1;             ///< scales every piece's size and strength
    float fadeSeconds = 0.12f;        ///< real seconds to show or hide fully
    float edgeMargin = 0.1f;          ///< share of the picture beyond its edge over which the flare fades
    /// Additive, its texture a soft round spot. Made by the game when content gives none.
    std::shared_ptr<engine::Material> material;

    float Shown() const { return shown_; }

    /// Where the light lands in the picture of a camera at `eye` looking along `forward` (with `right` and `up`):
    /// -1..1 across and up the picture, and false when the light is behind the camera.
    static bool Project(engine::Vec3 light, engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 right, engine::Vec3 up,
                        float tanHalfHeight, float aspect, engine::Vec2& onPicture);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    bool Visible(const engine::Camera& camera, engine::Vec2& onPicture) const;
    void Build(const engine::Camera& camera, engine::Vec2 onPicture);

    engine::Ref<engine::MeshRenderer> renderer_;
    std::shared_ptr<engine::Mesh> mesh_;
    float shown_ = 0;
};

/// Makes a flare brighter the nearer the camera is: full at the camera, dimmest from `maxDistance` on.
class LensFlareReduceBrightByDistance : public engine::Component {
public:
    engine::Ref<LensFlare> lensFlare;  ///< the object's own when not set
    float maxDistance = 128;           ///< metres
    float minBrightness = 1.6f;
    float maxBrightness = 2.4f;
    engine::Ref<engine::Transform> cameraTransform;

    /// The brightness at `distance` metres.
    float BrightnessAt(float distance) const;

private:
    void OnStart() override;
    void OnFrame() override;
};
