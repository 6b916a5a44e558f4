#pragma once

#include "game/bots/car_type.h"

namespace engine {
class Template;
}

namespace content::race {

/// The lane bot of `type` that races on the endless road: the race bot car with a lane driver and its look-ahead,
/// "scenarios/race/bots/<slug>".
const char* LaneBotPath(CarType type);

/// A bot's explosion: a fireball, sparks and black smoke, kept in the race's pool under the bots' explosion tag.
const engine::Template& ExplosionTemplate();

/// Registers the lane bot of each of the eight bot cars, and the explosion.
void RegisterLaneBots();

}  // namespace content::race
