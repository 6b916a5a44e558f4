#pragma once

#include <cstdint>

/// The car models a bot can have. Lists of chosen bot types hold these values as plain integers.
enum class CarType : int32_t {
    None = 0,
    Muscle = 1,
    OffRoader = 2,
    PickUp = 3,
    Supercar = 4,
    Microcar = 5,
    Truck = 6,
    Police = 7,
    HARRIS_DULLAHAN_65 = 8,
};
