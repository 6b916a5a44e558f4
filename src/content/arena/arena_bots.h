#pragma once

#include <string>

#include "game/bots/car_type.h"
#include "game/bots/death/bot_types_holder_so.h"

namespace content {

/// The tag on an arena bot's root, which arms barrels.
inline constexpr const char* kArenaBotTag = "Bot";

/// The template of an arena bot of one model.
std::string ArenaBotPath(CarType type);

/// The arena's bot of each of the eight models, with a health bar over it: templates "bots/arena/<slug>".
void RegisterArenaBots();
/// The table from model to arena bot template.
BotTypesHolderSO ArenaBotTypes();

}  // namespace content
