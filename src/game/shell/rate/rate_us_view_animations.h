#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

class RateUsStar;

/// The rating window's opening: the window fades in while its stars rise into place one after another.
class RateUsViewAnimations : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<RateUsStar>> _stars;
    float _starsStartAnimation = 0.3f;  ///< s after the opening that the first star starts
    float _delayStarAnimation = 0.2f;   ///< s between two stars
    static constexpr float kFadeSeconds = 0.5f;

    void PlayShowAnimation();
};
