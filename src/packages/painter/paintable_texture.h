#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "packages/painter/decal.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace painter {

/// A picture laid over a mesh's texture layout that decals are projected into. Each decal lands on the triangles
/// that face it within its square, wherever they sit in the layout, so one crossing a panel gap shows on both
/// panels. Stamps are kept; a preview shows one decal over them until the next preview, stamp or clear, and never
/// reaches the painted picture that is saved.
class PaintableTexture {
public:
    PaintableTexture(int width, int height);

    /// The surface decals are projected onto: its positions (in the decals' space), first UV set and every
    /// sub-mesh's triangles. The mesh is read at each paint, so a moved vertex counts at once.
    void SetSurface(std::shared_ptr<const engine::Mesh> mesh);
    /// The picture a clear goes back to (scaled to this size); none clears to transparent.
    void SetStartingPicture(std::shared_ptr<const engine::Texture> picture);
    const std::shared_ptr<const engine::Texture>& StartingPicture() const { return starting_; }

    /// Back to the starting picture; the stamps and the preview are gone.
    void Clear();
    /// Paints the decal for good.
    void Stamp(const Decal& decal);
    /// Shows the decal over the stamps, in place of the last preview.
    void Preview(const Decal& decal);
    /// Takes the preview off again.
    void ClearPreview();

    /// What the surface shows: the stamps and the preview. The material takes this texture.
    const std::shared_ptr<engine::Texture>& Shown() const { return shown_; }
    /// The stamps alone, which is what is saved.
    const engine::Texture& Painted() const { return *painted_; }

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Pixels a rectangle of the texture spans, inclusive, empty when `x0 > x1`.
    struct Area {
        int x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        bool Empty() const { return x0 > x1 || y0 > y1; }
        void Add(const Area& other);
    };

private:
    Area Project(const Decal& decal, engine::Texture& into);
    void Restore(const Area& area);

    int width_, height_;
    std::shared_ptr<const engine::Mesh> surface_;
    std::shared_ptr<const engine::Texture> starting_;
    std::shared_ptr<engine::Texture> painted_, shown_;
    Area previewArea_;
    std::vector<engine::Vec3> local_;  ///< the surface's vertices in the decal's frame, reused between paints
};

/// The picture's straight-alpha colour at (u, v) in 0..1, bilinear, clamped at the edges; channels 0..1.
engine::Vec4 SamplePicture(const engine::Texture& picture, float u, float v);

}  // namespace painter
