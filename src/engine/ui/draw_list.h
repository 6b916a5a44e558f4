#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Material;
class Texture;

/// Screen-space 2D triangles that the UI produces each frame and the renderer draws over the 3D view.
/// Positions are in pixels of the drawable area, origin bottom left.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;  ///< linear, premultiplied by nothing: straight alpha
};

enum class UiShade : uint8_t {
    Plain,          ///< texture (or white) times vertex colour
    DistanceField,  ///< the texture's alpha is a signed distance field: sharp text at any size
};

struct UiDrawCommand {
    std::shared_ptr<Texture> texture;  ///< nullptr draws white
    UiShade shade = UiShade::Plain;
    float softness = 0.1f;  ///< DistanceField: edge width in distance units, from the glyph's scale on screen
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Vec4 clip{0};  ///< x, y, width, height in pixels, when clipped
    /// Drawn with this material's shader and properties instead of the plain UI shading, when set.
    std::shared_ptr<const Material> material;
    Vec2 rectSize{0};  ///< with a material: the size in pixels of the graphic drawn
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

/// The draw list of the screen's UI for this frame, which the renderer draws last in the Draw phase. The UI updates
/// and lays itself out in the BeforeDraw phase but paints into the list only when the list is first asked for after
/// that: with nothing drawing (a headless run) nobody asks, and no frame pays for painting.
UiDrawList& ScreenUi();
/// Called in place of painting: `fill` paints the frame's UI into the list at its first reading.
void DeferScreenUiFill(void (*fill)(UiDrawList&));
/// Whether the last frame's UI was read (something draws): work done only for the eye can wait while it is not.
bool ScreenUiDrawn();

}  // namespace engine
