/*
 * Samples the network once a frame and decides, in a fixed order, whether to end the wait, note a
 * change, hide the box or show it. The box's buttons do not end the wait themselves: they write
 * the shared Wi-Fi-only flag, which the next step reads. Run repeats the steps until one returns
 * false.
 */
#include "game/services/reachability/wait_allow_internet.h"

#include "framework/localisation/localization_manager.h"
#include "framework/ui/panels/warning_panel.h"

namespace {
using Reachability = engine::Device::NetworkReachability;

bool IsRussian() { return framework::LocalizationManager::GetLanguage() == framework::Language::Russian; }
}  // namespace

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
    return IsRussian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

bool WaitAllowInternet::Step() {
    Reachability reachability = engine::Device::Reachability();
    bool good = reachability == Reachability::LocalAreaNetwork ||
                (reachability == Reachability::CarrierDataNetwork && !isUseWiFiOnly);
    // Checked first, so a good network or a wait no longer wanted also closes the box.
    if (good || (IsStillWaitReachable && !IsStillWaitReachable())) {
        HideMessage();
        return false;
    }
    // The recorded value starts at 255, so a first step with any other value lands here and the
    // box comes up one step later at the earliest.
    if (static_cast<int>(reachability) != currentReachability_) {
        // A new situation: the box is made afresh for it on a later step.
        currentReachability_ = static_cast<int>(reachability);
        HideMessage();
        return true;
    }
    // Asked while the box is up as well, so a change to false closes it; the wait itself goes on.
    if (isDisplayDialog && !isDisplayDialog()) {
        HideMessage();
        return true;
    }
    if (dialogVisible_) return true;
    ShowDialog(reachability);
    return true;
}

void WaitAllowInternet::ShowDialog(Reachability reachability) {
    dialogVisible_ = true;
    framework::WarningPanel& box = framework::WarningPanel::Show(true, true);
    panel_ = &box;
    // Mobile data gets this far only while Wi-Fi only is set, since Step would otherwise have
    // ended the wait.
    if (reachability == Reachability::CarrierDataNetwork) {
        framework::WarningPanel* shown = &box;
        box.SetMessage(IsRussian() ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only")
            .SetToggle(IsRussian() ? "Использовать WiFi сеть" : "Using WiFi only", nullptr, true)
            .OnAccept(
                [shown] {
                    bool wifiOnly = true;
                    // Accepting with the toggle off clears the flag, and the next step then takes
                    // mobile data as good. If the toggle cannot be read, the flag stays as it was.
                    if (shown->TryGetToggleValue(wifiOnly)) isUseWiFiOnly = wifiOnly;
                },
                true)
            .OnCancel(&WaitAllowInternet::WarningMessageCancel, true);
        return;
    }
    box.SetMessage(LangTextWaitNetworcConnection()).SetEndlessProgress(false);
}

void WaitAllowInternet::HideMessage() {
    if (!dialogVisible_) return;
    // The panel may already be gone; the state below is cleared either way, so that a later step
    // can show a new box.
    if (framework::WarningPanel* box = panel_.Get()) box->HideMessage();
    panel_ = nullptr;
    dialogVisible_ = false;
}

// The pointer is taken by value so that the routine keeps the wait alive across frames.
engine::Routine WaitAllowInternet::Run(std::shared_ptr<WaitAllowInternet> wait) {
    while (wait->Step()) co_await engine::NextFrame();
}

namespace NetworkReachabilityHandler {

std::shared_ptr<WaitAllowInternet> WaitAllowLoading() { return std::make_shared<WaitAllowInternet>(); }

std::shared_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                                    std::function<bool()> isDisplayDialog) {
    // Step treats an empty function as a yes, so either argument may be left empty.
    auto wait = WaitAllowLoading();
    wait->IsStillWaitReachable = std::move(IsStillWaitReachable);
    wait->isDisplayDialog = std::move(isDisplayDialog);
    return wait;
}

}  // namespace NetworkReachabilityHandler
