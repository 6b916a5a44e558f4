#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Image;
}

/// The rev counter: an arc filled by the engine's share of its limit, in warning colour near the limiter.
class tachometer : public engine::Component {
public:
    static constexpr float kArcShare = 0.672f;  ///< of a circle the arc is drawn on
    static constexpr float kRedLine = 0.9f;     ///< share of the limit above which the arc warns

    engine::Ref<drive::CarController> car;
    engine::Ref<engine::Image> img;
    engine::Vec4 normColor{1};
    engine::Vec4 overColor{1, 0, 0, 1};
    bool def = false;  ///< the arc is a whole circle

    /// The engine's rpm over its limit, 0..1 and more on the limiter.
    float Share() const { return share_; }

private:
    void OnFrame() override;

    float share_ = 0;
};
