/*
 * Keeps the exhaust emitters lit while the car above burns nitro, and fires separate bursts from
 * them on request, whether or not the jet is lit.
 */
#include "game/level/effects/nitro_holder.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"

void nitroHolder::playParticle() {
    for (auto& flame : particles)
        if (engine::ParticleEmitter* emitter = flame.Get()) emitter->Burst(backfireBurst);
}

void nitroHolder::OnStart() {
    if (drive::CarController* car = Owner().GetInParent<drive::CarController>()) car_ = car;
}

void nitroHolder::OnFrame() {
    drive::CarController* car = car_.Get();
    // Without a car this is false, which turns the emitters off.
    burning_ = car && car->Model().Drive().NitroBurning();
    for (auto& flame : particles)
        if (engine::ParticleEmitter* emitter = flame.Get()) emitter->emitting = burning_;
}
