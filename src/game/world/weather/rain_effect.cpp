/*
 * Hands the car's soft collision volume to the rain, once at start for a rain system found on this
 * object and again at each car load, since a new car may bring another volume.
 */
#include "game/world/weather/rain_effect.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/world/weather/rain_particles.h"
#include "packages/drive/car_controller.h"

void RainEffect::OnCreate() { Listen(gameplayManager::OnCarLoaded, &RainEffect::OnCarLoaded); }

void RainEffect::OnStart() {
    if (_particleSystem) return;
    _particleSystem = Owner().Get<rainParticles>();
    Bind();
}

void RainEffect::OnCarLoaded(drive::CarController&) { Bind(); }

void RainEffect::Bind() {
    rainParticles* rain = _particleSystem.Get();
    if (!rain) return;
    softCollisionChecker* checker = softCollisionChecker::instance.Get();
    // Without a checker the zone is emptied, so the rain drops its old one.
    triggerZone = checker ? checker->colSoft : engine::Ref<engine::Collider>();
    rain->killZone = triggerZone;
}
