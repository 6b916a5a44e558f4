/*
 * Holds one process-wide set of ad settings behind free functions, so every caller shares the same
 * state. A requested set of ad types passes through the minimum and supported sets before it is
 * stored as enabled. Setters that raise an event store the new value first, so a listener that
 * reads the setting back sees the new one.
 */
#include "framework/scenes/ads_interop.h"

#include "engine/core/device.h"

namespace framework::AdsInterop {

namespace {
struct State {
    AdTypeFlags enabledAdsFlags = AdTypeFlags::Everything;
    bool muteSoundsField = false;
    bool fullscreenAdVisibleField = false;
    bool children_audience = false;
    AdTypeFlags minimumAds = AdTypeFlags::None;
    AdTypeFlags supportedAds = AdTypeFlags::Everything;
};
State state;

// The minimum is added before the supported mask, so an unsupported type drops out even when it is
// in the minimum. Interstitial (2) with minimum Small (1) and everything supported gives 3.
AdTypeFlags Limit(AdTypeFlags flags) { return (flags | state.minimumAds) & state.supportedAds; }
}  // namespace

AdTypeFlags InitAndGetAd(AdTypeFlags supportedAds, AdTypeFlags minimumAds) {
    state.supportedAds = supportedAds;
    state.minimumAds = minimumAds;
    // A set that is already enabled is limited again by the new bounds and raises the event if
    // that changes it. From None, the supported set is enabled without an event.
    if (state.enabledAdsFlags != AdTypeFlags::None)
        enabledAds(state.enabledAdsFlags);
    else
        state.enabledAdsFlags = Limit(supportedAds);
    return state.enabledAdsFlags;
}

AdTypeFlags enabledAds() { return state.enabledAdsFlags; }

void enabledAds(AdTypeFlags flags) {
    AdTypeFlags limited = Limit(flags);
    if (limited == state.enabledAdsFlags) return;
    state.enabledAdsFlags = limited;
    OnEnabledAdsChanged.Invoke(limited);
}

AdTypeFlags minimumAds() { return state.minimumAds; }
void minimumAds(AdTypeFlags flags) { state.minimumAds = flags; }
AdTypeFlags supportedAds() { return state.supportedAds; }
void supportedAds(AdTypeFlags flags) { state.supportedAds = flags; }
bool isFullscreenAdVisible() { return state.fullscreenAdVisibleField; }

void isFullscreenAdVisible(bool visible) {
    state.fullscreenAdVisibleField = visible;
    OnFullscreenAdVisibilityChanged.Invoke(visible);
}

bool isChildrenAudience() { return state.children_audience; }
void isChildrenAudience(bool children) { state.children_audience = children; }
bool muteSounds() { return state.muteSoundsField; }

void muteSounds(bool mute) {
    if (mute == state.muteSoundsField) return;
    state.muteSoundsField = mute;
    OnMuteSoundsChanged.Invoke(mute);
}

bool AllowAdditionalAd() {
    if (state.enabledAdsFlags == AdTypeFlags::None || state.enabledAdsFlags == state.minimumAds) return false;
    return engine::Device::IsMobile();
}

void Reset() {
    // Listeners are dropped along with the values, so they must subscribe again afterwards.
    state = State{};
    OnEnabledAdsChanged.Clear();
    OnMuteSoundsChanged.Clear();
    OnFullscreenAdVisibilityChanged.Clear();
}

}  // namespace framework::AdsInterop
