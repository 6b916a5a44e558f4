#pragma once

namespace playtest {

/// Steps and report fields of the car's live state: a slab of chosen ground under the car, the weather's wetness, a
/// spiked tyre, and the report's `look` (brake lights, disc glow, dirt, wetness, flat tyres).
void AddCarStateSteps();

}  // namespace playtest
