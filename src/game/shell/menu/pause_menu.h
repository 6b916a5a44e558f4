#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The pause of a driving scene: it stops the game's clock, hides the HUD and shows the pause menu, and undoes all
/// three on resume; the whole mix falls silent meanwhile. Leaving the scene from the pause menu lets the clock run
/// again for the next one.
class pauseMenu : public engine::Component {
public:
    static inline engine::Ref<pauseMenu> instance;

    /// The pause menu's canvas, inactive while the game runs.
    engine::Ref<engine::Object> menuRoot;
    /// The driving HUD, hidden while paused.
    engine::Ref<engine::Object> hud;

    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();
    /// Back to the main menu, with the clock running again.
    void QuitToMainMenu();

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool paused_ = false;
    float listenerVolume_ = 1;  ///< the ears' volume before the pause
};
