/*
 * Tells the player's car from a bot by the component found beside the collider's rigid body, and
 * raises its event at the player's first crossing, with the verdict settled by then.
 */
#include "game/scenarios/race/multiple_bots_finish_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/death/bot_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

void MultipleBotsFinishTrigger::OnCreate() {
    Listen(resetButton::OnResetCar, &MultipleBotsFinishTrigger::Arm);
    Listen(gameplayManager::OnChangeCar, &MultipleBotsFinishTrigger::OnChangeCar);
}

void MultipleBotsFinishTrigger::Arm() {
    _isBotCrossFinish = false;
    _isCarEnteredOnce = false;
}

void MultipleBotsFinishTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::RigidBody* body = other.AttachedBody();
    if (!body) return;
    if (body->Owner().Get<drive::CarController>())
        CompleteLevel();
    else if (body->Owner().Get<BotManager>())
        _isBotCrossFinish = true;
}

void MultipleBotsFinishTrigger::CompleteLevel() {
    // A car with several colliders can enter several times in one crossing; the first entry counts
    // and the rest stop here.
    if (_isCarEnteredOnce) return;
    _isCarEnteredOnce = true;
    // Settled before the event is raised, because the finish manager reads `WinRace()` while
    // handling it.
    _winRace = !_isBotCrossFinish;
    for (engine::Ref<engine::Object>& confetti : _confettiParticles)
        if (engine::Object* object = confetti.Get()) object->SetActive(true);
    OnEnterCheckpoint.Raise(*this);
}
