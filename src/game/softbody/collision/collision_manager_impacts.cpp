// Impacts: how hard the car was hit, the rattle of its nodes, the survival chance, and the repair of the whole car.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/airbags/airbags.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/meter/survival_chance.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/scenarios/scenario_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/crash_blow.h"
#include "game/softbody/collision/rattle_shake.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kStrongRattleSpeed = 80;   ///< km/h from which the nodes rattle at full strength
static constexpr float kRattleAmplitude = 0.05f;  ///< metres, before the division by distance
static constexpr double kTickSlack = 1e-6;        ///< of a rattle tick: a moment this near a tick's edge is on it

static constexpr float kAirbagSpeed = 22;        ///< km/h a blow must change the car's speed by to fire the airbags
static constexpr float kBlowGap = 0.05f;         ///< seconds between impacts that still belong to one blow
static constexpr float kFarContact = 10;         ///< metres: a contact this far from the car is a suspension knock
static constexpr float kSparksLast = 1.5f;       ///< seconds an impact's sparks stay before they go
static constexpr float kNoDirection = 0.00001f;  ///< m/s: a velocity change too small to point anywhere

void CollisionManager::checkInertion() {
    if (!rigid) return;
    Vec3 v = rigid->Velocity();
    strongRattle = glm::length(v) * engine::kKmhPerMetrePerSecond < kStrongRattleSpeed ? 0.5f : 1.0f;
    isCollisionAboveCar = latestPointCollision.y > rigid->Owner().Position().y;
    float mass = rigid->Mass();
    float dt = engine::Time::PhysicsStep();
    if (survivalChance* meter = chanceSurvival.Get()) {
        wheelsCount = 0;
        for (auto& wheel : allWheels)
            if (wheel && !wheel->pooled) ++wheelsCount;
        health = 1;
        for (auto& part : allCloth)
            if (part) health *= part->currentHealth;
        int wheels = static_cast<int>(allWheels.size());
        health = wheelsCount >= 3 || wheels == 0
                     ? health * static_cast<float>(100 - wheels) + static_cast<float>(wheelsCount)
                     : 0;
        meter->SetFromBody(health);
    }
    Vec3 change = v - previousVelocity;
    Vec3 momentum = change * mass;
    float force = glm::length(momentum) / dt;
    if (force > settings.forceThresholdInertion / multiplierForceDynamic) {
        blow_.Add(change, engine::Time::Now(), kBlowGap);
        bool noContact = glm::dot(latestPointCollision, latestPointCollision) <= 1e-10f ||
                         glm::distance(latestPointCollision, rigid->Owner().Position()) > kFarContact;
        // The airbags judge the whole blow, of which the effect gate below lets only the first tick through: a
        // wall takes a few ticks to stop a car, and a car it has stopped is slow by then.
        softCollisionChecker* checker = collisionChecker.Get();
        if (!noContact && checker && !checker->airBagsShoted && blow_.Kmh() > kAirbagSpeed) {
            if (deformationTest* owner = deformationTest::instance.Get())
                if (airbags* bags = owner->AirBags.Get()) bags->PlayAirbags();
            checker->airBagsShoted = true;
        }
        if (canPlaySfx) {
            canPlaySfx = false;
            updAllNormals();
            ApplyRattle();
            if (!noContact)
                for (auto& joint : allDoorJoint)
                    if (joint) joint->enableJoint();
            // A knock with no contact near the car is the suspension bottoming out, not a crash.
            if (carAudioController* sound = carAudioController::instance.Get()) {
                if (noContact)
                    sound->PlayCrashSuspension();
                else
                    sound->PlayCrash();
            }
            ScrapeAndSpark(change);
        }
        OnColision.Raise(force);
        float changed = glm::length(change);
        OnColisionInfo.Raise(latestPointCollision, momentum, changed > kNoDirection ? change / changed : Vec3(0));
    }
    previousVelocity = rigid->Velocity();
}

void CollisionManager::ScrapeAndSpark(Vec3 change) {
    if (glm::dot(latestPointCollision, latestPointCollision) <= 1e-10f) return;
    // Sparks and the second scrape are effects a car may go without.
    deformationTest* owner = deformationTest::instance.Get();
    bool effects = !owner || !owner->dontUseAnyParticleEffects;
    // The paint scrapes where the car touched: rays from a metre outside the car back at the contact, twice over
    // where the car throws sparks too.
    if (PainterMask* scratches = PainterMask::instance.Get()) {
        Vec3 from = latestPointCollision + PainterMask::ApproachOf(change, latestNormalCollision);
        for (int paint = 0; paint < (effects ? 2 : 1); ++paint) scratches->Paint(from, latestPointCollision);
    }
    if (!effects) return;
    if (!owner || owner->sparkle.empty() || !engine::Resources::FindTemplate(owner->sparkle)) return;
    if (engine::Object* sparks = engine::Instantiate(owner->sparkle)) {
        sparks->SetPose(latestPointCollision, Owner().Rotation());
        engine::Destroy(*sparks, kSparksLast);
    }
}

