#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (scaleMode == ScaleMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending in log space keeps 2x wider and 2x taller equally far from the reference.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnEnable() { Ui::detail::AddCanvas(*this); }
void Canvas::OnDisable() { Ui::detail::RemoveCanvas(*this); }

}  // namespace engine
