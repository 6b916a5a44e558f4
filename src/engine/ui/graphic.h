#pragma once

#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

/// Something a UI element draws. Pointers hit it where it is a ray-cast target.
class Graphic : public UiBehaviour {
public:
    Vec4 color{1};
    bool raycastTarget = true;
    /// Multiplied into `color`; controls set it to show their state (pressed, disabled ...).
    Vec4 tint{1};

    Vec4 DrawColor() const { return color * tint; }
    Graphic* AsGraphic() override { return this; }
    /// Adds this graphic's triangles; `area` is its rectangle in pixels.
    virtual void Fill(UiPainter& painter, const Rect& area) = 0;
};

}  // namespace engine
