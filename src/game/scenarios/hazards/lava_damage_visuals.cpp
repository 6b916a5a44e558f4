/*
 * Shows what lava does to the bodies that touch it: particles near its surface, a burn value in
 * their materials, and dents. Trigger or contact callbacks, whichever useTrigger selects, fill
 * inside_ with one entry per collider, and entities_ groups those by body and counts them. Each
 * physics step first drops colliders that are no longer live, then spawns, burns and dents for
 * those that match the filters. Particles report their end through PoolReturner, and a car reset
 * clears the burns.
 */
#include "game/scenarios/hazards/lava_damage_visuals.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/reset_button.h"
#include "game/scenarios/hazards/pool_returner.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/soft_deformation.h"
#include "packages/drive/car_controller.h"

using engine::Vec3;

namespace {
bool Live(const engine::Collider* collider) {
    return collider && collider->Enabled() && collider->Owner().ActiveInHierarchy();
}
}  // namespace

// Gives the key that groups colliders: those of one rigid body share its object, and those without
// a body share the root of their hierarchy.
engine::Transform& LavaDamageVisuals::BodyRoot(const engine::Collider& collider) {
    if (engine::RigidBody* body = collider.AttachedBody()) return body->Owner();
    return collider.Owner().Root();
}

Vec3 LavaDamageVisuals::ClosestPoint(const engine::Collider& collider, Vec3 point) {
    Vec3 min, max;
    collider.WorldBounds(min, max);
    // A sphere round the point that reaches past the whole shape finds the shape's nearest surface point; a depth
    // beyond the sphere's own radius means the point lies inside.
    float radius = glm::distance(glm::clamp(point, min, max), point) + glm::distance(min, max) + 1;
    // For bounds from 0 to 2 on each axis and a point at (1, 5, 1), the radius is 3 + 3.46 + 1 =
    // 7.46. A surface 3 away then gives a depth of 4.46, less than the radius, so the point counts
    // as outside.
    engine::SpherePenetration found;
    // If no overlap is reported, the nearest point of the bounds stands in for the surface.
    if (!engine::Physics::Penetration(collider, point, radius, found)) return glm::clamp(point, min, max);
    if (found.depth >= radius) return point;
    return found.SurfacePoint(point, radius);
}

void LavaDamageVisuals::OnCreate() { Listen(resetButton::OnResetCar, &LavaDamageVisuals::ClearBurns); }

void LavaDamageVisuals::OnTriggerEnter(engine::Collider& other) {
    if (useTrigger) Enter(other);
}
void LavaDamageVisuals::OnTriggerExit(engine::Collider& other) {
    if (useTrigger) Exit(other);
}
void LavaDamageVisuals::OnContactEnter(const engine::Contact& contact) {
    if (!useTrigger)
        if (engine::Collider* other = contact.collider.Get()) Enter(*other);
}
void LavaDamageVisuals::OnContactExit(const engine::Contact& contact) {
    if (!useTrigger)
        if (engine::Collider* other = contact.collider.Get()) Exit(*other);
}

void LavaDamageVisuals::Enter(engine::Collider& collider) {
    // A repeated enter must not raise colliderCount, which has to match the number of entries in
    // inside_ with that root.
    for (const Inside& known : inside_)
        if (known.collider.Get() == &collider) return;
    engine::Transform& root = BodyRoot(collider);
    Entity& entity = entities_[&root];
    entity.root = root;
    ++entity.colliderCount;
    // The root is stored beside the collider because a destroyed collider can no longer be asked
    // for it when its entry is removed.
    inside_.push_back({collider, &root});
}

void LavaDamageVisuals::Exit(const engine::Collider& collider) {
    auto gone = std::find_if(inside_.begin(), inside_.end(),
                             [&](const Inside& known) { return known.collider.Get() == &collider; });
    if (gone == inside_.end()) return;
    // Read before the erase, which invalidates the iterator.
    const engine::Transform* root = gone->root;
    inside_.erase(gone);
    auto entity = entities_.find(root);
    if (entity == entities_.end()) return;
    // The last collider to leave takes the entity with it, timers and particle list included. Its
    // particles still playing stay in globalActiveParticleCount until they return.
    if (--entity->second.colliderCount <= 0) entities_.erase(entity);
}

int LavaDamageVisuals::ColliderCount(const engine::Transform& root) const {
    auto found = entities_.find(&root);
    return found == entities_.end() ? 0 : found->second.colliderCount;
}

