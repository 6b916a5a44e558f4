#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Material;

/// Something a UI element draws. Pointers hit it where it is a ray-cast target.
class Graphic : public UiBehaviour {
public:
    Vec4 color{1};
    bool raycastTarget = true;
    /// Multiplied into `color`; controls set it to show their state (pressed, disabled ...).
    Vec4 tint{1};
    /// How it is shaded: nullptr for the plain UI look. A material with another shader draws this graphic's
    /// triangles with it (its properties set as the shader's uniforms, plus `u_rectSize`, the graphic's size in
    /// pixels); the "_MainTex" texture offset of any material shifts the graphic's texture coordinates.
    std::shared_ptr<Material> material;

    /// The material it draws with: its own, else the shared plain one.
    const std::shared_ptr<Material>& MaterialForRendering() const;
    /// The shared plain UI material, which nothing may change.
    static const std::shared_ptr<Material>& DefaultMaterial();

    Vec4 DrawColor() const { return color * tint; }
    Graphic* AsGraphic() override { return this; }
    /// Adds this graphic's triangles; `area` is its rectangle in pixels.
    virtual void Fill(UiPainter& painter, const Rect& area) = 0;
};

}  // namespace engine
