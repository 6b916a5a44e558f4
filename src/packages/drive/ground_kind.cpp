/*
 * Looks up how a ground treats a tyre in a constant table indexed by the numeric value of
 * GroundKind.
 */
#include "packages/drive/ground_kind.h"

#include <array>

namespace drive {

GroundProperties PropertiesOf(GroundKind kind) {
    // The rows must stay in the order of the enum. Count sets the array's length, so a kind added
    // without a row here would read as all zeros, with no grip at all.
    static constexpr std::array<GroundProperties, static_cast<int>(GroundKind::Count)> table{{
        {.grip = 1.00f, .rollingResistance = 1, .drag = 0, .smokes = true, .marks = true},       // asphalt
        {.grip = 0.62f, .rollingResistance = 3, .drag = 20, .smokes = false, .marks = true},     // grass
        {.grip = 0.70f, .rollingResistance = 2.5f, .drag = 15, .smokes = false, .marks = true},  // dirt
        {.grip = 0.45f, .rollingResistance = 6, .drag = 160, .smokes = false, .marks = true},    // mud
        {.grip = 0.55f, .rollingResistance = 7, .drag = 120, .smokes = false, .marks = true},    // sand
        {.grip = 0.14f, .rollingResistance = 0.7f, .drag = 0, .smokes = false, .marks = false},  // ice
        {.grip = 0.68f, .rollingResistance = 2.5f, .drag = 25, .smokes = false, .marks = true},  // gravel
        {.grip = 0.32f, .rollingResistance = 2.5f, .drag = 30, .smokes = false, .marks = true},  // snow
    }};
    int index = static_cast<int>(kind);
    // Count itself and any number cast from outside the enum fall back to asphalt.
    if (index < 0 || index >= static_cast<int>(table.size())) return table[0];
    return table[static_cast<size_t>(index)];
}

}  // namespace drive
