#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/single.h"

namespace engine {
class Collider;
}
class Bus;

/// Keeps the tunnel colliders the player's car is inside and switches the reverb between tunnel and open air.
class reverbZone : public engine::Single<reverbZone> {
public:
    std::vector<engine::Ref<engine::Collider>> reverbZones;
    /// The tunnel colliders that are gnome holes, whose voice speaks from inside them.
    std::vector<engine::Ref<engine::Collider>> gnomeZones;
    engine::Ref<Bus> bus;
    /// The car is in a gnome hole; raised with the new state when it changes.
    bool inGnomeHole = false;
    static inline engine::Event<bool> OnGnomeHole;

    /// The car's trigger entered or left a collider tagged "reverbZone".
    void OnTriggerReverb(engine::Collider& zone);
    void OffTriggerReverb(engine::Collider& zone);
    /// Back to open air, as after a respawn.
    void repair();

private:
    bool IsGnomeZone(const engine::Collider& zone) const;
    void SetGnomeHole(bool inside);
};
