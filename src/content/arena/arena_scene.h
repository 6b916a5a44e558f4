#pragma once

namespace content {

/// Registers the scene "Arena": a walled concrete floor on a mesa top where the player's car fights the bots.
void RegisterArena();

}  // namespace content
