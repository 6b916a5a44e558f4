#pragma once

#include "engine/scene/component.h"
#include "game/shell/menu/menu_panel_type.h"

/// A menu button that opens one panel: pressing the button on its object opens `panelType` on the menu's
/// controller (the main menu's when there is one, else the pause menu's).
class menuPanelsBase : public engine::Component {
public:
    MenuPanelType panelType = MenuPanelType::None;

private:
    void OnCreate() override;
    void OnClick();
};

/// Turns the menu button on its object into the way back to the graphics settings, whatever panel it was made for.
class CommunityBackButton : public engine::Component {
public:
    engine::Ref<menuPanelsBase> _menuPanelsBase;

private:
    void OnCreate() override;
};
