#include "game/softbody/springs/spring_node_reach.h"

#include <algorithm>
#include <cmath>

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
    float step = engine::Time::PhysicsStep();
    int steps = step > 0 && lookSeconds > step ? std::max(1, static_cast<int>(std::lround(lookSeconds / step))) : 1;
    // Two looks ahead: the one to come may find the car already on its way to the next.
    float ahead = 2 * static_cast<float>(steps) * step;
    Tell(LookAround(*body, ahead));
    untilLook_ = steps;
    lookedFrom_ = body->Position();
    lookedFor_ = glm::length(body->Velocity()) * ahead + reach * 0.5f;
}

bool SpringNodeReach::LookAround(const engine::RigidBody& body, float ahead) const {
    engine::Vec3 low, high;
    if (!HullBox(hull_, low, high)) return true;
    float widen = ReachAround(body, reach, ahead);
    const engine::Object& car = Owner();
    auto notOwn = [&car](const engine::Collider& collider) {
        const engine::Object& owner = collider.Owner();
        return &owner != &car && !owner.IsChildOf(car);
    };
    engine::LayerMask meets = engine::Physics::CollisionMask(gameLayers::kSpringNodes);
    std::vector<engine::Collider*> around = engine::Physics::OverlapBounds(
        low - engine::Vec3(widen), high + engine::Vec3(widen), meets, engine::QueryTriggers::Collide, notOwn);
    bool anyStill = false;
    for (const engine::Collider* collider : around) {
        // Another car, a prop, a zone: a sphere pushes it or is counted in it.
        if (collider->IsTrigger() || collider->AttachedBody()) return true;
        anyStill = true;
    }
    if (!anyStill) return false;
    // Still geometry counts where it rises above the car's underside: the road under the wheels and a map's wide
    // pieces (whose boxes take in whole hills) do not, a wall, a pole or a kerb-high barrier ahead does.
    engine::Vec3 bottom(low.x - widen, low.y, low.z - widen), top = high + engine::Vec3(widen);
    for (const engine::Collider* collider :
         engine::Physics::OverlapBox((bottom + top) * 0.5f, (top - bottom) * 0.5f, engine::Quat(1, 0, 0, 0), meets))
        if (notOwn(*collider) && !collider->AttachedBody()) return true;
    return false;
}

void SpringNodeReach::Tell(bool near) {
    near_ = near;
    for (const engine::Ref<springSoftness>& net : nets_)
        if (springSoftness* loose = net.Get()) loose->SetSomethingNear(near);
}