std::vector<Vec3> LavaDamageVisuals::ActiveParticles(const engine::Transform& root) const {
    auto found = entities_.find(&root);
    return found == entities_.end() ? std::vector<Vec3>{} : found->second.particles;
}

bool LavaDamageVisuals::Matches(const engine::Object& object) const {
    // Three tests in turn, and one is enough: a controllable car on the object or above it, the
    // object's own layer in the mask, or a listed tag on the object or above it.
    if (affectPlayerAlways)
        for (const engine::Object* at = &object; at; at = at->Parent())
            if (const drive::CarController* car = at->Get<drive::CarController>(); car && car->canControl) return true;
    // The range check keeps the shift within 32 bits; layer 3, for example, tests the bit of value
    // 8.
    if (object.Layer() >= 0 && object.Layer() < 32 && (targetLayers & (engine::LayerMask{1} << object.Layer())))
        return true;
    if (targetTags.empty()) return false;
    for (const engine::Object* at = &object; at; at = at->Parent())
        if (std::find(targetTags.begin(), targetTags.end(), at->tag) != targetTags.end()) return true;
    return false;
}

void LavaDamageVisuals::OnPhysicsStep() {
    // A collider switched off or gone with its body leaves without a word: it leaves here.
    for (size_t i = 0; i < inside_.size();) {
        // The index moves on only past an entry that stays, since an erase brings the next one
        // into the same place.
        if (Live(inside_[i].collider.Get())) {
            ++i;
            continue;
        }
        const engine::Transform* root = inside_[i].root;
        inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
        auto entity = entities_.find(root);
        if (entity != entities_.end() && --entity->second.colliderCount <= 0) entities_.erase(entity);
    }
    // The walk goes over a copy, and each entity is looked up afresh, so a callback that changes
    // inside_ or entities_ on the way does not upset the loop.
    std::vector<Inside> staying = inside_;
    for (const Inside& known : staying) {
        engine::Collider* collider = known.collider.Get();
        auto entity = entities_.find(known.root);
        if (!collider || entity == entities_.end() || !entity->second.root) continue;
        if (!Matches(collider->Owner())) continue;
        if (!lavaParticlePrefabs.empty()) {
            // The timer belongs to the body, but each matching collider adds a step to it, so two
            // colliders of one body fill it in half the time.
            entity->second.spawnTimer += engine::Time::PhysicsStep();
            if (entity->second.spawnTimer >= spawnInterval) {
                entity->second.spawnTimer = 0;
                SpawnCycle(*collider, entity->second);
            }
        }
        BurnAndDent(*collider, entity->second);
    }
}

void LavaDamageVisuals::SpawnCycle(const engine::Collider& collider, Entity& entity) {
    auto full = [&] {
        return globalActiveParticleCount >= maxActiveParticles ||
               static_cast<int>(entity.particles.size()) >= maxParticlesPerEntity;
    };
    if (full()) return;
    float height = Owner().Position().y;
    // The + 1 lets the maximum itself be drawn: limits of 2 and 4 give 2, 3 or 4 attempts.
    int attempts = engine::Random::Range(minPointsPerCycle, maxPointsPerCycle + 1);
    Vec3 min, max;
    collider.WorldBounds(min, max);
    // Both limits are tested again before each attempt, since every spawn raises the two counts.
    for (int i = 0; i < attempts && !full(); ++i) {
        float x = engine::Random::Range(min.x, max.x);
        float z = engine::Random::Range(min.z, max.z);
        Vec3 point = ClosestPoint(collider, Vec3(x, height, z));
        // A draw inside the shape comes back unchanged and passes; one outside is moved to the
        // surface and passes if it stays near the lava's height. With lava at 5 and a tolerance of
        // 0.2, 5.1 passes and 5.3 does not. The negated form also rejects NaN.
        if (!(std::abs(point.y - height) < surfaceTolerance)) continue;
        bool crowded = std::any_of(entity.particles.begin(), entity.particles.end(),
                                   [&](Vec3 live) { return glm::distance(live, point) < minParticleDistance; });
        if (!crowded) Spawn(point, entity);
    }
}

