#include "game/level/audio/reverb_zone_keeper.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/level/audio/bus.h"

void reverbZone::OnCreate() { instance = this; }

void reverbZone::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void reverbZone::OnTriggerReverb(engine::Collider& zone) {
    auto same = [&zone](const engine::Ref<engine::Collider>& held) { return held.Get() == &zone; };
    if (std::none_of(reverbZones.begin(), reverbZones.end(), same)) reverbZones.emplace_back(&zone);
    if (Bus* mixer = bus.Get()) mixer->insideTunnel();
}

void reverbZone::OffTriggerReverb(engine::Collider& zone) {
    std::erase_if(reverbZones, [&zone](const engine::Ref<engine::Collider>& held) { return held.Get() == &zone; });
    if (!reverbZones.empty()) return;
    if (Bus* mixer = bus.Get()) mixer->outsideTunnel();
}

void reverbZone::repair() {
    reverbZones.clear();
    if (Bus* mixer = bus.Get()) mixer->outsideTunnel();
}
