#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}
class recordRigidbody;

/// An obstacle course over a drop: a car that falls below `minY` is respawned at once, frame after frame while it
/// stays there, and crashes on the course sound without the speed bonus.
class wipeOutScenario : public engine::Component {
public:
    static inline engine::Event<> OnAutoRspawn;

    engine::Ref<recordRigidbody> tires;  ///< a recorded tumble of tyres played on the course, restarted by a repair
    engine::Ref<engine::RigidBody> rigid;
    float minY = -3;  ///< metres

    void repair();

private:
    void OnFrame() override;
    bool told_ = false;
};
