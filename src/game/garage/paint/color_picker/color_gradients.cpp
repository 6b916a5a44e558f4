/*
 * Computes the colours of the picker's square palette and of its hue strip, and paints both into
 * textures. The sampling functions give the colour at a point in 0..1, and the painters walk the
 * pixels with the same blends, so a picked colour agrees with the one drawn there. Every blend
 * runs across first and then up.
 */
#include "game/garage/paint/color_picker/color_gradients.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace ColorPickerModule {

using engine::Vec4;

namespace {

// Left and right get the same colour, so the stretch changes only upwards.
VerticalStripGradientSegment Even(Vec4 bottom, Vec4 top) { return {bottom, bottom, top, top}; }

/// Which stretch `t` (0..n) falls in, and how far up it.
void Locate(float t, size_t count, size_t& segment, float& along) {
    // With six stretches, 2.25 gives stretch 2 at 0.25, and 6 gives stretch 5 at 1, not a seventh.
    // `count` must be at least 1, since `count - 1` would wrap at zero; callers turn empty lists
    // away first.
    segment = std::min(static_cast<size_t>(std::max(t, 0.0f)), count - 1);
    along = std::clamp(t - static_cast<float>(segment), 0.0f, 1.0f);
}

/// `count - 1`, taken as 1 below two, so that a single row or column still divides.
float Span(int count) { return count < 2 ? 1.0f : static_cast<float>(count - 1); }

}  // namespace

std::vector<VerticalStripGradientSegment> DefaultStripSegments() {
    const Vec4 red{1, 0, 0, 1}, magenta{1, 0, 1, 1}, blue{0, 0, 1, 1}, cyan{0, 1, 1, 1}, green{0, 1, 0, 1},
        yellow{1, 0.92156863f, 0.015686275f, 1}, orange{1, 0.5f, 0, 1};
    // Each stretch starts with the colour the one below ends on, which keeps the strip free of
    // seams.
    return {Even(red, magenta), Even(magenta, blue), Even(blue, cyan),
            Even(cyan, green),  Even(green, yellow), Even(yellow, orange)};
}

VerticalStripGradientSegment FallbackStripSegment() { return {}; }

Vec4 SamplePalette(const PaletteCorners& corners, float u, float v) {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    Vec4 bottom = corners[0] + (corners[1] - corners[0]) * u;
    Vec4 top = corners[2] + (corners[3] - corners[2]) * u;
    // With the default corners, (1, 0.5) lies halfway between white and magenta: (1, 0.5, 1).
    return bottom + (top - bottom) * v;
}

Vec4 SampleStripCentre(const std::vector<VerticalStripGradientSegment>& segments, float y) {
    if (segments.empty()) return Vec4(1);
    size_t s;
    float along;
    // On the default strip 0.5 becomes 3.0, the foot of stretch 3, which is cyan.
    Locate(std::clamp(y, 0.0f, 1.0f) * static_cast<float>(segments.size()), segments.size(), s, along);
    const VerticalStripGradientSegment& segment = segments[s];
    Vec4 bottom = segment.bottomLeft + (segment.bottomRight - segment.bottomLeft) * 0.5f;
    Vec4 top = segment.topLeft + (segment.topRight - segment.topLeft) * 0.5f;
    return bottom + (top - bottom) * along;
}

void PlaceMarker(engine::RectTransform& marker, engine::Vec2 at) {
    // Both anchors on one point tie the marker to a share of the rectangle, so it keeps its place
    // when the rectangle is resized.
    marker.anchorMin = marker.anchorMax = at;
    marker.pivot = engine::Vec2(0.5f);
    marker.anchoredPosition = engine::Vec2(0);
}

uint32_t ToPixel(Vec4 colour) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 stays 255.
    auto byte = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red takes the highest byte and alpha the lowest: opaque red is 0xFF0000FF.
    return byte(colour.x) << 24 | byte(colour.y) << 16 | byte(colour.z) << 8 | byte(colour.w);
}

void PaintPalette(engine::Texture& texture, const PaletteCorners& corners) {
    // Dividing by one less than the size puts the last row and column exactly on 1, so the corner
    // colours are really reached.
    float w = Span(texture.Width()), h = Span(texture.Height());
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            texture.SetPixel(x, y,
                             ToPixel(SamplePalette(corners, static_cast<float>(x) / w, static_cast<float>(y) / h)));
    texture.Apply();
}

void PaintStrip(engine::Texture& texture, const std::vector<VerticalStripGradientSegment>& segments) {
    if (segments.empty()) return;
    float w = Span(texture.Width()), h = Span(texture.Height());
    for (int y = 0; y < texture.Height(); ++y) {
        size_t s;
        float f;
        // The top row gives the full stretch count, which `Locate` turns into the end of the last
        // stretch.
        Locate(static_cast<float>(y) / h * static_cast<float>(segments.size()), segments.size(), s, f);
        const VerticalStripGradientSegment& segment = segments[s];
        for (int x = 0; x < texture.Width(); ++x) {
            float g = std::clamp(static_cast<float>(x) / w, 0.0f, 1.0f);
            Vec4 bottom = segment.bottomLeft + (segment.bottomRight - segment.bottomLeft) * g;
            Vec4 top = segment.topLeft + (segment.topRight - segment.topLeft) * g;
            texture.SetPixel(x, y, ToPixel(bottom + (top - bottom) * f));
        }
    }
    texture.Apply();
}

}  // namespace ColorPickerModule
