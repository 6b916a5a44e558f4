/*
 * Builds the tree nodes that bot controllers share and records which leaf last ran. OnFrame clears
 * the name before the tree runs, and a leaf that does not fail then writes its own.
 */
#include "game/bots/behaviours/bot_tree.h"

#include "engine/core/ref.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/tree/composites.h"
#include "game/bots/tree/leaves.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"

using behaviorTree::TaskStatus;

void BotTree::OnFrame() {
    // During a change of car the last name is kept instead of falling back to idle.
    if (!gameplayManager::IsChangingCar()) _doing = kIdle;
    Tree::OnFrame();
}

behaviorTree::NodePtr BotTree::Leaf(std::string name, std::function<TaskStatus()> evaluate) {
    // The node captures `this`, so it must not be evaluated after this component is gone.
    return std::make_shared<behaviorTree::FunctionalNode>(
        [this, name = std::move(name), evaluate = std::move(evaluate)] {
            TaskStatus status = evaluate();
            if (status != TaskStatus::Failure) _doing = name;
            return status;
        });
}

behaviorTree::NodePtr BotTree::DeadCheck(HealthController* health, WheelColliderCarController* car) {
    engine::Ref<HealthController> healthRef = health;
    engine::Ref<WheelColliderCarController> carRef = car;
    return Leaf("dead", [healthRef, carRef] {
        HealthController* life = healthRef.Get();
        if (!life || life->IsAlive()) return TaskStatus::Failure;
        if (WheelColliderCarController* drive = carRef.Get())
            drive->motorInput = drive->steerInput = drive->brakeInput = 0;
        // Running rather than Failure makes a Selector stop here, so no later branch overwrites
        // the zeroed inputs.
        return TaskStatus::Running;
    });
}

behaviorTree::NodePtr BotTree::Chase(FollowTarget* follow) {
    engine::Ref<FollowTarget> chaser = follow;
    // The range check comes first: when it fails, the Sequence ends before the leaf can write
    // inputs or a name.
    return std::make_shared<behaviorTree::Sequence>(behaviorTree::Children{
        std::make_shared<behaviorTree::ConditionNode>([chaser] { return chaser && chaser->IsCanFollow(); }),
        Leaf("FollowTarget", [chaser] { return chaser ? chaser->Evaluate() : TaskStatus::Failure; })});
}
