#pragma once

namespace content {

inline constexpr const char* kArenaExplosionPath = "arena/explosion";

/// Registers the bot-death explosion the arena's pool hands out: a fireball, sparks and a cloud of smoke.
void RegisterArenaExplosion();

}  // namespace content
