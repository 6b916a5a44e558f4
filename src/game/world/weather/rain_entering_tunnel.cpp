/*
 * Each frame this switches the mouth's rain by the car's distance, then, while the car is in the
 * trigger, compares its direction of travel with the way to the target. The in-tunnel flag lives
 * in clouds and is shared by every mouth, so the event is raised just when the flag flips.
 */
#include "game/world/weather/rain_entering_tunnel.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/rain_particles.h"
#include "packages/drive/car_controller.h"

void RainEnteringTunnel::OnCreate() {
    Listen(clouds::OnChangeMaxRainParticles, &RainEnteringTunnel::OnChangeMaxRainParticles);
    Listen(gameplayManager::OnChangeCar, &RainEnteringTunnel::OnChangeCar);
}

void RainEnteringTunnel::OnStart() {
    if (gameplayManager* level = gameplayManager::instance.Get()) _player = level->loadedcar;
}

void RainEnteringTunnel::OnChangeMaxRainParticles(int count) {
    if (rainParticles* rain = _rain.Get()) rain->maxParticles = count;
}

void RainEnteringTunnel::OnChangeCar(drive::CarController& car) {
    _player = car.Owner();
    // Overlaps counted for the previous car must not keep the new one inside.
    overlap_.Clear();
    isInsideTrigger = false;
}

void RainEnteringTunnel::OnFrame() {
    engine::Object* player = _player.Get();
    if (!player) return;
    if (rainParticles* rain = _rain.Get())
        rain->Owner().SetActive(glm::distance(player->Position(), Place().Position()) < _enableParticleDistance);
    if (!isInsideTrigger || !target) return;
    softCollisionChecker* checker = _car.Get();
    engine::RigidBody* body = checker ? checker->rigid.Get() : nullptr;
    if (!body) return;
    engine::Vec3 wayIn = engine::Normalised(target->Position() - Place().Position());
    // Both vectors have unit length, so the dot product depends on the angle alone, not on speed:
    // 0.7 is about 45 degrees either side of the way in.
    engine::Vec3 motion = engine::Normalised(body->Velocity());
    // A car standing still in the mouth counts as leaving: its motion normalises to zero.
    bool entering = glm::dot(wayIn, motion) > kEnteringDot;
    if (entering == clouds::GetInTunnel()) return;
    // The flag is set before the event, because listeners read it to learn the direction.
    clouds::SetInTunnel(entering);
    OnEnterTunnel.Raise();
}

void RainEnteringTunnel::OnTriggerEnter(engine::Collider& other) {
    if (!overlap_.Enter(other)) return;
    _car = softCollisionChecker::instance;
    isInsideTrigger = true;
}

void RainEnteringTunnel::OnTriggerExit(engine::Collider& other) {
    // One collider leaving is not enough; the car stays inside while any other still overlaps.
    if (overlap_.Exit(other)) isInsideTrigger = overlap_.Any();
}
