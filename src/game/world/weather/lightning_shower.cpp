#include "game/world/weather/lightning_shower.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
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
    if (thunderIn_ > 0 && (thunderIn_ -= seconds) <= 0) Thunder();
    if (clouds::GetWet() < 1 || !nowWait) return;
    if (waitVal > 0) {
        waitVal -= seconds;
        return;
    }
    waitVal = 0;
    Strike();
}

void lightningShower::Strike() {
    nowWait = false;
    engine::Vec3 around = anchor ? anchor->Position() : engine::Vec3(0);
    engine::Vec3 offset{engine::Random::Range(-maxRange, maxRange), 0, engine::Random::Range(-maxRange, maxRange)};
    if (anchor) {
        // A bolt out of the viewer's sight would only be heard: it strikes in the view, a way off.
        float heading = std::atan2(anchor->Forward().x, anchor->Forward().z);
        float turn = glm::radians(engine::Random::Range(-spreadDegrees, spreadDegrees));
        float reach = engine::Random::Range(std::min(minRange, maxRange), maxRange);
        offset = {std::sin(heading + turn) * reach, 0, std::cos(heading + turn) * reach};
    }
    engine::Vec3 at{around.x + offset.x, engine::Random::Range(minY, maxY), around.z + offset.z};
    Place().SetPosition(at);
    if (engine::MeshRenderer* bolt = filter.Get()) {
        if (!meshes.empty())
            bolt->mesh = meshes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(meshes.size())))];
        bolt->SetEnabled(true);
    }
    // Turned only about the vertical, so the bolt still falls from the cloud to the ground.
    Place().SetLocalEulerAngles({0, static_cast<float>(engine::Random::Range(-180, 180)), 0});
    Place().SetLocalScale(scale * engine::Random::Range(minSize, maxSize));
    flashLeft_ = flashSeconds;
    float distance = glm::distance(engine::Audio::ListenerPosition(), at);
    thunderIn_ = std::max(distance / kSoundSpeed, 0.01f);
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
