#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/core/safe_event.h"
#include "game/services/hidden_menu_settings.h"

/// The tap gesture that opens the developer menu: more taps than the threshold within eight seconds of the first
/// leave the current scene for the access gate. It sits on an ordinary screen element: a button, or an element
/// that only reports its pointer events (the main menu's title).
class HiddenInformation : public engine::Component {
public:
    static constexpr int kDeviceThreshold = 5;
    static constexpr int kEditorThreshold = 3;
    static constexpr float kBurstSeconds = 8;
    static constexpr const char* kMenuScene = "HiddenMenu";

    bool active = true;
    int clicksInRow = 0;

    /// One tap or press of the element.
    void Tap();
    /// Leaves the active scene for the menu's own scene and puts the access gate there.
    static void ShowAccessWindow();

    /// Raised with the scene to return to, after the menu's scene is made; the screens build the gate on it.
    static inline framework::SafeEvent<const std::string&> OnAccessWindowShown;
    /// Raised with the menu's column of controls after its rows of switches, before the lines; a handler adds its
    /// own line there.
    static inline framework::SafeEvent<engine::Object&> onCreateGUI;
    /// True once a developer menu has been built, for the rest of the game.
    static inline bool isOpened = false;

private:
    void OnStart() override;
    void ClearCountClicks() { clicksInRow = 0; }
};

/// The code-entry gate of the developer menu: the right code raises `OnSuccess` with the scene to return to.
class AccessGateWindow {
public:
    AccessGateWindow(std::string password, std::string sceneOnCancel)
        : targetValue_(std::move(password)), returnToSceneOnCancel_(std::move(sceneOnCancel)) {}

    framework::SafeEvent<const std::string&> OnSuccess;

    /// The "Enter" button: opens only for exactly the right, non-empty code; a wrong one changes nothing.
    bool CheckValidPassword(const std::string& entered);
    /// The "Cancel" button: back to the scene that was open before.
    void CancelGate();
    const std::string& ReturnScene() const { return returnToSceneOnCancel_; }

private:
    std::string targetValue_;
    std::string returnToSceneOnCancel_;
};
