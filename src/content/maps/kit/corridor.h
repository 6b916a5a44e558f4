#pragma once

namespace engine {
class Material;
}
class runForLifeScenario;

namespace content::kit {

/// A run for life: a concrete lane `length` metres long running from `start` towards −z, between shipping
/// containers that keep standing up ahead of the car, with drums, crates, barriers, kickers and bumps landing in
/// its four lanes. A bar hangs on chains across the lane `barIn` metres in, and gates across the lane every
/// `gateEvery` metres vanish as the car passes them. A car that starts or is repaired within `startRadius` of the
/// entrance is sent down the lane at `runSpeed` as the things ahead start to come.
struct ContainerCorridor {
    float x = 0;             ///< metres: the lane's middle line
    float start = 0;         ///< metres along z: the entrance
    float length = 600;      ///< metres of lane
    float gateEvery = 150;   ///< metres between gates
    float barIn = 120;       ///< metres from the entrance to the hanging bar
    float runSpeed = 22;     ///< m/s the things ahead keep pace at, and the car starts at
    float startRadius = 12;  ///< metres round the entrance where a car starts a run
};
runForLifeScenario& Corridor(const ContainerCorridor& corridor);

}  // namespace content::kit
