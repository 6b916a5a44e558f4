#pragma once

#include <functional>
#include <string>

#include "game/bots/tree/tree.h"

class FollowTarget;
class HealthController;
class WheelColliderCarController;

/// A bot controller's tree that can say what the bot is doing: the name of the last behaviour that ran in the
/// latest evaluation, or "idle" when none did (the bot drives on its last inputs).
class BotTree : public behaviorTree::Tree {
public:
    static constexpr const char* kIdle = "idle";

    const std::string& Doing() const { return _doing; }

protected:
    void OnFrame() override;

    /// A leaf that runs `evaluate` and, unless it fails, names what the bot is doing.
    behaviorTree::NodePtr Leaf(std::string name, std::function<behaviorTree::TaskStatus()> evaluate);
    /// Fails while the bot lives; once it is dead it lets go of the wheel and pedals and holds back everything
    /// after it. A bot without health never dies.
    behaviorTree::NodePtr DeadCheck(HealthController* health, WheelColliderCarController* car);
    /// Chases the target while it is within reach; fails beyond it, leaving the inputs as they were.
    behaviorTree::NodePtr Chase(FollowTarget* follow);

private:
    std::string _doing = kIdle;
};
