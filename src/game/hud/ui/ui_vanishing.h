#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Graphic;
}

/// A notice that shows for a while, fades out and switches itself off; shown again, it starts from its own colours.
/// It runs on real time, so it also fades while the game is paused.
class UiVanishing : public engine::Component {
public:
    float _vanishingPause = 3;     ///< seconds of real time it stays before fading
    float _vanishingDuration = 3;  ///< seconds of real time the fade takes
    std::vector<engine::Ref<engine::Graphic>> _graphics;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Vanish();
    std::string TweenId() const;

    /// Each graphic's colour when first shown, by index.
    std::vector<engine::Vec4> _startColor;
};
