#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Texture;

/// A picture, a flat colour without one. Sliced keeps its borders at their size while the middle stretches (panels);
/// filled shows a part of itself, along an axis or round the centre (gauges, timers); tiled repeats the picture at its
/// own pixel size across the rectangle (patterns, overlays that scroll through the "_MainTex" offset).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled, Tiled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    std::shared_ptr<Texture> texture;
    Type type = Type::Simple;
    Vec4 border{0};         ///< Sliced: texture pixels kept whole on the left, bottom, right and top
    float borderScale = 1;  ///< Sliced: canvas units per border pixel
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;         ///< 0..1
    bool fillFromEnd = false;     ///< Horizontal / Vertical: fill from the right / top
    float fillStartDegrees = 90;  ///< Radial: where the fill starts, counter-clockwise from the right
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Tiled: a larger multiplier draws smaller tiles (a tile is the texture's pixels times the canvas scale
    /// divided by this).
    float pixelsPerUnitMultiplier = 1;

    void Fill(UiPainter& painter, const Rect& area) override;

private:
    void FillSliced(UiPainter& painter, const Rect& area);
    void FillTiled(UiPainter& painter, const Rect& area);
    void FillLinear(UiPainter& painter, const Rect& area);
    void FillRadial(UiPainter& painter, const Rect& area);
    /// The brush of this image's texture and material, and the shift of its texture coordinates.
    struct Brush;
    Brush MakeBrush(const Rect& area) const;
};

/// A line through points given in canvas units from the element's bottom-left corner (graphs, trails).
class PolyLine : public Graphic {
public:
    std::vector<Vec2> points;
    float thickness = 3;  ///< canvas units

    PolyLine() { raycastTarget = false; }
    void Fill(UiPainter& painter, const Rect& area) override;
};

}  // namespace engine
