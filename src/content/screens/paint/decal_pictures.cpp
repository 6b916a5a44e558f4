/*
 * Draws the decal pictures in code, once, on the first call to DecalPictures. Each shape is a
 * function that gives the signed distance from a point to its outline, and Draw samples it at
 * every texel and turns the distance into alpha. The star and the bolt are corner lists measured
 * by PolygonDistance; the others combine simple distances, with min joining parts and max cutting
 * them.
 */
#include "content/screens/paint/decal_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace content {

namespace {

using engine::Vec2;

constexpr int kSide = 256;  ///< texels of each picture, each way
constexpr float kPi = 3.14159265f;

/// How much of a picture's texel at (x, y) in -1..1 a shape covers: its signed distance (negative inside) over a
/// one-texel edge.
using Shape = std::function<float(Vec2)>;

std::shared_ptr<engine::Texture> Draw(const char* name, const Shape& distance) {
    auto picture = std::make_shared<engine::Texture>(kSide, kSide);
    picture->name = name;
    picture->wrap = engine::Texture::Wrap::Clamp;
    float texel = 2.0f / kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Vec2 at((static_cast<float>(x) + 0.5f) * texel - 1, (static_cast<float>(y) + 0.5f) * texel - 1);
            // A texel is 2 / 256 = 0.0078 wide. On the outline the cover is 0.5, stored as 128;
            // half a texel inside gives 255, half a texel outside 0.
            float cover = std::clamp(0.5f - distance(at) / texel, 0.0f, 1.0f);
            // Alpha is the low byte. The colour stays white even where alpha is 0, so filtering
            // draws no dark fringe round the shape.
            picture->SetPixel(x, y, 0xffffff00u | static_cast<uint32_t>(cover * 255 + 0.5f));
        }
    picture->Apply();
    return picture;
}

/// Distance to a convex or star polygon by its winding: negative inside.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& corners) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is measured too. Neighbouring
    // corners must differ, or the division by the edge's length fails.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        Vec2 a = corners[j], b = corners[i];
        Vec2 ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        // Flips at each edge crossed to the right of p; an odd count means inside, whichever way
        // the corners run. The first test also skips level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

std::vector<Vec2> StarCorners() {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        // Even corners are tips and odd ones notches, 36 degrees apart, starting with a tip
        // straight up at (0, 0.95).
        float radius = i % 2 == 0 ? 0.95f : 0.4f;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return corners;
}

float Roundel(Vec2 p) {
    // The ring covers radii 0.72 to 0.92 and the disc up to 0.6. At 0.66 both distances are 0.06,
    // so the gap stays clear.
    float ring = std::abs(glm::length(p) - 0.82f) - 0.1f;
    float disc = glm::length(p) - 0.6f;
    return std::min(ring, disc);
}

float Stripes(Vec2 p) {
    // Bands from 0.12 to 0.52 either side of the middle.
    float left = std::abs(p.x + 0.32f) - 0.2f, right = std::abs(p.x - 0.32f) - 0.2f;
    return std::max(std::min(left, right), std::abs(p.y) - 0.98f);
}

float Flame(Vec2 p) {
    // Three licks rising from a rounded base, each a teardrop leaning back.
    float best = 1e9f;
    for (int i = 0; i < 3; ++i) {
        float offset = (static_cast<float>(i) - 1) * 0.45f;
        float height = i == 1 ? 0.95f : 0.7f;
        Vec2 q = p - Vec2(offset, -0.55f);
        // Shears the lick, so its centre line drifts left as it rises.
        q.x += q.y * 0.25f;
        float along = std::clamp(q.y / (height + 0.4f), 0.0f, 1.0f);
        float width = 0.28f * (1 - along) * (1 - along) + 0.02f;
        // The round base has radius 0.3, equal to the width at q.y = 0, so the two outlines meet
        // without a step.
        float lick = q.y < 0 ? glm::length(q) - 0.3f : std::abs(q.x) - width;
        // Cuts the tip off; without it the last 0.02 of width would run on up to the picture's
        // edge.
        lick = std::max(lick, q.y - (height + 0.4f));
        best = std::min(best, lick);
    }
    return best;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Texture>>& DecalPictures() {
    // Built once and kept for the program's life, so the returned reference stays valid and all
    // callers share the same textures.
    static const std::vector<std::shared_ptr<engine::Texture>> pictures = [] {
        std::vector<Vec2> star = StarCorners();
        std::vector<Vec2> bolt{{0.25f, 0.95f},   {-0.45f, -0.05f}, {0.0f, -0.05f},
                               {-0.25f, -0.95f}, {0.5f, 0.15f},    {0.05f, 0.15f}};
        return std::vector<std::shared_ptr<engine::Texture>>{
            Draw("decal star", [star](Vec2 p) { return PolygonDistance(p, star); }),
            Draw("decal bolt", [bolt](Vec2 p) { return PolygonDistance(p, bolt); }),
            Draw("decal roundel", Roundel),
            Draw("decal stripes", Stripes),
            Draw("decal flame", Flame),
        };
    }();
    return pictures;
}

}  // namespace content
