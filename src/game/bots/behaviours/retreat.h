#pragma once

#include "game/bots/behaviours/bot_behaviour.h"
#include "game/bots/tree/node.h"

/// Backs straight away from a target that has come too close.
class Retreat : public BotBehaviour {
public:
    /// m: closer than this the bot backs away; taken from the run's bot settings at the first frame.
    float _retreatDistanceToTarget = 2;
    float _retreatMotorInput = -1;  ///< throttle while backing away: full reverse

    bool IsCanRetreatFromTarget() const;
    /// Straight wheels and reverse throttle; the brake stays as it was.
    behaviorTree::TaskStatus Evaluate();

private:
    void OnStart() override;
};
