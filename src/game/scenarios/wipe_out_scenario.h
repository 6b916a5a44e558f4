#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class RigidBody;
}
class recordRigidbody;

/// An obstacle course over a drop: a car that falls below `minY` is respawned at once, frame after frame while it
/// stays there, and crashes on the course sound without the speed bonus.
class wipeOutScenario : public Repairable {
public:
    static inline engine::Event<> OnAutoRspawn;

    engine::Ref<recordRigidbody> tires;  ///< a recorded tumble of tyres played on the course, restarted by a repair
    engine::Ref<engine::RigidBody> rigid;
    float minY = -3;  ///< metres

    RepairStep StepOfRepair() const override { return RepairStep::setPieces; }
    void repair() override;

private:
    void OnFrame() override;
    bool told_ = false;
};
