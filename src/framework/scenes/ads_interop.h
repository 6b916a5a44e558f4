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
inline SafeEvent<AdTypeFlags> OnEnabledAdsChanged;
inline SafeEvent<bool> OnMuteSoundsChanged;
inline SafeEvent<bool> OnFullscreenAdVisibilityChanged;

/// Stores both sets and derives the enabled one; the ads service calls it at creation.
AdTypeFlags InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum);
AdTypeFlags EnabledAds();
/// Widened by the minimum set and limited to the supported one; raises the event when the result changed.
void SetEnabledAds(AdTypeFlags flags);
AdTypeFlags MinimumAds();
AdTypeFlags SupportedAds();
bool IsFullscreenAdVisible();
/// Always raises the visibility event, changed or not.
void SetFullscreenAdVisible(bool visible);
bool IsChildrenAudience();
void SetChildrenAudience(bool children);
bool MuteSounds();
void SetMuteSounds(bool mute);
/// More than the minimum ads are enabled (and this is a phone build).
bool AllowAdditionalAd();
/// Back to every type supported and enabled; for tests and a restart.
void Reset();
}  // namespace AdsInterop

}  // namespace framework
