/*
 * Paints decals into a texture through the UV layout of a mesh. Two pictures of equal size are
 * kept: painted_ holds what has been stamped, and shown_ holds the same plus at most one preview.
 * Stamp and Preview both go through Project, which places the mesh in the decal's frame and fills
 * its triangles row by row in texture pixels. previewArea_ remembers where shown_ may differ from
 * painted_, so that Restore can copy just that rectangle back.
 */
#include "packages/painter/paintable_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace painter {

using engine::Texture;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

/// Pixels beyond a triangle's edge that it still paints, so that no seam of the layout shows a gap at the edge of a
/// panel when the texture is filtered.
constexpr float kEdgeBleed = 0.75f;

// Four bytes a pixel, rows packed without gaps. There is no bounds check, so callers must keep x
// and y inside the texture.
uint8_t* PixelAt(Texture& texture, int x, int y) {
    return texture.Pixels() +
           (static_cast<size_t>(y) * static_cast<size_t>(texture.Width()) + static_cast<size_t>(x)) * 4;
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Lays `colour` (straight alpha) over the pixel.
void BlendOver(uint8_t* pixel, Vec4 colour) {
    float a = colour.w;
    if (a <= 0) return;
    // What shows of the pixel below is its own alpha times what the new colour lets through.
    // Half-clear paint over a half-clear pixel gives below 0.25 and out 0.75, so the new colour
    // counts for two thirds.
    float below = static_cast<float>(pixel[3]) / 255.0f * (1 - a);
    float out = a + below;
    for (int c = 0; c < 3; ++c) {
        float under = static_cast<float>(pixel[c]) / 255.0f;
        pixel[c] = ToByte((colour[c] * a + under * below) / out);
    }
    pixel[3] = ToByte(out);
}

// Twice the signed area of the triangle spanned by a and b; the sign tells which way it winds.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Bilinear reads of one picture, as `SamplePicture` gives them, with the picture's sizes taken once: this is the
/// inner loop of every paint.
class Sampler {
public:
    // Keeps a bare pointer to the pixels, so the picture must outlive the sampler, and it must be
    // at least one pixel each way or the clamps in At have no valid range.
    explicit Sampler(const Texture& picture)
        : pixels_(picture.Pixels()),
          width_(picture.Width()),
          height_(picture.Height()),
          fw_(static_cast<float>(picture.Width())),
          fh_(static_cast<float>(picture.Height())) {}

    /// The straight-alpha colour at (u, v), channels 0..255; false (and nothing read) where it is fully clear.
    bool At(float u, float v, float out[4]) const {
        // The half-pixel shift puts pixel centres on whole numbers: in a picture 4 wide, u = 0.5
        // gives x = 1.5, midway between pixels 1 and 2.
        float x = std::clamp(u, 0.0f, 1.0f) * fw_ - 0.5f, y = std::clamp(v, 0.0f, 1.0f) * fh_ - 0.5f;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        x0 = std::clamp(x0, 0, width_ - 1);
        y0 = std::clamp(y0, 0, height_ - 1);
        // At the near edge x goes down to -0.5, whose floor is -1 and fraction 0.5. With x0
        // clamped to 0, that fraction would wrongly mix in pixel 1. The far edge needs no such
        // care, since x1 and x0 are then the same pixel.
        if (x < 0) fx = 0;
        if (y < 0) fy = 0;
        int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
        const uint8_t* q00 = Texel(x0, y0);
        const uint8_t* q10 = Texel(x1, y0);
        const uint8_t* q01 = Texel(x0, y1);
        const uint8_t* q11 = Texel(x1, y1);
        // The OR is zero only when all four alphas are.
        if ((q00[3] | q10[3] | q01[3] | q11[3]) == 0) return false;
        float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<float>(q00[c]) * w00 + static_cast<float>(q10[c]) * w10 +
                     static_cast<float>(q01[c]) * w01 + static_cast<float>(q11[c]) * w11;
        return true;
    }

private:
    const uint8_t* Texel(int x, int y) const {
        return pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    }
    const uint8_t* pixels_;
    int width_, height_;
    float fw_, fh_;
};

/// Lays a sampled colour (channels 0..255) tinted by `tint` (0..1) over the pixel.
void BlendSample(uint8_t* pixel, const float sample[4], Vec4 tint) {
    float a = sample[3] * tint.w / 255.0f;
    if (a <= 0) return;
    // The result stays opaque, so a plain mix is enough: 200 over 100 at a = 0.25 gives 125. Alpha
    // is left at 255.
    if (pixel[3] == 255) {  // over opaque paint, the common case: no division
        for (int c = 0; c < 3; ++c) {
            float over = sample[c] * tint[c];
            float under = static_cast<float>(pixel[c]);
            pixel[c] = static_cast<uint8_t>(std::clamp(under + (over - under) * a, 0.0f, 255.0f) + 0.5f);
        }
        return;
    }
    // Alpha is already 0..1 and is scaled up here only because the whole vector is divided by 255.
    BlendOver(pixel, Vec4(sample[0] * tint.x, sample[1] * tint.y, sample[2] * tint.z, 255.0f * a) / 255.0f);
}

/// Narrows the span [lo, hi] of x to where slope * x + offset >= least; an impossible constraint empties it.
void Narrow(float slope, float offset, float least, float& lo, float& hi) {
    // Dividing by a negative slope turns the comparison round, so it bounds the other end: 2x - 10
    // >= 0 raises lo to 5, while -2x + 10 >= 0 lowers hi to 5.
    if (slope > 0) {
        lo = std::max(lo, (least - offset) / slope);
    } else if (slope < 0) {
        hi = std::min(hi, (least - offset) / slope);
    } else if (offset < least) {
        // With no slope the constraint holds for the whole row or for none of it. Later calls only
        // raise lo, lower hi or set this same pair, so an emptied span stays empty.
        lo = 1;
        hi = 0;
    }
}

}  // namespace

