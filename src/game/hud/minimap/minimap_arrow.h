#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Texture;
}

/// Draws the minimap's player arrow turned by its object's z angle (degrees, counter-clockwise; at 0 it points
/// down the screen), into the image on the same object. The UI draws rectangles upright, so the turn is painted.
class minimapArrow : public engine::Component {
public:
    static constexpr int kPixels = 96;           ///< the arrow picture's side
    static constexpr float kRepaintDegrees = 1;  ///< a smaller turn keeps the last picture

    /// The picture for an angle: a light arrowhead with a dark rim on a clear ground.
    static void Paint(engine::Texture& into, float degrees);

private:
    void OnCreate() override;
    void OnLateFrame() override;

    std::shared_ptr<engine::Texture> picture_;
    float paintedDegrees_ = 1e9f;
};
