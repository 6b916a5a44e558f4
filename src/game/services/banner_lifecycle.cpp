#include "game/services/banner_lifecycle.h"

#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/scenes/ads_interop.h"
#include "game/services/ads_manager.h"

using framework::TarvoDebug;
namespace Debug = framework::TarvoDebugExtensions;

void BannerLifecycle::Install() {
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    engine::Scenes::OnActiveChanged.Add(&OnSceneChanged);
    RestoreImpression();
}

// Forced states last until the scene ends.
void BannerLifecycle::OnSceneChanged(engine::Scene*, engine::Scene*) {
    visibleByAPI = stateNotDefined;
    positionByAPI = ads::BannerPosition::Undefined;
    RestoreImpression();
}

bool BannerLifecycle::IsVisible(std::string_view sceneName) {
    if (visibleByAPI == stateVisible) return true;
    if (visibleByAPI == stateGone) {
        Debug::Log(TarvoDebug::ADS, "Banner not visible: lifecycle is overridden until end of scene.");
        return false;
    }
    if (sceneName == kBootScene || hiddenOnScenes.contains(sceneName)) {
        Debug::Log(TarvoDebug::ADS, "Banner not visible: Scene " + std::string(sceneName) + " in lifecycle black list");
        return false;
    }
    return true;
}

ads::BannerPosition BannerLifecycle::GetPosition(std::string_view) {
    return positionByAPI != ads::BannerPosition::Undefined ? positionByAPI : ads::BannerPosition::BottomCenter;
}

void BannerLifecycle::RestoreImpression() {
    const std::string scene = engine::Scenes::Active().Name();
    ads::MediationManager* manager = AdsManager::Current();
    const bool enabled = AdsManager::IsAdsEnabled(framework::AdTypeFlags::Small);
    if (!manager || !enabled || !IsVisible(scene)) {
        visibleNow = false;
        AdsManager::SetBannerActiveInternal(false);
        return;
    }
    manager->Banner().SetPosition(GetPosition(scene));
    visibleNow = true;
    AdsManager::SetBannerActiveInternal(true);
}

void BannerLifecycle::Show() {
    visibleByAPI = stateVisible;
    Debug::Log(TarvoDebug::ADS, "Force show banner until end of scene");
    RestoreImpression();
}

void BannerLifecycle::Hide() {
    visibleByAPI = stateGone;
    Debug::Log(TarvoDebug::ADS, "Force hide banner until end of scene");
    RestoreImpression();
}

void BannerLifecycle::SetPosition(ads::BannerPosition position) {
    positionByAPI = position;
    RestoreImpression();
}

void BannerLifecycle::RefreshForCurrentScene() { OnSceneChanged(nullptr, nullptr); }

void BannerLifecycle::Reset() {
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    visibleByAPI = stateNotDefined;
    positionByAPI = ads::BannerPosition::Undefined;
    visibleNow = false;
}
