#include "game/world/water/near_water_checker.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/world/player_car_overlap.h"
#include "game/world/water/river_flow.h"

void nearWaterChecker::OnFrame() {
    riverFlow* water = riverFlow::instance.Get();
    engine::Object* car = PlayerCarOverlap::PlayerCar();
    if (!water || !car) return;
    Owner().SetPosition(car->Position());
    bool near = false;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(
             car->Position(), radius, engine::Physics::kAllLayers, engine::QueryTriggers::Collide))
        if (collider->Owner().tag == "water" || collider->Owner().tag == "waterX") near = true;
    if (near)
        water->enterWaterTriggerNear();
    else
        water->exitWaterTriggerNear();
}
