#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace framework {

/// Fits a parallel-projection camera to the screen's shape once, from a table of screen ratios: a ratio matched with
/// correction 2 keeps the default ratio's width in view, 1 goes half-way, 0 changes nothing.
class SmartAspectRatio : public engine::Component {
public:
    struct Aspect {
        int x = 0, y = 0;  ///< the long and the short side of a ratio
        float type = 0;    ///< how much of the correction to apply: 0 none, 1 half, 2 full
    };

    int defaultAspectX = 16, defaultAspectY = 9;
    std::vector<Aspect> aspects = {{13, 6, 1},  {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                                   {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};

    /// size × defaultAspect / ((defaultAspect − aspect) × (1 − fraction / 2) + aspect)
    static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);

    /// What the fit does on a screen of this size to a camera of this aspect and size: a new size, or nothing;
    /// `keep` is set when the component should stay (the screen already has the default ratio).
    std::optional<float> Fit(float screenWidth, float screenHeight, float cameraAspect, float size, bool& keep) const;

private:
    void OnCreate() override;
};

}  // namespace framework
