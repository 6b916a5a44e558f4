#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tween {
class Sequence;
}

/// Draws the eye to a HUD element: it swells twice, a big and a small pulse, rests, and does it again, on real time
/// so that it goes on while the game is paused or slowed. Switching it off puts the element back at its own size.
class BounceAttention : public engine::Component {
public:
    float _stepTime = 0.2f;  ///< s of each swell and each return
    float _interval = 2;     ///< s of rest between two bounces
    float _scaleA = 1.2f;    ///< the first, bigger swell
    float _scaleB = 1.1f;
    engine::Vec2 _originalScale{0};  ///< the element's size when the bounce began, canvas units

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<tween::Sequence> bounceSequence_;
    engine::Vec2 originalPosition_{0};
};
