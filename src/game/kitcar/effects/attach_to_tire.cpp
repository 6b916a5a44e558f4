/*
 * Moves its object to the wheel's ground contact every frame and turns it with the steering, so
 * the emitter found among its children at the start comes along. While the wheel has no contact,
 * the object stays where it last was.
 */
#include "game/kitcar/effects/attach_to_tire.h"

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"

void AttachToTire::OnStart() {
    for (engine::Object* child : Owner().Children())
        if (engine::ParticleEmitter* emitter = child->GetInChildren<engine::ParticleEmitter>(true)) {
            burnPs = emitter;
            break;
        }
    engine::ParticleEmitter* smoke = burnPs.Get();
    // A radius of 0.25 m gives 4 rad/s.
    const engine::WheelCollider* wheel = WheelColliderToAttach.Get();
    // The smoke circles the axle as fast as the tyre's surface would at 1 m/s.
    if (smoke && wheel && wheel->radius > 0) smoke->orbital.x = 1 / wheel->radius;
}

void AttachToTire::OnFrame() {
    engine::WheelCollider* wheel = WheelColliderToAttach.Get();
    engine::WheelHit hit;
    if (!wheel || !wheel->GetGroundHit(hit)) return;
    // The contact is moved on by what the body travels in one physics step: 20 m/s with a step of
    // 0.02 s puts it 0.4 m ahead.
    const engine::Vec3 drift = rb ? rb->Velocity() * engine::Time::PhysicsStep() : engine::Vec3(0);
    Owner().SetPosition(hit.point + drift);
    const engine::Vec3 angles = Owner().LocalEulerAngles();
    // Only the yaw is replaced; the tilt on the other two axes is kept.
    Owner().SetLocalEulerAngles({angles.x, wheel->steerAngle, angles.z});
}
