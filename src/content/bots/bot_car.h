#pragma once

#include "game/bots/car_type.h"
#include "game/bots/death/bot_types_holder_so.h"

namespace engine {
class Object;
}
class BotManager;
class carsData;

namespace content {

struct BotCarOptions {
    /// A race bot stays on the road when its death is announced: its wreck is what the player drives past.
    bool disableAfterDeath = true;
};

/// Builds the bot car of `type` on `root`, from its description with the player's cars' own generator: a body on
/// four wheel colliders with its drive, panels that dent where hit, doors and a hood on hinges that tear off, glass
/// that cracks below half health, back lights that light while braking, smoke at death, a minimap mark, and its
/// health and hub, which it returns. The car stands with its wheels on the ground at `root`'s pose.
BotManager& BuildBotCar(CarType type, engine::Object& root, const BotCarOptions& options = {});

/// The template path of the bot of `type`: "bots/<slug>", or "bots/race/<slug>" for a race bot.
const char* BotTemplatePath(CarType type, bool race = false);

/// Registers "bots/<slug>" and "bots/race/<slug>" for each of the eight.
void RegisterBotCars();
/// The pictures a bot's back lights show: lit, the lamp's full red; dark, a fifth of it.
void GiveBacklightPictures(carsData& catalogue);

/// The bot-type table: each of the eight types with its template.
BotTypesHolderSO BotTypes();

}  // namespace content
