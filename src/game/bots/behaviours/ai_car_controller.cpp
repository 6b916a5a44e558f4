/*
 * Builds the behaviour tree of an arena bot from parts gathered on its car. OnCreate fills the
 * empty references, Initialize stores the match and the way to fight, and SetupTree turns both
 * into nodes. The leaves keep references to the components and ask them again at each evaluation,
 * so a component that has gone makes its leaf fail. With a match, a countdown gate comes before
 * the chosen behaviour.
 */
#include "game/bots/behaviours/ai_car_controller.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/arena/bots/bot_ai_settings_context.h"
#include "game/bots/behaviours/block_target_behaviour.h"
#include "game/bots/behaviours/bot_context.h"
#include "game/bots/behaviours/drunk_behaviour.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/behaviours/match_countdown.h"
#include "game/bots/behaviours/retreat.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/tree/composites.h"
#include "game/bots/tree/leaves.h"
#include "game/bots/tree/timed_nodes.h"
#include "game/health/health_controller.h"

using behaviorTree::NodePtr;
using behaviorTree::TaskStatus;

namespace {

/// The one T on `object`, added when it has none.
template <class T>
T* FoundOrAdded(engine::Object& object) {
    if (T* found = object.Get<T>()) return found;
    return &object.Add<T>();
}

}  // namespace

const char* BotBehaviourName(AICarController::BotBehaviourType type) {
    switch (type) {
        case AICarController::BotBehaviourType::Attack:
            return "Attack";
        case AICarController::BotBehaviourType::Block:
            return "Block";
        case AICarController::BotBehaviourType::Random:
            return "Random";
    }
    return "unknown";
}

void AICarController::OnCreate() {
    engine::Object& car = Owner();
    // Only empty references are looked up, so those set beforehand stay.
    if (!_carController) _carController = car.Get<WheelColliderCarController>();
    if (!_healthController) _healthController = car.Get<HealthController>();
    if (!_carController) engine::Log::Warning("[AICarController] The bot {} has no drive: it cannot move", car.name);
    if (!car.GetInParent<BotContext>()) car.Add<BotContext>();
    if (!_followTarget) _followTarget = FoundOrAdded<FollowTarget>(car);
    if (!_retreat) _retreat = FoundOrAdded<Retreat>(car);
    if (!_blockTargetBehaviour) _blockTargetBehaviour = FoundOrAdded<BlockTargetBehaviour>(car);
    if (!_drunkBehaviour) _drunkBehaviour = FoundOrAdded<DrunkBehaviour>(car);
}

void AICarController::Initialize(MatchCountdown* arenaController, BotBehaviourType botBehaviourType) {
    // Both values are read while the tree is built, so this must come before SetupTree; a later
    // call does not change nodes already made.
    _arenaController = arenaController;
    _botBehaviourType = botBehaviourType;
}

NodePtr AICarController::SetupTree() {
    // Must come before BehaviourNode, because the attack branch copies both times into its timer
    // node; values set on the component are overwritten here.
    _cooldownForRetreat = BotAISettingsContext::CooldownForRetreat;
    _retreatDuration = BotAISettingsContext::RetreatDuration;
    NodePtr behaviour = BehaviourNode();
    if (!_arenaController) return behaviour;
    engine::Ref<MatchCountdown> match = _arenaController;
    NodePtr gate = Leaf("countdown", [match] {
        MatchCountdown* countdown = match.Get();
        // Running holds the selector at the gate, so the behaviour is not reached. Failure, given
        // once the countdown is over or the match is gone, lets the selector move on to it.
        return countdown && !countdown->CountdownFinished() ? TaskStatus::Running : TaskStatus::Failure;
    });
    return std::make_shared<behaviorTree::Selector>(behaviorTree::Children{gate, behaviour});
}

NodePtr AICarController::BehaviourNode() {
    switch (_botBehaviourType) {
        case BotBehaviourType::Attack:
            return AttackNode();
        case BotBehaviourType::Block: {
            engine::Ref<BlockTargetBehaviour> block = _blockTargetBehaviour;
            return Leaf("Block", [block] { return block ? block->Evaluate() : TaskStatus::Failure; });
        }
        case BotBehaviourType::Random: {
            engine::Ref<DrunkBehaviour> drunk = _drunkBehaviour;
            return Leaf("Random", [drunk] { return drunk ? drunk->Evaluate() : TaskStatus::Failure; });
        }
    }
    // Reached only by a number outside the enum, such as 7 cast to the type; the bot then still
    // gets a working tree.
    engine::Log::Warning("[AICarController] The bot {} has an unknown behaviour type {}: it attacks", Owner().name,
                         static_cast<int>(_botBehaviourType));
    return AttackNode();
}

NodePtr AICarController::AttackNode() {
    engine::Ref<Retreat> retreat = _retreat;
    using behaviorTree::Children;
    // The sequence stops at its first child that does not succeed: the timer is asked only while
    // the target is close enough to retreat from, and Retreat runs only when the timer lets it
    // through. With 5 and 3, a bot that stays close chases for 5 s before it backs off for 3 s.
    auto retreatBranch = std::make_shared<behaviorTree::Sequence>(
        Children{std::make_shared<behaviorTree::ConditionNode>(
                     [retreat] { return retreat && retreat->IsCanRetreatFromTarget(); }),
                 std::make_shared<behaviorTree::TimerNode>(_cooldownForRetreat, _retreatDuration),
                 Leaf("Retreat", [retreat] { return retreat ? retreat->Evaluate() : TaskStatus::Failure; })});
    // The order sets the priority: the dead check comes first, then the retreat, and the chase is
    // what remains when both fail.
    return std::make_shared<behaviorTree::Selector>(
        Children{DeadCheck(_healthController.Get(), _carController.Get()), retreatBranch, Chase(_followTarget.Get())});
}
