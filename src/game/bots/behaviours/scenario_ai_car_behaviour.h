#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/bots/behaviours/bot_tree.h"

namespace engine {
class RigidBody;
}
class BotManager;
class FollowTarget;
class HealthController;
class ScenarioContentSwitcher;
class WheelColliderCarController;

/// A scenario level's bot: it chases the player's car and, whenever the player respawns, is back at its start,
/// repaired, even when it had died and been switched off. Only a bot that takes part in the level (switched on when
/// the level's content was set up) comes back.
class ScenarioAICarBehaviour : public BotTree {
public:
    engine::Ref<WheelColliderCarController> _carController;  ///< the one on this object when left empty
    engine::Ref<HealthController> _healthController;         ///< the one on this object when left empty
    engine::Ref<FollowTarget> _followTarget;                 ///< the one on this object when left empty
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher;
    engine::Ref<BotManager> _botManager;
    engine::Vec3 _savedSpawnPosition{0};
    engine::Quat _savedSpawnRotation{1, 0, 0, 0};
    engine::Ref<engine::RigidBody> _rigidbody;

    /// Whether the bot comes back at the player's respawns.
    bool Armed() const { return _armed; }

protected:
    behaviorTree::NodePtr SetupTree() override;

private:
    void OnCreate() override;
    void ContentInitialized();
    void ResetButton_OnResetCar();

    bool _armed = false;
};
