#pragma once

#include <array>
#include <vector>

#include "engine/math/vector.h"

namespace engine {
class RectTransform;
class Texture;
}  // namespace engine

namespace ColorPickerModule {

/// One stretch of the hue strip, its colours at its four corners.
struct VerticalStripGradientSegment {
    engine::Vec4 bottomLeft{0, 0, 0, 1}, bottomRight{1, 1, 1, 1}, topLeft{1, 0, 0, 1}, topRight{0, 0, 1, 1};
};

/// The palette's corners: bottom left, bottom right, top left, top right.
using PaletteCorners = std::array<engine::Vec4, 4>;
inline constexpr PaletteCorners kDefaultCorners{engine::Vec4{0, 0, 0, 1}, engine::Vec4{1, 1, 1, 1},
                                                engine::Vec4{1, 0, 0, 1}, engine::Vec4{1, 0, 1, 1}};

/// The strip's stretches from bottom to top: red, magenta, blue, cyan, green, yellow, orange.
std::vector<VerticalStripGradientSegment> DefaultStripSegments();
/// The one stretch a strip set up with none uses: black to white below, red to blue above.
VerticalStripGradientSegment FallbackStripSegment();

/// The palette's colour at (u, v), each clamped to 0..1 from the bottom left: blended across, then up.
engine::Vec4 SamplePalette(const PaletteCorners& corners, float u, float v);
/// The colour down the middle of the strip at height `y` (0 bottom, 1 top).
engine::Vec4 SampleStripCentre(const std::vector<VerticalStripGradientSegment>& segments, float y);

/// Paints the texture with the palette, pixel (x, y) at (x / (w - 1), y / (h - 1)).
void PaintPalette(engine::Texture& texture, const PaletteCorners& corners);
/// Paints the texture with the strip, each stretch an equal share of the rows.
void PaintStrip(engine::Texture& texture, const std::vector<VerticalStripGradientSegment>& segments);

/// Centres a picker's marker on a point of its rectangle (0..1 each, from the bottom left).
void PlaceMarker(engine::RectTransform& marker, engine::Vec2 at);

/// A colour, channels 0..1, as a texture pixel.
uint32_t ToPixel(engine::Vec4 colour);

}  // namespace ColorPickerModule
