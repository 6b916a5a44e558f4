#include "game/hud/minimap/minimap_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"

namespace {

constexpr float kPi = 3.14159265f;
/// The arrowhead pointing down, in units of the picture's half side: tip, right wing, notch, left wing.
constexpr float kTipY = -0.85f, kWingY = 0.7f, kWingX = 0.6f, kNotchY = 0.35f;
constexpr float kRim = 0.12f;            ///< half sides of the dark outline around it
constexpr uint32_t kFill = 0xfffaf5ffU;  ///< RGBA
constexpr uint32_t kOutline = 0x1a1c22ffU;

/// Signed distance-like test: is `p` inside the triangle a, b, c (either winding)?
bool InTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    auto side = [](engine::Vec2 from, engine::Vec2 to, engine::Vec2 at) {
        return (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
    };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

/// Inside the arrowhead grown by `grow` (half sides), at a point already turned back into the arrow's frame.
bool InArrow(engine::Vec2 p, float grow) {
    float scale = 1 + grow;
    engine::Vec2 tip{0, kTipY * scale}, right{kWingX * scale, kWingY * scale}, notch{0, kNotchY * scale},
        left{-kWingX * scale, kWingY * scale};
    return InTriangle(p, tip, right, notch) || InTriangle(p, tip, notch, left);
}

}  // namespace

void minimapArrow::Paint(engine::Texture& into, float degrees) {
    into.Resize(kPixels, kPixels);
    float radians = degrees * kPi / 180;
    float c = std::cos(radians), s = std::sin(radians);
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            engine::Vec2 at{(static_cast<float>(x) + 0.5f) / kPixels * 2 - 1,
                            (static_cast<float>(y) + 0.5f) / kPixels * 2 - 1};
            // Turn the pixel back by the arrow's angle and test it against the upright arrow.
            engine::Vec2 local{c * at.x + s * at.y, -s * at.x + c * at.y};
            if (InArrow(local, 0))
                into.SetPixel(x, y, kFill);
            else if (InArrow(local, kRim))
                into.SetPixel(x, y, kOutline);
        }
    into.Apply();
}

void minimapArrow::OnCreate() {
    picture_ = std::make_shared<engine::Texture>(kPixels, kPixels);
    picture_->name = "minimap arrow";
    picture_->wrap = engine::Texture::Wrap::Clamp;
    if (engine::Image* image = Owner().Get<engine::Image>()) image->texture = picture_;
}

void minimapArrow::OnLateFrame() {
    float degrees = Place().LocalEulerAngles().z;
    float turned = std::abs(std::remainder(degrees - paintedDegrees_, 360.0f));
    if (turned < kRepaintDegrees) return;
    Paint(*picture_, degrees);
    paintedDegrees_ = degrees;
}
