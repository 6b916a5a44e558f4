#pragma once

#include "engine/scene/single.h"
#include "game/shell/menu/menu_panel_type.h"

namespace engine {
class Object;
}
class menuController;

/// The pause of a driving scene, on the framework's pause switch (which stops the game's clock and silences the mix):
/// while paused the HUD hides and the pause menu shows, whoever set the pause. The controls' settings page shows the
/// HUD again behind the menu, so that its size can be judged while it changes. Leaving the scene from the pause menu
/// lets the clock run again for the next one. The day's reward or the rating prompt may greet a pause: that window then
/// stands alone, and the pause menu opens once it is closed.
class pauseMenu : public engine::Single<pauseMenu> {
public:
    /// The pause menu's canvas, inactive while the game runs; none where a pause panel shows and hides the menu.
    engine::Ref<engine::Object> menuRoot;
    /// The driving HUD, hidden while paused.
    engine::Ref<engine::Object> hud;
    /// The pause menu's panels: every pause opens on the first, and leaving the pause closes a settings page open
    /// below it, which stores the settings.
    engine::Ref<menuController> panels;

    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();
    /// Back to the main menu, with the clock running again.
    void QuitToMainMenu();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPauseChanged(bool paused);
    void OnPanelOpened(MenuPanelType type);
    void OnWindowClosed();

    bool paused_ = false;
};
