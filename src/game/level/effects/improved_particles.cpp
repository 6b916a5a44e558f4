#include "game/level/effects/improved_particles.h"

#include <glm/geometric.hpp>

#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/world/water/river_flow.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

bool improvedParticles::Sprays(bool grounded, bool inWater, float speed, float minSpeed, int ground, int groundIndex) {
    return grounded && !inWater && speed >= minSpeed && ground == groundIndex;
}

void improvedParticles::OnStart() {
    drive::CarController* car = Owner().GetInParent<drive::CarController>();
    if (!car) return;
    rigid_ = &car->Body();
    wheels_ = car->wheels;
    // Each emitter rides on its wheel's mount, which steers but does not spin, so the spray keeps its aim.
    for (size_t i = 0; i < particlesSyst.size() && i < wheels_.size(); ++i)
        if (engine::ParticleEmitter* emitter = particlesSyst[i].Get())
            if (drive::CarWheel* wheel = wheels_[i].Get()) emitter->Owner().SetParent(&wheel->Owner(), true);
}

void improvedParticles::OnFrame() {
    engine::RigidBody* body = rigid_.Get();
    riverFlow* water = riverFlow::instance.Get();
    bool inWater = water && water->inWater;
    float speed = body ? glm::length(body->Velocity()) : 0;
    for (size_t i = 0; i < particlesSyst.size(); ++i) {
        engine::ParticleEmitter* emitter = particlesSyst[i].Get();
        if (!emitter) continue;
        drive::CarWheel* wheel = i < wheels_.size() ? wheels_[i].Get() : nullptr;
        bool on = wheel && Sprays(wheel->Grounded(), inWater, speed, minSpeed, static_cast<int>(wheel->State().ground),
                                  groundIndex);
        emitter->emitting = on;
        // The spray leaves the tyre where it meets the ground, wherever the suspension holds the wheel.
        if (on) emitter->Owner().SetPosition(wheel->State().contactPoint);
    }
}
