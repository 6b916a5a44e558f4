/*
 * Each frame advances the wave phase, gives it and the sway to every material, and passes the wind
 * to the rain.
 */
#include "game/world/weather/wind_scene.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/rain_particles.h"
#include "game/world/weather/wind.h"

engine::Vec3 windScene::Velocity() const {
    clouds* weather = clouds::instance.Get();
    // Without clouds the direction is zero, and so is the wind, whatever the wetness.
    engine::Vec3 direction = weather ? weather->direction : engine::Vec3(0);
    return wind::Velocity(direction, clouds::_wet, calmWind, stormWind);
}

void windScene::OnFrame() {
    dir.x += engine::Time::Delta() * speed;
    float sway = glm::mix(calmSway, stormSway, clouds::_wet);
    for (const auto& material : mats) {
        if (!material) continue;
        material->SetVector("_WaveAndDistance", engine::Vec4(dir, 0));
        material->SetFloat("_Wind", sway);
    }
    if (rainParticles* drops = rain.Get()) drops->wind = Velocity();
}
