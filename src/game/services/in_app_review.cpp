#include "game/services/in_app_review.h"

#include <string>

#include "engine/os/browser.h"
#include "framework/core/channel_log.h"
#include "game/services/hidden_menu_settings.h"

namespace InAppReview {

void Launch(const std::function<void()>& callback) {
    OpenBrowser();
    if (callback) callback();
}

void OpenBrowser() {
    // The store's address is a setting of the build, empty where the game has no store page.
    constexpr size_t kShortestAddress = 2;
    const std::string page = HiddenMenuSettings::Load().store_page_url;
    if (page.size() < kShortestAddress) return;
    framework::TarvoDebugExtensions::Log(framework::TarvoDebug::SceneLoader, "Open URL: " + page);
    engine::Browser::Open(page);
}

}  // namespace InAppReview
