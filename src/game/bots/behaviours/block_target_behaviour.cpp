/*
 * Each evaluation picks a fresh point ahead of the target, steers towards it and shares the effort
 * between motor and brake. The result is Running as long as there is a target, even when the bot
 * has arrived, so it keeps holding the spot; without a target it is Failure and no drive command
 * is given.
 */
#include "game/bots/behaviours/block_target_behaviour.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace {
constexpr float kSideShare = 0.6f;    ///< of the lead distance: how far out to the side the bot passes
constexpr float kSpeedGuard = 1e-4f;  ///< m/s added to the top speed, so that a top speed of 0 divides safely
}  // namespace

engine::Vec3 BlockTargetBehaviour::BlockPoint(const engine::Transform& target) const {
    engine::Vec3 fromTarget = Place().Position() - target.Position();
    engine::Vec3 offset(0);
    // A negative dot product means the bot is behind. With the target at the origin, forward +z
    // and right +x, a bot at (2, 0, -5) gets side 1 and an offset of 8 * 0.6 = 4.8, so it aims at
    // (4.8, 0, 8).
    if (glm::dot(target.Forward(), fromTarget) < 0) {
        float side = glm::dot(fromTarget, target.Right()) >= 0 ? 1.0f : -1.0f;
        offset = side * target.Right() * (_leadDistance * kSideShare);
    }
    return target.Position() + target.Forward() * _leadDistance + offset;
}

behaviorTree::TaskStatus BlockTargetBehaviour::Evaluate() {
    engine::Transform* target = Target();
    if (!target) return behaviorTree::TaskStatus::Failure;
    engine::Vec3 point = BlockPoint(*target);
    engine::Vec3 dir = engine::Normalised(point - Place().Position());
    engine::Vec3 fwd = Place().Forward();
    float steer = std::clamp(RightOf(dir, fwd) * _steerGain, -1.0f, 1.0f);
    float d = glm::distance(Place().Position(), point);
    if (d < _stopDistance) {
        Drive(0, steer, 1);
        return behaviorTree::TaskStatus::Running;
    }
    // Braking needs both nearness and speed towards the point: at 6 m of 8 the approach is 0.25,
    // closing at 12 of 15 m/s gives 0.8, and the brake is 0.2. From 8 m outwards it is 0.
    float approach = std::clamp((_leadDistance - d) / _leadDistance, 0.0f, 1.0f);
    float closing = std::clamp(glm::dot(dir, Velocity()) / (_maxSpeed + kSpeedGuard), 0.0f, 1.0f);
    float brake = std::clamp(approach * closing, 0.0f, 1.0f);
    if (Speed() > _maxSpeed) brake = 1;
    // A point behind the bot makes this negative, so it reverses; a full brake takes the motor to
    // 0.
    float motor = std::clamp(glm::dot(dir, fwd), -1.0f, 1.0f) * (1 - brake);
    Drive(motor, steer, brake);
    return behaviorTree::TaskStatus::Running;
}
