#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Scene;
}
namespace framework {
class QuitMenu;
}

/// Turns the back key (Escape; Android's back arrives as Escape) into what a player expects on the screen at hand:
/// it closes the quit question if it is open, else taps the topmost visible back or close button, else pauses a
/// driving scene, returns from a main-menu panel to the main menu, or asks whether to leave the game. It does
/// nothing while a scene is loading. It lives on an object kept for the whole run.
class BackButtonService : public engine::Component {
public:
    /// Letters-only, lower-case names that mark a button as a back button.
    static bool IsBackButtonName(std::string_view name);

    static inline engine::Ref<BackButtonService> instance;

    void HandleBack();
    /// Asks whether to leave the game, with the framework's quit question (a message box over the menus).
    void ShowExitPopup();
    bool ExitPopupOpen() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void HideExitPopup(engine::Scene&);

    bool PressTopBackButton();
    void HandleFallback();

    /// Switched off, so that it does not answer the back key itself: this service decides what the key does.
    engine::Ref<framework::QuitMenu> quitMenu_;
};
