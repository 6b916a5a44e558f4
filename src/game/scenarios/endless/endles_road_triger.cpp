#include "game/scenarios/endless/endles_road_triger.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/road_driver.h"
#include "packages/drive/car_controller.h"

namespace EndlesRoad {

bool EndlesRoadTriger::LaysRoad(const engine::Object& root) {
    if (root.Get<drive::CarController>()) return true;
    for (const auto& component : root.Components())
        if (dynamic_cast<const RoadDriver*>(component.get())) return true;
    return false;
}

void EndlesRoadTriger::OnTriggerEnter(engine::Collider& other) {
    if (triggered || !LaysRoad(other.Owner().Root())) return;
    // Marked first: the lay may switch this very segment off, and a recycled segment must ask again.
    triggered = true;
    EndlesRoadSpawn::SpawnRoadStatic();
}

// A segment is switched off when it falls behind and handed out again later: it must ask for the next one anew.
void EndlesRoadTriger::OnDisable() { triggered = false; }

}  // namespace EndlesRoad
