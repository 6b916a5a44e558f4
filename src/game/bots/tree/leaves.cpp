/*
 * Leaves that wrap a callable or a log message; an empty condition or function counts as failure
 * and is never called.
 */
#include "game/bots/tree/leaves.h"

#include "engine/core/log.h"

namespace behaviorTree {

TaskStatus ConditionNode::Evaluate() { return _condition && _condition() ? TaskStatus::Success : TaskStatus::Failure; }

TaskStatus FunctionalNode::Evaluate() { return _evaluateFunction ? _evaluateFunction() : TaskStatus::Failure; }

TaskStatus LoggerNode::Evaluate() {
    engine::Log::Info(_message);
    return _result;
}

}  // namespace behaviorTree
