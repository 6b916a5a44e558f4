/*
 * Carries a scenario bot from level setup through the player's respawns. OnCreate fills the
 * references and saves the starting pose, ContentInitialized subscribes the bot to the reset
 * event, and each reset stops the car, puts it back, repairs it and switches it on. In between,
 * the tree tries the death check before the chase, so a dead bot does not drive.
 */
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/behaviours/bot_context.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/bots/tree/composites.h"
#include "game/bots/tree/leaves.h"
#include "game/health/health_controller.h"
#include "game/level/reset_button.h"
#include "game/scenarios/entry/scenario_content.h"

using behaviorTree::NodePtr;
using behaviorTree::TaskStatus;

void ScenarioAICarBehaviour::OnCreate() {
    engine::Object& car = Owner();
    if (!_carController) _carController = car.Get<WheelColliderCarController>();
    if (!_healthController) _healthController = car.Get<HealthController>();
    if (!_followTarget) _followTarget = car.Get<FollowTarget>();
    // A behaviour looks for its context at its start, so one has to exist by then; one already on
    // a parent is used as it is.
    if (!car.GetInParent<BotContext>()) car.Add<BotContext>();
    if (!_followTarget) _followTarget = &car.Add<FollowTarget>();
    _botManager = car.Get<BotManager>();
    // The respawn pose is wherever the car stands at this moment, so it has to be placed before
    // this component is created.
    _savedSpawnPosition = car.Position();
    _savedSpawnRotation = car.Rotation();
    _rigidbody = car.Get<engine::RigidBody>();
    if (!_botManager) engine::Log::Error("BOT DONT HAVE BOT MANAGER ({})", car.name);
    if (!_rigidbody) engine::Log::Error("BOT DONT HAVE RIGIDBODY ({})", car.name);
    if (ScenarioContentSwitcher* switcher = _scenarioContentSwitcher.Get())
        ListenForLife(switcher->OnInitializationCompleted, &ScenarioAICarBehaviour::ContentInitialized);
    else
        engine::Log::Warning(
            "[ScenarioAICarBehaviour] The bot {} has no content switcher: it stays away after a respawn", car.name);
}

void ScenarioAICarBehaviour::ContentInitialized() {
    // A level set up again (the arena's scenario levels do) must not make the bot come back twice per respawn.
    if (_armed || !Owner().ActiveInHierarchy()) return;
    _armed = true;
    // A dead bot is switched off and returns through this event, so the subscription has to
    // outlast its being inactive.
    ListenForLife(resetButton::OnResetCar, &ScenarioAICarBehaviour::ResetButton_OnResetCar);
}

void ScenarioAICarBehaviour::ResetButton_OnResetCar() {
    if (WheelColliderCarController* car = _carController.Get()) car->motorInput = car->steerInput = car->brakeInput = 0;
    if (engine::RigidBody* body = _rigidbody.Get()) {
        // Cleared so that the speed and spin from before the reset are not carried to the spawn
        // point.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
    BotManager* hub = _botManager.Get();
    // Without a manager the car is only stopped where it is: it is not moved, repaired or switched
    // on.
    if (!hub) return;
    hub->Owner().SetPose(_savedSpawnPosition, _savedSpawnRotation);
    hub->Repair(false);
    // Comes last, so that the bot is already at its start and repaired when it becomes active.
    hub->Owner().SetActive(true);
}

NodePtr ScenarioAICarBehaviour::SetupTree() {
    return std::make_shared<behaviorTree::Selector>(
        behaviorTree::Children{DeadCheck(_healthController.Get(), _carController.Get()), Chase(_followTarget.Get())});
}
