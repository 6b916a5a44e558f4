#include "game/softbody/collision/simulate_single.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/reattach.h"
#include "game/damage/parts/tire_cap.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/rattle_shake.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "packages/drive/car_wheel.h"

using engine::Vec3;

static constexpr float kFlingVelocity = 7;       ///< a torn-off wheel leaves with this many times the car's velocity
static constexpr float kFlingSpin = 95;          ///< and this many times its angular velocity
static constexpr float kParkedDepth = -5000;     ///< metres: where a repaired car's free wheel waits
static constexpr float kBareWheelRadius = 0.2f;  ///< metres: a torn-off wheel's node that had no model of its own
/// s: a frame that ends this much before the due time still runs the check, as the clock's rounding leaves a frame of
/// a sixtieth a little short of a tick
static constexpr double kGroundCheckSlack = RattleShake::kTick / 10;

void simulateSingle::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void simulateSingle::OnStart() {
    // The ground ray meets the catalogue's wheel layers, and a wheel's node is as large as the car's record says.
    if (const carsData* catalogue = carsData::OfGame()) layerMask = catalogue->wheelMask;
    if (kind == PartKind::wheel)
        if (std::shared_ptr<CarData> record =
                engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar)))
            rangeNode = record->wheelsNodeRadius;
    collisionManager_ = CollisionManager::instance;
    initPosition = Owner().LocalPosition();
    if (gameplayManager* driver = gameplayManager::instance.Get()) rigid = driver->CarBody();
    if (CollisionManager* manager = collisionManager_.Get()) manager->GetCollisions(*this);
    JoinRepair();
    if (engine::Object* parent = Owner().Parent()) initPositionParent = parent->LocalPosition();
    if (engine::RigidBody* free = wheelPhys.Get()) wheelPhysParent_ = free->Owner().Parent();
}

void simulateSingle::OnFrame() {
    if (kind != PartKind::wheel) return;
    // Every check lifts the wheel's node by what it finds under it, the rattle's passing offsets too, and the lifts
    // add up: run in every frame, the faster frames would lift the wheel off. It runs at most once a rattle tick.
    if (canCheckY && engine::Time::Now() + kGroundCheckSlack >= groundCheckDue_) {
        checkYPosRay();
        groundCheckDue_ = engine::Time::Now() + RattleShake::kTick;
    }
    if (canPool && !pooled) checkPool();
}

void simulateSingle::checkYPosRay() {
    CollisionManager* manager = collisionManager_.Get();
    softCollisionChecker* checker = softCollisionChecker::instance.Get();
    if (!manager || !checker || !checker->penetrating || !manager->CollisionAboveCar()) return;
    engine::RaycastHit hit;
    Vec3 down = -Owner().Up();
    if (!engine::Physics::Raycast(Owner().Position(), down, hit, rangeNode, layerMask)) return;
    Vec3 local = Owner().LocalPosition();
    local.y += (rangeNode - hit.distance) * deformationMultiplyer;
    Owner().SetLocalPosition(local);
}

void simulateSingle::checkPool() {
    offset = glm::distance(Owner().LocalPosition(), initPosition);
    if (!assignedCapTire) {
        assignedCapTire = true;
        if (CollisionManager* manager = collisionManager_.Get())
            for (auto& cap : manager->TireCaps())
                if (cap && cap->id == idWheel) capTire = cap;
    }
    if (tireCap* cap = capTire.Get(); cap && offset > poolCapDist)
        if (engine::RigidBody* car = rigid.Get()) cap->pull(car->Velocity());
    if (offset > poolDist && WheelsMayComeOff()) pullWheel();
}

bool simulateSingle::WheelsMayComeOff() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    return !progress || progress->CarDamageSettingsData.CanPullWheels;
}

void simulateSingle::pullWheel() {
    if (CollisionManager* manager = collisionManager_.Get())
        if (indicatorDamage* indicator = manager->DamageIndicator())
            indicator->setPartDamage(WheelMarkOf(idWheel), indicatorDamage::kBroken);
    // A car whose template gave the wheel no model of its own has it looked up no further: its node shrinks to the
    // size of a part's (the radius it was registered with stays).
    if (!wheelModel) rangeNode = kBareWheelRadius;
    pooled = true;
    MarkWheelOff(true);
    if (drive::CarWheel* driven = vehicleWheel.Get()) {
        driven->canBrake = false;
        driven->SetEnabled(false);
    }
    if (engine::RigidBody* free = wheelPhys.Get()) {
        free->Owner().SetParent(nullptr);
        if (engine::Object* model = wheelModel.Get()) free->Owner().SetPose(model->Position(), model->Rotation());
        if (auto* sphere = free->Owner().Get<engine::SphereCollider>()) sphere->SetEnabled(true);
        free->SetKinematic(false);
        if (engine::RigidBody* car = rigid.Get()) {
            free->SetVelocity(car->Velocity() * kFlingVelocity);
            free->SetAngularVelocity(car->AngularVelocity() * kFlingSpin);
        }
    }
    for (auto& part : {suspensionWholePart, wheelModel, wheelModel2, Caliper})
        if (engine::Object* shown = part.Get()) shown->SetActive(false);
}

void simulateSingle::MarkWheelOff(bool off) const {
    deformationTest* owner = deformationTest::instance.Get();
    if (owner && idWheel >= 0 && static_cast<size_t>(idWheel) < owner->pooledWheel.size())
        owner->pooledWheel[static_cast<size_t>(idWheel)] = off;
}

void simulateSingle::repair() {
    offset = 0;
    if (engine::Object* parent = Owner().Parent()) parent->SetLocalPosition(initPositionParent);
    Owner().SetLocalPosition(initPosition);
    if (kind != PartKind::wheel) return;
    pooled = false;
    MarkWheelOff(false);
    if (drive::CarWheel* driven = vehicleWheel.Get()) {
        driven->canBrake = true;
        driven->SetEnabled(true);
    }
    for (auto& part : {suspensionWholePart, wheelModel, wheelModel2, Caliper})
        if (engine::Object* shown = part.Get()) shown->SetActive(true);
    if (engine::RigidBody* free = wheelPhys.Get()) {
        ReattachPart(free->Owner(), wheelPhysParent_.Get(), {0, kParkedDepth, 0}, engine::Quat(1, 0, 0, 0), free);
        if (auto* sphere = free->Owner().Get<engine::SphereCollider>()) sphere->SetEnabled(false);
    }
}
