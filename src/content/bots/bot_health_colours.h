#pragma once

#include "game/arena/hud/health_color_so.h"

namespace content {

/// A bot's health as its mark shows it: red when nearly dead, through amber, to green at full health.
HealthColorSO BotHealthColours();

}  // namespace content