void LavaDamageVisuals::Spawn(Vec3 at, Entity& entity) {
    const engine::Template* prefab = lavaParticlePrefabs[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(lavaParticlePrefabs.size())))];
    if (!prefab) return;
    engine::Object& effect = engine::Instantiate(*prefab, nullptr);
    effect.SetPosition(at);
    effect.SetRotation(engine::Quat{1, 0, 0, 0});
    PoolReturner* returner = effect.Get<PoolReturner>();
    if (!returner) returner = &effect.Add<PoolReturner>();
    // Raised once per effect and lowered in ParticleReturned, so the limit holds only if each
    // effect calls OnReturn exactly once.
    ++globalActiveParticleCount;
    entity.particles.push_back(at);
    engine::Ref<LavaDamageVisuals> self = *this;
    const engine::Transform* root = entity.root.Get();
    // The effect may outlive this component, so the callback checks a Ref first. The root is a
    // plain pointer that serves just as a map key and is not dereferenced, as its body may be gone
    // by then.
    returner->OnReturn = [self, root, at] {
        if (LavaDamageVisuals* lava = self.Get()) lava->ParticleReturned(root, at);
    };
}

void LavaDamageVisuals::ParticleReturned(const engine::Transform* root, Vec3 at) {
    // Lowered before the lookup, because a particle can end after its body has left the lava and
    // its entity has been erased.
    --globalActiveParticleCount;
    auto entity = entities_.find(root);
    if (entity == entities_.end()) return;
    auto& live = entity->second.particles;
    // Exact comparison works here because the callback carries an unchanged copy of the stored
    // position.
    auto found = std::find(live.begin(), live.end(), at);
    if (found != live.end()) live.erase(found);
}

void LavaDamageVisuals::BurnAndDent(const engine::Collider& collider, Entity& entity) {
    float dt = engine::Time::PhysicsStep();
    engine::Transform& root = *entity.root;
    engine::Object& body = static_cast<engine::Object&>(root);
    if (!burnShaderProperty.empty()) {
        bool burnt = false;
        for (engine::MeshRenderer* renderer : body.GetAllInChildren<engine::MeshRenderer>()) {
            if (!renderer->Enabled()) continue;
            for (size_t i = 0; i < renderer->materials.size(); ++i) {
                if (!renderer->materials[i] || !renderer->materials[i]->Has(burnShaderProperty)) continue;
                engine::Material& own = renderer->OwnMaterial(i);
                // The burn grows by burnRate per second and stops at 1: a rate of 0.5 with steps
                // of 0.02 s adds 0.01 a call, about 100 calls from 0 to full.
                own.SetFloat(burnShaderProperty,
                             std::clamp(own.GetFloat(burnShaderProperty) + burnRate * dt, 0.0f, 1.0f));
                burnt = true;
            }
        }
        // Each burnt root is remembered once, apart from entities_, so ClearBurns can still reach
        // a body that has left the lava.
        if (burnt && std::none_of(burnt_.begin(), burnt_.end(), [&](const auto& held) { return held.Get() == &root; }))
            burnt_.emplace_back(root);
    }
    if (!applyDeformation) return;
    entity.deformTimer += dt;
    if (entity.deformTimer < deformationInterval) return;
    // Reset before the search below, so a body without a SoftDeformation is searched once per
    // interval and not at every step.
    entity.deformTimer = 0;
    SoftDeformation* dents = body.Get<SoftDeformation>();
    if (!dents) dents = body.GetInChildren<SoftDeformation>();
    if (!dents) return;
    DamageData dent;
    // The dent lands on the point of this collider nearest to the lava object's position, or on
    // that position itself when it lies inside the collider.
    dent.DamagePoint = ClosestPoint(collider, Owner().Position());
    dent.DamageForce = Vec3(0, -1, 0) * deformationForce;
    dent.Normal = Vec3(0, 1, 0);
    dent.fromStayCollision = true;
    dent.damageFactor = deformationFactor;
    dent.DamagedObjectRoot = root;
    dents->SetDamage(dent);
}

// Sets the burn value back to 0 on every remembered root that still exists. Entities and their
// timers are left alone, so a body still in the lava starts to burn again from 0 at its next burn
// pass.
void LavaDamageVisuals::ClearBurns() {
    for (const auto& held : burnt_) {
        engine::Transform* root = held.Get();
        if (!root) continue;
        for (engine::MeshRenderer* renderer :
             static_cast<engine::Object*>(root)->GetAllInChildren<engine::MeshRenderer>(true))
            for (size_t i = 0; i < renderer->materials.size(); ++i)
                if (renderer->materials[i] && renderer->materials[i]->Has(burnShaderProperty))
                    renderer->OwnMaterial(i).SetFloat(burnShaderProperty, 0);
    }
    // Emptied so that a body burnt again later is added anew.
    burnt_.clear();
}
