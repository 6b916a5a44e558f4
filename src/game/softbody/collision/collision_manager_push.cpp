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
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/reaction_limit.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kSfxRearm = 0.35f;       ///< seconds of real time between crash effects
static constexpr float kBoundsMargin = 0.105f;  ///< metres each side of a collider's bounds for the pre-test
static constexpr int kHoodNodes = 16;
static constexpr int kFenderNodes = 8;
static constexpr float kEngineKeepOut = 0.04f;  ///< metres hood nodes keep from the engine block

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
            canPlaySfxTime = kSfxRearm;
        }
    }
    if (!collisionChecker || !collisionChecker->penetrating || !rigid) return;
    collisionChecker->DropDeadColliders();
    additionMagnitudeOne = 0;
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
        for (int i = 0; i < static_cast<int>(allControlPoints.size()); ++i) meshCollisionConstraints(i);
        clearance_.Forget();
        ApplyReactions();
    }
    // After the push, so that an impact's reactions (airbags, crash or suspension sound, rattle) start from the
    // contact this tick found, not from the previous one or none.
    checkInertion();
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

bool CollisionManager::isAvaibleCollision(int colliderIndex, Vec3 normal) const {
    const engine::Collider* collider = collisionChecker->penetrateMeshes[static_cast<size_t>(colliderIndex)].Get();
    uint32_t id = collider ? collider->Slot() : 0;
    const auto& moving = collisionChecker->penetrateDynamicCollidersInstanceID;
    if (collider && std::find(moving.begin(), moving.end(), id) != moving.end()) return true;
    Vec3 direction = engine::Normalised(rigid->Velocity());
    if (glm::dot(normal, direction) < -0.5f) return true;
    return glm::dot(normal, rigid->Owner().Up()) <= 0.45f;
}

void CollisionManager::meshCollisionConstraints(int i) {
    engine::Transform* node = allControlPoints[static_cast<size_t>(i)].Get();
    if (!node) return;
    float r = radiuses[static_cast<size_t>(i)];
    float reach = r * radiusesMultiplier;
    auto& meshes = collisionChecker->penetrateMeshes;
    for (size_t k = 0; k < meshes.size();) {
        engine::Collider* collider = meshes[k].Get();
        if (!collider) {
            meshes.erase(meshes.begin() + static_cast<long>(k));
            if (k < meshBounds_.size()) meshBounds_.erase(meshBounds_.begin() + static_cast<long>(k));
            clearance_.Forget();
            continue;
        }
        Vec3 position = node->Position();
        bool inside = true;
        if (useAABBTest && engine::Time::Scale() == 1) {
            Vec3 low, high;
            if (k < meshBounds_.size())
                std::tie(low, high) = meshBounds_[k];
            else
                collider->WorldBounds(low, high);
            inside = glm::all(glm::greaterThanEqual(position, low - Vec3(kBoundsMargin))) &&
                     glm::all(glm::lessThanEqual(position, high + Vec3(kBoundsMargin)));
        }
        if (r == SimulateCloth::kNodeRadius && !inside) {  // only nodes of this radius take the bounds pre-test
            ++k;
            continue;
        }
        Vec3 normal, point;
        if (clearance_.Clear(k, static_cast<size_t>(i), position) ||
            !CheckSphereExtra(*collider, position, r, normal, point)) {
            ++k;
            continue;
        }
        float d = glm::distance(position, point);
        if (d < reach && isAvaibleCollision(static_cast<int>(k), normal)) {
            Vec3 push = normal * (d - reach);  // minus the normal times the penetration
            bool handled = false, wheel = false;
            int index = i;
            if (useWaveForceForHood) {
                if (haveAnyHood && index >= hoodCPStardId && index < hoodCPStardId + kHoodNodes) {
                    if (SimulateCloth* hood = allCloth[static_cast<size_t>(hoodIDlist)].Get())
                        hood->waveForce(push, index - hoodCPStardId, 0, maxDepth);
                    handled = true;
                }
                if (index >= bodyCPStartId && index < bodyCPStartId + bodyCPCount) {
                    node->SetPosition(node->Position() - push * deformationMultiplyer);
                    handled = true;
                }
                if (haveAnyFender) {
                    for (auto [start, list, part] : {std::tuple{LFenderCPStartId, LFenderIDlist, 1},
                                                     std::tuple{RFenderCPStartId, RFenderIDlist, 2}}) {
                        if (index < start || index >= start + kFenderNodes) continue;
                        MarkPart(part, 1);
                        if (SimulateCloth* fender = allCloth[static_cast<size_t>(list)].Get())
                            fender->waveForce(push, index - start, 0, maxDepthFender);
                        handled = true;
                    }
                }
                if (haveEngine && index == engineCPStartID) MarkPart(4, 1);
                if (haveRadiator && index == radiatorCPStartID) MarkPart(3, 1);
                if (haveFrontBumper && index >= frontBumperCPStartId &&
                    index < frontBumperCPStartId + frontBumperCPCount)
                    MarkPart(0, 1);
                if (haveBackBumper && index >= backBumperCPStartId && index < backBumperCPStartId + backBumperCPCount)
                    MarkPart(7, 1);
                for (size_t w = 0; w < wheelsCPStartID.size(); ++w) {
                    if (wheelsCPStartID[w] != index) continue;
                    wheel = true;
                    static constexpr int kFourWheels[6] = {8, 9, 10, 11, 10, 11};
                    static constexpr int kOtherWheels[6] = {8, 9, 11, 10, 11, 10};
                    if (w < 6) MarkPart(wheelsCPStartID.size() == 4 ? kFourWheels[w] : kOtherWheels[w], 1);
                }
            }
            if (!handled) node->SetPosition(node->Position() - push * deformationMultiplyer);
            latestNormalCollision = normal;
            latestPointCollision = point;
            if (!allControlPointsBlockForceList[static_cast<size_t>(i)]) {
                float s = curSpeedOne, cf = collisionForce, md = multiplierForceDynamic;
                Vec3 force;
                if (wheel) {
                    float side = std::fabs(glm::dot(normal, rigid->Owner().Right())) > 0.7f ? 0.75f : 1.0f;
                    force = normal * coefVel2 * s / cf / side / md;
                } else if (s > minVel) {
                    force = push * coefVel * s / cf / md;
                } else {
                    force = normal * coefVel2 * s / cf / md;
                }
                reactions_.emplace_back(force, node->Position());
            }
        }
        ++k;
    }
    // Hood nodes also keep out of the engine block.
    if (engineCollider && i >= hoodCPStardId && i < hoodCPStardId + kHoodNodes) {
        Vec3 normal, point;
        Vec3 position = node->Position();
        if (CheckSphereExtra(*engineCollider, position, radiusCheckEngineCollider, normal, point)) {
            float d = glm::distance(position, point);
            if (d < radiusCheckEngineCollider) node->SetPosition(position - normal * (d - radiusCheckEngineCollider));
        }
    }
}

void CollisionManager::ApplyReactions() {
    Vec3 total(0);
    for (const auto& [force, point] : reactions_) total += force;
    float scale = ReactionScale(total, engine::Time::PhysicsStep(), rigid->Mass(), CarSpeed());
    for (const auto& [force, point] : reactions_) rigid->AddForceAtPosition(force * scale, point);
}

void CollisionManager::MarkPart(int part, int level) {
    if (indicatorDamage* indicator = damageIndicator.Get()) indicator->setPartDamage(part, level);
}
