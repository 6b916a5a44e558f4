/*
 * Blends the sky, fog, sun and clouds between the clear look captured at start and the storm look,
 * again at each weather change. Every blend starts from the captured values, so repeated calls do
 * not add up.
 */
#include "game/world/weather/storm_sky.h"

#include <glm/common.hpp>

#include "engine/render/material.h"
#include "game/world/weather/clouds.h"

void stormSky::OnCreate() { Listen(clouds::OnChangeWeather, &stormSky::Apply); }

void stormSky::OnDisable() {
    // The next scene starts from the map's own sky, not from this storm.
    if (!started_) return;
    engine::Environment::Set(clear_);
}

void stormSky::OnStart() {
    // Has to be copied before the first Apply, which writes into the current environment.
    clear_ = engine::Environment::Current();
    if (engine::Light* sun = engine::Light::Main()) clearSun_ = sun->intensity;
    started_ = true;
    Apply();
}

void stormSky::Apply() {
    // A weather change may arrive before the start, when there is no clear sky to blend from.
    if (!started_) return;
    float wet = clouds::_wet;
    engine::Environment& sky = engine::Environment::Current();
    sky.zenith = glm::mix(clear_.zenith, stormZenith, wet);
    sky.horizon = glm::mix(clear_.horizon, stormHorizon, wet);
    sky.ambientIntensity = clear_.ambientIntensity * glm::mix(1.0f, stormAmbient, wet);
    // At wetness 0.5 the default factor is 2, halfway from 1 to 3.
    sky.fogDensity = clear_.fogDensity * glm::mix(1.0f, stormFog, wet);
    sky.Changed();
    if (engine::Light* sun = engine::Light::Main()) sun->intensity = clearSun_ * glm::mix(1.0f, stormSun, wet);
    if (cloudLook) cloudLook->SetColor("_Color", glm::mix(dryCloud, stormCloud, wet));
}
