#pragma once

#include <memory>

#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// How triangles are shaded: their texture and its kind.
struct UiBrush {
    std::shared_ptr<Texture> texture;
    UiShade shade = UiShade::Plain;
    float softness = 0.1f;
    std::shared_ptr<const Material> material;  ///< a shader of its own (see `UiDrawCommand`)
    Vec2 rectSize{0};
};

/// Adds UI triangles to a draw list, merging neighbours that share texture, shading and clipping into one command.
struct UiPainter {
    UiDrawList& list;
    bool clipped = false;
    Rect clip;        ///< pixels, when clipped
    float alpha = 1;  ///< of the canvas groups above what is being drawn

    /// A rectangle in pixels with texture coordinates u0, v0, u1, v1.
    void Quad(const Rect& area, Vec4 uv, Vec4 color, const UiBrush& brush = {});
    /// A convex polygon as a fan around its first vertex (positions in pixels).
    void Fan(const std::vector<UiVertex>& vertices, const UiBrush& brush = {});
    /// A quadrilateral of four corners in order, positions in pixels.
    void Quadrilateral(const UiVertex (&corners)[4], const UiBrush& brush = {});

private:
    void Begin(const UiBrush& brush, uint32_t indexCount);
};

}  // namespace engine
