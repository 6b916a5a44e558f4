#pragma once

namespace content {

/// Registers every scene and object template of the game. Called once, before the first scene starts.
void RegisterAll();

}  // namespace content
