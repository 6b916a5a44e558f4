#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/part_kind.h"
#include "game/damage/repairable.h"

namespace engine {
class RigidBody;
class Object;
}  // namespace engine
class CollisionManager;
class tireCap;
namespace drive {
class CarWheel;
}

/// A soft node on its own: a wheel, the engine, the radiator. The collision manager pushes it out of the world like
/// any net node, but no beam pulls it back. A wheel node keeps itself above the ground when the car is crushed from
/// above, and tears the wheel off past a large displacement.
class simulateSingle : public Repairable {
public:
    float rangeNode = 0.5f;           ///< metres; wheels take the wheel's radius
    float poolDist = 0.5f;            ///< metres from rest at which the wheel tears off
    float poolCapDist = 0.1f;         ///< metres from rest at which the hub cap comes off
    int idWheel = 0;                  ///< 0 and 1 are the front wheels
    PartKind kind = PartKind::other;  ///< a wheel, the engine or the radiator; set by the car's template
    bool canPool = true, canCheckY = true;
    bool pooled = false;
    float offset = 0;  ///< current distance from rest, local
    float deformationMultiplyer = 1;
    uint32_t layerMask = ~0u;
    engine::Ref<engine::Object> wheelModel, wheelModel2, Caliper;
    engine::Ref<engine::Object> suspensionWholePart;  ///< the axle's beam, hidden while this wheel is off
    engine::Ref<engine::RigidBody> wheelPhys;         ///< the free wheel that leaves when this one is torn off
    engine::Ref<drive::CarWheel> vehicleWheel;        ///< the driving model's wheel, switched off when torn off
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<tireCap> capTire;  ///< the hub cap with this wheel's id, looked up once
    bool assignedCapTire = false;
    engine::Vec3 initPosition{0}, initPositionParent{0};

    RepairStep StepOfRepair() const override { return RepairStep::singleNodes; }
    void repair() override;
    void pullWheel();
    /// The run's crash settings let wheels tear off (they do unless the player switched it off this run).
    static bool WheelsMayComeOff();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void checkYPosRay();
    void checkPool();
    /// The damage owner's record of which wheels are off.
    void MarkWheelOff(bool off) const;

    engine::Ref<CollisionManager> collisionManager_;
    engine::Ref<engine::Object> wheelPhysParent_;
    double groundCheckDue_ = 0;  ///< s of game time: the ground check runs again from here
};
