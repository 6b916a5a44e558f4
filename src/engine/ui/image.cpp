/*
 * Turns images and polylines into coloured quads and fans for a UiPainter, and supplies the plain
 * material shared by graphics that have none. Image::Fill first fits the rectangle to the
 * picture's aspect when asked, then passes it to the routine for the image's type. Areas are in
 * pixels, so lengths given in canvas units are multiplied by CanvasScale() before use.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/math/units.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"

namespace engine {

namespace {
constexpr int kRadialSegments = 96;  ///< per full turn: smooth at gauge sizes

/// Where a ray from the centre of `area` at `degrees` leaves it.
Vec2 EdgePoint(const Rect& area, float degrees) {
    Vec2 center = area.Center(), half = area.Size() * 0.5f;
    Vec2 direction(std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree));
    // The ray meets a vertical side after half.x / |cos| and a horizontal one after half.y /
    // |sin|; the nearer is the exit. In a 200 by 100 area at 45 degrees these are about 141 and
    // 71, so it leaves through the top, 50 right of and 50 above the centre. A component near zero
    // counts as never reaching its side, which avoids dividing by zero.
    float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                           std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
    return center + direction * reach;
}
}  // namespace

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    // Built on the first call and then shared, so the returned reference stays valid for callers
    // to hold.
    static const std::shared_ptr<Material> plain = [] {
        auto made = std::make_shared<Material>("ui");
        made->name = "Default UI Material";
        made->blend = Material::Blend::Alpha;
        return made;
    }();
    return plain;
}

const std::shared_ptr<Material>& Graphic::MaterialForRendering() const {
    return material ? material : DefaultMaterial();
}

struct Image::Brush {
    UiBrush brush;
    Vec2 shift{0};  ///< added to every texture coordinate
};

Image::Brush Image::MakeBrush(const Rect& area) const {
    Brush made;
    made.brush.texture = texture;
    if (material) {
        made.shift = material->TextureOffset("_MainTex");
        // A material that keeps the "ui" shader contributes only its texture offset here; the
        // brush carries a material only for another shader.
        if (material->shader != "ui") {
            made.brush.material = material;
            made.brush.rectSize = area.Size();
        }
    }
    return made;
}

void Image::Fill(UiPainter& painter, const Rect& given) {
    Rect area = given;
    if (preserveAspect && texture && texture->Height() > 0) {
        float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        Vec2 size = area.Size();
        // The side with too much room gives way: a picture of aspect 2 in 300 by 100 becomes 200
        // by 100, centred with 50 free on either side.
        Vec2 fitted = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
        area = {area.Center() - fitted * 0.5f, area.Center() + fitted * 0.5f};
    }
    // Slicing divides by the texture's size, so a sliced image without a texture falls through to
    // the plain quad.
    if (type == Type::Sliced && texture) return FillSliced(painter, area);
    if (type == Type::Tiled) return FillTiled(painter, area);
    if (type == Type::Filled)
        return fillMethod == FillMethod::Radial ? FillRadial(painter, area) : FillLinear(painter, area);
    Brush look = MakeBrush(area);
    painter.Quad(area, Vec4(look.shift, look.shift + Vec2(1)), DrawColor(), look.brush);
}

void Image::FillTiled(UiPainter& painter, const Rect& area) {
    Brush look = MakeBrush(area);
    Vec2 repeats(1);
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        // A 64-pixel texture at canvas scale 2 and multiplier 4 makes 32-pixel tiles, so an area
        // 320 wide gets 10 repeats.
        Vec2 tile = Vec2(texture->Width(), texture->Height()) * Box().CanvasScale() / multiplier;
        repeats = area.Size() / glm::max(tile, Vec2(1e-6f));
    }
    painter.Quad(area, Vec4(look.shift, look.shift + repeats), DrawColor(), look.brush);
}

void Image::FillSliced(UiPainter& painter, const Rect& area) {
    Vec2 textureSize(texture->Width(), texture->Height());
    Vec4 edge = border * borderScale * Box().CanvasScale();
    // Borders larger than the rectangle shrink together so that the corners meet.
    Vec2 size = area.Size();
    // One factor serves both axes, keeping the corners' proportions. Side borders of 30 each in a
    // width of 40 give 2/3: both become 20 and the middle column vanishes.
    float shrink = std::min({1.0f, edge.x + edge.z > 0 ? size.x / (edge.x + edge.z) : 1.0f,
                             edge.y + edge.w > 0 ? size.y / (edge.y + edge.w) : 1.0f});
    edge *= shrink;
    float xs[4] = {area.min.x, area.min.x + edge.x, area.max.x - edge.z, area.max.x};
    float ys[4] = {area.min.y, area.min.y + edge.y, area.max.y - edge.w, area.max.y};
    // Texture cuts use the unshrunk border, so a corner drawn smaller still shows all of its
    // texels.
    float us[4] = {0, border.x / textureSize.x, 1 - border.z / textureSize.x, 1};
    float vs[4] = {0, border.y / textureSize.y, 1 - border.w / textureSize.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Rect cell{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Skips cells emptied by a zero border or by borders that meet.
            if (cell.Size().x <= 0 || cell.Size().y <= 0) continue;
            painter.Quad(cell, {us[column], vs[row], us[column + 1], vs[row + 1]}, DrawColor(), {.texture = texture});
        }
}

void Image::FillLinear(UiPainter& painter, const Rect& area) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(amount > 0)) return;  // NaN too
    Rect part = area;
    Vec4 uv{0, 0, 1, 1};
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    float length = area.Size()[axis] * amount;
    if (fillFromEnd) {
        part.min[axis] = area.max[axis] - length;
        // The texture is cut along with the rectangle, so the picture is uncovered rather than
        // squeezed: a quarter from the end of a 200-wide area draws the last 50 pixels with u from
        // 0.75 to 1.
        uv[axis] = 1 - amount;
    } else {
        part.max[axis] = area.min[axis] + length;
        uv[axis + 2] = amount;
    }
    painter.Quad(part, uv, DrawColor(), {.texture = texture});
}

void Image::FillRadial(UiPainter& painter, const Rect& area) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(amount > 0)) return;  // NaN too
    float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
    // The step count follows the amount, so the arc stays equally fine: a quarter turn takes 24
    // steps of 3.75 degrees.
    int steps = std::max(1, static_cast<int>(std::ceil(kRadialSegments * amount)));
    Vec4 color = DrawColor();
    auto vertexAt = [&](Vec2 point) {
        // Coordinates come from the position within the whole area, so the picture stays still
        // while the fill sweeps over it.
        Vec2 uv = (point - area.min) / glm::max(area.Size(), Vec2(1e-6f));
        return UiVertex{point, uv, color};
    };
    std::vector<UiVertex> fan{vertexAt(area.Center())};
    // One more point than steps, since both ends of the arc need a vertex.
    for (int i = 0; i <= steps; ++i) fan.push_back(vertexAt(EdgePoint(area, fillStartDegrees + sweep * i / steps)));
    painter.Fan(fan, {.texture = texture});
}

void PolyLine::Fill(UiPainter& painter, const Rect& area) {
    float scale = Box().CanvasScale();
    float half = thickness * scale * 0.5f;
    Vec4 color = DrawColor();
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. A single
    // point draws nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 from = area.min + points[i] * scale, to = area.min + points[i + 1] * scale;
        Vec2 along = Normalised(to - from);
        // Coincident points have no direction to build a width from.
        if (along == Vec2(0)) continue;
        // Each segment reaches half a thickness past its ends, which closes the joints between segments.
        Vec2 side(-along.y * half, along.x * half);
        from -= along * half;
        to += along * half;
        UiVertex corners[4] = {{from - side, {0, 0}, color},
                               {to - side, {1, 0}, color},
                               {to + side, {1, 1}, color},
                               {from + side, {0, 1}, color}};
        painter.Quadrilateral(corners);
    }
}

}  // namespace engine
