#include "game/softbody/springs/spring_node_reach.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/body_collider.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/springs/spring_softness.h"
#include "game/world/within_reach.h"

namespace {

/// Metres something may sink into the car's hull in one step and still be stopped by it short of the spheres, or as
/// good as: the bumpers' lie a centimetre or two under it, the fenders' as far out of it.
constexpr float kHullSkin = 0.05f;

/// The fastest anything on a box about `centre` of half diagonal `halfDiagonal` goes, moving and turning as `body`,
/// in m/s.
float Speed(const engine::RigidBody& body, engine::Vec3 centre, float halfDiagonal) {
    return glm::length(body.PointVelocity(centre)) + glm::length(body.AngularVelocity()) * halfDiagonal;
}

bool BoxesMeet(engine::Vec3 lowA, engine::Vec3 highA, engine::Vec3 lowB, engine::Vec3 highB, float gap) {
    return glm::all(glm::lessThanEqual(lowA, highB + engine::Vec3(gap))) &&
           glm::all(glm::lessThanEqual(lowB, highA + engine::Vec3(gap)));
}

}  // namespace

void SpringNodeReach::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void SpringNodeReach::OnDisable() {
    // Nobody looks any more: the spheres go back as built.
    Tell(true);
    untilLook_ = 0;
}

bool SpringNodeReach::SomethingNear() const { return std::find(near_.begin(), near_.end(), true) != near_.end(); }

void SpringNodeReach::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    body_ = Owner().Get<engine::RigidBody>();
    for (springSoftness* net : Owner().GetAllInChildren<springSoftness>(true)) nets_.emplace_back(net);
    near_.assign(nets_.size(), true);
    hull_ = HullOf(Owner(), body_.Get());
}

void SpringNodeReach::OnPhysicsStep() {
    FindParts();
    engine::RigidBody* body = body_.Get();
    if (!body) return;
    // Slower than its filter speed the hull keeps every contact, and stops what comes up against the car before it
    // meets the spheres, unless it comes fast enough to sink through the hull's skin within a step; and still
    // geometry never meets a held sphere. While a net swings loose, whatever moves near the car brings every net in:
    // the loose one swings into the others as the body knocks it about.
    const bool loose = std::any_of(nets_.begin(), nets_.end(),
                                   [](const engine::Ref<springSoftness>& net) { return net && net->nowSoftness; });
    const testModifyContacts* hull = testModifyContacts::instance.Get();
    bool hullHolds = !loose && hull && hull->Running() && hull->rigid.Get() == body && !hull->MayDropContacts();
    // A car put somewhere else (a respawn) or faster than the last look allowed looks again at once, as does one
    // whose hull begins to let contacts through.
    bool jumped = glm::distance(body->Position(), lookedFrom_) > lookedFor_;
    bool letGo = hullHeld_ && !hullHolds;
    if (--untilLook_ > 0 && !jumped && !letGo) return;
    int steps = engine::Time::PhysicsStepsIn(lookSeconds);
    // Two looks ahead: the one to come may find the car already on its way to the next.
    float ahead = 2 * static_cast<float>(steps) * engine::Time::PhysicsStep();
    bool all = LookAround(*body, ahead, hullHolds) || (loose && !movers_.empty());
    hullHeld_ = hullHolds;
    float hullStops = hullHolds ? kHullSkin / engine::Time::PhysicsStep() : 0;
    for (size_t i = 0; i < nets_.size(); ++i) {
        springSoftness* net = nets_[i].Get();
        near_[i] = all || (net && WithinReach(*net, *body, ahead, hullStops));
        if (net) net->SetSomethingNear(near_[i]);
    }
    untilLook_ = steps;
    lookedFrom_ = body->Position();
    lookedFor_ = glm::length(body->Velocity()) * ahead + std::min(reach, netReach) * 0.5f;
}

bool SpringNodeReach::LookAround(const engine::RigidBody& body, float ahead, bool hullHolds) {
    struct Look {
        const engine::Object* car;
        engine::Vec3 low, high;  ///< still geometry counts where it reaches into this box
        std::vector<Mover>* movers;
        bool stillCounts;
    } look{&Owner(), engine::Vec3(0), engine::Vec3(0), &movers_, !hullHolds};
    movers_.clear();
    engine::Vec3 low, high;
    if (!HullBox(hull_, low, high)) return true;
    float widen = ReachAround(body, reach, ahead);
    // Still geometry counts where it rises above the car's underside, while the car goes fast enough to crash into it
    // as built: the road under the wheels and a map's wide pieces (whose boxes take in whole hills) do not, a wall, a
    // pole or a kerb-high barrier ahead does.
    look.low = engine::Vec3(low.x - widen, low.y, low.z - widen);
    look.high = high + engine::Vec3(widen);
    auto counts = [at = &look](const engine::Collider& collider) {
        const engine::Object& owner = collider.Owner();
        if (&owner == at->car || owner.IsChildOf(*at->car)) return false;
        // A zone: a sphere is counted in it.
        if (collider.IsTrigger()) return true;
        if (const engine::RigidBody* other = collider.AttachedBody()) {
            // Another car, a prop: the nets it could touch are worked out after the look. One that no force moves
            // is never tested against a held sphere.
            if (other->IsKinematic()) return false;
            engine::Vec3 from, to;
            collider.WorldBounds(from, to);
            at->movers->push_back({from, to, Speed(*other, (from + to) * 0.5f, glm::length(to - from) * 0.5f)});
            return false;
        }
        return at->stillCounts && collider.ReachesInto(at->low, at->high);
    };
    return engine::Physics::AnyInBounds(low - engine::Vec3(widen), high + engine::Vec3(widen),
                                        engine::Physics::CollisionMask(gameLayers::kSpringNodes),
                                        engine::QueryTriggers::Collide, counts);
}

bool SpringNodeReach::WithinReach(const springSoftness& net, const engine::RigidBody& body, float ahead,
                                  float hullStops) const {
    if (movers_.empty() || !net.cloth) return false;
    engine::Vec3 low(INFINITY), high(-INFINITY);
    for (const engine::Ref<engine::Transform>& point : net.cloth->controlPoints)
        if (const engine::Transform* node = point.Get()) {
            low = glm::min(low, node->Position());
            high = glm::max(high, node->Position());
        }
    if (!(low.x <= high.x)) return false;
    low -= engine::Vec3(springSoftness::kNodeRadius);
    high += engine::Vec3(springSoftness::kNodeRadius);
    float speed = Speed(body, (low + high) * 0.5f, glm::length(high - low) * 0.5f);
    for (const Mover& mover : movers_) {
        float closing = speed + mover.speed;
        if (!BoxesMeet(low, high, mover.low, mover.high, netReach + closing * ahead)) continue;
        if (closing >= hullStops) return true;
    }
    return false;
}

void SpringNodeReach::Tell(bool near) {
    std::fill(near_.begin(), near_.end(), near);
    for (const engine::Ref<springSoftness>& net : nets_)
        if (springSoftness* loose = net.Get()) loose->SetSomethingNear(near);
}
