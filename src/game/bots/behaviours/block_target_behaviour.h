#pragma once

#include "engine/math/vector.h"
#include "game/bots/behaviours/bot_behaviour.h"
#include "game/bots/tree/node.h"

/// Gets in the target's way: it aims at a point ahead of the target, passing it on its own side first while it is
/// still behind, slows as it arrives and stops there.
class BlockTargetBehaviour : public BotBehaviour {
public:
    float _leadDistance = 8;  ///< m ahead of the target
    float _steerGain = 2;     ///< steer per unit of the point's sideways direction
    float _maxSpeed = 15;     ///< m/s: faster than this the bot brakes fully
    float _stopDistance = 3;  ///< m from the point at which it stops

    bool IsCanBlock() const { return Target() != nullptr; }
    behaviorTree::TaskStatus Evaluate();
    /// Where the bot is heading now: `_leadDistance` ahead of the target, and while the bot is behind the target,
    /// out to the bot's side of it by 0.6 of that.
    engine::Vec3 BlockPoint(const engine::Transform& target) const;
};
