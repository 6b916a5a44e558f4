#include "game/level/cameras/driver_seat.h"

#include <string_view>

#include "engine/scene/object.h"
#include "game/shell/catalogue/car_data.h"

namespace {
/// From the steering wheel's centre to the driver's eyes: back along the column and up.
constexpr engine::Vec3 kEyesFromWheel{0, 0.34f, -0.6f};  ///< the driver's head, a little ahead of its centre
/// From the hood's hinge line to the hood view: a little up and forward, so the hood fills the bottom of the view.
constexpr engine::Vec3 kHoodViewFromHinge{0, 0.3f, 0.45f};
/// Without those parts: a seat left of centre at head height, and a view over the front.
constexpr engine::Vec3 kFallbackEyes{-0.36f, 1.12f, -0.1f};
constexpr engine::Vec3 kFallbackHood{0, 1.05f, 0.9f};
constexpr const char* kWheelName = "steeringWheel";
constexpr const char* kHoodName = "hood";

bool IsSet(engine::Vec3 offset) { return offset != engine::Vec3(0); }

/// The first object of that name anywhere under `root`, depth first.
const engine::Object* Descendant(const engine::Object& root, std::string_view name) {
    for (const engine::Object* child : root.Children()) {
        if (child->name == name) return child;
        if (const engine::Object* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

engine::Vec3 InCar(const engine::Object& car, const engine::Object& part) {
    return car.InverseTransformPoint(part.Position());
}
}  // namespace

SeatOffsets SeatOffsetsOf(const engine::Object& car, const CarData* record) {
    SeatOffsets seat{kFallbackEyes, kFallbackHood};
    if (const engine::Object* wheel = Descendant(car, kWheelName)) seat.driver = InCar(car, *wheel) + kEyesFromWheel;
    if (const engine::Object* hood = Descendant(car, kHoodName)) seat.hood = InCar(car, *hood) + kHoodViewFromHinge;
    if (record && IsSet(record->driverCamera)) seat.driver = record->driverCamera;
    if (record && IsSet(record->hoodCamera)) seat.hood = record->hoodCamera;
    return seat;
}
