#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

class LavaDamage;

namespace content {
namespace kit {
class HeightGrid;
class Road;
}  // namespace kit

/// What a chase level's hazards are laid on. Each hazard set runs twice: once with `Prepare` before the road and
/// the terrain are made (to shape the ground), once after, with the road, to build itself.
struct HazardsOn {
    kit::HeightGrid& ground;
    const kit::Road* road;
    uint32_t seed;
    bool Prepare = false;
    std::vector<engine::Ref<LavaDamage>> lavas;  ///< filled by the lava
};

/// Lava pits along the road's verges that burn whatever the chasers shove in.
void LavaHazards(HazardsOn& on);
/// Thorn beds in the lanes and saw blades that sweep across the road, sparking where they cut it.
void BladeHazards(HazardsOn& on);
/// Random crates and barrels on the road, stacks that topple when touched and bins that burst.
void JunkHazards(HazardsOn& on);

/// The effects of the chase's hazards: lava spit, and the smoke of a bin that bursts (the pool's "Explosion").
void RegisterChaseEffects();

}  // namespace content
