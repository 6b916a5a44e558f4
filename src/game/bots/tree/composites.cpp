/*
 * Combines the children's answers into one status, which each composite stores and returns. No
 * position is remembered: every evaluation begins at the first child.
 */
#include "game/bots/tree/composites.h"

namespace behaviorTree {

TaskStatus Selector::Evaluate() {
    for (const NodePtr& child : _childrens) {
        TaskStatus status = child->Evaluate();
        // Children after this one are not evaluated this time. An earlier child can take over at
        // the next evaluation.
        if (status == TaskStatus::Running || status == TaskStatus::Success) return _taskStatus = status;
    }
    return _taskStatus = TaskStatus::Failure;
}

TaskStatus Sequence::Evaluate() {
    bool anyRunning = false;
    for (const NodePtr& child : _childrens) {
        TaskStatus status = child->Evaluate();
        if (status == TaskStatus::Failure) return _taskStatus = TaskStatus::Failure;
        // A running child does not stop the pass: running, success, failure still ends in failure.
        if (status == TaskStatus::Running) anyRunning = true;
    }
    return _taskStatus = anyRunning ? TaskStatus::Running : TaskStatus::Success;
}

Parallel::Parallel(Children children, int numRequiredToFail, int numRequiredToSucceed)
    : Node(std::move(children)), _numRequiredToFail(numRequiredToFail), _numRequiredToSucceed(numRequiredToSucceed) {}

TaskStatus Parallel::Evaluate() {
    int failures = 0, successes = 0;
    for (const NodePtr& child : _childrens) {
        TaskStatus status = child->Evaluate();
        if (status == TaskStatus::Failure) ++failures;
        if (status == TaskStatus::Success) ++successes;
        // Checked after each child: needing 2 failures or 1 success, the answers failure, success
        // end in success without evaluating a third.
        if (failures == _numRequiredToFail) return _taskStatus = TaskStatus::Failure;
        if (successes == _numRequiredToSucceed) return _taskStatus = TaskStatus::Success;
    }
    return _taskStatus = TaskStatus::Running;
}

}  // namespace behaviorTree
