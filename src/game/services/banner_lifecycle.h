#pragma once

#include <set>
#include <string>
#include <string_view>

#include "packages/ads/ad_types.h"

namespace engine {
class Scene;
}

/// Decides whether the banner strip is on screen and where: by the scene's rules, or as a screen forced it until
/// the scene ends. The banner never shows in the boot scene or in a scene of the list below.
class BannerLifecycle {
public:
    static constexpr const char* kBootScene = "InitScene";

    /// Scenes where no banner shows.
    static inline std::set<std::string, std::less<>> hiddenOnScenes = {"HiddenMenu"};

    /// Follows the active scene from now on and applies its rules.
    static void Install();
    static void Show();
    static void Hide();
    static void SetPosition(ads::BannerPosition position);
    /// Drops what was forced and applies the scene's rules again.
    static void RefreshForCurrentScene();
    static bool IsVisible(std::string_view sceneName);
    static ads::BannerPosition GetPosition(std::string_view sceneName);
    static bool VisibleNow() { return visibleNow; }
    static void Reset();

private:
    static constexpr int stateNotDefined = 0, stateVisible = 1, stateGone = 2;
    static void RestoreImpression();
    static void OnSceneChanged(engine::Scene* previous, engine::Scene* next);

    static inline int visibleByAPI = stateNotDefined;
    static inline ads::BannerPosition positionByAPI = ads::BannerPosition::Undefined;
    static inline bool visibleNow = false;
};
