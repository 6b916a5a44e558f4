#pragma once

// The eight bot cars: what each looks like, as a description for the car generator, and how it drives and takes a
// beating.

#include <array>

#include "content/cars/car_description.h"
#include "game/bots/car_type.h"

namespace content {

/// One bot car: its look and its tuning.
struct BotCarKind {
    CarType type = CarType::None;
    const char* slug = "";  ///< its template's name: "bots/<slug>"
    CarDescription car;
    float mass = 1400;           ///< kg
    float acceleration = 5;      ///< m/s² the motor gives at full input from a standstill
    float braking = 9;           ///< m/s² the brakes ask for at full input
    float maxSteerAngle = 30;    ///< degrees
    float frequency = 1.4f;      ///< Hz the body bounces at on its springs
    float travel = 0.25f;        ///< m of suspension
    float centreOfMass = 0.32f;  ///< share of the car's height the centre of mass sits at
    float health = 100;          ///< hit points
    bool whiteDoors = false;     ///< doors in the second colour: the police livery
};

inline constexpr std::array<CarType, 8> kBotCarTypes{CarType::Muscle,   CarType::OffRoader,         CarType::PickUp,
                                                     CarType::Supercar, CarType::Microcar,          CarType::Truck,
                                                     CarType::Police,   CarType::HARRIS_DULLAHAN_65};

/// The bot car of `type`; the muscle car for a type that is none of the eight.
const BotCarKind& BotCarKindOf(CarType type);

}  // namespace content
