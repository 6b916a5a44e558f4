#pragma once

class menuController;

namespace engine {
class Object;
}

namespace content::menu {

/// Where a menu shows its settings and which of them it offers.
struct SettingsPanelsPlace {
    /// The chase camera's page, which only a driving scene's pause menu offers: there its changes show at once.
    bool camera = false;
    /// In the screen's middle, as the pause menu's own panel, rather than in the main menu's left column.
    bool centred = false;
};

/// Adds the settings to `menu` as its panels: the settings page (quality, volume, language), under it the graphics
/// details, the controls and, when `place.camera`, the camera. Each page's back arrow climbs one page up; the
/// settings page's returns to the menu's first panel. Every change goes into the save game at once.
void AddSettingsPanels(engine::Object& screen, menuController& menu, SettingsPanelsPlace place);

}  // namespace content::menu
