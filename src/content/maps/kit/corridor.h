#pragma once

namespace engine {
class Material;
}
class runForLifeScenario;

namespace content::kit {

/// A run for life: a concrete lane `length` metres long running from `start` towards −z, between shipping
/// containers that keep standing up ahead of the car, with drums, crates, barriers, kickers and bumps landing in
/// its four lanes. A hanging bar swings on its chains over the entrance, and gates across the lane every
/// `gateEvery` metres vanish as the car passes them.
struct ContainerCorridor {
    float x = 0;            ///< metres: the lane's middle line
    float start = 0;        ///< metres along z: the entrance
    float length = 600;     ///< metres of lane
    float gateEvery = 150;  ///< metres between gates
    float runSpeed = 22;    ///< m/s the things ahead keep pace at
};
runForLifeScenario& Corridor(const ContainerCorridor& corridor);

}  // namespace content::kit
