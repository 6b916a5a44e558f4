#pragma once

#include "framework/core/safe_event.h"

namespace framework {

/// Ad formats, as flags.
enum class AdTypeFlags : int { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, AppOpen = 8, Everything = 15 };
inline AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int>(a) & static_cast<int>(b));
}

/// Where the ads service and the framework meet: which ad types are supported and enabled, whether a fullscreen
/// ad is on screen (scene switches wait for it to close), the audience, and the mute switch for ads.
namespace AdsInterop {
inline SafeEvent<AdTypeFlags> enabledAdsChange;
inline SafeEvent<bool> mutedSoundsChange;
inline SafeEvent<bool> fullscreenAdVisibilityChanged;
inline SafeEvent<AdTypeFlags>& OnEnabledAdsChanged = enabledAdsChange;
inline SafeEvent<bool>& OnMuteSoundsChanged = mutedSoundsChange;
inline SafeEvent<bool>& OnFullscreenAdVisibilityChanged = fullscreenAdVisibilityChanged;

/// Stores both sets and derives the enabled one; the ads service calls it at creation.
AdTypeFlags InitAndGetAd(AdTypeFlags supportedAds, AdTypeFlags minimumAds);
AdTypeFlags enabledAds();
/// Widened by the minimum set and limited to the supported one; raises the event when the result changed.
void enabledAds(AdTypeFlags flags);
/// The types that are always enabled.
AdTypeFlags minimumAds();
void minimumAds(AdTypeFlags flags);
/// The types the game can show.
AdTypeFlags supportedAds();
void supportedAds(AdTypeFlags flags);
/// An interstitial or rewarded ad is on screen.
bool isFullscreenAdVisible();
/// Always raises the visibility event, changed or not.
void isFullscreenAdVisible(bool visible);
bool isChildrenAudience();
void isChildrenAudience(bool children);
bool muteSounds();
/// Raises the mute event when the value changes.
void muteSounds(bool mute);
/// More than the minimum ads are enabled (and this is a phone build).
bool AllowAdditionalAd();
/// Back to every type supported and enabled; for tests and a restart.
void Reset();
}  // namespace AdsInterop

}  // namespace framework
