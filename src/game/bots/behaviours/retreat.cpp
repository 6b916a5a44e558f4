/*
 * Offers a distance test and a reversing action; Evaluate does not test the distance itself, so
 * its caller has to.
 */
#include "game/bots/behaviours/retreat.h"

#include "game/arena/bots/bot_ai_settings_context.h"
#include "game/bots/car/wheel_collider_car_controller.h"

void Retreat::OnStart() {
    BotBehaviour::OnStart();
    // Overwrites whatever distance was set on the component before start.
    _retreatDistanceToTarget = BotAISettingsContext::RetreatDistanceToTarget;
}

bool Retreat::IsCanRetreatFromTarget() const { return DistanceToTarget() < _retreatDistanceToTarget; }

behaviorTree::TaskStatus Retreat::Evaluate() {
    if (WheelColliderCarController* car = Car()) Drive(_retreatMotorInput, 0, car->brakeInput);
    return behaviorTree::TaskStatus::Running;
}
