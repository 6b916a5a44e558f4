#pragma once

#include <functional>
#include <string>

#include "engine/math/vector.h"
#include "packages/ads/ad_types.h"

namespace ads {

/// The one banner strip of an ads service.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual bool IsLoaded() const = 0;
    virtual BannerSize Size() const = 0;
    virtual BannerPosition Position() const = 0;
    virtual void SetPosition(BannerPosition position) = 0;
    /// Width and height in pixels.
    virtual engine::Vec2 SizeInPixels() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool Active() const = 0;

    /// Called on the main thread when the banner shows an ad, and when it has none to show.
    std::function<void(const AdMetadata&)> onImpression;
    std::function<void(int code, const std::string& message)> onFailed;
};

/// An ads service: which formats it serves, whether one is loaded, and showing it. Every callback arrives on the
/// main thread, after the call that caused it has returned.
class MediationManager {
public:
    virtual ~MediationManager() = default;
    virtual bool IsEnabled(AdType type) const = 0;
    virtual void SetEnabled(AdType type, bool enabled) = 0;
    virtual bool IsReady(AdType type) const = 0;
    /// Puts a fullscreen ad of that type on screen; a type that is not ready fails to show.
    virtual void Show(AdType type) = 0;
    virtual BannerView& Banner() = 0;
    /// Restarts the interval that keeps interstitials apart.
    virtual void RestartInterstitialInterval() = 0;
    /// Seconds that must pass between two interstitials.
    virtual double InterstitialInterval() const = 0;
    virtual void SetInterstitialInterval(double seconds) = 0;
    virtual void SetMuteAdSounds(bool mute) = 0;

    std::function<void(const AdMetadata&)> onImpression;
    std::function<void(AdType type, const std::string& error)> onFailedToShow;
    /// The reward of a rewarded ad was earned; its close follows.
    std::function<void()> onRewardCompleted;
    std::function<void(AdType type)> onClosed;
};

}  // namespace ads
