#pragma once

namespace tween {

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,  ///< overshoot by about 10% before (in) or after (out)
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress for `t` in 0..1: 0 at 0 and 1 at 1; back and elastic leave 0..1 in between.
float Eased(Ease ease, float t);

}  // namespace tween
