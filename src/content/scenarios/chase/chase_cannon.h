#pragma once

namespace engine {
class Object;
}

namespace content {
namespace kit {
class Road;
}

/// A cannon on a mound at the verge, the player's to work from the HUD while driving: switch the view to it, turn
/// it, roll it, raise its barrel and fire balls at whoever chases (or at the player's own car). It stands `along`
/// the road, `across` from its centre, turned `turn` degrees right of the road's heading.
void ChaseCannon(const kit::Road& road, float along, float across, float turn);

/// The cannon's balls.
void RegisterCannonBall();

}  // namespace content
