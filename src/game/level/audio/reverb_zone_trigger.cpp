/*
 * Merges the overlaps of the car's several colliders into one enter and one leave report to the
 * keeper. `told_` remembers that the enter was delivered, so a leave is sent once and only after
 * it.
 */
#include "game/level/audio/reverb_zone_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/audio/reverb_zone_keeper.h"

engine::Collider* reverbZoneTrigger::Volume() const { return Owner().Get<engine::Collider>(); }

void reverbZoneTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!overlap_.Enter(other) || told_) return;
    reverbZone* keeper = reverbZone::instance.Get();
    engine::Collider* volume = Volume();
    // `told_` stays false here, so a later accepted enter can still report.
    if (!keeper || !volume) return;
    keeper->OnTriggerReverb(*volume);
    told_ = true;
}

void reverbZoneTrigger::OnTriggerExit(engine::Collider& other) {
    if (!overlap_.Exit(other) || overlap_.Any() || !told_) return;
    told_ = false;
    reverbZone* keeper = reverbZone::instance.Get();
    if (engine::Collider* volume = Volume(); keeper && volume) keeper->OffTriggerReverb(*volume);
}

// Disabling counts as leaving; otherwise the keeper would go on holding this tunnel.
void reverbZoneTrigger::OnDisable() {
    overlap_.Clear();
    if (!told_) return;
    told_ = false;
    reverbZone* keeper = reverbZone::instance.Get();
    if (engine::Collider* volume = Volume(); keeper && volume) keeper->OffTriggerReverb(*volume);
}
