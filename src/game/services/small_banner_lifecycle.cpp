/*
 * Registers a start-up step that runs before the first scene, merges this class's scene names into
 * the banner lifecycle's hidden set and gives the scene loader a table of ad callbacks. The loader
 * can then reach the ads and analytics managers through those functions instead of naming them.
 */
#include "game/services/small_banner_lifecycle.h"

#include "engine/scene/scene.h"
#include "framework/core/tarvo_settings.h"
#include "framework/scenes/scene_loader.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/banner_lifecycle.h"

bool SmallBannerLifecycle::IsVisibleOnScene(std::string_view scene_name) {
    return !not_allowed_scenes.contains(scene_name);
}

void SmallBannerLifecycle::StaticAwake() {
    framework::AwakeStatic::Done("SmallBannerLifecycle");
    // Copies the names as they stand now: a scene added to the set later changes the answer of
    // `IsVisibleOnScene` but not the lifecycle's set.
    BannerLifecycle::hiddenOnScenes.insert(not_allowed_scenes.begin(), not_allowed_scenes.end());
    // Assigns the whole table at once, so hooks put there earlier are replaced, not merged.
    framework::SceneLoader::ads = {
        .interstitialReady = [] { return AdsManager::IsInterstitialReady(); },
        .showInterstitial = [] { AdsManager::ShowInterstitial(); },
        .setBannerPosition = [](ads::BannerPosition position) { AdsManager::SetBannerPosition(position); },
        .forceSmallBanner =
            [](bool visible) { visible ? AdsManager::ShowSmallBanner() : AdsManager::HideSmallBanner(); },
        .resetGameMode = [] { AnalyticsManager::game_mode = 0; },
    };
}

void SmallBannerLifecycle::InstallStartHook() { engine::Hooks::BeforeFirstScene(&SmallBannerLifecycle::StaticAwake); }
