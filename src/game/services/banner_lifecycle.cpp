/*
 * Keeps the banner strip in step with scene changes, the ads switch, screen fades and forced
 * calls. These mostly record state and then run RestoreImpression, which asks IsVisible and
 * GetPosition and either hides the banner or registers it with the ordered views. The views answer
 * through OnVisibilityChanged, and that answer is what switches the ads service's banner on. All
 * state is static, so Install and Reset bracket its use.
 */
#include "game/services/banner_lifecycle.h"

#include "engine/core/enum_names.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/service_container.h"
#include "framework/scenes/ads_interop.h"
#include "framework/ui/ordered_views_manager.h"
#include "framework/ui/service_fade.h"
#include "game/services/ads_manager.h"
#include "game/services/banner_lifecycle_hooks.h"

using framework::TarvoDebug;
namespace Debug = framework::TarvoDebugExtensions;

namespace {
std::string PositionName(ads::BannerPosition position) { return std::string(engine::EnumName(position)); }
}  // namespace

void BannerLifecycle::Install() {
    // Each handler is removed before it is added, so calling Install again does not make it run
    // twice per event.
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    engine::Scenes::OnActiveChanged.Add(&OnSceneChanged);
    AdsManager::OnAdsEnabled.Remove(&OnAdsEnabled);
    AdsManager::OnAdsEnabled.Add(&OnAdsEnabled);
    if (!orderedView) orderedView = &framework::ServiceContainer::AddComponent<BannerOrderedView>();
    if (!fadeReceiver) {
        fadeReceiver = std::make_shared<BannerFadeReceiver>();
        framework::ServiceFade::AddReceiver(fadeReceiver);
    }
    // The scene already active raises no change event, so its rules are applied here.
    RestoreImpression();
}

// Only clears the fields. The banner itself changes when the caller goes on to RestoreImpression
// or HideInternal.
void BannerLifecycle::DropForced() {
    visibleByAPI = stateNotDefined;
    positionByAPI = ads::BannerPosition::Undefined;
}

// Forced states last until the scene ends. A scene that comes in under a fade was already settled when the fade
// began, and the fade's end applies its rules.
void BannerLifecycle::OnSceneChanged(engine::Scene*, engine::Scene*) {
    if (screenIsFaded) return;
    DropForced();
    RestoreImpression();
}

// Switching banners off takes the strip away at once; switching them on brings it back where the rules allow.
void BannerLifecycle::OnAdsEnabled(bool) { RestoreImpression(); }

bool BannerLifecycle::IsVisible(std::string_view sceneName) {
    // A forced show is tested first, so it wins even in the boot scene or a scene of the hidden
    // list.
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

// The scene's name plays no part: without a forced position every scene gets the bottom centre.
ads::BannerPosition BannerLifecycle::GetPosition(std::string_view) {
    return positionByAPI != ads::BannerPosition::Undefined ? positionByAPI : ads::BannerPosition::BottomCenter;
}

// During a fade this does nothing, so a Show or Hide made then is only remembered;
// OnScreenBecameFullyVisible applies it.
void BannerLifecycle::RestoreImpression() {
    if (screenIsFaded) return;
    const std::string scene = engine::Scenes::Active().Name();
    if (!IsVisible(scene)) {
        HideInternal();
        return;
    }
    const ads::BannerPosition position = GetPosition(scene);
    Debug::Log(TarvoDebug::ADS, "Banner can be visible with position " + PositionName(position));
    // Placed before it is shown, so the strip does not first appear at its previous position.
    SetPositionNative(position);
    ShowInternal();
}

// The ordered views answer through `OnVisibilityChanged`: at once when nothing ranks above the banner.
void BannerLifecycle::ShowInternal() {
    // Must be set before AddView, which can call OnVisibilityChanged before it returns; that
    // handler ignores answers while this is false.
    shouldVisible = true;
    if (!IsAllowedToShow()) {
        HideInternal();
        return;
    }
    if (orderedView) framework::OrderedViewsManager::AddView(*orderedView, kVisibleOrder);
}

// The flags are cleared before the view is removed, so any answer the removal causes is ignored by
// OnVisibilityChanged.
void BannerLifecycle::HideInternal() {
    visibleNow = false;
    shouldVisible = false;
    if (orderedView) framework::OrderedViewsManager::RemoveView(*orderedView);
    AdsManager::SetBannerActiveInternal(false);
}

bool BannerLifecycle::IsAllowedToShow() {
    if (!AdsManager::Current()) {
        Debug::Log(TarvoDebug::ADS, "Banner not visible: the ads service's banner view is not created yet");
        return false;
    }
    if (!AdsManager::IsAdsEnabled(framework::AdTypeFlags::Small)) {
        Debug::Log(TarvoDebug::ADS, "Banner not visible: banners are disabled in the ads service");
        return false;
    }
    return true;
}

void BannerLifecycle::OnVisibilityChanged(bool visible) {
    // Drops late answers for a banner no longer wanted and repeats of the present state. Without
    // an ads manager visibleNow stays unchanged, so the same answer can still take effect later.
    if (!shouldVisible || visible == visibleNow) return;
    if (!AdsManager::Current()) {
        Debug::Warning(TarvoDebug::ADS, "Banner not visible: the ads service's banner view is not created yet");
        return;
    }
    visibleNow = visible;
    Debug::Log(TarvoDebug::ADS, visible ? "Banner asks the ads service to show its view"
                                        : "Banner not visible: found view with higher order");
    AdsManager::SetBannerActiveInternal(visible);
}

void BannerLifecycle::SetPositionNative(ads::BannerPosition position) {
    // Without a manager the call is lost, but RestoreImpression sends the position again before
    // the next show.
    if (ads::MediationManager* manager = AdsManager::Current()) manager->Banner().SetPosition(position);
}

// Hides directly because RestoreImpression stands still once the flag is set. Forced states are
// dropped now, so whatever is forced in the dark belongs to the incoming scene and survives
// OnSceneChanged.
void BannerLifecycle::OnScreenBeganToGetDark() {
    screenIsFaded = true;
    DropForced();
    Debug::Log(TarvoDebug::ADS, "Banner Hidden on screen began to get dark");
    HideInternal();
}

void BannerLifecycle::OnScreenBecameFullyVisible() {
    // Cleared first, or RestoreImpression would return at once.
    screenIsFaded = false;
    RestoreImpression();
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
    Debug::Log(TarvoDebug::ADS, "Force change banner position to " + PositionName(position) + " until end of scene");
    if (!screenIsFaded) SetPositionNative(position);
}

void BannerLifecycle::OverrideSettings(std::optional<bool> visible, ads::BannerPosition position) {
    // The position comes first because Show and Hide end in RestoreImpression, which already uses
    // it.
    SetPosition(position);
    if (!visible)
        visibleByAPI = stateNotDefined;
    else if (*visible)
        Show();
    else
        Hide();
}

void BannerLifecycle::RefreshForCurrentScene() {
    DropForced();
    RestoreImpression();
}

void BannerLifecycle::Reset() {
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    AdsManager::OnAdsEnabled.Remove(&OnAdsEnabled);
    // The view leaves the ordered views before its component is destroyed, so they keep no
    // reference to a dead object. The list of hidden scenes is left as it is.
    if (orderedView) {
        framework::OrderedViewsManager::RemoveView(*orderedView);
        engine::Destroy(*orderedView);
    }
    orderedView = nullptr;
    if (fadeReceiver) framework::ServiceFade::RemoveReceiver(fadeReceiver);
    fadeReceiver.reset();
    DropForced();
    visibleNow = false;
    shouldVisible = false;
    screenIsFaded = false;
}
