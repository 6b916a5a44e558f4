#pragma once

#include "game/bots/tree/node.h"

namespace behaviorTree {

/// Tries its children in order: the first that is running or succeeds answers for it; it fails when all fail.
class Selector : public Node {
public:
    using Node::Node;
    TaskStatus Evaluate() override;
};

/// Runs its children in order and stops at the first failure; it succeeds when all succeeded and is running when any
/// of them was.
class Sequence : public Node {
public:
    using Node::Node;
    TaskStatus Evaluate() override;
};

/// Runs its children in order, counting failures and successes, and stops as soon as either count reaches what it
/// needs; when neither does it is running.
class Parallel : public Node {
public:
    Parallel(Children children, int numRequiredToFail, int numRequiredToSucceed);
    TaskStatus Evaluate() override;

private:
    int _numRequiredToFail;
    int _numRequiredToSucceed;
};

}  // namespace behaviorTree
