/*
 * Builds a truck from two moving parts, a box and a cab, under one object that also carries the
 * mover. It is created standing still, with its braking already worked out from the spot's
 * stopTime, and the colliders and the mover are returned in BuiltTruck for the caller to use.
 */
#include "content/maps/kit/truck.h"

#include <utility>

#include "content/maps/kit/moving_part.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/world/movers/move_fixed_update.h"

namespace content::kit {

namespace {
constexpr float kWidth = 2.5f;       ///< metres
constexpr float kRollingSpeed = 12;  ///< m/s: what the braking is measured against
const engine::Vec4 kBoxWhite{0.9f, 0.9f, 0.88f, 1};
const engine::Vec4 kStripeRed{0.78f, 0.16f, 0.1f, 1};
const engine::Vec4 kCabBlue{0.16f, 0.3f, 0.52f, 1};
const engine::Vec4 kDark{0.14f, 0.14f, 0.16f, 1};
}  // namespace

BuiltTruck Truck(const TruckSpot& spot, std::shared_ptr<engine::Material> material) {
    engine::Object& truck = engine::NewObject("truck");
    truck.SetPosition(spot.at);
    truck.SetEulerAngles({0, spot.heading, 0});
    BuiltTruck built;
    // Positions are part centres relative to the truck, with the cab towards +z. Both parts start
    // 0.2 metres up, and 0.1 metres separate the box's end at 3.75 from the cab.
    for (const auto& [at, shape] :
         {std::pair{engine::Vec3(0, 1.75f, 0),
                    MovingPartShape{
                        .name = "truck box", .size = {kWidth, 3.1f, 7.5f}, .tint = kBoxWhite, .stripe = kStripeRed}},
          std::pair{
              engine::Vec3(0, 1.45f, 4.9f),
              MovingPartShape{.name = "truck cab", .size = {kWidth, 2.5f, 2.1f}, .tint = kCabBlue, .stripe = kDark}}}) {
        engine::Object& part = MovingPart(&truck, at, shape, material);
        built.colliders.emplace_back(part.Get<engine::BoxCollider>());
    }
    // Stopping from 12 m/s in 3 seconds loses 4 m/s each second; kCallPeriod turns that into
    // metres per call. stopTime must be above zero.
    float stopSpeed = kRollingSpeed * moveFixedUpdate::kCallPeriod / spot.stopTime;
    built.mover = &truck.Add<moveFixedUpdate>([stopSpeed](moveFixedUpdate& move) {
        move.speed = move.initSpeed = 0;  // it waits for the car
        move.stopSpeed = stopSpeed;       // metres per call lost each second
    });
    return built;
}

}  // namespace content::kit
