/*
 * Toggles the node view through the collision manager and then reads the state back, so the
 * analytics and the button show what the manager holds after the click.
 */
#include "game/services/tools/beams_shower.h"

#include "game/services/game_analytics.h"
#include "game/softbody/collision/collision_manager.h"

bool beamsShowerBtn::Click() {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (!manager) return false;
    manager->clickShowNodes();
    GameAnalytics::SendFunctionEvent("graph", manager->NodeViewShown() ? "on" : "off");
    return manager->NodeViewShown();
}
