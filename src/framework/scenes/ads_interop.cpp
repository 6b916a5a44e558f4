#include "framework/scenes/ads_interop.h"

#include "engine/core/device.h"

namespace framework::AdsInterop {

namespace {
struct State {
    AdTypeFlags enabled = AdTypeFlags::Everything;
    AdTypeFlags minimum = AdTypeFlags::None;
    AdTypeFlags supported = AdTypeFlags::Everything;
    bool fullscreenVisible = false;
    bool children = false;
    bool mute = false;
};
State state;

AdTypeFlags Limit(AdTypeFlags flags) { return (flags | state.minimum) & state.supported; }
}  // namespace

AdTypeFlags InitAndGetAd(AdTypeFlags supported, AdTypeFlags minimum) {
    state.supported = supported;
    state.minimum = minimum;
    if (state.enabled != AdTypeFlags::None)
        SetEnabledAds(state.enabled);
    else
        state.enabled = Limit(supported);
    return state.enabled;
}

AdTypeFlags EnabledAds() { return state.enabled; }

void SetEnabledAds(AdTypeFlags flags) {
    AdTypeFlags limited = Limit(flags);
    if (limited == state.enabled) return;
    state.enabled = limited;
    OnEnabledAdsChanged.Invoke(limited);
}

AdTypeFlags MinimumAds() { return state.minimum; }
AdTypeFlags SupportedAds() { return state.supported; }
bool IsFullscreenAdVisible() { return state.fullscreenVisible; }

void SetFullscreenAdVisible(bool visible) {
    state.fullscreenVisible = visible;
    OnFullscreenAdVisibilityChanged.Invoke(visible);
}

bool IsChildrenAudience() { return state.children; }
void SetChildrenAudience(bool children) { state.children = children; }
bool MuteSounds() { return state.mute; }

void SetMuteSounds(bool mute) {
    if (mute == state.mute) return;
    state.mute = mute;
    OnMuteSoundsChanged.Invoke(mute);
}

bool AllowAdditionalAd() {
    if (state.enabled == AdTypeFlags::None || state.enabled == state.minimum) return false;
    return engine::Device::IsMobile();
}

void Reset() {
    state = State{};
    OnEnabledAdsChanged.Clear();
    OnMuteSoundsChanged.Clear();
    OnFullscreenAdVisibilityChanged.Clear();
}

}  // namespace framework::AdsInterop
