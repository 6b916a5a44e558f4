/*
 * Draws UI triangles into a texture on the CPU and saves textures as PNG. Rasterise takes the
 * commands in order, so later ones cover earlier ones, and tests each pixel of a triangle's
 * bounding box with edge functions. The resulting weights blend the corner values, the texture is
 * sampled, and the colour is converted to sRGB and mixed with the pixel underneath. The stb
 * implementation is compiled here as well, so its define must not appear in another source file of
 * the same program.
 */
#include "engine/ui/draw_list_raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace testing_support {

using engine::Vec2;
using engine::Vec4;

namespace {

// Blends the four nearest texels. Texel centres sit at half steps, hence the 0.5: at width 4, a
// uv.x of 0.5 gives x = 1.5, halfway between texels 1 and 2. Coordinates outside 0 to 1 take the
// edge colour and do not repeat.
Vec4 Sample(const engine::Texture& texture, Vec2 uv) {
    float x = std::clamp(uv.x, 0.0f, 1.0f) * texture.Width() - 0.5f;
    float y = std::clamp(uv.y, 0.0f, 1.0f) * texture.Height() - 0.5f;
    // Floor and not a plain cast, since x can be -0.5 at the left edge. A cast would give 0 and a
    // negative blend factor; floor gives -1, which the lookup clamps to texel 0.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        px = std::clamp(px, 0, texture.Width() - 1);
        py = std::clamp(py, 0, texture.Height() - 1);
        uint32_t c = texture.GetPixel(px, py);
        return Vec4((c >> 24) & 255, (c >> 16) & 255, (c >> 8) & 255, c & 255) / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// The standard sRGB curve, with a straight piece near black; a linear 0.5 becomes about 0.735.
float LinearToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line p lies.
// For (0,0), (4,0), (0,3) it is 12.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void Rasterise(const engine::UiDrawList& list, engine::Texture& target) {
    for (const engine::UiDrawCommand& command : list.commands) {
        // The + 2 leaves out an incomplete triple at the end of a command.
        for (uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount + 0; i += 3) {
            const engine::UiVertex* v[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                            &list.vertices[list.indices[i + 2]]};
            float area = Edge(v[0]->position, v[1]->position, v[2]->position);
            // A triangle without area covers nothing, and the weights below divide by this value.
            if (area == 0) continue;
            Vec2 low = glm::min(glm::min(v[0]->position, v[1]->position), v[2]->position);
            Vec2 high = glm::max(glm::max(v[0]->position, v[1]->position), v[2]->position);
            // The clip holds x, y, width and height. A triangle wholly outside it leaves low above
            // high, and the test inside the loop then rejects its pixels.
            if (command.clipped) {
                low = glm::max(low, Vec2(command.clip.x, command.clip.y));
                high = glm::min(high, Vec2(command.clip.x + command.clip.z, command.clip.y + command.clip.w));
            }
            int x0 = std::max(0, static_cast<int>(std::floor(low.x))),
                y0 = std::max(0, static_cast<int>(std::floor(low.y)));
            int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(high.x)));
            int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(high.y)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // Off the exact centre, so that a pixel on an edge two triangles share is filled once.
                    Vec2 p(x + 0.5f + 1.3e-4f, y + 0.5f + 2.1e-4f);
                    // The pixel range was rounded outwards, so pixels just beyond the clip still
                    // have to be dropped here.
                    if (command.clipped && (p.x < low.x || p.y < low.y || p.x > high.x || p.y > high.y)) continue;
                    // Each weight is the share of the area opposite its corner. Dividing by the
                    // signed area makes the weights positive inside for either winding.
                    float w0 = Edge(v[1]->position, v[2]->position, p) / area;
                    float w1 = Edge(v[2]->position, v[0]->position, p) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    Vec2 uv = v[0]->uv * w0 + v[1]->uv * w1 + v[2]->uv * w2;
                    Vec4 color = v[0]->color * w0 + v[1]->color * w1 + v[2]->color * w2;
                    if (command.texture) {
                        Vec4 texel = Sample(*command.texture, uv);
                        if (command.shade == engine::UiShade::DistanceField) {
                            // Keeps the division below away from zero for a perfectly hard edge.
                            float soft = std::max(command.softness, 1e-3f);
                            // Turns distance into coverage around 0.5. With softness 0.1, a texel
                            // alpha of 0.4 gives 0, 0.5 gives 0.5 and 0.6 gives 1. Only alpha
                            // changes, so the glyph keeps its vertex colour.
                            float t = std::clamp((texel.w - 0.5f + soft) / (2 * soft), 0.0f, 1.0f);
                            color.w *= t * t * (3 - 2 * t);
                        } else {
                            color *= texel;
                        }
                    }
                    // As the renderer does: colours are linear, blending happens on the sRGB picture.
                    for (int k = 0; k < 3; ++k) color[k] = LinearToSrgb(std::clamp(color[k], 0.0f, 1.0f));
                    uint32_t under = target.GetPixel(x, y);
                    Vec4 dst = Vec4((under >> 24) & 255, (under >> 16) & 255, (under >> 8) & 255, under & 255) / 255.0f;
                    float a = std::clamp(color.w, 0.0f, 1.0f);
                    Vec4 out(Vec4(glm::clamp(Vec4(color.x, color.y, color.z, 0), Vec4(0), Vec4(1))) * a +
                             dst * (1 - a));
                    // Replaces the alpha from the mix above, which lacks the source's part: 0.5
                    // over 0.5 gives 0.75.
                    out.w = a + dst.w * (1 - a);
                    auto byte = [](float f) {
                        return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
                    };
                    target.SetPixel(x, y, (byte(out.x) << 24) | (byte(out.y) << 16) | (byte(out.z) << 8) | byte(out.w));
                }
        }
    }
}

bool WritePng(const engine::Texture& texture, const std::string& path) {
    // Rows are kept bottom-up; PNG wants them top-down.
    stbi_flip_vertically_on_write(1);
    // The stride is four bytes a pixel, with no padding between rows. The flip set above is a
    // global of stb and stays on for later writes.
    return stbi_write_png(path.c_str(), texture.Width(), texture.Height(), 4, texture.Pixels(), texture.Width() * 4) !=
           0;
}

}  // namespace testing_support
