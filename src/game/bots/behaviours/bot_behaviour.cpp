/*
 * Gives a bot's behaviours their shared access to the car and its target. References left empty
 * are filled at creation and at start, the getters read through them on each call, and Drive
 * writes the controller's inputs. A subclass that overrides OnCreate or OnStart has to call the
 * base one, or those references stay empty.
 */
#include "game/bots/behaviours/bot_behaviour.h"

#include <limits>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/behaviours/bot_context.h"
#include "game/bots/car/wheel_collider_car_controller.h"

void BotBehaviour::OnCreate() {
    if (!_carController) _carController = Owner().Get<WheelColliderCarController>();
}

void BotBehaviour::OnStart() {
    if (!_botContext) _botContext = Owner().GetInParent<BotContext>();
}

engine::Transform* BotBehaviour::Target() const {
    BotContext* context = _botContext.Get();
    return context ? context->Target().Transform.Get() : nullptr;
}

float BotBehaviour::DistanceToTarget() const {
    engine::Transform* target = Target();
    // Infinity fails every "closer than" test, so a bot without a target neither chases nor
    // retreats.
    if (!target) return std::numeric_limits<float>::infinity();
    return glm::distance(Place().Position(), target->Position());
}

engine::Vec3 BotBehaviour::Velocity() const {
    WheelColliderCarController* car = Car();
    // The body on this object is used only when there is no drive; a drive without a body gives
    // zero velocity.
    engine::RigidBody* body = car ? car->Rigidbody() : Owner().Get<engine::RigidBody>();
    return body ? body->Velocity() : engine::Vec3(0);
}

float BotBehaviour::Speed() const { return glm::length(Velocity()); }

WheelColliderCarController* BotBehaviour::Car() const { return _carController.Get(); }

void BotBehaviour::Drive(float motor, float steer, float brake) const {
    WheelColliderCarController* car = Car();
    if (!car) return;
    car->motorInput = motor;
    car->steerInput = steer;
    car->brakeInput = brake;
}
