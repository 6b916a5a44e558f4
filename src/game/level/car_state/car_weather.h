#pragma once

#include "engine/core/event.h"

/// What the weather tells the cars: how wet the world is and how wet the player's car is (dry inside a tunnel). The
/// weather writes these and raises `OnChanged`; the car's live state reads them.
struct CarWeather {
    static inline float wetness = 0;     ///< 0..1
    static inline float carWetness = 0;  ///< 0..1
    static inline engine::Event<> OnChanged;
};
