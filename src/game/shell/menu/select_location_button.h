#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/shell/menu/menu_panel_type.h"

namespace engine {
class Button;
}
class menuController;

/// A map's card in the menu. A press names the map for the drive's analytics and opens the map's page of start
/// places; with the remote fast-start switch on it presses the map's first start place instead, so the player drives
/// at once. The switch is read once, when the card is made.
class SelectLocationButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<menuController> _menuController;
    std::string _locationAnalytics;                      ///< the map's name in the drive's analytics
    int _locationIndex = 0;                              ///< the map's place in the menu's list
    MenuPanelType _menuPanelType = MenuPanelType::None;  ///< the map's page of start places
    /// The first start place's button, whose press starts the map and reports itself as a first-session action.
    engine::Ref<engine::Button> _fastStartSpawnButton;

    bool FastStartEnabled() const { return _isFastStartEnabled; }
    void Press();

private:
    void OnCreate() override;

    bool _isFastStartEnabled = false;
};
