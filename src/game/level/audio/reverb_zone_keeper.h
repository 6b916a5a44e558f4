#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}
class Bus;

/// Keeps the tunnel colliders the player's car is inside and switches the reverb between tunnel and open air.
class reverbZone : public engine::Component {
public:
    static inline engine::Ref<reverbZone> instance;

    std::vector<engine::Ref<engine::Collider>> reverbZones;
    engine::Ref<Bus> bus;

    /// The car's trigger entered or left a collider tagged "reverbZone".
    void OnTriggerReverb(engine::Collider& zone);
    void OffTriggerReverb(engine::Collider& zone);
    /// Back to open air, as after a respawn.
    void repair();

private:
    void OnCreate() override;
    void OnDestroy() override;
};
