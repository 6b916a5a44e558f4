#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// A brake calliper that follows its wheel as it steers and rides the suspension but does not spin with it. On its
/// first frame it moves under a holder beside the wheel; after that the holder copies the wheel's pose without its
/// turn about the axle.
class stopRotation : public engine::Component {
public:
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::Object> wheel;

    /// The wheel's local rotation without its spin about the local x axis.
    static engine::Quat WithoutSpin(engine::Quat rotation);

private:
    void OnLateFrame() override;
    void Attach();

    bool firstFrame = true;
};
