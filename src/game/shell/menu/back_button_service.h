#pragma once

#include <string_view>

#include "engine/scene/single.h"

class ExitGamePopup;
namespace engine {
class Object;
class Scene;
enum class LoadMode;
}  // namespace engine

/// Marks an object as a back button for the back key whatever its name.
class BackButtonTarget : public engine::Component {};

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
    void OnFrame() override;
    /// After every scene load while enabled: the quit question belongs to the screen it was asked on.
    void HideExitPopup(engine::Scene&, engine::LoadMode);

    /// How a back-button candidate shows at its centre.
    enum class Visibility { Hidden = 0, Covered = 1, OnTop = 2 };

    void HandleFallback();

public:
    /// The topmost back button a tap would reach: of the highest-sorting canvas, and on one canvas the deepest in the
    /// tree. `anyCovered` tells whether, without one, some back button shows but lies under something else.
    static engine::Object* FindTopBackButton(bool& anyCovered);
    static Visibility GetVisibility(const engine::Object& candidate);
    /// False under a canvas group that lets taps through or fades it below what counts as shown.
    static bool IsShownByCanvasGroups(const engine::Object& element);
    static bool IsCandidate(const engine::Object& object);

    engine::Ref<ExitGamePopup> exitPopup_;
};
