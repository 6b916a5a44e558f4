#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}
struct CarData;

/// Where the inside views sit, in the car's own frame.
struct SeatOffsets {
    engine::Vec3 driver{0};  ///< the driver's eyes
    engine::Vec3 hood{0};    ///< just above the hood, at its back edge
};

/// The record's offsets where it gives them; otherwise found from the car itself: the eyes behind and above its
/// steering wheel, the hood view above the hood's hinge.
SeatOffsets SeatOffsetsOf(const engine::Object& car, const CarData* record);
