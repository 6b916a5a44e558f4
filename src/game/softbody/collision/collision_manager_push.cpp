// The collision tick: nodes pushed out of the world colliders the car is inside of, and the car body pushed back.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/body_collider.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/ground_slide.h"
#include "game/softbody/collision/node_push.h"
#include "game/softbody/collision/reaction_limit.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kBoundsMargin = 0.105f;  ///< metres each side of a collider's bounds for the pre-test
static constexpr int kHoodNodes = 16;
static constexpr int kFenderNodes = 8;
static constexpr float kAcross = 0.7f;  ///< least share of a normal along the car's right axis for a side contact
/// Metres beyond its sphere a hood node is still asked about the engine block: rounding never decides the answer.
static constexpr float kEngineBoundsMargin = 0.01f;

void CollisionManager::fUpdate() {
    // Real time counted once: a frame with several ticks takes its time off the gate only at its first tick.
    double clock = engine::Time::Unscaled();
    float elapsed = sfxClock < 0 ? 0 : static_cast<float>(clock - sfxClock);
    sfxClock = clock;
    if (!canPlaySfx) {
        if (canPlaySfxTime > 0) {
            canPlaySfxTime -= elapsed;
        } else {
            canPlaySfx = true;
            canPlaySfxTime = softbody::kEffectsRearm;
        }
    }
    if (!collisionChecker || !collisionChecker->penetrating || !rigid) return;
    collisionChecker->DropDeadColliders();
    if (useLightoCollision) {
        AlternativeTick();
        return;
    }
    additionMagnitudeOne = 0;
    nodeContacts_ = 0;
    // The impact is judged first, from how the car's velocity changed since the last tick and the contact that tick
    // found; the push then answers it. A blow the hull took across the car since then is such a contact too: a slow
    // side hit meets no node, and its impact sounds, unlatches the doors and scratches where it landed. The hull's
    // dent after the push measures that blow from the car's velocity at the last tick.
    Vec3 lastVelocity = previousVelocity;
    TakeHullBlow();
    checkInertion();
    // A press or a falling rock counts with its own speed: a standing car under it is crushed all the same.
    float speed = CarSpeed();
    for (auto& moving : collisionChecker->penetrateDynamicColliders)
        if (moving) speed = std::max(speed, moving->speed);
    upDot = glm::dot(rigid->Owner().Up(), Vec3(0, -1, 0));
    curSpeedOne = speed + additionMagnitudeOne;
    cantDown = (speed < 5 && upDot > 0.8f) || speed < 2;
    if (!cantDown) {
        reactions_.clear();
        meshBounds_.clear();
        for (const auto& mesh : collisionChecker->penetrateMeshes) {
            Vec3 low(0), high(0);
            if (const engine::Collider* collider = mesh.Get()) collider->WorldBounds(low, high);
            meshBounds_.emplace_back(low, high);
        }
        clearance_.Find(allControlPoints, radiuses, collisionChecker->penetrateMeshes);
        if (const engine::MeshCollider* block = engineCollider.Get()) {
            engineBounds_.emplace();
            block->WorldBounds(engineBounds_->first, engineBounds_->second);
        }
        for (int i = 0; i < static_cast<int>(allControlPoints.size()); ++i) meshCollisionConstraints(i);
        clearance_.Forget();
        engineBounds_.reset();
        ApplyReactions();
    }
    DentUnderHull(lastVelocity);
}

void CollisionManager::DentUnderHull(Vec3 lastVelocity) {
    // Below the speed at which its contacts give way the body hull stops the car where it touches, and the nodes,
    // which lie inside the skin, never meet what it hit: the blow it took dents the car there all the same, by what
    // it took off the car's approach.
    if (!hullBlow_.taken || nodeContacts_ > 0 || !rigid) return;
    const Vec3 point = hullBlow_.point, normal = hullBlow_.normal;
    // Only across the car: the bumpers' nodes, near the skin, take a slow hit at either end themselves.
    if (!AcrossTheCar(normal)) return;
    float depth = HullBlowDepth(-glm::dot(lastVelocity, normal), -glm::dot(rigid->Velocity(), normal),
                                settings.hullBlowCrush, settings.hullBlowLeast, settings.hullBlowDeepest);
    if (!(depth > 0)) return;
    float reach = settings.hullBlowReach;
    for (int i = 0; i < static_cast<int>(allControlPoints.size()); ++i) {
        engine::Transform* node = allControlPoints[static_cast<size_t>(i)].Get();
        if (!node || IsSingleNode(i)) continue;
        float d = glm::distance(node->Position(), point);
        if (d < reach) MoveNode(i, *node, -normal * depth * (1 - d / reach));
    }
}

void CollisionManager::TakeHullBlow() {
    hullBlow_.taken = false;
    if (testModifyContacts* hull = testModifyContacts::instance.Get())
        hullBlow_.taken = hull->TakeSideBlow(hullBlow_.point, hullBlow_.normal);
    // Across the car only, as its dent: the bumpers' nodes lie near the skin and find a blow at either end themselves.
    if (hullBlow_.taken && AcrossTheCar(hullBlow_.normal)) RecordContact(hullBlow_.point, hullBlow_.normal);
}

