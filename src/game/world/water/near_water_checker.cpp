/*
 * Moves its own object to the player's car each frame, looks for colliders tagged as water in a
 * sphere there, and passes the answer to the shared riverFlow.
 */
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
    auto isWater = [](const engine::Collider& collider) {
        return collider.Owner().tag == "water" || collider.Owner().tag == "waterX";
    };
    bool near = !engine::Physics::OverlapSphere(car->Position(), radius, engine::Physics::kAllLayers,
                                                engine::QueryTriggers::Collide, isWater)
                     .empty();
    // Reported every frame, not just on a change; without a car or a riverFlow the early return
    // reports nothing.
    if (near)
        water->enterWaterTriggerNear();
    else
        water->exitWaterTriggerNear();
}