void PaintableTexture::Area::Add(const Area& other) {
    if (other.Empty()) return;
    // An empty area has no real bounds, so it is replaced rather than merged, which would stretch
    // the result.
    if (Empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

// The same bilinear read as Sampler::At, but checked for an empty picture, scaled to 0..1 and
// without the shortcut for clear pixels.
Vec4 SamplePicture(const Texture& picture, float u, float v) {
    int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0) return Vec4(0);
    float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(w) - 0.5f;
    float y = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(h) - 0.5f;
    int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, w - 1),
        y0 = std::clamp(static_cast<int>(std::floor(y)), 0, h - 1);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f),
          fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
    const uint8_t* p = picture.Pixels();
    auto at = [&](int px, int py) {
        const uint8_t* q = p + (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
        return Vec4(q[0], q[1], q[2], q[3]);
    };
    Vec4 bottom = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    Vec4 top = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return (bottom + (top - bottom) * fy) / 255.0f;
}

// Members are initialised in the order they are declared, so width_ and height_ must stay declared
// before the two textures built from them.
PaintableTexture::PaintableTexture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      painted_(std::make_shared<Texture>(width_, height_)),
      shown_(std::make_shared<Texture>(width_, height_)) {
    shown_->name = "paint";
    shown_->wrap = Texture::Wrap::Clamp;
    Clear();
}

void PaintableTexture::SetSurface(std::shared_ptr<const engine::Mesh> mesh) { surface_ = std::move(mesh); }

// Only stores the picture; it reaches the texture at the next Clear, which also wipes all stamped
// decals.
void PaintableTexture::SetStartingPicture(std::shared_ptr<const Texture> picture) { starting_ = std::move(picture); }

