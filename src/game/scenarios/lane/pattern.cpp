/*
 * Switches the object that holds a layout's obstacles, and just logs a warning when none is set.
 */
#include "game/scenarios/lane/pattern.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

void Pattern::SetActiveObstacles(bool active) {
    engine::Object* obstacles = _obstaclesRoot.Get();
    if (!obstacles) {
        engine::Log::Warning("[Pattern] " + Owner().name + " has no obstacles to switch");
        return;
    }
    obstacles->SetActive(active);
}
