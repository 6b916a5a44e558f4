#pragma once

#include "content/cars/car_description.h"

/// Every body style, in the order the preparation runs go through them.
inline constexpr content::BodyStyle kStyles[] = {
    content::BodyStyle::CityCar,      content::BodyStyle::Hatchback, content::BodyStyle::Saloon,
    content::BodyStyle::Estate,       content::BodyStyle::Coupe,     content::BodyStyle::MuscleCar,
    content::BodyStyle::Supercar,     content::BodyStyle::Classic,   content::BodyStyle::Suv,
    content::BodyStyle::OffRoader,    content::BodyStyle::PickUp,    content::BodyStyle::Van,
    content::BodyStyle::SixWheelTruck};

/// Runs one fitting tool ("carsetup", "glass" or "interior") over the driving car of every body style and checks
/// what it left; prints one line per car. True when every car came out right.
bool RunFitting(const char* tool);
