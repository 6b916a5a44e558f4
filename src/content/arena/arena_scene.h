#pragma once

#include "content/maps/driving_rig.h"

namespace content {

/// The arena's world without a rig: the land round the mesa, the floor, its walls and floodlights.
void BuildArenaWorld();
/// The arena's sky, start and pictures.
RigSettings ArenaRigSettings();

/// Registers the scene "Arena": a walled concrete floor on a mesa top where the player's car fights the bots.
void RegisterArena();

}  // namespace content
