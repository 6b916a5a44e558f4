#pragma once

#include <functional>
#include <string>

#include "game/bots/tree/node.h"

namespace behaviorTree {

/// Succeeds while its question answers yes, fails otherwise.
class ConditionNode : public Node {
public:
    explicit ConditionNode(std::function<bool()> condition) : _condition(std::move(condition)) {}
    TaskStatus Evaluate() override;

private:
    std::function<bool()> _condition;
};

/// Answers what its function answers: a behaviour of the bot that does its work when called.
class FunctionalNode : public Node {
public:
    explicit FunctionalNode(std::function<TaskStatus()> evaluateFunction)
        : _evaluateFunction(std::move(evaluateFunction)) {}
    TaskStatus Evaluate() override;

private:
    std::function<TaskStatus()> _evaluateFunction;
};

/// Writes its message to the log and answers as it was told to.
class LoggerNode : public Node {
public:
    LoggerNode(std::string message, TaskStatus result) : _message(std::move(message)), _result(result) {}
    TaskStatus Evaluate() override;

private:
    std::string _message;
    TaskStatus _result;
};

}  // namespace behaviorTree