void CollisionManager::RecordContact(Vec3 point, Vec3 normal) {
    latestNormalCollision = normal;
    latestPointCollision = point;
}

void CollisionManager::CloseEffectGateFor(float seconds) {
    canPlaySfx = false;
    canPlaySfxTime = seconds;
}

void CollisionManager::ApplyRattle() {
    displaceRattle = latestNormalCollision * kRattleAmplitude * strongRattle;
    for (int i = 0; i < static_cast<int>(allControlPoints.size()); ++i) {
        engine::Transform* node = allControlPoints[static_cast<size_t>(i)].Get();
        if (!node) continue;
        StartRoutine(RattleNode(glm::distance(node->Position(), latestPointCollision), i));
    }
}

engine::Routine CollisionManager::RattleNode(float delay, int node) {
    // A node at the contact point itself would be divided by zero: it does not rattle. One nearer the point than its
    // own radius shakes as much as a node just touching it: the point is the one the last tick found, which the car
    // has since driven its nodes onto, and a shake of one over a vanishing distance would throw the nose's nodes a
    // metre back out of the wall they press on, and let the car through it.
    if (delay <= 0 || static_cast<size_t>(node) >= radiuses.size()) co_return;
    const float reach = std::max(delay, radiuses[static_cast<size_t>(node)]) * settings.impulseDistConst;
    const RattleShake shake = RattleShake::Of(delay, settings.delaySpeed, settings.speedRatteTest);
    // The shake steps in ticks of the scene's clock, a sixtieth of a second each. Stepped in frames instead, it held
    // each offset for a frame and stopped wherever the last frame fell (at half its peak at 50 frames a second, at a
    // sixth at 60), and one crash crumpled the car differently at different frame rates. A slow frame that passes
    // several ticks shows the latest, and the last step back always.
    auto clockTick = [] {
        return static_cast<int64_t>(std::floor(engine::Time::Now() / RattleShake::kTick + kTickSlack));
    };
    // The tick the blow falls in: one that lands on a tick's end belongs to the tick it ends.
    const auto blow = static_cast<int64_t>(std::ceil(engine::Time::Now() / RattleShake::kTick - kTickSlack)) - 1;
    const int last = shake.EndTick() - 1;
    std::optional<float> shown;
    while (static_cast<size_t>(node) < offsetControlPoints.size()) {
        const int tick = static_cast<int>(std::min<int64_t>(clockTick() - blow, last));
        if (std::optional<float> share = shake.ShareAt(tick); share && share != shown) {
            shown = share;
            if (engine::Transform* wrapper = offsetControlPoints[static_cast<size_t>(node)].Get()) {
                wrapper->SetLocalPosition(displaceRattle / reach * std::clamp(*share, 0.0f, 1.0f));
                rattled_ = true;
            }
        }
        if (tick >= last) co_return;
        co_await engine::NextFrame();
    }
}

void CollisionManager::repairAll() {
    if (indicatorDamage* indicator = damageIndicator.Get()) indicator->repair();
    if (survivalChance* meter = chanceSurvival.Get()) meter->repair();
    std::fill(allControlPointsBlockForceList.begin(), allControlPointsBlockForceList.end(), false);
    // The last rattle's offsets go too, so that a repaired car is back in its exact shape.
    StopAllRoutines();
    for (auto& wrapper : offsetControlPoints)
        if (wrapper) wrapper->SetLocalPosition(Vec3(0));
    repairs_.Run(RepairStep::tyreCaps, RepairStep::singleNodes);
    if (softCollisionChecker* checker = softCollisionChecker::instance.Get()) checker->repair();
    ForgetLastContact(rigid ? rigid->Velocity() : Vec3(0));
    repairs_.Run(RepairStep::mud, RepairStep::trees);
    updAllNormals();
    scenarioManager::RepairIfPresent();
}

void CollisionManager::RepairRespawned() {
    repairAll();
    repairs_.Run(RepairStep::glass, RepairStep::glass);
}
