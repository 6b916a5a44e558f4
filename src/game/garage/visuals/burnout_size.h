#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarWheel;
}
namespace engine {
class ParticleEmitter;
}

/// Tyre smoke: a wheel that spins up or slides on the ground puffs smoke, and the harder it slips the bigger the puffs.
/// A wheel that barely slips makes none. The emitter rides on its wheel's mount and leaves where the tyre meets the
/// ground.
class burnoutSize : public engine::Component {
public:
    /// The smoke; this object's own emitter when left unset.
    engine::Ref<engine::ParticleEmitter> particle;
    /// The wheel it smokes for; found among the parents when left unset.
    engine::Ref<drive::CarWheel> wc;
    /// The car controller's wheel to ride on when `wc` is unset and this object is not under a wheel.
    int wheelIndex = -1;
    /// A small ring of smoke round the tyre rather than a cloud behind it: smaller puffs.
    bool burnoutCircle = false;
    engine::Vec4 whiteColor{1, 1, 1, 1};
    engine::Vec4 startClr{1, 1, 1, 1};  ///< the puffs' colour: white, greyed by the level
    float latestGray = -1, gray = 1;    ///< the level's grey as last applied, and now
    float driftVal = 0;                 ///< the largest puff this frame, metres

    /// The puff size of a slip: the slips' sum, capped, and nothing below the smallest puff worth drawing.
    static float DriftValue(float forwardSlip, float sidewaysSlip, bool circle);

private:
    void OnStart() override;
    void OnFrame() override;
    void FollowLevelGrey();
};
