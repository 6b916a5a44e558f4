#pragma once

#include "engine/scene/object.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/pause_menu.h"

namespace testing_support {

/// The level's pause menu with only its first panel, "Menu": the panel it opens at a pause, handed back so a test
/// can see whether the menu stands on the screen.
inline engine::Object& PauseMenuScreen() {
    engine::Object& screen = engine::NewObject("pause menu");
    engine::Object& start = engine::NewObject("Menu", &screen);
    menuController& menu = screen.Add<menuController>();
    menu._menuPanelsContainers = {{start, MenuPanelType::Menu}};
    engine::NewObject("pause").Add<pauseMenu>([&](pauseMenu& made) { made.panels = menu; });
    return start;
}

}  // namespace testing_support
