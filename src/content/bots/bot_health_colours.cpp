/*
 * Makes a new three-stop gradient on each call, placed by share of health: 0 empty, 0.5 half, 1
 * full.
 */
#include "content/bots/bot_health_colours.h"

namespace content {

HealthColorSO BotHealthColours() {
    HealthColorSO colours;
    colours._gradient.colours = {{.colour = {0.9f, 0.12f, 0.08f}, .time = 0},
                                 {.colour = {0.98f, 0.7f, 0.1f}, .time = 0.5f},
                                 {.colour = {0.25f, 0.85f, 0.3f}, .time = 1}};
    return colours;
}

}  // namespace content
