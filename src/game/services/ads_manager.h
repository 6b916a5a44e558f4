#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/safe_event.h"
#include "framework/scenes/ads_interop.h"
#include "packages/ads/mediation_manager.h"

/// The one way the game shows ads. It turns every show request into exactly one outcome for its caller, keeps the
/// framework's fullscreen-ad flag, and remembers which network served each format last. Main thread only.
class AdsManager {
public:
    using Action = std::function<void()>;

    static inline framework::SafeEvent<bool> OnAdsEnabled;
    /// Raised when a service has been taken and wired, each time `AwakeManager` succeeds.
    static inline framework::SafeEvent<> OnMediationManagerInitialized;
    /// Every impression the service reports, banners included.
    static inline framework::SafeEvent<const ads::AdMetadata&> OnAdImpression;
    static inline framework::SafeEvent<> OnBannerShown, OnBannerHidden;
    static inline framework::SafeEvent<> OnInterstitialShown, OnInterstitialClosed;
    static inline framework::SafeEvent<> OnRewardedShown, OnRewardedComplete, OnRewardedClosed;

    static constexpr const char* lastNetworkPrefs = "LastActiveNetwork";

    /// Takes `manager` as the service behind every request and wires its callbacks. A null manager leaves the
    /// façade without one: every request is then refused.
    static void AwakeManager(std::unique_ptr<ads::MediationManager> manager);
    static ads::MediationManager* Current();

    /// Shows an interstitial; a refusal raises the closed event on the next frame.
    static void ShowInterstitial();
    /// The same; true when the request reached the service or was absorbed by the ad on screen.
    static bool ShowInterstitial(bool unused);
    /// Calls exactly one of `success` and `fail` later.
    static void ShowRewardedAd(Action success, Action fail);
    static bool TryShowRewardedVideoAd(Action success, Action fail, bool successOnDisabled = false);
    /// The same request under its older name: it never falls back to an interstitial.
    static bool ShowRewardedElseInterAd(Action success, Action fail, bool successOnDisabled = false);
    static bool ShowRewardedVideoAd();
    static bool Show(ads::AdType type);

    static bool IsAdReady(ads::AdType type);
    static bool IsInterstitialReady() { return IsAdReady(ads::AdType::Interstitial); }
    static bool IsRewardedReady() { return IsAdReady(ads::AdType::Rewarded); }
    static bool IsAdsEnabled(framework::AdTypeFlags flags);
    static bool IsAdsEnabled();
    static bool IsAdsProcessing(ads::AdType type);
    static bool IsDisplayedInterstitial();
    static bool IsDisplayedRewardedVideo();
    static void ResetLastInterstitialTime();
    /// The stored impression record of that format; empty when there is none.
    static std::string GetInfoLastActiveAd(ads::AdType type);

    /// The banner strip as the banner lifecycle shows it: on screen now, its size and place (the standard strip
    /// at the bottom centre without a service) and its size in pixels (zero without a service).
    static bool GetBannerVisible();
    static ads::BannerSize GetAdSize();
    static ads::BannerPosition GetAdPos();
    static engine::Vec2 GetBannerSizeInPX();
    /// Forced on or off, or to a place, until the scene ends; then back to the scene's rules.
    static void ShowSmallBanner();
    static void ShowSmallBanner(ads::BannerPosition position);
    static void HideSmallBanner();
    static void SetBannerPosition(ads::BannerPosition position);
    /// Moves the strip; there is one strip size, so `size` changes nothing.
    static void RefreshSmallBanner(ads::BannerPosition position, ads::BannerSize size);
    /// Drops what was forced and applies the scene's rules again.
    static void RefreshSmallBannerForCurrentScene();

    /// Switches the banner strip; only the banner lifecycle calls it.
    static void SetBannerActiveInternal(bool active);
    static bool BannerActive();

    /// Rewarded callbacks waiting for the outcome of the ad on screen; for the developer menu and tests.
    static int PendingRewardedCallbacks();
    /// No service, no waiting callbacks, no handlers; for tests and a restart.
    static void Reset();

private:
    friend class InterstitialAdsBaseOffer;  ///< shows between scenes under the same rules
    static bool ShowInternal(ads::AdType type);
    static void CallbackInterstitialClosed();
    static void CallbackInterstitialFailed(const std::string& error);
    static void CallbackRewardedCompleted();
    static void CallbackRewardedFailed(const std::string& error);
    static void CallbackRewardedClosed();
    static void CallbackSaveImpression(const ads::AdMetadata& metadata);
    static void CallEnabledAdsChanged(framework::AdTypeFlags flags);
    static void CallMuteSoundsChanged(bool mute);
    static void FailWaitingRewarded();

    struct State;
    static State& Get();
};
