#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "packages/ads/ad_types.h"

namespace engine {
class Scene;
}

class BannerOrderedView;
class BannerFadeReceiver;

/// Decides whether the banner strip is on screen and where: by the scene's rules, or as a screen forced it until
/// the scene ends. The banner never shows in the boot scene or in a scene of the list below. It ranks below every
/// panel and dialogue of the ordered views, so it waits hidden while one is up or a fullscreen ad covers them all,
/// and it hides while a scene transition darkens the screen.
class BannerLifecycle {
public:
    static constexpr const char* kBootScene = "InitScene";
    /// The banner's rank among the ordered views: below all of them.
    static constexpr int kVisibleOrder = std::numeric_limits<int>::min();

    /// Scenes where no banner shows.
    static inline std::set<std::string, std::less<>> hiddenOnScenes = {"HiddenMenu"};

    /// Follows the active scene, the ordered views and the screen fades from now on, and applies the scene's rules.
    static void Install();
    static void Show();
    static void Hide();
    static void SetPosition(ads::BannerPosition position);
    /// Forces the position, then the visibility: shown, hidden, or with no value back to the scene's rule (which is
    /// not applied again until something changes).
    static void OverrideSettings(std::optional<bool> visible, ads::BannerPosition position);
    /// Drops what was forced and applies the scene's rules again.
    static void RefreshForCurrentScene();
    static bool IsVisible(std::string_view sceneName);
    static ads::BannerPosition GetPosition(std::string_view sceneName);
    static bool VisibleNow() { return visibleNow; }
    static void Reset();

private:
    friend class BannerOrderedView;
    friend class BannerFadeReceiver;
    static constexpr int stateNotDefined = 0, stateVisible = 1, stateGone = 2;

    static void RestoreImpression();
    static void ShowInternal();
    static void HideInternal();
    static bool IsAllowedToShow();
    static void SetPositionNative(ads::BannerPosition position);
    static void DropForced();
    static void OnSceneChanged(engine::Scene* previous, engine::Scene* next);
    static void OnAdsEnabled(bool allowed);
    static void OnVisibilityChanged(bool visible);
    static void OnScreenBeganToGetDark();
    static void OnScreenBecameFullyVisible();

    static inline int visibleByAPI = stateNotDefined;
    static inline ads::BannerPosition positionByAPI = ads::BannerPosition::Undefined;
    static inline bool visibleNow = false;     ///< on screen now, as far as the ordered views allow
    static inline bool shouldVisible = false;  ///< the scene's rules or a forced call want it shown
    static inline bool screenIsFaded = false;  ///< a scene transition's fade is under way
    static inline engine::Ref<BannerOrderedView> orderedView;
    static inline std::shared_ptr<BannerFadeReceiver> fadeReceiver;
};
