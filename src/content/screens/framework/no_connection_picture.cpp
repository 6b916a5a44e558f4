#include "content/screens/framework/no_connection_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace content {

namespace {
constexpr int kSize = 256;                      ///< texture pixels on a side
constexpr engine::Vec2 kFanFoot{128, 52};       ///< where the fan's rings meet, pixels
constexpr float kDotRadius = 20;                ///< pixels
constexpr float kRingRadii[] = {78, 128, 178};  ///< pixels, middle of each ring
constexpr float kRingWidth = 26;                ///< pixels
constexpr float kFanHalfAngle = 0.75f;          ///< radians either side of straight up
constexpr float kSlashWidth = 24;               ///< pixels
constexpr engine::Vec2 kSlashFrom{44, 36}, kSlashTo{212, 220};

/// Coverage of a shape whose signed distance from its edge is `distance` pixels (negative inside), smoothed over
/// one pixel.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float FanDistance(engine::Vec2 p) {
    engine::Vec2 d = p - kFanFoot;
    float radius = glm::length(d);
    float best = radius - kDotRadius;
    if (d.y <= 0) return best;
    float angle = std::atan2(std::abs(d.x), d.y);
    if (angle > kFanHalfAngle) return best;
    for (float ring : kRingRadii) best = std::min(best, std::abs(radius - ring) - kRingWidth * 0.5f);
    return best;
}

float SlashDistance(engine::Vec2 p) {
    engine::Vec2 along = kSlashTo - kSlashFrom;
    float t = std::clamp(glm::dot(p - kSlashFrom, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - (kSlashFrom + along * t)) - kSlashWidth * 0.5f;
}
}  // namespace

std::shared_ptr<engine::Texture> MakeNoConnectionPicture() {
    auto picture = std::make_shared<engine::Texture>(kSize, kSize);
    picture->name = "no connection";
    picture->wrap = engine::Texture::Wrap::Clamp;
    picture->filter = engine::Texture::Filter::Linear;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Vec2 p{x + 0.5f, y + 0.5f};
            float slash = SlashDistance(p);
            // A clear gap either side of the slash keeps it readable over the rings.
            float fan = Coverage(FanDistance(p)) * (1 - Coverage(slash - kSlashWidth * 0.5f));
            float alpha = std::max(fan, Coverage(slash));
            picture->SetPixel(x, y, 0xFFFFFF00u | static_cast<uint32_t>(std::lround(alpha * 255)));
        }
    return picture;
}

}  // namespace content
