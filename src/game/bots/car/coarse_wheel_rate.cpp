#include "game/bots/car/coarse_wheel_rate.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/world/within_reach.h"

int CoarseWheelRate::CoarseSteps() const { return engine::Time::PhysicsStepsIn(coarseSeconds); }
int CoarseWheelRate::KinematicSteps() const { return engine::Time::PhysicsStepsIn(kinematicSeconds); }

void CoarseWheelRate::OnDisable() {
    SetCoarse(false, 1);
    untilLook_ = 0;
}

void CoarseWheelRate::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    body_ = Owner().Get<engine::RigidBody>();
    for (engine::WheelCollider* wheel : Owner().GetAllInChildren<engine::WheelCollider>()) wheels_.emplace_back(wheel);
    hull_ = HullOf(Owner(), body_.Get());
}

void CoarseWheelRate::OnPhysicsStep() {
    FindParts();
    // A new step length sets the rate anew at once: a kinematic car's long wait would outlast many longer steps.
    float step = engine::Time::PhysicsStep();
    if (--untilLook_ > 0 && step == lookedAtStep_) return;
    lookedAtStep_ = step;
    engine::RigidBody* body = body_.Get();
    if (body && body->IsKinematic()) {
        int steps = KinematicSteps();
        SetCoarse(steps > 1, steps);
        untilLook_ = steps;
        return;
    }
    int steps = CoarseSteps();
    bool coarse = body && steps > 1 && !SomethingNear(*body, steps);
    SetCoarse(coarse, steps);
    // A car at the full rate is safe whatever comes: it need look no more often than a coarse one.
    untilLook_ = steps;
}

bool CoarseWheelRate::SomethingNear(const engine::RigidBody& body, int steps) const {
    engine::Vec3 low, high;
    if (!HullBox(hull_, low, high)) return true;  // no hull in the world yet: nothing to judge by
    // Two looks ahead: the one to come may find the car already on its way to the next.
    float widen = ReachAround(body, reach, 2 * static_cast<float>(steps) * engine::Time::PhysicsStep());
    const engine::Object& car = Owner();
    auto other = [&](const engine::Collider& collider) {
        const engine::RigidBody* owner = collider.AttachedBody();
        return owner && owner != &body && !owner->Owner().IsChildOf(car);
    };
    return engine::Physics::AnyInBounds(low - engine::Vec3(widen), high + engine::Vec3(widen),
                                        engine::Physics::CollisionMask(car.Layer()), engine::QueryTriggers::Ignore,
                                        other);
}

void CoarseWheelRate::SetCoarse(bool coarse, int steps) {
    int every = coarse ? steps : 1;
    if (coarse == coarse_ && (!coarse || wheels_.empty() || !wheels_.front() || wheels_.front()->WorkEvery() == every))
        return;
    coarse_ = coarse;
    for (const engine::Ref<engine::WheelCollider>& wheel : wheels_)
        if (engine::WheelCollider* w = wheel.Get()) w->SetWorkEvery(every);
}
