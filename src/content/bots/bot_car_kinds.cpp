/*
 * Describes the eight bot cars and finds one by its type. Each builder starts from the defaults of
 * BotCarKind, has Outline fit a body style to the bot's size, then overrides looks and tuning; a
 * field it leaves out keeps its default or the fitted value. Outline replaces the whole
 * description, so it must run before any other field of the car is set. The finished kinds sit in
 * one table, made on the first lookup and only read afterwards.
 */
#include "content/bots/bot_car_kinds.h"

#include "content/cars/car_style.h"

namespace content {

namespace {

constexpr int kFirstBotId = 200;  ///< bot cars are numbered apart from the catalogue's cars

/// The style's outline, stretched to the given size.
CarDescription Outline(BodyStyle style, CarType type, const char* name, float length, float width, float height) {
    // Kept unchanged beside the resized copy, because FitOutline takes both; the new length, width
    // and height must be in place before that call.
    const CarDescription typical = StyleOutline(style);
    CarDescription car = typical;
    car.id = kFirstBotId + static_cast<int>(type);
    car.name = name;
    car.length = length;
    car.width = width;
    car.height = height;
    FitOutline(typical, car);
    car.plate = "";
    return car;
}

BotCarKind Muscle() {
    BotCarKind kind{.type = CarType::Muscle, .slug = "muscle"};
    kind.car = Outline(BodyStyle::MuscleCar, kind.type, "Brawler", 4.9f, 1.94f, 1.34f);
    kind.car.paint = {0.62f, 0.15f, 0.01f};  // burnt orange, black trim
    kind.car.paint2 = {0.015f, 0.015f, 0.017f};
    // BuildBotCar turns mass, acceleration and this radius into torque: 1650 × 6 × 0.35 / 2 =
    // 1732.5 N·m for each driven wheel. A bigger wheel therefore raises the torque, not the
    // acceleration.
    kind.car.wheelRadius = 0.35f;
    kind.car.tyreWidth = 0.285f;
    kind.car.rim = 4;
    kind.car.finish = 0.95f;
    kind.mass = 1650;
    kind.acceleration = 6;
    kind.health = 120;
    return kind;
}

BotCarKind OffRoader() {
    BotCarKind kind{.type = CarType::OffRoader, .slug = "offroader"};
    kind.car = Outline(BodyStyle::OffRoader, kind.type, "Bulwark", 4.35f, 1.9f, 1.95f);
    kind.car.paint = {0.12f, 0.13f, 0.045f};  // olive drab, sand trim
    kind.car.paint2 = {0.32f, 0.26f, 0.15f};
    kind.car.wheelRadius = 0.45f;
    kind.car.tyreWidth = 0.31f;
    kind.car.track = 1.62f;
    kind.car.rim = 2;
    kind.car.finish = 0.2f;
    kind.mass = 2150;
    kind.acceleration = 4;
    // Softer springs need more travel. At 1.1 Hz each spring comes to about 25,700 N/m for 537.5
    // kg, so the car's own weight presses it in by some 0.21 m of the 0.35 m.
    kind.frequency = 1.1f;
    kind.travel = 0.35f;
    kind.centreOfMass = 0.3f;
    kind.health = 170;
    return kind;
}

BotCarKind PickUp() {
    BotCarKind kind{.type = CarType::PickUp, .slug = "pickup"};
    kind.car = Outline(BodyStyle::PickUp, kind.type, "Haymaker", 5.3f, 1.9f, 1.82f);
    kind.car.paint = {0.02f, 0.07f, 0.26f};  // deep blue, grey trim
    kind.car.paint2 = {0.16f, 0.16f, 0.17f};
    kind.car.wheelRadius = 0.4f;
    kind.car.tyreWidth = 0.265f;
    kind.car.rim = 1;
    kind.car.finish = 0.6f;
    kind.mass = 2050;
    kind.acceleration = 4.5f;
    kind.frequency = 1.2f;
    kind.travel = 0.3f;
    kind.health = 150;
    return kind;
}

BotCarKind Supercar() {
    BotCarKind kind{.type = CarType::Supercar, .slug = "supercar"};
    kind.car = Outline(BodyStyle::Supercar, kind.type, "Stiletto", 4.55f, 2.0f, 1.13f);
    kind.car.paint = {0.85f, 0.52f, 0.0f};  // racing yellow, black trim
    kind.car.paint2 = {0.012f, 0.012f, 0.014f};
    kind.car.wheelRadius = 0.34f;
    kind.car.tyreWidth = 0.305f;
    kind.car.rim = 3;
    kind.car.finish = 1;
    kind.mass = 1450;
    kind.acceleration = 7.5f;
    kind.braking = 11;
    // Stiff enough for the short travel: at 1.8 Hz the weight takes up about 0.08 m of the 0.16 m.
    kind.frequency = 1.8f;
    kind.travel = 0.16f;
    kind.centreOfMass = 0.3f;
    kind.health = 90;
    return kind;
}

BotCarKind Microcar() {
    BotCarKind kind{.type = CarType::Microcar, .slug = "microcar"};
    kind.car = Outline(BodyStyle::CityCar, kind.type, "Button", 2.85f, 1.56f, 1.55f);
    kind.car.paint = {0.2f, 0.55f, 0.36f};  // mint, white trim
    kind.car.paint2 = {0.75f, 0.75f, 0.72f};
    // Set after the fit, so these stand as written: 0.45 m ahead of the front axle and 1.9 m
    // between the axles leave 0.5 m of the 2.85 m behind.
    kind.car.wheelbase = 1.9f;
    kind.car.frontOverhang = 0.45f;
    kind.car.wheelRadius = 0.26f;
    kind.car.tyreWidth = 0.155f;
    kind.car.track = 1.34f;
    kind.car.rim = 0;
    kind.mass = 780;
    kind.acceleration = 3.5f;
    kind.maxSteerAngle = 34;
    kind.frequency = 1.5f;
    kind.travel = 0.2f;
    kind.health = 70;
    return kind;
}

BotCarKind Truck() {
    BotCarKind kind{.type = CarType::Truck, .slug = "truck"};
    kind.car = Outline(BodyStyle::SixWheelTruck, kind.type, "Juggernaut", 6.6f, 2.1f, 2.25f);
    kind.car.paint = {0.72f, 0.72f, 0.68f};  // white cab, red trim
    kind.car.paint2 = {0.4f, 0.02f, 0.015f};
    kind.car.wheelRadius = 0.5f;
    kind.car.tyreWidth = 0.33f;
    kind.car.rim = 2;
    kind.car.finish = 0.4f;
    kind.mass = 6500;
    kind.acceleration = 2.5f;
    kind.braking = 6;
    kind.maxSteerAngle = 26;
    kind.frequency = 1.3f;
    kind.travel = 0.25f;
    kind.centreOfMass = 0.3f;
    kind.health = 300;
    return kind;
}

BotCarKind Police() {
    BotCarKind kind{.type = CarType::Police, .slug = "police"};
    kind.car = Outline(BodyStyle::Saloon, kind.type, "Interceptor", 4.8f, 1.86f, 1.47f);
    kind.car.paint = {0.012f, 0.012f, 0.016f};  // black with white doors and a light bar
    kind.car.paint2 = {0.8f, 0.8f, 0.8f};
    kind.car.siren = true;
    kind.car.wheelRadius = 0.34f;
    kind.car.tyreWidth = 0.235f;
    kind.car.rim = 2;
    // The doors take the trim's colour, so changing paint2 repaints them too.
    kind.whiteDoors = true;
    kind.mass = 1700;
    kind.acceleration = 6;
    kind.health = 130;
    return kind;
}

BotCarKind Classic() {
    BotCarKind kind{.type = CarType::HARRIS_DULLAHAN_65, .slug = "classic65"};
    kind.car = Outline(BodyStyle::Classic, kind.type, "Dullahan", 4.45f, 1.72f, 1.46f);
    kind.car.paint = {0.42f, 0.015f, 0.025f};  // cherry red, cream trim
    kind.car.paint2 = {0.78f, 0.7f, 0.5f};
    kind.car.wheelRadius = 0.33f;
    kind.car.tyreWidth = 0.175f;
    kind.car.rim = 5;
    kind.car.finish = 0.9f;
    kind.mass = 1250;
    kind.acceleration = 4;
    kind.braking = 7;
    kind.frequency = 1.1f;
    kind.travel = 0.28f;
    kind.health = 100;
    return kind;
}

}  // namespace

const BotCarKind& BotCarKindOf(CarType type) {
    // The size is fixed: with fewer than eight entries the rest would be blank kinds of type None.
    // A new type also belongs in kBotCarTypes, which drives template registration.
    static const std::array<BotCarKind, 8> kinds{Muscle(),   OffRoader(), PickUp(), Supercar(),
                                                 Microcar(), Truck(),     Police(), Classic()};
    for (const BotCarKind& kind : kinds)
        if (kind.type == type) return kind;
    // The fallback is whichever kind stands first, so Muscle must stay at the head of the table.
    return kinds.front();
}

}  // namespace content
