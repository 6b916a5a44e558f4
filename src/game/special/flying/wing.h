#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/component.h"

class doorJoint;

/// A wing of the flying car on its door hinge: switching flight swings the panel out (flight on) or folds it
/// (flight off), and 2 s later the hinge's limits settle to the open or the closed pair.
class Wing : public engine::Component {
public:
    engine::Ref<doorJoint> _joint;
    engine::Vec2 _openLimits{1, 1};           ///< degrees, minimum and maximum of the hinge in flight
    engine::Vec2 _closedLimits{1, 1};         ///< degrees, on the ground
    static constexpr float kSettleDelay = 2;  ///< s of scaled time before the limits are written

    void SetFlightEnabled(bool enabled);
    bool Animating() const { return _animation; }
    engine::HingeLimits SelectedLimit() const { return _selectedLimit; }

private:
    void OnFrame() override;

    engine::HingeLimits _selectedLimit{};
    bool _animation = false;
};
