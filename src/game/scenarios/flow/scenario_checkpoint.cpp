/*
 * Ends a scenario level when a collider whose own object carries a softCollisionChecker enters the
 * trigger, with a flag that makes later calls do nothing.
 */
#include "game/scenarios/flow/scenario_checkpoint.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/softbody/collision/soft_collision_checker.h"

void ScenarioCheckpoint::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().Get<softCollisionChecker>()) CompleteLevel();
}

void ScenarioCheckpoint::CompleteLevel() {
    if (_isCarEnteredOnce) return;
    // Set before the calls below, so a listener that calls back in returns at once.
    _isCarEnteredOnce = true;
    for (engine::Ref<engine::Object>& confetti : _confettiParticles)
        if (engine::Object* object = confetti.Get()) object->SetActive(true);
    ScenarioUtils::CompleteLevel();
    OnEnterCheckpoint.Raise(*this);
}
