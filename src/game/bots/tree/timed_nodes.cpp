/*
 * Answers from the game clock read at each evaluation, so no time needs to be counted between
 * calls.
 */
#include "game/bots/tree/timed_nodes.h"

#include "engine/core/time.h"

namespace behaviorTree {

TaskStatus TimerNode::Evaluate() {
    const double now = engine::Time::Now();
    if (!_hasTriggered) {
        _startTime = now;
        _hasTriggered = true;
    }
    const double elapsed = now - _startTime;
    // With 2 s and 1 s it fails below 2, runs from 2 to just under 3 and succeeds from 3; the next
    // call opens a new period.
    if (elapsed < _cooldownDuration) return TaskStatus::Failure;
    if (elapsed < static_cast<double>(_cooldownDuration) + _activeDuration) return TaskStatus::Running;
    _hasTriggered = false;
    return TaskStatus::Success;
}

CooldownNode::CooldownNode(NodePtr childNode, float cooldownDuration)
    : _cooldownDuration(cooldownDuration), _childNode(childNode) {
    AttachChild(std::move(childNode));
}

TaskStatus CooldownNode::Evaluate() {
    const double now = engine::Time::Now();
    if (_cooldownDuration > now - _lastActivationTime) return TaskStatus::Failure;
    if (!_childNode) return TaskStatus::Failure;
    TaskStatus status = _childNode->Evaluate();
    // Failure and Running pass through without starting the cooldown, so the child is asked again
    // next time.
    if (status != TaskStatus::Success) return status;
    _lastActivationTime = now;
    return TaskStatus::Success;
}

}  // namespace behaviorTree
