/*
 * Keeps a picked point (nx, ny) and four corner colours, and derives the painted texture, the
 * marker's place and currentColor from them. Creation and a corner change go through Refresh,
 * which repaints the texture; a touch goes through Apply, which moves the point and samples again
 * without repainting. Both paths end by handing the new colour to Tell.
 */
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"

namespace ColorPickerModule {

using engine::Vec2;
using engine::Vec4;

void QuadPaletteColorPicker::OnCreate() {
    if (corners.size() != 4) corners.assign(kDefaultCorners.begin(), kDefaultCorners.end());
    texture_ = std::make_shared<engine::Texture>(Side, Side);
    texture_->name = "palette";
    texture_->wrap = engine::Texture::Wrap::Clamp;
    texture_->filter = engine::Texture::Filter::Linear;
    if (!palette) palette = Owner().Get<engine::Image>();
    if (palette) palette->texture = texture_;
    Refresh();
}

// The public vector may hold some other number of entries; the defaults then stand in, and the
// vector itself is left alone.
PaletteCorners QuadPaletteColorPicker::Corners() const {
    PaletteCorners four = kDefaultCorners;
    if (corners.size() == 4) std::copy(corners.begin(), corners.end(), four.begin());
    return four;
}

void QuadPaletteColorPicker::SetCorner(int index, Vec4 color) {
    if (index < 0 || index > 3) {
        engine::Log::Warning("[QuadPaletteColorPicker] No corner {}", index);
        return;
    }
    if (corners.size() != 4) corners.assign(kDefaultCorners.begin(), kDefaultCorners.end());
    corners[static_cast<size_t>(index)] = color;
    Refresh();
}

void QuadPaletteColorPicker::Refresh() {
    if (texture_) PaintPalette(*texture_, Corners());
    MovePointer();
    currentColor = SamplePalette(Corners(), nx, ny);
    Tell(currentColor);
}

void QuadPaletteColorPicker::Apply(Vec2 screen) {
    engine::Rect area = (palette ? palette->Box() : Box()).ScreenArea();
    Vec2 size = area.Size();
    // The negated comparisons also turn away a NaN size, before the division below.
    if (!(size.x > 0) || !(size.y > 0)) return;
    // In an area 200 wide starting at 100, x 150 gives 0.25 and x 350 gives 1.25, clamped to 1.
    Vec2 at = glm::clamp((screen - area.min) / size, Vec2(0), Vec2(1));
    nx = at.x;
    ny = at.y;
    MovePointer();
    currentColor = SamplePalette(Corners(), nx, ny);
    Tell(currentColor);
}

void QuadPaletteColorPicker::MovePointer() {
    if (!pointer) return;
    PlaceMarker(*pointer, {std::clamp(nx, 0.0f, 1.0f), std::clamp(ny, 0.0f, 1.0f)});
}

}  // namespace ColorPickerModule
