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
    VAlignment vAlign = VAlignment::none;
    HAlignment hAlign = HAlignment::none;
    float xOffset = 0, yOffset = 0;  ///< world units

    void SetAlignment();
    static engine::Vec3 CalculatePosition(const engine::Camera& camera, HAlignment h, VAlignment v,
                                          bool relativeSafeArea, engine::Vec3 position, float xOffset, float yOffset);
    /// Measured against the whole view.
    static engine::Vec2 CalculateOffsetForPosition(const engine::Camera& camera, HAlignment h, VAlignment v,
                                                   engine::Vec3 position);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace framework
