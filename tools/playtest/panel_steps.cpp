/*
 * Opens the framework's overlays by name and switches the language, so that a script can look at
 * each. One step maps a word to the call that shows or closes a panel, with helpers for the
 * code-built window and the network wait; the other looks the word up among two languages. Both
 * let one frame pass after a change, so that the next step meets the new state.
 */
#include "playtest/panel_steps.h"

#include "engine/scene/object.h"
#include "framework/core/tarvo_settings.h"
#include "framework/localisation/localization_manager.h"
#include "framework/ui/canvas_constructor.h"
#include "framework/ui/fps_counter.h"
#include "framework/ui/panels/quit_menu.h"
#include "framework/ui/panels/service_message.h"
#include "framework/ui/panels/warning_panel.h"
#include "game/services/reachability/wait_allow_internet.h"
#include "playtest/script.h"

namespace playtest {

namespace {
using framework::WarningPanel;

/// A window as the framework's code-built tools make them: a title, a row of a button and a toggle, a field.
void BuildToolWindow() {
    using framework::CanvasConstructor;
    // The title takes the first 60 units, the row the next 90 starting at 60, and the field is
    // placed below them by hand.
    constexpr float kLine = 60, kRow = 90;  // canvas units
    CanvasConstructor window("Tool window");
    CanvasConstructor::AddText("Tools", *window.baseObject, kLine, 0);
    engine::LayoutGroup& row = CanvasConstructor::AddHorizontal(*window.baseObject, kRow, kLine);
    row.expandWidth = true;
    CanvasConstructor::AddButton(row.Owner(), "Reset", nullptr);
    CanvasConstructor::AddToggle(row.Owner(), "Debug", true, nullptr);
    CanvasConstructor::AddToggle(row.Owner(), "Ads", false, nullptr);
    engine::RectTransform& field = CanvasConstructor::AddInputField(*window.baseObject).Box();
    // Both anchors lie on the parent's top edge and span its width, so the zero width in sizeDelta
    // means as wide as the parent.
    field.anchorMin = {0, 1};
    field.anchorMax = {1, 1};
    field.pivot = {0.5f, 1};
    // 60 + 90 + 30 = 180 units below the top, which leaves half a line free under the row.
    field.anchoredPosition = {0, -(kLine + kRow + kLine * 0.5f)};
    field.sizeDelta = {0, kLine};
}

/// What a routine that needs the internet shows: with no network, or on mobile data when Wi-Fi only was chosen.
void WaitForNetwork(bool onMobileData) {
    // Static, so that the wait outlives this call; the next call replaces it.
    static std::shared_ptr<WaitAllowInternet> wait;
    // "wifi" sets the Wi-Fi only choice and reports mobile data; "no_network" clears the choice
    // and reports no network. Both settings are made before the wait is created, and remain as set
    // when the step returns.
    WaitAllowInternet::isUseWiFiOnly = onMobileData;
    engine::Device::SetReachability(onMobileData ? engine::Device::NetworkReachability::CarrierDataNetwork
                                                 : engine::Device::NetworkReachability::NotReachable);
    wait = NetworkReachabilityHandler::WaitAllowLoading();
    wait->Step();  // the first step sees the situation, the second shows the box
    wait->Step();
}

StepResult FrameworkPanel(Runner& runner, const Json& value) {
    // A value that is not text becomes an empty kind, matches no branch and ends in the message
    // that lists the kinds.
    std::string kind = value.is_string() ? value.get<std::string>() : "";
    // Needed for the "warning" box alone, whose texts are written out here; other kinds pass a
    // string table key or no text at all.
    bool russian = framework::LocalizationManager::GetLanguage() == framework::Language::Russian;
    if (kind == "warning")
        WarningPanel::Show(russian ? "Сохранение не удалось записать." : "The save could not be written.")
            .SetTitle(russian ? "Внимание" : "Warning")
            .SetToggle(russian ? "Больше не показывать" : "Don't show again", nullptr, true)
            .SetProgress(0.6f)
            .OnAccept(nullptr)
            .OnCancel(nullptr);
    else if (kind == "try_later")
        WarningPanel::ShowWarningTryLater().OnAccept(nullptr);
    else if (kind == "please_wait")
        WarningPanel::ShowPleaseWait();
    else if (kind == "no_connection")
        WarningPanel::ShowNoConnection()
            .SetMessage(framework::LocalizationManager::GetString("no_internet"))
            .OnAccept(nullptr);
    else if (kind == "update")
        WarningPanel::ShowUpdateApplication();
    else if (kind == "quit")
        engine::NewObject("Quit question").Add<framework::QuitMenu>().ShowQuitDialogue();
    else if (kind == "service_message")
        framework::ServiceMessage::Show(framework::LocalizationManager::GetString("loading") + " 40%");
    else if (kind == "canvas")
        BuildToolWindow();
    else if (kind == "no_network" || kind == "wifi")
        WaitForNetwork(kind == "wifi");
    else if (kind == "fps")
        framework::FPSCounter::Initialize();
    else if (kind == "close")
        WarningPanel::Hide();
    else
        return "framework_panel takes warning, canvas, fps, no_network, wifi, try_later, please_wait, no_connection, "
               "update, quit, "
               "service_message "
               "or close";
    // Reached by the known kinds only, since an unknown one has already returned.
    runner.Wait(1.0 / runner.settings().fps);
    return {};
}

StepResult SwitchLanguage(Runner& runner, const Json& value) {
    std::string name = value.is_string() ? value.get<std::string>() : "";
    // The name is compared as given, without folding its case, and a language missing from this
    // list is refused even if the framework knows it.
    for (framework::Language lang : {framework::Language::English, framework::Language::Russian})
        if (framework::LowerName(lang) == name) {
            framework::LocalizationManager::SetLanguage(lang);
            runner.Wait(1.0 / runner.settings().fps);
            return {};
        }
    return "language takes \"english\" or \"russian\"";
}
}  // namespace

void AddPanelSteps() {
    Runner::AddStep("framework_panel", Takes::Text, FrameworkPanel);
    Runner::AddStep("language", Takes::Text, SwitchLanguage);
}

}  // namespace playtest
