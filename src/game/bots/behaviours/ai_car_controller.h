#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/bots/behaviours/bot_tree.h"

class BlockTargetBehaviour;
class DrunkBehaviour;
class FollowTarget;
class HealthController;
class MatchCountdown;
class Retreat;
class WheelColliderCarController;

/// The arena bot's brain. The match gives each new bot one of three ways to fight: attack (chase the player's car,
/// back off when close), block (get in front of it) or random (drive drunk); until the match's countdown is over the
/// bot stands still. Added to a bot car that has its drive, health and hub, it finds them there, and any behaviour
/// left unset is the one on the car, added when the car has none.
class AICarController : public BotTree {
public:
    enum class BotBehaviourType : int32_t { Attack = 0, Block = 1, Random = 2 };

    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<FollowTarget> _followTarget;
    engine::Ref<Retreat> _retreat;
    float _cooldownForRetreat = 5;  ///< s the bot keeps chasing when close before it backs off; from the run's settings
    float _retreatDuration = 3;     ///< s one backing-off lasts; from the run's settings when the tree is built
    engine::Ref<HealthController> _healthController;
    engine::Ref<BlockTargetBehaviour> _blockTargetBehaviour;
    engine::Ref<DrunkBehaviour> _drunkBehaviour;
    engine::Ref<MatchCountdown> _arenaController;  ///< the match whose countdown holds the bot; none outside one
    BotBehaviourType _botBehaviourType = BotBehaviourType::Attack;

    /// Called by the match right after it made the bot, before the bot's first frame.
    void Initialize(MatchCountdown* arenaController, BotBehaviourType botBehaviourType);

protected:
    behaviorTree::NodePtr SetupTree() override;

private:
    void OnCreate() override;
    behaviorTree::NodePtr BehaviourNode();
    behaviorTree::NodePtr AttackNode();
};

/// The name of a behaviour type, as reports and logs show it.
const char* BotBehaviourName(AICarController::BotBehaviourType type);
