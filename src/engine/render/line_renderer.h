#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

/// Colours along a line: colour keys and alpha keys, each in time order at a time in 0..1, blended linearly between
/// keys and held beyond the first and last. Colours are sRGB. Without keys it is opaque white.
struct ColourGradient {
    struct ColourKey {
        Vec3 colour{1};
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    std::vector<ColourKey> colours;
    std::vector<AlphaKey> alphas;

    Vec4 Evaluate(float time) const;
};

/// A strip of points drawn as a ribbon that turns to face the camera: a rope, an air-flow line, a light trail.
/// It builds its mesh after every frame into a mesh renderer on its object, made at creation.
class LineRenderer : public Component {
public:
    /// The points, in world space, or in this object's space when `useWorldSpace` is off.
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.05f;  ///< m
    float endWidth = 0.05f;    ///< m
    ColourGradient gradient;
    /// The texture's u runs from `textureOffset.x` to `textureOffset.x + textureScale.x` along the line; v across.
    Vec2 textureOffset{0};
    Vec2 textureScale{1};
    /// Unlit and alpha-blended unless set; the strip's colours multiply it.
    std::shared_ptr<Material> material;

    const Mesh& Strip() const { return *mesh_; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void Build(Vec3 eye);

    std::shared_ptr<Mesh> mesh_;
    Ref<MeshRenderer> renderer_;
};

/// The default line material: unlit, alpha-blended, seen from both sides, no depth write.
std::shared_ptr<Material> LineMaterial();

}  // namespace engine
