#pragma once

#include <memory>
#include <vector>

#include "game/garage/paint/color_picker/color_gradients.h"
#include "game/garage/paint/color_picker/color_picker_surface.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace ColorPickerModule {

/// A square of colours blended from its four corners, drawn into a texture of its own: touching or dragging on it
/// picks the colour under the finger, and a marker shows where.
class QuadPaletteColorPicker : public ColorPickerSurface {
public:
    static constexpr int Side = 256;  ///< pixels of the texture's width and height

    engine::Ref<engine::Image> palette;          ///< shows the texture; this object's own image when not set
    engine::Ref<engine::RectTransform> pointer;  ///< the marker
    std::vector<engine::Vec4> corners{kDefaultCorners.begin(), kDefaultCorners.end()};  ///< see `PaletteCorners`
    float nx = 0.5f, ny = 0.5f;  ///< the picked point, 0..1 from the bottom left

    /// Changes a corner (0..3) and re-colours the picked point, which stays where it is.
    void SetCorner(int index, engine::Vec4 color);
    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    /// Picks the point under a pointer at `screen` (drawable pixels), clamped into the square.
    void Apply(engine::Vec2 screen) override;

private:
    void OnCreate() override;
    void Refresh();
    void MovePointer();
    PaletteCorners Corners() const;

    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace ColorPickerModule
