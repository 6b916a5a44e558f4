#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace framework {
class WarningPanel;
}

/// A wait for work that needs the internet: it holds its routine, with a message box, until a network the player
/// accepts is reachable. Wi-Fi (or a cable) always is; mobile data is too unless the player chose Wi-Fi only, in
/// which case the box recommends Wi-Fi and lets the player take mobile data after all. Each frame is one step.
class WaitAllowInternet {
public:
    static constexpr int kNoReachabilityYet = 255;

    /// Shared by every wait: mobile data is not accepted while set.
    static inline bool isUseWiFiOnly = false;

    /// Asked every step; false ends the wait. May be empty.
    std::function<bool()> IsStillWaitReachable;
    /// Asked before the box shows; false keeps it hidden. May be empty.
    std::function<bool()> isDisplayDialog;

    bool dialogVisible() const { return dialogVisible_; }
    int currentReachability() const { return currentReachability_; }

    /// One step; false once the wait is over.
    bool Step();
    /// Steps once a frame until the wait is over; `co_await` it from the routine that needs the network.
    static engine::Routine Run(std::shared_ptr<WaitAllowInternet> wait);
    /// Closes this wait's box, when it is up.
    void HideMessage();
    /// What the box's cancel does: mobile data is accepted again.
    static void WarningMessageCancel() { isUseWiFiOnly = false; }
    /// "Waiting for network connection" in the current language.
    static std::string LangTextWaitNetworcConnection();

private:
    void ShowDialog(engine::Device::NetworkReachability reachability);

    bool dialogVisible_ = false;
    int currentReachability_ = kNoReachabilityYet;
    engine::Ref<framework::WarningPanel> panel_;
};

/// Where routines get their waits for the network.
namespace NetworkReachabilityHandler {
std::shared_ptr<WaitAllowInternet> WaitAllowLoading();
std::shared_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                                    std::function<bool()> isDisplayDialog);
inline std::string LangTextWaitNetworcConnection() { return WaitAllowInternet::LangTextWaitNetworcConnection(); }
}  // namespace NetworkReachabilityHandler