void PaintableTexture::Clear() {
    Texture& into = *painted_;
    if (!starting_) {
        std::memset(into.Pixels(), 0, static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    } else if (starting_->Width() == width_ && starting_->Height() == height_) {
        std::memcpy(into.Pixels(), starting_->Pixels(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    } else {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                // Samples at the pixel's centre: in a texture 4 wide, x = 0 reads u = 0.125.
                Vec4 c = SamplePicture(*starting_, (static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
                                       (static_cast<float>(y) + 0.5f) / static_cast<float>(height_));
                uint8_t* p = PixelAt(into, x, y);
                for (int k = 0; k < 4; ++k) p[k] = ToByte(c[k]);
            }
    }
    into.Apply();
    std::memcpy(shown_->Pixels(), into.Pixels(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    shown_->Apply();
    // Both pictures are now equal, so an old preview has nothing left to restore.
    previewArea_ = {};
}

void PaintableTexture::Stamp(const Decal& decal) {
    // The preview may cover pixels that the decal does not reach, so its own rectangle is put back
    // as well as the stamped one.
    Restore(previewArea_);
    previewArea_ = {};
    Area area = Project(decal, *painted_);
    painted_->Apply();
    // Copied from painted_ rather than projected a second time, so both pictures hold the same
    // bytes.
    Restore(area);
    shown_->Apply();
}

void PaintableTexture::Preview(const Decal& decal) {
    // The last preview has to come off first, or a decal being dragged would blend over its own
    // trail.
    Restore(previewArea_);
    previewArea_ = Project(decal, *shown_);
    shown_->Apply();
}

void PaintableTexture::ClearPreview() {
    if (previewArea_.Empty()) return;
    Restore(previewArea_);
    previewArea_ = {};
    shown_->Apply();
}

void PaintableTexture::Restore(const Area& area) {
    if (area.Empty()) return;
    // Both ends of an area belong to it, hence the + 1: x0 = 3 to x1 = 6 is 4 pixels, 16 bytes.
    size_t row = static_cast<size_t>(area.x1 - area.x0 + 1) * 4;
    for (int y = area.y0; y <= area.y1; ++y)
        std::memcpy(PixelAt(*shown_, area.x0, y), PixelAt(*painted_, area.x0, y), row);
}

// Blends the decal into `into` and returns a rectangle round the spans it visited, empty if there
// were none. Calling Apply on the texture is left to the caller.
PaintableTexture::Area PaintableTexture::Project(const Decal& decal, Texture& into) {
    Area touched;
    if (!decal.picture || decal.picture->Width() <= 0 || decal.picture->Height() <= 0) return touched;
    if (!surface_ || surface_->uvs.size() != surface_->positions.size()) return touched;
    const engine::Mesh& mesh = *surface_;
    DecalFrame frame(decal);
    // A member, so that its memory is reused from one call to the next; two projections on the
    // same object must therefore not run at once.
    local_.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) local_[i] = frame.Local(mesh.positions[i]);
    bool withNormals = mesh.normals.size() == mesh.positions.size();
    Vec3 facing = engine::Normalised(decal.normal);
    Sampler sampler(*decal.picture);
    auto size = Vec2(static_cast<float>(width_), static_cast<float>(height_));

    for (const std::vector<uint32_t>& indices : mesh.subMeshes) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
            if (i0 >= local_.size() || i1 >= local_.size() || i2 >= local_.size()) continue;
            const Vec3 &a = local_[i0], &b = local_[i1], &c = local_[i2];
            // Beside the decal's box on one side: nothing of it can land here.
            if ((a.x > 1 && b.x > 1 && c.x > 1) || (a.x < -1 && b.x < -1 && c.x < -1)) continue;
            if ((a.y > 1 && b.y > 1 && c.y > 1) || (a.y < -1 && b.y < -1 && c.y < -1)) continue;
            // Depth is tested per triangle only; the rows below are narrowed by x and y.
            if ((a.z > 1 && b.z > 1 && c.z > 1) || (a.z < -1 && b.z < -1 && c.z < -1)) continue;
            // The sum of the three normals points the same way as their average, and only the sign
            // matters. This keeps a decal off surfaces that face away from it, such as the back of
            // a thin panel.
            if (withNormals && glm::dot(mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2], facing) <= 0) continue;

            Vec2 p0 = mesh.uvs[i0] * size, p1 = mesh.uvs[i1] * size, p2 = mesh.uvs[i2] * size;
            float area = Cross(p1 - p0, p2 - p0);
            // A triangle without area in the layout has no pixels to fill, and its area is a
            // divisor below. The negated form drops NaN too.
            if (!(std::abs(area) > 1e-6f)) continue;
            // Mirrored parts of a layout wind the other way; the sign makes the inside of the
            // triangle positive for both.
            float sign = area > 0 ? 1.0f : -1.0f;
            // Each row is painted along the span of pixel centres that lie inside all three edges (less the bleed)
            // and inside the decal's square: both are linear along the row, so the span is found without testing
            // pixels that cannot be painted.
            const Vec2 edge[3] = {p2 - p1, p0 - p2, p1 - p0};
            const Vec2 from[3] = {p1, p2, p0};
            float slopeOf[3], bleed[3];
            for (int k = 0; k < 3; ++k) {
                // Edge k lies opposite corner k. Its function, slope * px + offset, is zero on the
                // edge and positive inside, and divided by `total` it is the weight of corner k.
                slopeOf[k] = -sign * edge[k].y;
                // The edge function is the distance from the edge in pixels times the edge's
                // length, so the bleed is scaled likewise: -6 for an edge 8 pixels long.
                bleed[k] = -kEdgeBleed * glm::length(edge[k]);
            }
            float total = std::abs(area);
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}) - kEdgeBleed)));
            int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}) + kEdgeBleed)));
            Area painted;
            for (int y = y0; y <= y1; ++y) {
                float py = static_cast<float>(y) + 0.5f;
                // The centres of the first and last pixel of the row.
                float lo = 0.5f, hi = static_cast<float>(width_) - 0.5f;
                float offsetOf[3];
                for (int k = 0; k < 3; ++k) {
                    offsetOf[k] = sign * (edge[k].x * (py - from[k].y) + edge[k].y * from[k].x);
                    // For corners (0,0), (8,0), (0,8) at py = 2.5, the slanted edge gives 44 - 8 *
                    // px >= -8.49, so px may reach 6.56 and pixel 6 is the last painted. Without
                    // the bleed it would be pixel 5.
                    Narrow(slopeOf[k], offsetOf[k], bleed[k], lo, hi);
                }
                // The decal's coordinates along the row: at(px) = start + step * px.
                Vec3 step = (a * slopeOf[0] + b * slopeOf[1] + c * slopeOf[2]) / total;
                Vec3 start = (a * offsetOf[0] + b * offsetOf[1] + c * offsetOf[2]) / total;
                // Each pair of calls holds one coordinate within -1..1: the second asks for -at >=
                // -1, which is at <= 1.
                Narrow(step.x, start.x, -1, lo, hi);
                Narrow(-step.x, -start.x, -1, lo, hi);
                Narrow(step.y, start.y, -1, lo, hi);
                Narrow(-step.y, -start.y, -1, lo, hi);
                // Pixel x has its centre at x + 0.5, so a span from 2.2 to 5.4 covers pixels 2 to
                // 4.
                int xs = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
                int xe = std::min(width_ - 1, static_cast<int>(std::floor(hi - 0.5f)));
                if (xs > xe) continue;
                uint8_t* pixel = PixelAt(into, xs, y);
                float sample[4];
                for (int x = xs; x <= xe; ++x, pixel += 4) {
                    // Worked out afresh from x, so rounding errors do not build up along a long
                    // row.
                    Vec3 at = start + step * (static_cast<float>(x) + 0.5f);
                    if (sampler.At(at.x * 0.5f + 0.5f, at.y * 0.5f + 0.5f, sample))
                        BlendSample(pixel, sample, decal.colour);
                }
                // The whole span counts, clear pixels included; a rectangle that is too large only
                // copies a little more in Restore.
                painted.Add({xs, y, xe, y});
            }
            touched.Add(painted);
        }
    }
    return touched;
}
}  // namespace painter