bool CollisionManager::AcrossTheCar(Vec3 normal) const {
    return rigid && std::fabs(glm::dot(normal, rigid->Owner().Right())) > kAcross;
}

bool CollisionManager::SideBlow(int index, Vec3 normal) {
    // The car itself driven sideways into what it meets: a car struck from the side by something that moves, or one
    // brushing a tree with its flank as it goes ahead, dents as before.
    Vec3 direction = engine::Normalised(rigid->Velocity());
    return glm::dot(normal, direction) < -0.5f && AcrossTheCar(normal) && BetweenAxles(index);
}

bool CollisionManager::BetweenAxles(int index) {
    if (betweenAxles_.size() != allControlPoints.size()) {
        // Judged once per car from where the nodes stand in the car's frame, the wheels' nodes marking the axles.
        betweenAxles_.assign(allControlPoints.size(), 0);
        engine::Object& car = rigid->Owner();
        float front = -1e9f, rear = 1e9f;
        for (int wheel : wheelsCPStartID)
            if (engine::Transform* node = allControlPoints[static_cast<size_t>(wheel)].Get()) {
                float z = car.InverseTransformPoint(node->Position()).z;
                front = std::max(front, z);
                rear = std::min(rear, z);
            }
        for (size_t i = 0; i < allControlPoints.size(); ++i)
            if (engine::Transform* node = allControlPoints[i].Get()) {
                float z = car.InverseTransformPoint(node->Position()).z;
                betweenAxles_[i] = z > rear && z < front;
            }
    }
    return betweenAxles_[static_cast<size_t>(index)] != 0;
}

bool CollisionManager::IsSingleNode(int index) const {
    if ((haveEngine && index == engineCPStartID) || (haveRadiator && index == radiatorCPStartID)) return true;
    return std::find(wheelsCPStartID.begin(), wheelsCPStartID.end(), index) != wheelsCPStartID.end();
}

bool CollisionManager::CheckSphereExtra(const engine::Collider& target, Vec3 centre, float radius, Vec3& normal,
                                        Vec3& point) {
    normal = point = Vec3(0);
    engine::SpherePenetration penetration;
    if (!engine::Physics::Penetration(target, centre, radius, penetration)) return false;
    point = penetration.SurfacePoint(centre, radius);
    normal = penetration.normal;
    return true;
}

bool CollisionManager::isAvaibleCollision(int colliderIndex, Vec3 normal, Vec3 point) const {
    const engine::Collider* collider = collisionChecker->penetrateMeshes[static_cast<size_t>(colliderIndex)].Get();
    uint32_t id = collider ? collider->Slot() : 0;
    const auto& moving = collisionChecker->penetrateDynamicCollidersInstanceID;
    if (collider && std::find(moving.begin(), moving.end(), id) != moving.end()) return true;
    Vec3 direction = engine::Normalised(rigid->Velocity());
    if (glm::dot(normal, direction) < -0.5f) return true;
    if (SlidesOnGround(normal, rigid->Owner().Up(), rigid->PointVelocity(point))) return false;
    return glm::dot(normal, rigid->Owner().Up()) <= kFromBelowCar;
}

void CollisionManager::meshCollisionConstraints(int i) {
    engine::Transform* node = allControlPoints[static_cast<size_t>(i)].Get();
    if (!node) return;
    auto& meshes = collisionChecker->penetrateMeshes;
    for (size_t k = 0; k < meshes.size();) {
        engine::Collider* collider = meshes[k].Get();
        if (!collider) {
            ForgetCaught(k);
            continue;
        }
        PushOutOf(*collider, k, i, *node);
        ++k;
    }
    KeepHoodOffEngine(i, *node);
}

void CollisionManager::ForgetCaught(size_t k) {
    auto& meshes = collisionChecker->penetrateMeshes;
    meshes.erase(meshes.begin() + static_cast<long>(k));
    if (k < meshBounds_.size()) meshBounds_.erase(meshBounds_.begin() + static_cast<long>(k));
    clearance_.Forget();
}

bool CollisionManager::NearCaught(const engine::Collider& collider, size_t k, Vec3 position) const {
    if (!settings.useAABBTest || engine::Time::Scale() != 1) return true;
    Vec3 low, high;
    if (k < meshBounds_.size())
        std::tie(low, high) = meshBounds_[k];
    else
        collider.WorldBounds(low, high);
    return NearBounds(position, low, high, kBoundsMargin);
}

