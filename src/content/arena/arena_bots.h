#pragma once

#include "game/bots/death/bot_types_holder_so.h"

namespace content {

/// The arena's bot of each of the eight models, with a health bar over it: templates "bots/arena/<slug>".
void RegisterArenaBots();
/// The table from model to arena bot template.
BotTypesHolderSO ArenaBotTypes();

}  // namespace content
