#include "game/softbody/springs/spring_node_reach.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/springs/spring_softness.h"
#include "game/world/within_reach.h"

void SpringNodeReach::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void SpringNodeReach::OnDisable() {
    // Nobody looks any more: the spheres go back as built.
    Tell(true);
    untilLook_ = 0;
}

void SpringNodeReach::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    body_ = Owner().Get<engine::RigidBody>();
    for (springSoftness* net : Owner().GetAllInChildren<springSoftness>(true)) nets_.emplace_back(net);
    hull_ = HullOf(Owner(), body_.Get());
}

void SpringNodeReach::OnPhysicsStep() {
    FindParts();
    engine::RigidBody* body = body_.Get();
    if (!body) return;
    // A car put somewhere else (a respawn) or faster than the last look allowed for looks again at once.
    bool jumped = glm::distance(body->Position(), lookedFrom_) > lookedFor_;
    if (--untilLook_ > 0 && !jumped) return;
    int steps = engine::Time::PhysicsStepsIn(lookSeconds);
    // Two looks ahead: the one to come may find the car already on its way to the next.
    float ahead = 2 * static_cast<float>(steps) * engine::Time::PhysicsStep();
    Tell(LookAround(*body, ahead));
    untilLook_ = steps;
    lookedFrom_ = body->Position();
    lookedFor_ = glm::length(body->Velocity()) * ahead + reach * 0.5f;
}

bool SpringNodeReach::LookAround(const engine::RigidBody& body, float ahead) const {
    struct Look {
        const engine::Object* car;
        engine::Vec3 low, high;  ///< still geometry counts where it reaches into this box
    } look{&Owner(), engine::Vec3(0), engine::Vec3(0)};
    engine::Vec3 low, high;
    if (!HullBox(hull_, low, high)) return true;
    float widen = ReachAround(body, reach, ahead);
    // Still geometry counts where it rises above the car's underside: the road under the wheels and a map's wide
    // pieces (whose boxes take in whole hills) do not, a wall, a pole or a kerb-high barrier ahead does.
    look.low = engine::Vec3(low.x - widen, low.y, low.z - widen);
    look.high = high + engine::Vec3(widen);
    auto counts = [at = &look](const engine::Collider& collider) {
        const engine::Object& owner = collider.Owner();
        if (&owner == at->car || owner.IsChildOf(*at->car)) return false;
        // Another car, a prop, a zone: a sphere pushes it or is counted in it.
        if (collider.IsTrigger() || collider.AttachedBody()) return true;
        return collider.ReachesInto(at->low, at->high);
    };
    return engine::Physics::AnyInBounds(low - engine::Vec3(widen), high + engine::Vec3(widen),
                                        engine::Physics::CollisionMask(gameLayers::kSpringNodes),
                                        engine::QueryTriggers::Collide, counts);
}

void SpringNodeReach::Tell(bool near) {
    near_ = near;
    for (const engine::Ref<springSoftness>& net : nets_)
        if (springSoftness* loose = net.Get()) loose->SetSomethingNear(near);
}
