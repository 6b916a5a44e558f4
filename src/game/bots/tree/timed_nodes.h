#pragma once

#include "game/bots/tree/node.h"

namespace behaviorTree {

/// A rhythm of game time: it fails for its cooldown, is running for its active time, succeeds once and starts over.
/// Its clock runs from its first evaluation, also while nothing evaluates it, so reached again after more than one
/// period it succeeds at once.
class TimerNode : public Node {
public:
    TimerNode(float cooldownDuration, float activeDuration)
        : _cooldownDuration(cooldownDuration), _activeDuration(activeDuration) {}
    TaskStatus Evaluate() override;

private:
    float _cooldownDuration;   ///< seconds
    float _activeDuration;     ///< seconds
    double _startTime = -999;  ///< scaled game time the period began
    bool _hasTriggered = false;
};

/// Holds its child back for a while after the child succeeded: until then it fails without asking the child.
class CooldownNode : public Node {
public:
    CooldownNode(NodePtr childNode, float cooldownDuration);
    TaskStatus Evaluate() override;

private:
    float _cooldownDuration;            ///< seconds
    double _lastActivationTime = -999;  ///< scaled game time the child last succeeded
    NodePtr _childNode;
};

}  // namespace behaviorTree
