#pragma once

#include "framework/ui/layout/alignment.h"

namespace engine {
class Camera;
}

namespace framework {

/// The safe-area twin of `Alignment`: pins its object to an edge or the centre of the safe area, or of the whole view.
class SafeAreaAlignment : public engine::Component {
public:
    bool awakeApply = true;
    bool relativeSafeArea = true;
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0, yOffset = 0;  ///< world units

    void SetAlignment();
    static engine::Vec3 CalculatePosition(const engine::Camera& camera, hAlignment h, vAlignment v,
                                          bool relativeSafeArea, engine::Vec3 position, float xOffset, float yOffset);
    /// Measured against the whole view.
    static engine::Vec2 CalculateOffsetForPosition(const engine::Camera& camera, hAlignment h, vAlignment v,
                                                   engine::Vec3 position);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace framework
