#pragma once

#include <string>
#include <vector>

#include "game/shell/menu/menu_panel_type.h"

namespace content::menu {

/// A free-drive map as the menus list it.
struct FreeroamMap {
    std::string control;   ///< the name of its button ("GridMap")
    std::string scene;     ///< its driving scene
    std::string titleKey;  ///< text keys of its card
    std::string detailKey;
    std::string icon;  ///< icon-font name on its card
    int slots = 1;     ///< spawn slots its scene builds
    MenuPanelType panelType = MenuPanelType::None;
};

/// The maps whose scenes exist, in the order the menu shows them.
std::vector<FreeroamMap> FreeroamMaps();

}  // namespace content::menu
