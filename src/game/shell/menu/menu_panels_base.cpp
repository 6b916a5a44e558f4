/*
 * Passes a button's press on to the menu controller that is active at that moment; a second
 * component can redirect such a button to the graphics settings.
 */
#include "game/shell/menu/menu_panels_base.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "game/shell/menu/menu_controller.h"

void menuPanelsBase::OnCreate() {
    engine::Button* button = Owner().Get<engine::Button>();
    if (!button) {
        engine::Log::Warning("menuPanelsBase on '{}' has no button to press", Owner().name);
        return;
    }
    Listen(*button, button->onClick, &menuPanelsBase::OnClick);
}

void menuPanelsBase::OnClick() {
    // Looked up at each press, so no controller is held; without an active one the press does
    // nothing.
    if (menuController* menu = menuController::Find()) menu->MenuPanelsBase_OnClick(panelType);
}

void CommunityBackButton::OnCreate() {
    // The creation order of the two components does not matter, as OnClick reads `panelType` only
    // when pressed.
    if (menuPanelsBase* button = _menuPanelsBase.Get()) button->panelType = MenuPanelType::GraphicsSettings;
}
