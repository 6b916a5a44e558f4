#pragma once

#include "game/bots/behaviours/bot_behaviour.h"
#include "game/bots/tree/node.h"

/// Chases the target: full throttle while it lies ahead, coasting while it lies beside, and when it lies behind,
/// braking hard down to a crawl and then turning about on full lock.
class FollowTarget : public BotBehaviour {
public:
    float _followDistance = 50;          ///< m: a target this far or farther is out of reach
    float _maxSpeed = 20;                ///< m/s: faster than this the bot brakes fully
    float _steerCrossMultiplier = 2;     ///< steer per unit of the target's sideways direction
    float _motorInputForward = 1;        ///< throttle while the target lies ahead
    float _motorInputBackward = 0;       ///< throttle while it lies beside
    float _reverseDotThreshold = -0.5f;  ///< cosine of the angle off the nose past which the target counts as behind
    float _reverseMotorInput = 0.5f;     ///< throttle of the turn about
    float _reverseBrakeForce = 0.7f;     ///< brake while still too fast to turn about
    float _minSpeedForReverse = 5;       ///< m/s: the turn about starts at or below this

    bool IsCanFollow() const;
    behaviorTree::TaskStatus Evaluate();
};
