/*
 * Runs the bolt as a cycle of wait, strike and flash, driven from the frame step. Strike disarms
 * the wait and starts the flash timer; when Flash has run that timer out, resetLightning hides the
 * bolt and arms the next wait. The flash is counted before the weather is checked, so a bolt
 * already showing still ends if the rain eases.
 */
#include "game/world/weather/lightning_shower.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/world/weather/clouds.h"
#include "packages/soundevents/sound_events.h"

void lightningShower::OnStart() {
    if (engine::MeshRenderer* bolt = filter.Get()) bolt->SetEnabled(false);
}

void lightningShower::Thunder() {
    if (carAudioController* audio = carAudioController::instance.Get())
        audio->PlayThunder();
    else
        soundevents::SoundEvents::PlayOneShot(thunder);
}

void lightningShower::OnFrame() {
    float seconds = engine::Time::Delta();
    if (flashLeft_ > 0) Flash(seconds);
    // Below full wetness the countdown stands still and keeps what is left of it.
    if (clouds::GetWet() < 1 || !nowWait) return;
    if (waitVal > 0) {
        // The strike comes on a later frame: 0.01 s left and a frame of 0.02 s give -0.01 and
        // return, and the next wet frame strikes.
        waitVal -= seconds;
        return;
    }
    waitVal = 0;
    Strike();
}

void lightningShower::Strike() {
    nowWait = false;
    engine::Vec3 around = anchor ? anchor->Position() : engine::Vec3(0);
    float x = around.x + engine::Random::Range(-maxRange, maxRange);
    float z = around.z + engine::Random::Range(-maxRange, maxRange);
    Place().SetPosition({x, engine::Random::Range(minY, maxY), z});
    if (engine::MeshRenderer* bolt = filter.Get()) {
        // Without shapes the renderer keeps the mesh it has.
        if (!meshes.empty())
            bolt->mesh = meshes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(meshes.size())))];
        bolt->SetEnabled(true);
    }
    Thunder();
    flashLeft_ = flashSeconds;
    // Any way round: down to the ground, across the sky between clouds, or up.
    engine::Vec3 turn;
    for (int axis = 0; axis < 3; ++axis) turn[axis] = static_cast<float>(engine::Random::Range(-180, 180));
    Place().SetLocalEulerAngles(turn);
    Place().SetLocalScale(scale * engine::Random::Range(minSize, maxSize));
}

void lightningShower::Flash(float seconds) {
    flashLeft_ -= seconds;
    if (flashLeft_ > 0) return;
    flashLeft_ = 0;
    resetLightning();
}

void lightningShower::resetLightning() {
    if (engine::MeshRenderer* bolt = filter.Get()) bolt->SetEnabled(false);
    Place().SetPosition(Place().Position() - engine::Vec3(0, kOutOfSight, 0));
    nowWait = true;
    waitVal = engine::Random::Range(minWait, maxWait);
}
