/*
 * Starts a wing's swing through the door joint's flags, then after a delay picks the limit pair
 * that OnFrame keeps writing to the hinge until the next switch.
 */
#include "game/special/flying/wing.h"

#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"

namespace {
constexpr const char* kSettleCall = "wing settles";
}  // namespace

void Wing::SetFlightEnabled(bool enabled) {
    // Drops a settle still waiting from an earlier switch, which would end this swing early with
    // the old state's limits.
    Cancel(kSettleCall);
    _animation = true;
    if (doorJoint* joint = _joint.Get()) {
        joint->nowClose = enabled;
        joint->nowOpen = !enabled;
    }
    After(kSettleCall, kSettleDelay, [this, enabled] {
        _animation = false;
        const engine::Vec2 limits = enabled ? _openLimits : _closedLimits;
        _selectedLimit = {limits.x, limits.y};
    });
}

void Wing::OnFrame() {
    if (_animation) return;
    if (doorJoint* joint = _joint.Get())
        if (engine::HingeJoint* hinge = joint->Owner().Get<engine::HingeJoint>()) {
            engine::HingeLimits limits = hinge->Limits();
            limits.min = _selectedLimit.min;
            limits.max = _selectedLimit.max;
            hinge->SetLimits(limits);
        }
}
