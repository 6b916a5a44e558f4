#pragma once

#include "game/bots/behaviours/bot_behaviour.h"
#include "game/bots/tree/node.h"

/// Drives at random: every few seconds a new throttle, brake and steer, held until the next decision.
class DrunkBehaviour : public BotBehaviour {
public:
    float _decisionInterval = 2;                              ///< s of game time between decisions
    double _nextDecisionTime = 0;                             ///< s of game time the next decision is due
    float _motorInput = 0, _steerInput = 0, _brakeInput = 0;  ///< the decision held now

    behaviorTree::TaskStatus Evaluate();
    /// One of four moves at random (drive on, stop, back up, cruise), with a random steer.
    void MakeDecision();

private:
    void OnStart() override;
};
