/*
 * Turns a touched height into normalizedY and the strip's colour there; the texture is painted
 * once, at creation. Apply converts the screen point and hands it to SetNormalizedY, which clamps
 * it, moves the marker, updates currentColor and tells the listeners if asked.
 */
#include "game/garage/paint/color_picker/vertical_strip_color_picker.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"

namespace ColorPickerModule {

using engine::Vec2;

void VerticalStripColorPicker::OnCreate() {
    if (segments.empty()) segments.push_back(FallbackStripSegment());
    texture_ = std::make_shared<engine::Texture>(TexWidth, TexHeight);
    texture_->name = "hue strip";
    texture_->wrap = engine::Texture::Wrap::Clamp;
    texture_->filter = engine::Texture::Filter::Linear;
    if (!strip) strip = Owner().Get<engine::Image>();
    if (strip) strip->texture = texture_;
    normalizedY = defaultNormalizedY;
    PaintStrip(*texture_, segments);
    MovePointer();
    currentColor = SampleStripCentre(segments, normalizedY);
    Tell(currentColor);
}

void VerticalStripColorPicker::SetNormalizedY(float y, bool notify) {
    normalizedY = std::clamp(y, 0.0f, 1.0f);
    MovePointer();
    currentColor = SampleStripCentre(segments, normalizedY);
    if (notify) Tell(currentColor);
}

void VerticalStripColorPicker::Apply(Vec2 screen) {
    engine::Rect area = (strip ? strip->Box() : Box()).ScreenArea();
    if (!(area.Size().y > 0)) return;
    // On a strip from 200 to 600, a touch at 300 gives 0.25; one at 700 gives 1.25, which
    // SetNormalizedY clamps to 1.
    SetNormalizedY((screen.y - area.min.y) / area.Size().y, true);
}

void VerticalStripColorPicker::MovePointer() {
    if (pointer) PlaceMarker(*pointer, {0.5f, std::clamp(normalizedY, 0.0f, 1.0f)});
}

}  // namespace ColorPickerModule