void CollisionManager::PushOutOf(const engine::Collider& collider, size_t k, int i, engine::Transform& node) {
    float r = radiuses[static_cast<size_t>(i)];
    Vec3 position = node.Position();
    // Only nodes of the usual radius take the bounds pre-test.
    if (r == SimulateCloth::kNodeRadius && !NearCaught(collider, k, position)) return;
    Vec3 normal, point;
    if (clearance_.Clear(k, static_cast<size_t>(i), position) ||
        !CheckSphereExtra(collider, position, r, normal, point))
        return;
    float d = glm::distance(position, point);
    float reach = r * radiusesMultiplier;
    if (!(d < reach && isAvaibleCollision(static_cast<int>(k), normal, point))) return;
    Vec3 push = normal * (d - reach);  // minus the normal times the penetration
    bool wheel = MoveNode(i, node, push);
    RecordContact(point, normal);
    ++nodeContacts_;
    if (allControlPointsBlockForceList[static_cast<size_t>(i)]) return;
    Vec3 force = NodeReaction({.normal = normal,
                               .push = push,
                               .speed = curSpeedOne,
                               .collisionForce = collisionForce,
                               .stepDivisor = multiplierForceDynamic,
                               .coefVel = settings.coefVel,
                               .coefVel2 = settings.coefVel2,
                               .minVel = settings.minVel,
                               .wheel = wheel,
                               .sideOn = AcrossTheCar(normal),
                               .sideStiffness = SideBlow(i, normal) ? settings.sideStiffness : 1.0f});
    reactions_.emplace_back(force, node.Position());
}

bool CollisionManager::MoveNode(int index, engine::Transform& node, Vec3 push) {
    bool handled = false, wheel = false;
    if (settings.useWaveForceForHood) {
        if (haveAnyHood && index >= hoodCPStardId && index < hoodCPStardId + kHoodNodes) {
            if (SimulateCloth* hood = allCloth[static_cast<size_t>(hoodIDlist)].Get())
                hood->waveForce(push, index - hoodCPStardId, 0, settings.maxDepth);
            handled = true;
        }
        if (index >= bodyCPStartId && index < bodyCPStartId + bodyCPCount) {
            node.SetPosition(node.Position() - push * deformationMultiplyer);
            handled = true;
        }
        if (haveAnyFender) {
            for (auto [start, list, part] : {std::tuple{LFenderCPStartId, LFenderIDlist, DamageMark::leftFender},
                                             std::tuple{RFenderCPStartId, RFenderIDlist, DamageMark::rightFender}}) {
                if (index < start || index >= start + kFenderNodes) continue;
                MarkPart(part, 1);
                if (SimulateCloth* fender = allCloth[static_cast<size_t>(list)].Get())
                    fender->waveForce(push, index - start, 0, settings.maxDepthFender);
                handled = true;
            }
        }
        if (haveEngine && index == engineCPStartID) MarkPart(DamageMark::engine, 1);
        if (haveRadiator && index == radiatorCPStartID) MarkPart(DamageMark::radiator, 1);
        if (haveFrontBumper && index >= frontBumperCPStartId && index < frontBumperCPStartId + frontBumperCPCount)
            MarkPart(DamageMark::frontBumper, 1);
        if (haveBackBumper && index >= backBumperCPStartId && index < backBumperCPStartId + backBumperCPCount)
            MarkPart(DamageMark::backBumper, 1);
        for (size_t w = 0; w < wheelsCPStartID.size(); ++w) {
            if (wheelsCPStartID[w] != index) continue;
            wheel = true;
            if (DamageMark mark = WheelMark(w, wheelsCPStartID.size()); mark != DamageMark::none) MarkPart(mark, 1);
        }
    }
    if (!handled) node.SetPosition(node.Position() - push * deformationMultiplyer);
    return wheel;
}

void CollisionManager::KeepHoodOffEngine(int i, engine::Transform& node) {
    if (!engineCollider || i < hoodCPStardId || i >= hoodCPStardId + kHoodNodes) return;
    Vec3 normal, point;
    Vec3 position = node.Position();
    // The block lies within its bounds: a node whose sphere stays clear of them is clear of the block.
    Vec3 low, high;
    if (engineBounds_)
        std::tie(low, high) = *engineBounds_;
    else
        engineCollider->WorldBounds(low, high);
    if (!NearBounds(position, low, high, settings.radiusCheckEngineCollider + kEngineBoundsMargin)) return;
    if (!CheckSphereExtra(*engineCollider, position, settings.radiusCheckEngineCollider, normal, point)) return;
    float d = glm::distance(position, point);
    if (d < settings.radiusCheckEngineCollider)
        node.SetPosition(position - normal * (d - settings.radiusCheckEngineCollider));
}

void CollisionManager::ApplyReactions() {
    float stiffness = FrameStiffness(rigid->Mass(), settings.frameReferenceMass);
    Vec3 total(0);
    for (const auto& [force, point] : reactions_) total += force * stiffness;
    float scale = stiffness * ReactionScale(total, engine::Time::PhysicsStep(), rigid->Mass(), CarSpeed());
    for (const auto& [force, point] : reactions_) rigid->AddForceAtPosition(force * scale, point);
}

void CollisionManager::MarkPart(DamageMark part, int level) {
    if (indicatorDamage* indicator = damageIndicator.Get()) indicator->setPartDamage(part, level);
}
