/*
 * Tracks overlapping tunnels in a list without duplicates, so passing from one tunnel into a
 * joined one keeps the tunnel reverb until the last is left. Entering a gnome zone turns the gnome
 * state on; an emptied list or a repair turns it off.
 */
#include "game/level/audio/reverb_zone_keeper.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/level/audio/bus.h"

namespace {
// Matches by identity; the lambda holds `zone` by reference, so it must not outlive the collider.
auto SameAs(const engine::Collider& zone) {
    return [&zone](const engine::Ref<engine::Collider>& held) { return held.Get() == &zone; };
}
}  // namespace

bool reverbZone::IsGnomeZone(const engine::Collider& zone) const {
    return std::any_of(gnomeZones.begin(), gnomeZones.end(), SameAs(zone));
}

void reverbZone::SetGnomeHole(bool inside) {
    // Listeners hear changes only, so callers may repeat a state freely.
    if (inGnomeHole == inside) return;
    inGnomeHole = inside;
    OnGnomeHole.Raise(inside);
}

void reverbZone::OnTriggerReverb(engine::Collider& zone) {
    if (std::none_of(reverbZones.begin(), reverbZones.end(), SameAs(zone))) {
        reverbZones.emplace_back(&zone);
        if (IsGnomeZone(zone)) SetGnomeHole(true);
    }
    if (Bus* mixer = bus.Get()) mixer->insideTunnel();
}

void reverbZone::OffTriggerReverb(engine::Collider& zone) {
    std::erase_if(reverbZones, SameAs(zone));
    if (!reverbZones.empty()) return;
    if (Bus* mixer = bus.Get()) mixer->outsideTunnel();
    // Out in the open air no gnome hole can hold the car, whichever zone it left last.
    SetGnomeHole(false);
}

void reverbZone::repair() {
    reverbZones.clear();
    SetGnomeHole(false);
    if (Bus* mixer = bus.Get()) mixer->outsideTunnel();
}
