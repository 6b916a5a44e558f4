#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/services/hidden_information.h"

namespace engine {
class Button;
class InputField;
class Object;
class Text;
class Toggle;
}  // namespace engine

/// The access gate on screen: the code field and its two buttons. The right code replaces it with the menu.
class AccessGateView : public engine::Component {
public:
    static constexpr const char* kTemplate = "Services/AccessGate";

    engine::Ref<engine::InputField> code;
    engine::Ref<engine::Button> enter, cancel;
    std::string returnScene;

    /// Puts the gate into the menu's scene whenever the gesture opens it; once per run.
    static void FollowGesture();

private:
    void OnStart() override;
    void Enter();
    void OpenMenu(const std::string& back);

    std::unique_ptr<AccessGateWindow> gate_;
};

/// The developer menu: the build and device with what other parts add to it, its service row ("Rate app", the test
/// overlay's toggle, "Clear data", "Close") and the log switches. "Rate app" shows only with a store address.
class DeveloperMenuView : public engine::Component {
public:
    static constexpr const char* kTemplate = "Services/DeveloperMenu";
    static constexpr const char* kFrameworkVersion = "7.11.0";

    engine::Ref<engine::Text> buildInfo;
    engine::Ref<engine::Button> rateApp, clearData, close;
    engine::Ref<engine::Toggle> testHelper;
    /// Every log channel on, or each back to its rule.
    engine::Ref<engine::Toggle> debugTarvo;
    std::string returnScene;

    /// The build and machine lines that head the information text, each ending in a line break.
    static std::string ProjectInfo();

private:
    void OnStart() override;
    void Close();
};
