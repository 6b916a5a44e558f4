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

/// A tall strip of hues drawn into a texture of its own: touching or dragging on it picks the colour at that
/// height, and a marker shows where.
class VerticalStripColorPicker : public ColorPickerSurface {
public:
    static constexpr int TexWidth = 32, TexHeight = 256;  ///< pixels of the texture

    engine::Ref<engine::Image> strip;            ///< shows the texture; this object's own image when not set
    engine::Ref<engine::RectTransform> pointer;  ///< the marker
    std::vector<VerticalStripGradientSegment> segments = DefaultStripSegments();  ///< bottom to top
    float defaultNormalizedY = 0.5f;  ///< where the pick starts, 0 bottom, 1 top
    float normalizedY = 0.5f;

    /// Picks height `y` (clamped to 0..1); tells the listeners only with `notify`.
    void SetNormalizedY(float y, bool notify);
    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    /// Picks the height under a pointer at `screen` (drawable pixels), clamped into the strip.
    void Apply(engine::Vec2 screen) override;

private:
    void OnCreate() override;
    void MovePointer();

    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace ColorPickerModule
