#pragma once

#include <string_view>

#include "engine/scene/single.h"

class ExitGamePopup;
namespace engine {
class Scene;
}

/// Turns the back key (Escape; Android's back arrives as Escape) into what a player expects on the screen at hand:
/// it closes the quit question if it is open, else taps the topmost visible back or close button, else pauses a
/// driving scene, returns from a main-menu panel to the main menu, or asks whether to leave the game. It does
/// nothing while a scene is loading. It lives on an object kept for the whole run.
class BackButtonService : public engine::Single<BackButtonService> {
public:
    /// Letters-only, lower-case names that mark a button as a back button.
    static bool IsBackButtonName(std::string_view name);

    void HandleBack();
    /// A loading screen, a fullscreen ad, a car change or a map start is showing: the key does nothing.
    static bool IsBlocked();
    /// Asks whether to leave the game; the popup is made from its template on first need.
    void ShowExitPopup();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void HideExitPopup(engine::Scene&);

    bool PressTopBackButton();
    void HandleFallback();

    engine::Ref<ExitGamePopup> exitPopup_;
};
